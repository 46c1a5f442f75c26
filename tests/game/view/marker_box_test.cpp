// The square marker drawn in a cell (path steps, line-of-sight marks) and the style its outline, fill and
// text are drawn in, across the cell widths of the zoom levels.
#include <gtest/gtest.h>

#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "tests/game/view/view_fixture.h"

namespace {

using namespace kvrgame;

void board_with_cell(int w) {
  view_test::install_set(false);
  hex_width_by_zoom[0] = w;
  hex_width_by_zoom[1] = w;
  hex_width_by_zoom[2] = w;
  view_test::install_board(3, 10, 10);
  view_test::reset_view(640, 480);
}

TEST(MarkerBox, SizeAndOffsetFollowTheCellWidth) {
  struct Case {
    int w, size, offset;
  } cases[] = {{10, 7, 1},  {14, 10, 2}, {15, 13, 1}, {20, 16, 2},
               {30, 21, 4}, {40, 26, 7}, {48, 30, 9}, {60, 30, 15}};
  for (const auto& c : cases) {
    board_with_cell(c.w);
    const int location = 2 * map_cols + 3;
    hex_cell_origin(location);
    const int x = hex_pixel_x, y = hex_pixel_y;
    centre_marker_box(location);
    EXPECT_EQ(hex_marker_size, c.size) << "width " << c.w;
    // The vertical offset, too, comes from the width.
    EXPECT_EQ(hex_pixel_x - x, c.offset) << "width " << c.w;
    EXPECT_EQ(hex_pixel_y - y, c.offset) << "width " << c.w;
  }
}

TEST(MarkerBox, StyleTakesThePaletteColoursAndTheLargerFontFrom52) {
  gdi::Bitmap bitmap;
  ASSERT_TRUE(bitmap.create(8, 8, 24));
  gdi::Canvas canvas(&bitmap);
  for (int w : {30, 51, 52, 60}) {
    board_with_cell(w);
    select_marker_style(17, 2, canvas);
    EXPECT_EQ(canvas.font(), gdi::Font::parse(w >= 52 ? "10.Courier.Bold" : "8.Courier.Bold")) << w;
    EXPECT_EQ(canvas.text_color(), palette_color(17));
    EXPECT_EQ(canvas.pen().color, palette_color(17));
    EXPECT_EQ(canvas.pen().width, 1);
    EXPECT_EQ(canvas.brush().color, palette_color(2));
  }
}

}  // namespace
