#pragma once
// Where the main window's controls go when its size changes: the board view fills what the tool bar,
// the information boxes and the status bar leave; the information boxes grow by a fifth of a size change
// unless the game stored their size, and never shrink below their start size. In a window narrower than
// the tool bar's buttons need, the gaps between the buttons close (and the buttons narrow) so that every
// button stays on the bar.

#include <vector>

#include "platform/wfc/geometry.h"

namespace kvrgame {

// The narrowest client area the window manager lets the main window have (the tool bar may need more).
constexpr int main_window_min_width = 560;
// The information boxes' start size: the piece box holds its count line and five pieces, the location
// box its name and the six lines below it.
constexpr int info_box_start_height = 90;
constexpr int info_box_start_width = 190;
constexpr int info_box_max_height = 120;
// What the last tool button keeps off the client area's right edge.
constexpr int tool_bar_margin = 2;
// The narrowest a tool button gets: its picture (20 pixels) and a pixel either side.
constexpr int tool_button_min_width = 22;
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
  // The tool buttons where the template puts them, left to right.
  std::vector<wfc::Rect> tool_buttons;
  // The sizes the game stored for the hex information box (-1 while none).
  int info_box_height = -1;
  int info_box_width = -1;
};

struct main_layout {
  int width = 0;  // the client width laid out for
  wfc::Rect unit_box;
  wfc::Rect hex_box;
  wfc::Rect vsplit;
  wfc::Rect hsplit;
  wfc::Rect hscroll;
  wfc::Rect vscroll;
  wfc::Rect map_view;
  wfc::Rect button_frame;
  wfc::Rect map_border;
  std::vector<wfc::Rect> tool_buttons;
  // What the game keeps of the boxes' size.
  int info_box_height = 0;
  int info_box_width = 0;
};

main_layout layout_main_window(const main_layout_input& in);
// The tool buttons in a client area `width` pixels wide: at their places while there is room, else with
// the gaps between them closed, else narrowed.
std::vector<wfc::Rect> place_tool_buttons(const std::vector<wfc::Rect>& at, int width);
// The narrowest client area that holds every tool button, the gaps between them closed.
int tool_bar_min_width(const std::vector<wfc::Rect>& at);

}  // namespace kvrgame
