// Scroll amounts, edges, zooming and bringing a location into view, as plans (no drawing needed) and as
// the view position after the operation.
#include "game/view/scrolling.h"

#include <gtest/gtest.h>

#include "game/data/model/board.h"
#include "game/data/files/symbol_set.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "tests/game/view/view_fixture.h"

namespace {

using namespace kvrgame;

// Hex columns with 40-pixel cells at zoom 0 (steps 32 × 39): a 640 × 480 view shows V = 20 columns and
// H = 12 rows.
void wide_board(int cols = 40, int rows = 30, int view_width = 640, int view_height = 480) {
  // The set is installed first because it begins by resetting program state. The three widths are
  // then written before install_board, whose last step derives the cell steps. reset_view comes
  // last and puts the view at the first location and zoom 0.
  view_test::install_set(true);
  hex_width_by_zoom[0] = 40;
  hex_width_by_zoom[1] = 80;
  hex_width_by_zoom[2] = 120;
  view_test::install_board(1, cols, rows);
  view_test::reset_view(view_width, view_height);
}

// Locations are numbered row by row, so column 4, row 4 of a 40-column board is 4 * 40 + 4 = 164,
// the value later tests expect to stay unchanged.
void view_at(int column, int row) {
  view_top_left_hex = row * map_cols + column;
}

// Counts what the view tells its window: any drawing of the view reaches the window this way.
struct CountingWindow : ViewWindow {
  int updates = 0;
  void view_window_update(const gdi::Rect&) override { ++updates; }
};

TEST(ScrollPlans, AmountsAndKinds) {
  struct Case {
    const char* what;
    // Each case names the plan function to call; the function gets only the amount and reads the
    // board and view position from the globals set before it.
    ScrollPlan (*plan)(int);
    int view_width;
    int c0, r0, n;
    ScrollPlan::Kind kind;
    int amount;
  } cases[] = {
      {"right 3 scrolls 4", plan_scroll_right, 640, 0, 0, 3, ScrollPlan::shift, 4},
      {"left 3 scrolls 3", plan_scroll_left, 640, 6, 0, 3, ScrollPlan::shift, 3},
      {"left is cut at the first column", plan_scroll_left, 640, 2, 0, 6, ScrollPlan::shift, 2},
      {"left at the first column", plan_scroll_left, 640, 0, 0, 2, ScrollPlan::nothing, 0},
      {"right two past the end", plan_scroll_right, 640, 22, 0, 2, ScrollPlan::nothing, 0},
      {"right with the last column in view", plan_scroll_right, 640, 20, 0, 1, ScrollPlan::shift, 2},
      {"right cut at the board's end, even", plan_scroll_right, 320, 31, 0, 10, ScrollPlan::shift, 8},
      {"right by a whole view jumps", plan_scroll_right, 640, 0, 0, 20, ScrollPlan::jump, 20},
      {"up 8 from row 5 scrolls 5", plan_scroll_up, 640, 0, 5, 8, ScrollPlan::shift, 5},
      {"up at the first row", plan_scroll_up, 640, 0, 0, 1, ScrollPlan::nothing, 0},
      {"up by a whole view jumps", plan_scroll_up, 640, 0, 15, 13, ScrollPlan::jump, 13},
      {"down 3 scrolls 4", plan_scroll_down, 640, 0, 0, 3, ScrollPlan::shift, 4},
      {"down past the board's end", plan_scroll_down, 640, 0, 20, 2, ScrollPlan::nothing, 0},
      {"down leaving less than a third jumps", plan_scroll_down, 640, 0, 0, 9, ScrollPlan::jump, 10},
      {"no amount", plan_scroll_right, 640, 0, 0, 0, ScrollPlan::nothing, 0},
  };
  for (const auto& c : cases) {
    // Each case rebuilds the board, so a view width or position left by the previous case never
    // carries over; the 320 width gives a view of 10 columns.
    wide_board(40, 30, c.view_width);
    view_at(c.c0, c.r0);
    ScrollPlan p = c.plan(c.n);
    EXPECT_EQ(p.kind, c.kind) << c.what;
    EXPECT_EQ(p.amount, c.amount) << c.what;
  }
}

TEST(ScrollPlans, TheStripStartsWhereTheOldViewEnded) {
  wide_board();
  view_at(4, 2);
  ScrollPlan p = plan_scroll_right(2);
  EXPECT_EQ(p.first_column, 6);
  // The new strip starts at column 24, the first past the old 20-column view that began at column
  // 4, and here it is one column wider than the 2 scrolled.
  EXPECT_EQ(p.strip_column, 4 + 20);
  EXPECT_EQ(p.strip_columns, 3);
  EXPECT_EQ(p.strip_rows, 12);
  // The kept part starts 64 pixels in, which is the two scrolled columns times the 32-pixel column
  // step.
  EXPECT_EQ(p.kept, (gdi::Rect{64, 0, 638, 480}));

  p = plan_scroll_left(2);
  EXPECT_EQ(p.strip_column, 2);
  EXPECT_EQ(p.strip_columns, 2);
  EXPECT_EQ(p.kept_to, (gdi::Point{66, 0}));

  p = plan_scroll_down(2);
  EXPECT_EQ(p.first_row, 4);
  // (480 - 78) / 39 = 10 rows below the new first row.
  EXPECT_EQ(p.strip_row, 4 + 10);
  EXPECT_EQ(p.strip_rows, 4);
}

TEST(ScrollToEdge, JumpsFromFarAndScrollsFromNear) {
  struct Case {
    void (*op)();
    int c0, r0;
    int column, row;
  } cases[] = {
      {scroll_to_right_edge, 0, 0, 22, 0},   // target 40 + 2 - 20: a jump
      {scroll_to_right_edge, 20, 0, 22, 0},  // two short: scrolls 2
      {scroll_to_right_edge, 19, 0, 23, 0},  // three short: scrolls 4
      {scroll_to_left_edge, 6, 3, 0, 3},    {scroll_to_left_edge, 25, 3, 0, 3},
      {scroll_to_bottom_edge, 0, 0, 0, 20}, {scroll_to_bottom_edge, 0, 18, 0, 20},
      {scroll_to_top_edge, 5, 7, 5, 0},     {scroll_to_top_edge, 5, 17, 5, 0},
  };
  for (const auto& c : cases) {
    // The board and view are rebuilt for each case because each edge operation moves the view
    // itself rather than returning a plan.
    wide_board();
    view_at(c.c0, c.r0);
    c.op();
    EXPECT_EQ(view_first_column(), c.column) << c.c0 << "," << c.r0;
    EXPECT_EQ(view_first_row(), c.row) << c.c0 << "," << c.r0;
  }
}

TEST(ScrollToEdge, NothingWithoutABoard) {
  wide_board();
  view_at(4, 4);
  // Clearing the hex array leaves the dimensions in place but no locations, so each call below
  // must leave the view at 164 and never update the window.
  hex_array.clear();
  CountingWindow window;
  view_window = &window;
  scroll_to_right_edge();
  scroll_left(2);
  scroll_down(2);
  // The global is cleared before the local window goes out of scope, so nothing later can reach a
  // destroyed object through it.
  view_window = nullptr;
  EXPECT_EQ(view_top_left_hex, 4 * 40 + 4);
  EXPECT_EQ(window.updates, 0);
}

TEST(Zoom, InAboutTheClickAndOutAboutTheCentre) {
  wide_board();
  // Zoom 1: steps 64 × 79, V = 10, H = 6.
  view_at(10, 10);
  // zoom_in_at takes no arguments and reads the click position from these globals.
  click_x = 320, click_y = 240;
  zoom_in_at();
  EXPECT_EQ(zoom_level, 1);
  // Clicked column 10 + 325 / 32 = 20, row 10 + 245 / 39 = 16; 20 - 5 = 15 up to 16, 16 - 3 = 13 up to 14.
  EXPECT_EQ(view_first_column(), 16);
  EXPECT_EQ(view_first_row(), 14);
  zoom_out();
  EXPECT_EQ(zoom_level, 0);
  // Centre 21, 17: 21 - 10 = 11 down to 10, 17 - 6 = 11 down to 10.
  EXPECT_EQ(view_first_column(), 10);
  EXPECT_EQ(view_first_row(), 10);
}

TEST(Zoom, OutNearTheEndKeepsTheViewOnTheBoard) {
  wide_board();
  // The zoom level is set directly to 1, so the test starts zoomed in without going through
  // zoom_in_at and its click.
  zoom_level = 1;
  view_at(30, 24);
  zoom_out();
  // Centre 35, 27: 25 and 21 would show past the end, so 40 - 20 and 30 - 12.
  EXPECT_EQ(view_first_column(), 20);
  EXPECT_EQ(view_first_row(), 18);
}

TEST(Zoom, InAtTheTopLevelAndOutAtTheBottomChangeNothing) {
  wide_board();
  zoom_level = 2;
  view_at(4, 4);
  CountingWindow window;
  view_window = &window;
  zoom_in_at();
  EXPECT_EQ(zoom_level, 2);
  zoom_level = 0;
  zoom_out();
  view_window = nullptr;
  EXPECT_EQ(zoom_level, 0);
  EXPECT_EQ(view_top_left_hex, 4 * 40 + 4);
  EXPECT_EQ(window.updates, 0);
}

TEST(Zoom, AClickLeftOfTheViewCountsAsItsEdge) {
  wide_board();
  view_at(0, 0);
  // A click at -50, -50 lies above and to the left of the view; the plan still changes the zoom
  // and keeps the view at column and row 0.
  ZoomPlan p = plan_zoom_in_at(-50, -50);
  EXPECT_TRUE(p.changes);
  EXPECT_EQ(p.first_column, 0);
  EXPECT_EQ(p.first_row, 0);
}

TEST(HexIntoView, ScrollsNearTheEdgeAndRecentresFarAway) {
  wide_board(60, 40);
  view_at(0, 0);
  // On a 60-column board, 5 * 60 + 19 is row 5, column 19, the last of the 20 columns visible from
  // column 0.
  IntoViewPlan p = plan_hex_into_view(5 * 60 + 19);  // last visible column
  EXPECT_FALSE(p.recentre);
  EXPECT_EQ(p.right, 2);
  EXPECT_EQ(p.left + p.up + p.down, 0);

  p = plan_hex_into_view(5 * 60 + 50);  // 30 columns past the view's right edge
  EXPECT_TRUE(p.recentre);
  EXPECT_EQ(p.first_column, 40);
  EXPECT_EQ(p.first_row, 0);

  view_at(10, 0);
  p = plan_hex_into_view(12 * 60 + 10);  // the first column, the row just below the view
  EXPECT_FALSE(p.recentre);
  EXPECT_EQ(p.left, 6);  // 20 / 5 + 1, up to even
  EXPECT_EQ(p.down, 4);  // 12 / 5 + 1, up to even
  // Scrolling carries out the plan: column 10 less 6 gives 4, and row 0 plus 4 gives 4.
  scroll_hex_into_view(12 * 60 + 10);
  EXPECT_EQ(view_first_column(), 4);
  EXPECT_EQ(view_first_row(), 4);
}

TEST(HexIntoView, RecentringBumpsAnOddColumnAndRow) {
  wide_board(80, 60);
  view_at(0, 0);
  // This location is row 40, column 51 of an 80-column board, far enough from a view at 0, 0 that
  // the plan recentres.
  IntoViewPlan p = plan_hex_into_view(40 * 80 + 51);
  EXPECT_TRUE(p.recentre);
  EXPECT_EQ(p.first_column, 42);
  EXPECT_EQ(p.first_row, 35);
  // 80 * 60 equals hex_count, one past the last location, so no recentring is planned.
  EXPECT_FALSE(plan_hex_into_view(80 * 60).recentre);  // not a location of the board
}

}  // namespace
