#include "game/main/main_layout.h"

#include <algorithm>

namespace kvrgame {

main_layout layout_main_window(const main_layout_input& in) {
  main_layout out;
  const int w = in.width;
  out.width = w;
  // The information boxes end just above the status bar; their right edge keeps a small margin.
  const int a = in.bottom;
  const int right = w - 2;

  int h = in.unit_box.height;
  if (in.info_box_height > 0 && in.info_box_height < a - 10) {
    h = in.info_box_height;
  } else {
    if (in.height > 0 && in.old_height > 0 && in.height != in.old_height)
      h += (in.height - in.old_height) * 2 / 10;
    h = std::clamp(h, info_box_start_height, info_box_max_height);
  }
  const int top = a - h;

  int hex_w = in.hex_box.width;
  if (in.info_box_width > 0 && in.info_box_width < right) {
    hex_w = in.info_box_width;
  } else {
    if (w > 0 && in.old_width > 0 && w != in.old_width) hex_w += (w - in.old_width) * 2 / 10;
    hex_w = std::max(hex_w, info_box_start_width);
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
  out.tool_buttons = place_tool_buttons(in.tool_buttons, w);
  return out;
}

std::vector<wfc::Rect> place_tool_buttons(const std::vector<wfc::Rect>& at, int width) {
  if (at.empty() || at.back().right() + tool_bar_margin <= width) return at;
  int gaps = 0, buttons = 0;
  for (std::size_t i = 0; i < at.size(); ++i) {
    buttons += at[i].width;
    if (i > 0) gaps += std::max(0, at[i].x - at[i - 1].right());
  }
  std::vector<wfc::Rect> out = at;
  const int n = static_cast<int>(at.size());
  if (width - tool_bar_margin - at.front().x < buttons) {
    // Too narrow even side by side (a window manager that does not hold the smallest size): the buttons
    // narrow evenly, down to their pictures' width.
    const int each = std::max(tool_button_min_width, (width - tool_bar_margin - at.front().x) / n);
    for (int i = 0; i < n; ++i) {
      out[static_cast<std::size_t>(i)].x = at.front().x + i * each;
      out[static_cast<std::size_t>(i)].width = each;
    }
    return out;
  }
  if (gaps == 0) return at;
  // What is left for the gaps is shared among them in proportion to their template widths.
  const int room = std::max(0, width - tool_bar_margin - at.front().x - buttons);
  int x = at.front().x, gaps_before = 0;
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (i > 0) {
      gaps_before += std::max(0, at[i].x - at[i - 1].right());
      x = at.front().x + static_cast<int>(static_cast<long long>(gaps_before) * room / gaps);
      for (std::size_t j = 0; j < i; ++j) x += at[j].width;
    }
    out[i].x = x;
  }
  return out;
}

int tool_bar_min_width(const std::vector<wfc::Rect>& at) {
  if (at.empty()) return 0;
  int buttons = 0;
  for (const wfc::Rect& r : at) buttons += r.width;
  return at.front().x + buttons + tool_bar_margin;
}

}  // namespace kvrgame
