#pragma once
// The clipboard, as far as the programs take from it: a picture. In scripted mode the script says what
// the clipboard holds.

#include "platform/gdi/bitmap.h"

namespace wfc {

// The picture on the clipboard (24 or 32 bits, or what the picture's own depth was); false, with `out`
// untouched, when the clipboard holds no picture.
bool clipboard_bitmap(gdi::Bitmap& out);

}  // namespace wfc
