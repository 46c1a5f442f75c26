#pragma once
// Pictures of a piece symbol, a class or a card for the picture boxes of the dialogs: a bitmap of exactly
// the box's size, filled with the background and holding the picture scaled to fit and centred, without a
// frame. A card class shows its card's face from its deck's card strips; any other class its piece symbol
// through the symbol's mask.

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace kvrgame {

// Makes `bitmap` a 32-bit picture of width x height (at least 1 x 1) holding piece symbol `symbol` of the
// loaded set. A symbol outside the set leaves the background alone. False when the bitmap cannot be made.
bool draw_symbol_picture(gdi::Bitmap& bitmap, int symbol, int width, int height, gdi::Color background);
// The class `cls` on the dialog background colour; -1 (or any index that names no drawable class) gives
// the background alone.
bool draw_class_picture(gdi::Bitmap& bitmap, int cls, int width, int height);
// The same on the caller's background colour.
bool draw_class_picture_on(gdi::Bitmap& bitmap, int cls, int width, int height, gdi::Color background);
// True when card class `cls`'s card number names a card of its deck's card table; false, without a message,
// for a deck whose card files did not load.
bool card_symbol_exists(int cls);

}  // namespace kvrgame
