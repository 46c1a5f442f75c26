#pragma once
// A piece symbol of the loaded set as a picture for a dialog's preview box.

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace kvrgame {

// Makes `bitmap` a 32-bit picture of width x height: the background colour, a 1-pixel black frame, and piece
// symbol `symbol` from the largest zoom level whose symbol fits inside the frame (zoom 1 when none does),
// scaled to fill it with its proportions kept, centred, and drawn through its mask when it has one. A symbol
// outside the loaded set leaves the framed background only. False when the bitmap cannot be made.
bool draw_symbol_picture(gdi::Bitmap& bitmap, int symbol, int width, int height, gdi::Color background);

}  // namespace kvrgame
