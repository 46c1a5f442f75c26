#pragma once
// Pictures and canvases of vcl forms are gdi's: a TBitmap is a gdi::Bitmap (1, 8 and 24 bits, an 8-bit
// bitmap saved with its own palette), a TCanvas a gdi::Canvas with its raster rules (a line leaves out its
// end pixel, a rectangle its right and bottom edge, surface fills are 4-connected, copy and xor pens, the
// diagonal hatch brush, nearest-pixel stretching).

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"

namespace vcl {

using TBitmap = gdi::Bitmap;
using TCanvas = gdi::Canvas;
using TColor = gdi::Color;

// Reads a picture file of any common BMP kind through the one bounded reader. A missing or damaged file
// shows a box with `caption` naming the file and leaves `out` as it was; false then.
bool LoadPicture(const std::string& path, TBitmap& out, const std::string& caption = "Warning");
// Writes the bitmap (replacing the file only once all was written); a failure shows a box; false then.
bool SavePicture(const std::string& path, const TBitmap& bitmap, const std::string& caption = "Error");

// The picture on the clipboard; false when it holds none.
bool ClipboardBitmap(TBitmap& out);

}  // namespace vcl
