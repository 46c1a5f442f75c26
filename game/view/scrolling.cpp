/*
 * Plans and performs every move of the board view: scrolls by whole columns or rows, scrolls to an
 * edge, zooms, and bringing a location into view. Each plan_* function reads the view's first
 * column and row and its size, and returns a plan without changing anything. run_scroll, run_zoom
 * and jump_view_to then write view_top_left_hex and draw. A shift block-copies the pixels that
 * stay within screen_save_canvas, draws only the region they leave bare, and copies the view image
 * to the window; a jump redraws the whole board. Both kinds of move end in
 * compute_scroll_positions, so the scroll bars follow the new first column and row.
 */
#include "game/view/scrolling.h"

#include <algorithm>

#include "game/data/model/board.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

// A jump plan leaves `kept` empty, so run_scroll returns after jump_view_to and never reaches the
// block copy.
ScrollPlan jump_plan(int amount, int column, int row) {
  ScrollPlan p;
  p.kind = ScrollPlan::jump;
  p.amount = amount;
  p.first_column = column;
  p.first_row = row;
  return p;
}

// The plan with every pixel of the view image that its move keeps inside the view as its kept part.
ScrollPlan widest_kept(ScrollPlan p) {
  // An empty kept part means nothing moves; uncovered_by then returns the whole view.
  if (p.kept.empty()) return p;
  // dx and dy are the move's offset. Scrolling right by d=40 keeps {40,0,w-2,H} and sends it to
  // {0,0}, so dx=-40 and dy=0.
  const int dx = p.kept_to.x - p.kept.left, dy = p.kept_to.y - p.kept.top;
  const gdi::Rect view{0, 0, map_view_width, map_view_height};
  // The view shifted back by the offset, clipped to the view. For dx=-40 this is {40,0,w+40,H} ∩
  // view = {40,0,w,H}, which widens the kept part from w-2 to the right edge w.
  p.kept = gdi::intersect(view, gdi::Rect{-dx, -dy, map_view_width - dx, map_view_height - dy});
  p.kept_to = gdi::Point{p.kept.left + dx, p.kept.top + dy};
  return p;
}

// The view pixels that the kept part, where it goes, leaves uncovered.
gdi::Rect uncovered_by(const ScrollPlan& p) {
  // Only one rectangle is returned. When the moved part spans the full height, the bare pixels lie
  // to its left or right; when it spans the full width, they lie above or below it. When both
  // sides (or neither case) apply, the whole view is drawn.
  const gdi::Rect view{0, 0, map_view_width, map_view_height};
  if (p.kept.empty()) return view;
  const gdi::Rect moved{p.kept_to.x, p.kept_to.y, p.kept_to.x + p.kept.width(),
                        p.kept_to.y + p.kept.height()};
  gdi::Rect before, after;
  // Example: the moved part {0,0,w-40,H} gives before={0,0,0,H}, which is empty, and
  // after={w-40,0,w,H}, so only the 40-pixel right strip is drawn.
  if (moved.top <= 0 && moved.bottom >= view.bottom) {
    before = gdi::Rect{0, 0, moved.left, view.bottom};
    after = gdi::Rect{moved.right, 0, view.right, view.bottom};
  } else if (moved.left <= 0 && moved.right >= view.right) {
    before = gdi::Rect{0, 0, view.right, moved.top};
    after = gdi::Rect{0, moved.bottom, view.right, view.bottom};
  } else {
    return view;
  }
  before = gdi::intersect(before, view);
  after = gdi::intersect(after, view);
  if (before.empty()) return after;
  if (after.empty()) return before;
  return view;
}

}  // namespace

// Scrolls right by n columns, with n rounded up by round_up_even and limited so that c0+n stays
// below map_cols. The new columns are drawn from c0+v, with one extra column.
ScrollPlan plan_scroll_right(int n) {
  ScrollPlan p;
  if (!board_drawable() || n <= 0) return p;
  int c0 = view_first_column();
  int r0 = view_first_row();
  int v = view_columns();
  int h = view_rows();
  int w = map_view_width;
  // The view already reaches two columns past the board's last column, so it cannot scroll further
  // right.
  if (c0 + v >= map_cols + 2) return p;
  n = round_up_even(n);
  if (c0 + n >= map_cols) n = round_down_even(map_cols - c0);
  if (n <= 0) return p;
  int d = n * x_step();
  // Too wide a move for a shift is drawn whole. With w=400 and x_step 20, n=20 gives d=400 ≥ 390,
  // so the plan is a jump.
  if (d >= w - 10) return jump_plan(n, c0 + n, r0);
  p.kind = ScrollPlan::shift;
  p.amount = n;
  p.first_column = c0 + n;
  p.first_row = r0;
  p.kept = gdi::Rect{d, 0, w - 2, map_view_height};
  p.kept_to = gdi::Point{0, 0};
  // The columns uncovered start where the old view ended: V columns right of the old first column. Past
  // the board's last column the strip draws the table colour and whatever of the last columns reaches in.
  p.strip_column = c0 + v;
  p.strip_row = r0;
  p.strip_rows = h;
  p.strip_columns = n + 1;
  return p;
}

ScrollPlan plan_scroll_left(int n) {
  ScrollPlan p;
  if (!board_drawable()) return p;
  int c0 = view_first_column();
  int r0 = view_first_row();
  // n is clamped to c0, so the first column never goes below 0.
  n = std::min(n, c0);
  if (c0 == 0 || n <= 0) return p;
  int d = n * x_step();
  // The threshold is one x_step tighter than plan_scroll_right's.
  if (d >= map_view_width - x_step() - 10) return jump_plan(n, c0 - n, r0);
  p.kind = ScrollPlan::shift;
  p.amount = n;
  p.first_column = c0 - n;
  p.first_row = r0;
  // Through widest_kept this becomes {0,0,w-d,H} moved to {d,0}, so uncovered_by returns the left
  // strip {0,0,d,H}.
  p.kept = gdi::Rect{2, 0, map_view_width - d, map_view_height};
  p.kept_to = gdi::Point{d + 2, 0};
  p.strip_column = c0 - n;
  p.strip_row = r0;
  p.strip_rows = view_rows();
  p.strip_columns = n;
  return p;
}

ScrollPlan plan_scroll_up(int n) {
  ScrollPlan p;
  if (!board_drawable()) return p;
  int c0 = view_first_column();
  int r0 = view_first_row();
  // n is clamped to r0, so the first row never goes below 0.
  n = std::min(n, r0);
  if (r0 == 0 || n <= 0) return p;
  int d = n * y_step();
  // With map_view_height 300 and y_step 20, n=15 gives d=300 ≥ 290, so the plan is a jump.
  if (d >= map_view_height - 10) return jump_plan(n, c0, r0 - n);
  p.kind = ScrollPlan::shift;
  p.amount = n;
  p.first_column = c0;
  p.first_row = r0 - n;
  p.kept = gdi::Rect{0, 2, map_view_width, map_view_height - d};
  p.kept_to = gdi::Point{0, d + 2};
  p.strip_column = c0;
  p.strip_row = r0 - n;
  p.strip_rows = n;
  p.strip_columns = view_columns();
  return p;
}

ScrollPlan plan_scroll_down(int n) {
  ScrollPlan p;
  if (!board_drawable() || n <= 0) return p;
  int c0 = view_first_column();
  int r0 = view_first_row();
  int h = view_rows();
  // The view already runs more than one row past the board's last row.
  if (map_rows + 1 < r0 + h) return p;
  n = round_up_even(n);
  int y = n * y_step();
  int height = map_view_height;
  // A jump when less than a third of the height would stay. Example: height 300, y_step 20, n=12
  // gives y=240, and 60 < 100.
  if (height - y < height / 3) return jump_plan(n, c0, r0 + n);
  p.kind = ScrollPlan::shift;
  p.amount = n;
  p.first_column = c0;
  p.first_row = r0 + n;
  p.kept = gdi::Rect{0, y, map_view_width, height};
  p.kept_to = gdi::Point{0, 0};
  p.strip_column = c0;
  // The first row below the kept part. Example: height 300, y_step 20, n=4 gives y=80 and
  // strip_row = r0+4+220/20 = r0+15.
  p.strip_row = r0 + n + (height - y) / y_step();
  p.strip_rows = n + 2;
  p.strip_columns = view_columns();
  return p;
}

void jump_view_to(int column, int row) {
  // Negative arguments become 0; there is no clamp on the high side. The hex index is
  // row*map_cols+column.
  view_top_left_hex = std::max(row, 0) * map_cols + std::max(column, 0);
  redraw_board();
  compute_scroll_positions();
}

// Set view_top_left_hex first, because draw_view_part draws the bare region from the new first
// column and row. Without view buffers, only the index and the scroll positions change.
void run_scroll(const ScrollPlan& p) {
  switch (p.kind) {
    case ScrollPlan::nothing:
      return;
    case ScrollPlan::jump:
      jump_view_to(p.first_column, p.first_row);
      return;
    case ScrollPlan::shift:
      break;
  }
  view_top_left_hex = p.first_row * map_cols + p.first_column;
  if (ensure_view_buffers()) {
    // The kept part moved is the same picture as drawing it again, and so is every other pixel of the view
    // image that the same move keeps in the view: all of them are moved, and only the pixels left
    // uncovered drawn.
    const ScrollPlan moved = widest_kept(p);
    if (!moved.kept.empty())
      screen_save_canvas.bit_blt(moved.kept_to.x, moved.kept_to.y, moved.kept.width(), moved.kept.height(),
                                 screen_save_canvas, moved.kept.left, moved.kept.top, gdi::srccopy);
    draw_view_part(uncovered_by(moved));
    blit_back_map();
  }
  compute_scroll_positions();
}

void scroll_right(int n) {
  run_scroll(plan_scroll_right(n));
}
void scroll_left(int n) {
  run_scroll(plan_scroll_left(n));
}
void scroll_up(int n) {
  run_scroll(plan_scroll_up(n));
}
void scroll_down(int n) {
  run_scroll(plan_scroll_down(n));
}

void scroll_to_left_edge() {
  // Close edges are scrolled, so the pixels that stay are kept; edges a view's width or more away
  // are jumped to.
  if (!board_drawable()) return;
  int c0 = view_first_column();
  if (c0 < view_columns())
    scroll_left(c0);
  else
    jump_view_to(0, view_first_row());
}

void scroll_to_top_edge() {
  if (!board_drawable()) return;
  int r0 = view_first_row();
  if (r0 < view_rows())
    scroll_up(r0);
  else
    jump_view_to(view_first_column(), 0);
}

void scroll_to_right_edge() {
  if (!board_drawable()) return;
  int c0 = view_first_column();
  int v = view_columns();
  // The target first column is the last one plan_scroll_right allows (c0+v < map_cols+2). Example:
  // map_cols=50 and v=12 give t=40; from c0=30 the distance 10 < 12, so this calls
  // scroll_right(10).
  int t = map_cols + 2 - v;
  if (t - c0 < v)
    scroll_right(t - c0);
  else
    jump_view_to(t, view_first_row());
}

void scroll_to_bottom_edge() {
  if (!board_drawable()) return;
  int r0 = view_first_row();
  int h = view_rows();
  // The same rule for rows: t=map_rows+2-h.
  int t = map_rows + 2 - h;
  if (t - r0 < h)
    scroll_down(t - r0);
  else
    jump_view_to(view_first_column(), t);
}

ZoomPlan plan_zoom_in_at(int x, int y) {
  ZoomPlan p;
  int z = view_zoom();
  // Zoom levels run 0 to 2, and the next level must be drawable.
  if (!board_drawable() || zoom_level >= 2 || !board_drawable_at(z + 1)) return p;
  int xs = x_step(), ys = y_step();
  // Grid types 1 and 2 step by x_step and y_step; the other grid types step by cell_width in both
  // directions.
  if (grid_type != 1 && grid_type != 2) xs = ys = cell_width();
  // The pixel becomes a column, rounded by 5 pixels. With xs=20, x=95 gives (95+5)/20=5, so column
  // = c0+5.
  int column = view_first_column() + (std::max(x, 0) + 5) / xs;
  int row = view_first_row() + (std::max(y, 0) + 5) / ys;
  p.changes = true;
  p.zoom = z + 1;
  // The clicked column (at most map_cols-2) minus half the new view's width, not below 0, so the
  // click lands near the middle of the zoomed view.
  p.first_column = round_up_even(std::max(std::min(column, map_cols - 2) - view_columns_at(z + 1) / 2, 0));
  p.first_row = round_up_even(std::max(std::min(row, map_rows - 2) - view_rows_at(z + 1) / 2, 0));
  return p;
}

ZoomPlan plan_zoom_out() {
  ZoomPlan p;
  int z = view_zoom();
  if (!board_drawable() || zoom_level == 0 || !board_drawable_at(z - 1)) return p;
  // The centre of the current view is kept. The wider view at z-1 is pulled back so it does not
  // pass the board's last column or row, then held at 0 or above.
  int centre_column = view_first_column() + view_columns() / 2;
  int centre_row = view_first_row() + view_rows() / 2;
  int v = view_columns_at(z - 1);
  int h = view_rows_at(z - 1);
  int column = centre_column - v / 2;
  if (column + v > map_cols) column = map_cols - v;
  int row = centre_row - h / 2;
  if (row + h > map_rows) row = map_rows - h;
  p.changes = true;
  p.zoom = z - 1;
  p.first_column = round_down_even(std::max(column, 0));
  p.first_row = round_down_even(std::max(row, 0));
  return p;
}

namespace {

void run_zoom(const ZoomPlan& p) {
  if (!p.changes) return;
  // zoom_level changes before jump_view_to, so the redraw and the scroll positions use the new
  // level.
  zoom_level = static_cast<std::uint8_t>(p.zoom);
  jump_view_to(p.first_column, p.first_row);
}

}  // namespace

void zoom_in_at() {
  run_zoom(plan_zoom_in_at(click_x, click_y));
}

void zoom_out() {
  run_zoom(plan_zoom_out());
}

IntoViewPlan plan_hex_into_view(int n) {
  IntoViewPlan p;
  if (!board_drawable() || n < 0 || n >= hex_count) return p;
  // n is a hex index: with map_cols=50, n=123 gives c=23 and r=2.
  int c = n % map_cols, r = n / map_cols;
  int c0 = view_first_column(), r0 = view_first_row();
  int v = view_columns(), h = view_rows();
  // Already in view: when the view is more than 10 wide or tall, a location within 2 of an edge
  // nudges the view by 2 that way.
  if (c0 <= c && c < c0 + v && r0 <= r && r < r0 + h) {
    if (v > 10) {
      if (c - c0 < 2) p.left = 2;
      if (c0 + v - c < 2) p.right = 2;
    }
    if (h > 10) {
      if (r - r0 < 2) p.up = 2;
      if (r0 + h - r < 2) p.down = 2;
    }
    return p;
  }
  bool far = false;
  if (c <= c0) {
    // A fifth of the view plus the distance plus one. Example: v=20, c0=10, c=5 gives
    // round_up_even(4+5+1), which stays below 20, so the view scrolls.
    p.left = round_up_even(v / 5 + (c0 - c) + 1);
    far = far || p.left >= v;
  } else if (c >= c0 + v) {
    p.right = round_up_even(v / 5 + (c - c0) - v + 1);
    far = far || p.right >= v;
  }
  if (r <= r0) {
    p.up = round_up_even(h / 5 + (r0 - r) + 1);
    far = far || p.up >= h;
  } else if (r >= r0 + h) {
    p.down = round_up_even(h / 5 + (r - r0) - h + 1);
    far = far || p.down >= h;
  }
  // A scroll of a full view or more in any direction becomes a jump that centres the location,
  // with the view's first column and row held at 0 or above.
  if (far) {
    p.recentre = true;
    p.left = p.right = p.up = p.down = 0;
    p.first_column = std::max(0, c - v / 2);
    p.first_row = std::max(0, r - h / 2);
    // An odd first column is made even, and the first row moves down by one with it.
    if (p.first_column % 2 != 0) {
      ++p.first_column;
      ++p.first_row;
    }
  }
  return p;
}

bool hex_into_view_scrolls(int n) {
  IntoViewPlan p = plan_hex_into_view(n);
  // A re-centre always jumps and redraws, so it counts as a move.
  if (p.recentre) return true;
  // The scrolls run one after another; while each before does nothing, the next is planned from the same
  // view.
  return (p.left && plan_scroll_left(p.left).kind != ScrollPlan::nothing) ||
         (p.right && plan_scroll_right(p.right).kind != ScrollPlan::nothing) ||
         (p.up && plan_scroll_up(p.up).kind != ScrollPlan::nothing) ||
         (p.down && plan_scroll_down(p.down).kind != ScrollPlan::nothing);
}

void scroll_hex_into_view(int n) {
  IntoViewPlan p = plan_hex_into_view(n);
  if (p.recentre) {
    jump_view_to(p.first_column, p.first_row);
    return;
  }
  // The scrolls run in this order, and each one plans from the view the one before it left.
  if (p.left) scroll_left(p.left);
  if (p.right) scroll_right(p.right);
  if (p.up) scroll_up(p.up);
  if (p.down) scroll_down(p.down);
}

}  // namespace kvrgame
