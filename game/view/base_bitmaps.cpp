/*
 * Draws the pictures under the board into a canvas for a block of locations that starts at
 * location `first`. draw_digital_map finds the block's board pixel, including the half-step shift
 * of hex grids, and copies the part of the current zoom's digital map there, cut to the bitmap by
 * digital_map_part. draw_base_maps copies each base map's overlap with the block, found by
 * base_map_part. A zoom level above 2 reads as 0 here.
 */
#include "game/view/base_bitmaps.h"

#include <algorithm>

#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "game/data/model/board.h"

namespace kvrgame {

gdi::Rect digital_map_part(int bitmap_width, int bitmap_height, int px, int py, int bw, int bh) {
  // A block that starts at or past an edge, or has no size, gives an empty rectangle.
  if (px < 0 || py < 0 || px >= bitmap_width || py >= bitmap_height || bw <= 0 || bh <= 0) return {};
  // Example: a width of 100, px 90 and bw 30 give bw 10 and the rectangle 90..100.
  bw = std::min(bw, bitmap_width - px);
  bh = std::min(bh, bitmap_height - py);
  return gdi::Rect{px, py, px + bw, py + bh};
}

BaseMapCopy base_map_part(int w, int h, float x, float y, int bx, int by, int bw, int bh, int view_width,
                          int view_height) {
  BaseMapCopy copy;
  // A block is normally no larger than the view, but a tile of a whole-board picture can be: a base map
  // beyond the view's size yet under such a tile must still be drawn.
  view_width = std::max(view_width, bw);
  view_height = std::max(view_height, bh);
  // Touching edges pass this test but yield a zero cw or ch, which the later check rejects.
  if (!(x <= bx + view_width && x + w >= bx && y <= by + view_height && y + h >= by)) return copy;
  int gx = static_cast<int>(bx - x);
  int gy = static_cast<int>(by - y);
  int sx, dx, cw, sy, dy, ch;
  if (gx < 0) {
    // A negative gx means the base map starts right of the block. With bx 100 and x 130, gx is
    // -30, so the copy lands at dx 30 and holds at most bw - 30 columns.
    sx = 0, dx = -gx, cw = std::min(bw + gx, w);
  } else {
    sx = gx, dx = 0, cw = std::min(w - gx, bw);
  }
  if (gy < 0) {
    sy = 0, dy = -gy, ch = std::min(bh + gy, h);
  } else {
    sy = gy, dy = 0, ch = std::min(h - gy, bh);
  }
  if (cw <= 0 || ch <= 0) return copy;
  copy.ok = true;
  copy.source = gdi::Rect{sx, sy, sx + cw, sy + ch};
  copy.dest = gdi::Point{dx, dy};
  return copy;
}

void draw_digital_map(gdi::Canvas& canvas, int dest_x, int dest_y, int first, int bw, int bh) {
  const gdi::Bitmap& map = base_board_bitmaps[zoom_level <= 2 ? zoom_level : 0];
  if (map.empty() || map_cols <= 0 || first < 0) return;
  int z = zoom_level <= 2 ? zoom_level : 0;
  int c = first % map_cols;
  int r = first / map_cols;
  int px = c * hex_x_step[z];
  int py = r * hex_y_step[z];
  // Grid type 1 shifts odd columns down half a step; type 2 shifts odd rows right.
  if (grid_type == 1 && c % 2 == 1) py += hex_y_step[z] / 2;
  if (grid_type == 2 && r % 2 == 1) px += hex_x_step[z] / 2;
  gdi::Rect part = digital_map_part(map.width(), map.height(), px, py, bw, bh);
  if (part.empty()) return;
  canvas.bit_blt(dest_x, dest_y, part.width(), part.height(), map, part.left, part.top, gdi::srccopy);
}

void draw_base_maps(gdi::Canvas& canvas, int first, int bw, int bh, int view_width, int view_height) {
  if (base_maps_array.empty() || map_cols <= 0 || first < 0) return;
  int z = zoom_level <= 2 ? zoom_level : 0;
  int bx = (first % map_cols) * hex_x_step[z];
  int by = (first / map_cols) * hex_y_step[z];
  for (const auto& m : base_maps_array) {
    // A name starting with a zero byte ends the list.
    if (m.name[0] == 0) break;
    const gdi::Bitmap& bmp = m.bitmaps[z];
    if (bmp.empty()) continue;
    BaseMapCopy copy =
        base_map_part(bmp.width(), bmp.height(), m.x[z], m.y[z], bx, by, bw, bh, view_width, view_height);
    if (copy.ok)
      canvas.bit_blt(copy.dest.x, copy.dest.y, copy.source.width(), copy.source.height(), bmp,
                     copy.source.left, copy.source.top, gdi::srccopy);
  }
}

}  // namespace kvrgame
