#pragma once
// "qtlpal.bmp": the board editor's palette picture, 16 x 16 pixels, pixel (i mod 16, i div 16) the colour
// of palette index i. Made from the play program's colour table, so a board shows the same colours in both.

#include <string>

#include "platform/gdi/bitmap.h"

namespace assets {

// The 24-bit picture of the colour table.
void make_palette_bitmap(gdi::Bitmap& out);
// Writes it to `path` (replacing the file only when all was written); false with `error` set.
bool write_palette_bitmap(const std::string& path, std::string& error);

}  // namespace assets
