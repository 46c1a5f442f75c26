#include "game/view/base_bitmaps.h"

#include <algorithm>

#include "game/data/files/base_map_list.h"
#include "game/data/model/board.h"
#include "game/data/model/hand_over.h"
#include "game/view/load_base_map_status_form.h"
#include "platform/gdi/bmp_file.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

gdi::Bitmap base_board_bitmaps[3];

std::string digital_map_path(const std::string& set_path, int zoom) {
  wfc::WFilePath p(set_path);
  wfc::WFilePath map(p.folder() + p.name() + "-Z" + static_cast<char>('0' + zoom) + ".BMP");
  std::string found = map.resolved();
  return found.empty() ? map.path() : found;
}

void load_digital_maps_into(const std::string& set_path, DigitalMaps& out) {
  std::string paths[3];
  bool any = false;
  for (int z = 0; z < 3; ++z) {
    paths[z] = wfc::resolve_existing(digital_map_path(set_path, z + 1));
    any = any || !paths[z].empty();
    out.maps[z].reset();
  }
  if (!any) return;
  LoadBaseMapStatus status;
  for (int z = 0; z < 3; ++z) {
    if (paths[z].empty() || !gdi::read_bmp_file(paths[z], out.maps[z])) out.maps[z].reset();
    status.zoom_loaded(z + 1);
  }
}

void install_digital_maps(DigitalMaps&& maps) {
  for (int z = 0; z < 3; ++z) base_board_bitmaps[z] = std::move(maps.maps[z]);
}

void load_base_map_bitmaps() {
  DigitalMaps maps;
  load_digital_maps_into(sym_set_path.path(), maps);
  install_digital_maps(std::move(maps));
}

gdi::Rect digital_map_part(int bitmap_width, int bitmap_height, int px, int py, int bw, int bh) {
  if (px < 0 || py < 0 || px >= bitmap_width || py >= bitmap_height || bw <= 0 || bh <= 0) return {};
  bw = std::min(bw, bitmap_width - px);
  bh = std::min(bh, bitmap_height - py);
  return gdi::Rect{px, py, px + bw, py + bh};
}

BaseMapCopy base_map_part(int w, int h, float x, float y, int bx, int by, int bw, int bh, int view_width,
                          int view_height) {
  BaseMapCopy copy;
  if (!(x <= bx + view_width && x + w >= bx && y <= by + view_height && y + h >= by)) return copy;
  int gx = static_cast<int>(bx - x);
  int gy = static_cast<int>(by - y);
  int sx, dx, cw, sy, dy, ch;
  if (gx < 0) {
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
