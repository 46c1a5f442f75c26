#pragma once
// Regions: a rectangular picture kept beside the symbol in edit, taken from the working image, a ".bmp"
// file or the clipboard, pasted into any symbol at any zoom level and saved as a ".bmp" file. TForm1's
// handlers for them live in image_regions.cpp; these are the picture operations they use.

#include <string>

#include "platform/gdi/bitmap.h"

namespace kvrsym {

// Pure black is the symbols' transparent colour: every pure black pixel of an imported picture becomes
// (16, 16, 16). An indexed picture has its palette entries changed, so that no pixel turns into a
// neighbouring palette colour.
void LiftBlack(gdi::Bitmap& picture);

// The pixels of `image` in the rectangle whose opposite corner cells are (sx, sy) and (x, y), both
// included: |x - sx| + 1 by |y - sy| + 1 pixels, at the image's depth.
gdi::Bitmap CutRegion(const gdi::Bitmap& image, int sx, int sy, int x, int y);

// Copies `region` unchanged into `image` with its top-left pixel at (x, y); what falls outside is left out.
void PasteRegion(gdi::Bitmap& image, const gdi::Bitmap& region, int x, int y);

// A region file read, made 24-bit and its black lifted. A damaged file gets the box and false, `out`
// untouched.
bool ReadRegionFile(const std::string& path, gdi::Bitmap& out);

// The clipboard's picture as it holds it, its black lifted; false (and `out` untouched) without one.
bool TakeClipboardRegion(gdi::Bitmap& out);

}  // namespace kvrsym
