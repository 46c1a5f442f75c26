#include "game/view/symbol_picture.h"

#include <algorithm>

#include "game/data/model/symbol_tables.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

bool draw_symbol_picture(gdi::Bitmap& bitmap, int symbol, int width, int height, gdi::Color background) {
  if (!bitmap.create(std::max(width, 1), std::max(height, 1), 32)) return false;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(), background);
  canvas.frame_rect(bitmap.bounds(), gdi::solid_brush(gdi::black));
  if (symbol < 0 || symbol >= unit_sym_count || static_cast<std::size_t>(symbol) >= unit_sym_dat.size())
    return true;
  const symbol_struct& s = unit_sym_dat[static_cast<std::size_t>(symbol)];
  const int room_w = bitmap.width() - 2, room_h = bitmap.height() - 2;
  if (room_w <= 0 || room_h <= 0) return true;
  auto w_at = [&](int z) { return s.right[z] - s.left[z] + 1; };
  auto h_at = [&](int z) { return s.bottom[z] - s.top[z] + 1; };
  int z = 0;
  for (int level = 2; level >= 0; --level)
    if (w_at(level) > 0 && h_at(level) > 0 && w_at(level) <= room_w && h_at(level) <= room_h) {
      z = level;
      break;
    }
  const int sw = w_at(z), sh = h_at(z);
  if (sw <= 0 || sh <= 0 || unit_strip_bitmaps[z].empty()) return true;
  const double scale = std::min(static_cast<double>(room_w) / sw, static_cast<double>(room_h) / sh);
  const int dw = std::max(1, static_cast<int>(sw * scale)), dh = std::max(1, static_cast<int>(sh * scale));
  const int dx = 1 + (room_w - dw) / 2, dy = 1 + (room_h - dh) / 2;
  const symbol_struct* mask = nullptr;
  if (s.value > 0 && static_cast<std::size_t>(s.value - 1) < mask_sym_dat.size() &&
      !mask_strip_bitmaps[z].empty())
    mask = &mask_sym_dat[static_cast<std::size_t>(s.value - 1)];
  if (mask) {
    canvas.stretch_blt(dx, dy, dw, dh, mask_strip_bitmaps[z], mask->left[z], mask->top[z], sw, sh,
                       gdi::srcand);
    canvas.stretch_blt(dx, dy, dw, dh, unit_strip_bitmaps[z], s.left[z], s.top[z], sw, sh, gdi::srcpaint);
  } else {
    canvas.stretch_blt(dx, dy, dw, dh, unit_strip_bitmaps[z], s.left[z], s.top[z], sw, sh, gdi::srccopy);
  }
  return true;
}

}  // namespace kvrgame
