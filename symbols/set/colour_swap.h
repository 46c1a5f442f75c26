#pragma once
// The set-wide colour swap: one colour replaced by another in the terrain strips, the piece strips or both,
// at every zoom level. The mask strips are never touched: a mask says where a picture is transparent, and
// that follows the black of the picture, which no drawing colour can be.

#include "platform/gdi/bitmap.h"

namespace kvrsym {

// Every pixel of colour `from` takes `to`; the number of pixels changed. Any pixel format: an indexed
// bitmap keeps its palette, so `to` becomes the nearest colour it holds.
int ReplaceColour(gdi::Bitmap& bitmap, gdi::Color from, gdi::Color to);

// Scope 1 the terrain strips, 2 the piece strips, 3 both. The strips are written together, or, when one
// cannot be read or written, none is (the error box has been shown) and false is returned. A strip
// without the colour is left as it is.
bool SwapStripColours(int scope, gdi::Color from, gdi::Color to);

}  // namespace kvrsym
