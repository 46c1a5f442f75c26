#pragma once
// Scrolling the view by whole columns and rows, to the board's edges, zooming, and bringing a location into
// view. Each scroll is first planned (a pure function of the board, the steps and the view) and then done:
// the view image is shifted and only the uncovered strip is drawn, or the view jumps and is redrawn.

#include "platform/gdi/types.h"

namespace kvrgame {

struct ScrollPlan {
  enum Kind { nothing, shift, jump };
  Kind kind = nothing;
  int amount = 0;  // columns or rows actually scrolled
  // The new first column and row of the view.
  int first_column = 0;
  int first_row = 0;
  // shift: the part of the view image that stays, and where it goes.
  gdi::Rect kept;
  gdi::Point kept_to;
  // shift: the strip drawn afresh, as a block of locations (its first column and row may lie off the board).
  int strip_column = 0;
  int strip_row = 0;
  int strip_rows = 0;
  int strip_columns = 0;
};

ScrollPlan plan_scroll_right(int columns);
ScrollPlan plan_scroll_left(int columns);
ScrollPlan plan_scroll_up(int rows);
ScrollPlan plan_scroll_down(int rows);
// Does what the plan says, then shows the view image and sets the scroll positions.
void run_scroll(const ScrollPlan& plan);

void scroll_right(int columns);
void scroll_left(int columns);
void scroll_up(int rows);
void scroll_down(int rows);
void scroll_to_left_edge();
void scroll_to_right_edge();
void scroll_to_top_edge();
void scroll_to_bottom_edge();

// Moves the view's first column and row (a jump): redraws and sets the scroll positions.
void jump_view_to(int column, int row);

// The first column and row a zoom would give, and whether it does anything.
struct ZoomPlan {
  bool changes = false;
  int zoom = 0;
  int first_column = 0;
  int first_row = 0;
};
ZoomPlan plan_zoom_in_at(int x, int y);
ZoomPlan plan_zoom_out();
void zoom_in_at();
void zoom_out();

// What scroll_hex_into_view does: nothing, scrolls (in the order left, right, up, down), or a re-centre.
struct IntoViewPlan {
  bool recentre = false;
  int first_column = 0;
  int first_row = 0;
  int left = 0, right = 0, up = 0, down = 0;
};
IntoViewPlan plan_hex_into_view(int n);
void scroll_hex_into_view(int n);
// Whether scroll_hex_into_view would move the view (or draw it again).
bool hex_into_view_scrolls(int n);

}  // namespace kvrgame
