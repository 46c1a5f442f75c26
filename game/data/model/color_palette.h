#pragma once
// Every colour the play program stores or draws with is a one-byte number: an index into one fixed table of
// 256 colours. Board files and saved games hold these numbers, so the table must never change.

#include <cstdint>

namespace kvrgame {

struct colour_rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

extern colour_rgb color_table[256];

// Fills color_table; calling it again changes nothing.
void init_colour_palette();

// The colour lists offer these names in this (alphabetical) order, so a list's selection is the choice
// number.
constexpr int colour_choice_count = 17;
extern const char* const colour_choice_names[colour_choice_count];

// A choice outside 0..16 gives 0 (black).
int colour_choice_to_index(int choice);
// A colour number that no name carries gives choice 0 ("Black").
int colour_index_to_choice(int colour);
// First-generation files name colours 0..15; anything above 15 gives 29.
int v1_colour_to_index(int v1_colour);

}  // namespace kvrgame
