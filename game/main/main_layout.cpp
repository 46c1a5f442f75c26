#include "game/main/main_layout.h"

#include <algorithm>

namespace kvrgame {

main_layout layout_main_window(const main_layout_input& in) {
  main_layout out;
  int w = std::max(in.width, main_window_min_width);
  out.width = w;
  // The information boxes end just above the status bar; their right edge keeps a small margin.
  const int a = in.bottom;
  const int right = w - 2;

  int h = in.unit_box.height;
  if (in.info_box_height > 0 && in.info_box_height < a - 10) {
    h = in.info_box_height;
  } else if (in.height > 0 && in.old_height > 0 && in.height != in.old_height) {
    h = std::clamp(h + (in.height - in.old_height) * 2 / 10, info_box_min_height, info_box_max_height);
  }
  const int top = a - h;

  int hex_w = in.hex_box.width;
  if (in.info_box_width > 0 && in.info_box_width < right) {
    hex_w = in.info_box_width;
  } else if (w > 0 && in.old_width > 0 && w != in.old_width) {
    hex_w = hex_w + (w - in.old_width) * 2 / 10;
  }
  out.hex_box = {right - hex_w, top, hex_w, h};
  out.unit_box = {in.unit_box.x, top, std::max(0, out.hex_box.x - 9 - in.unit_box.x), h};
  out.info_box_height = out.hex_box.height;
  out.info_box_width = out.hex_box.width;
  out.vsplit = {out.hex_box.x - 7, top, 6, h};
  out.hsplit = {0, top - 8, w, 6};

  out.hscroll = in.hscroll;
  out.hscroll.y = top - in.hscroll.height - 11;
  out.hscroll.x = 4;
  out.vscroll = in.vscroll;
  out.vscroll.x = w - 1 - in.vscroll.width;

  out.map_view = in.map_view;
  out.map_view.x = 4;
  // A window too small for the board view leaves it empty rather than turned inside out.
  out.map_view.width = std::max(0, out.vscroll.x - 3 - 4);
  out.map_view.height = std::max(0, out.hscroll.y - 2 - out.map_view.y);

  out.vscroll.y = out.map_view.y;
  out.vscroll.height = out.map_view.height;
  out.hscroll.width = out.map_view.width;

  out.button_frame = in.button_frame;
  out.button_frame.x = -10;
  out.button_frame.width = w + 20;
  out.map_border = {out.map_view.x - 2, out.map_view.y - 2, out.map_view.width + 4, out.map_view.height + 4};
  return out;
}

}  // namespace kvrgame
