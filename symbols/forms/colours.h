#pragma once
// The colour side of the main window: the two drawing colours and the ways to choose them (palette grid,
// colour boxes, "Custom"), the transparent colour, the "X-Image" box and Switch Color with its set-wide
// swap. TForm1's own colour members are defined in colours.cpp; these are what they share with the other
// tools and the tests.

#include <string>

#include "platform/gdi/types.h"

namespace kvrsym {

// Pure black is the transparent colour of the strips (and the outside of a hex), so a colour taken for
// drawing never is: black becomes (16, 16, 16), which looks the same.
constexpr gdi::Color NotBlack = gdi::rgb(16, 16, 16);
constexpr gdi::Color DrawingColour(gdi::Color c) {
  return c == gdi::black ? NotBlack : c;
}

// The colour-index box's text for a colour: its palette index as three digits, or "---" when the palette
// lacks it.
std::string ColourIndexText(gdi::Color c);

}  // namespace kvrsym
