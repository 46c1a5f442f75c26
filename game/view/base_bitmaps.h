#pragma once
// Drawing the pictures under the board: the digital map (game/data/files/digital_maps.h) and the base maps of
// the board's ".SML" list (game/data/files/base_map_list.h).

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

// What of a digital map lies under a block of the board: the block's board pixel (px, py) and size (bw, bh)
// cut to the bitmap. Nothing (an empty rectangle) when the block starts at or beyond its right or bottom
// edge; the copy reaches the bitmap's last pixel column and row.
gdi::Rect digital_map_part(int bitmap_width, int bitmap_height, int px, int py, int bw, int bh);

// One base map's copy under a block whose board origin is (bx, by) and size bw × bh: the source rectangle in
// the bitmap and the destination point in the block. `ok` is false when nothing of it lies under the block.
struct BaseMapCopy {
  bool ok = false;
  gdi::Rect source;
  gdi::Point dest;
};
BaseMapCopy base_map_part(int w, int h, float x, float y, int bx, int by, int bw, int bh, int view_width,
                          int view_height);

// Copies the part of the current zoom's digital map under the block that starts at location `first` (width
// bw, height bh in pixels) to (dest_x, dest_y) of the canvas, the block's cell position.
void draw_digital_map(gdi::Canvas& canvas, int dest_x, int dest_y, int first, int bw, int bh);
// Copies the parts of the current zoom's base maps under the block into the canvas, measured from its origin.
void draw_base_maps(gdi::Canvas& canvas, int first, int bw, int bh, int view_width, int view_height);

}  // namespace kvrgame
