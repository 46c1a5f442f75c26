#pragma once
// Where the main window's controls go when its size changes: the board view fills what the tool bar,
// the information boxes and the status bar leave; the information boxes grow by a fifth of a size change
// unless the game stored their size.

#include "platform/wfc/geometry.h"

namespace kvrgame {

// The narrowest main window: its client area is widened to this.
constexpr int main_window_min_width = 560;
constexpr int info_box_min_height = 30;
constexpr int info_box_max_height = 120;
// How close to the edges of the client area a split bar may be dragged.
constexpr int split_margin = 20;

struct main_layout_input {
  // The client size reported by the size event, and the one before it (0 or less: none).
  int width = 0;
  int height = 0;
  int old_width = 0;
  int old_height = 0;
  // The lowest pixel row the information boxes may use: above the status bar.
  int bottom = 0;
  // The controls as they stand, pixels in the client area.
  wfc::Rect unit_box;
  wfc::Rect hex_box;
  wfc::Rect map_view;  // its top stays where the template put it
  wfc::Rect hscroll;
  wfc::Rect vscroll;
  wfc::Rect button_frame;
  // The sizes the game stored for the hex information box (-1 while none).
  int info_box_height = -1;
  int info_box_width = -1;
};

struct main_layout {
  int width = 0;  // the client width laid out for (at least main_window_min_width)
  wfc::Rect unit_box;
  wfc::Rect hex_box;
  wfc::Rect vsplit;
  wfc::Rect hsplit;
  wfc::Rect hscroll;
  wfc::Rect vscroll;
  wfc::Rect map_view;
  wfc::Rect button_frame;
  wfc::Rect map_border;
  // What the game keeps of the boxes' size.
  int info_box_height = 0;
  int info_box_width = 0;
};

main_layout layout_main_window(const main_layout_input& in);

}  // namespace kvrgame
