// Locations to pixels and back, steps, view buffer sizes and scroll-bar positions, for both hexagon
// layouts and squares.
#include "game/view/board_geometry.h"

#include <gtest/gtest.h>

#include "game/data/model/board.h"
#include "game/data/files/symbol_set.h"
#include "game/view/view_state.h"
#include "tests/game/view/view_fixture.h"

namespace {

using namespace kvrgame;

// A board whose cell at zoom 0 is w pixels; the set is a hexagon set unless `hexagon` is false.
void board_with_cell(int grid, int cols, int rows, int w, bool hexagon = true, bool pre208 = false) {
  view_test::install_set(hexagon);
  hex_width_by_zoom[0] = w;
  hex_width_by_zoom[1] = 2 * w;
  hex_width_by_zoom[2] = 3 * w;
  view_test::install_board(grid, cols, rows, pre208);
  view_test::reset_view(640, 480);
}

TEST(CellSteps, FollowTheGridAndTheLayoutFlag) {
  struct Case {
    int grid;
    bool hexagon, pre208;
    int xs, ys;
  } cases[] = {
      {1, true, false, 32, 39}, {1, true, true, 31, 38},  {2, true, false, 40, 31},
      {2, true, true, 38, 31},  {3, true, false, 40, 40}, {1, false, false, 40, 40},
  };
  for (const auto& c : cases) {
    board_with_cell(c.grid, 10, 10, 40, c.hexagon, c.pre208);
    EXPECT_EQ(hex_x_step[0], c.xs) << "grid " << c.grid << " pre208 " << c.pre208;
    EXPECT_EQ(hex_y_step[0], c.ys) << "grid " << c.grid << " pre208 " << c.pre208;
  }
}

TEST(CellOrigin, HexColumnsShiftOddColumnsDownByHalfAStep) {
  board_with_cell(1, 20, 20, 40);
  int x = 0, y = 0;
  get_hex_cell_origin(3, x, y);
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 19);
  EXPECT_EQ(hex_pixel_x, 96);
  get_hex_cell_origin(2 * 20 + 4, x, y);
  EXPECT_EQ(x, 128);
  EXPECT_EQ(y, 78);
  // The shift follows the location's own column, wherever the view starts.
  view_top_left_hex = 20 + 1;
  get_hex_cell_origin(20 + 3, x, y);
  EXPECT_EQ(x, 64);
  EXPECT_EQ(y, 19);
  get_hex_cell_origin(20 + 2, x, y);
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 0);
}

TEST(CellOrigin, LocationsLeftOfOrAboveTheViewGetNegativePositions) {
  board_with_cell(1, 20, 20, 40);
  view_top_left_hex = 5 * 20 + 6;
  int x = 0, y = 0;
  // Left of the view in a lower row: signed, not wrapped round to the right side.
  get_hex_cell_origin(7 * 20 + 2, x, y);
  EXPECT_EQ(x, -4 * 32);
  EXPECT_EQ(y, 2 * 39);
  get_hex_cell_origin(3 * 20 + 6, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -2 * 39);
}

TEST(CellOrigin, HexRowsShiftOddRowsRight) {
  board_with_cell(2, 20, 20, 40);
  int x = 0, y = 0;
  get_hex_cell_origin(20 + 2, x, y);
  EXPECT_EQ(x, 2 * 40 + 20);
  EXPECT_EQ(y, 31);
  get_hex_cell_origin(2 * 20 + 2, x, y);
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 62);
}

TEST(CellOrigin, SquaresHaveNoShift) {
  board_with_cell(3, 20, 20, 40, false);
  int x = 0, y = 0;
  get_hex_cell_origin(20 + 3, x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 40);
}

TEST(PixelToHex, ClicksOnAndOffTheBoard) {
  struct Case {
    int grid;
    bool hexagon;
    int top_left;
    int x, y;
    int expected;
  } cases[] = {
      // Hex columns, w 40: steps 32 × 39.
      {1, true, 0, 100, 10, end_location},  // the top half of odd column 3 belongs to row -1
      {1, true, 0, 100, 30, 3},
      {1, true, 0, 100, 19, end_location},  // the shifted cell's first line still belongs above
      {1, true, 0, 100, 20, 3},
      {1, true, 0, 64, 10, 2},
      {1, true, 21, 10, 10, 1},  // odd first column: the top half is row 0 of column 1
      {1, true, 0, 639, 479, 11 * 20 + 19},
      {1, true, 0, 600, 479, 12 * 20 + 18},
      {1, true, 0, -5, 10, end_location},  // left of the view at the board's left edge
      // Hex rows, w 40: steps 40 × 31.
      {2, true, 0, 10, 40, end_location},  // odd row 1, left half-step, at the left edge
      {2, true, 0, 25, 40, 20},
      {2, true, 2, 10, 40, 20 + 1},  // away from the edge: column c0 - 1
      {2, true, 0, 10, 10, 0},
      // Squares, w 40.
      {3, false, 0, 39, 39, 0},
      {3, false, 0, 40, 39, 1},
      {3, false, 20 + 1, 0, 0, 20 + 1},
      {3, false, 0, 800, 0, end_location},
  };
  for (const auto& c : cases) {
    board_with_cell(c.grid, 20, 20, 40, c.hexagon);
    view_top_left_hex = c.top_left;
    EXPECT_EQ(pixel_to_hex(c.x, c.y), c.expected)
        << "grid " << c.grid << " view " << c.top_left << " at (" << c.x << ", " << c.y << ")";
  }
}

TEST(PixelToHex, NoBoardOrStepsBelowOneMeanNoBoard) {
  board_with_cell(1, 20, 20, 40);
  hex_array.clear();
  EXPECT_EQ(pixel_to_hex(10, 10), -1);
  board_with_cell(1, 20, 20, 40);
  hex_x_step[0] = 0;
  EXPECT_EQ(pixel_to_hex(10, 10), -1);
  EXPECT_FALSE(board_drawable());
  board_with_cell(1, 20, 20, 40);
  map_rows = 0;
  EXPECT_EQ(pixel_to_hex(10, 10), -1);
}

TEST(PixelToHex, EveryCellOriginMapsBackToItsLocation) {
  for (int grid = 1; grid <= 3; ++grid) {
    board_with_cell(grid, 12, 9, 40, grid != 3);
    for (int top_left : {0, 12 + 1, 2 * 12 + 2}) {
      view_top_left_hex = top_left;
      for (int n = 0; n < hex_count; ++n) {
        int x = 0, y = 0;
        get_hex_cell_origin(n, x, y);
        // The middle of the cell's own rectangle of steps.
        EXPECT_EQ(pixel_to_hex(x + x_step() / 2, y + y_step() / 2 + 1), n) << "grid " << grid << " n " << n;
      }
    }
  }
}

TEST(PointOutsideView, TestsOnlyTheRightAndBottom) {
  board_with_cell(1, 20, 20, 40);
  // 640 + 2 × 32 + 4 and 480 + 2 × 39 + 4.
  EXPECT_FALSE(point_outside_view(708, 562));
  EXPECT_TRUE(point_outside_view(709, 0));
  EXPECT_TRUE(point_outside_view(0, 563));
  EXPECT_FALSE(point_outside_view(-1000, -1000));
}

TEST(BackMapSize, OneAndAHalfTimesTheViewAtLeast600By400) {
  board_with_cell(1, 20, 20, 4);
  EXPECT_EQ(back_map_size(400, 300), (gdi::Size{600, 450}));
  EXPECT_EQ(back_map_size(300, 200), (gdi::Size{600, 400}));
  EXPECT_EQ(back_map_size(1600, 1000), (gdi::Size{2400, 1500}));
}

TEST(BackMapSize, GrowsWhenCellsAreLargeForTheView) {
  // Zoom 2 cells of 180 pixels: a 400-pixel view's region reaches far past 600 pixels.
  board_with_cell(1, 20, 20, 60);
  gdi::Size s = back_map_size(400, 300);
  EXPECT_GE(s.cx, 400 + 10 * hex_x_step[2] + 2 * 180);
  EXPECT_GE(s.cy, 300 + 8 * hex_y_step[2] + 2 * 180);
}

TEST(ScrollPositions, NameTheViewsMiddleColumnAndRow) {
  board_with_cell(1, 40, 30, 40);  // 640 × 480: V = 20, H = 12
  struct Case {
    int c0, r0, h, v;
  } cases[] = {{0, 0, 0, 0}, {4, 2, 4 + 9, 2 + 5}, {22, 20, 39, 29}, {21, 19, 30, 24}, {20, 18, 29, 23}};
  for (const auto& c : cases) {
    view_top_left_hex = c.r0 * 40 + c.c0;
    compute_scroll_positions();
    EXPECT_EQ(hscroll_pos, c.h) << c.c0;
    EXPECT_EQ(vscroll_pos, c.v) << c.r0;
  }
}

}  // namespace
