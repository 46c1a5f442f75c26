#pragma once
// Showing bitmaps in a form's painted area: the programs draw into memory bitmaps and copy what changed
// onto the area's screen image.

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"
#include "platform/wfc/controls.h"

namespace gdi {

// Copies the part of `source` to (dx, dy) of the area's screen image and, unless `repaint` is false (a
// paint handler, whose image is shown when it returns), repaints the area. What falls outside the bitmap or
// the area is cut off.
void copy_to_paint_area(const Bitmap& source, const Rect& part, wfc::PaintArea& area, int dx, int dy,
                        bool repaint = true);

// The area's screen image as a bitmap of its own (32 bits), for tests and screenshots.
Bitmap paint_area_pixels(const wfc::PaintArea& area);

}  // namespace gdi
