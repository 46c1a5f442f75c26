/*
 * Tests the board editor's render module, all through its shared globals: geometry derived from
 * the cell width (steps, line end points, pixel-to-hex, hex-to-pixel, margins), the redraw request
 * hook, drawing details on a generated fixture board, and that every scroll leaves the same
 * picture as a full redraw. set_cell and small_board write the grid globals and then call
 * ComputeGeometry, while RenderFixture::open writes a fixture, opens it and sets zoom, view
 * origin, view size and layers. Anything that changes a cell width or grid must call
 * ComputeGeometry again, and SetViewSize after it, before drawing, as ElevationsNeedACellOfTwenty
 * does.
 */
#include "boardeditor/render/board_render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/program_lists.h"
#include "fixtures/fixtures.h"
#include "platform/gdi/canvas.h"
#include "tests/support/temp_folder.h"

namespace kvrmap {
namespace {

// ---- Geometry: steps and end points from the cell width, without a board's pictures ----

void set_cell(int s, int hex, int grid, int pre208) {
  // All three zoom levels get the same width, so each zoom must come out with the same steps and
  // end points.
  for (int& w : terrain_cell_width) w = s;
  hex_set = static_cast<std::uint8_t>(hex);
  grid_type = static_cast<std::uint8_t>(grid);
  pre208_layout = static_cast<std::uint8_t>(pre208);
  // Derives hex_x_step, hex_y_step and hexline_ends from the globals just set; every geometry
  // expectation below reads them after this call.
  ComputeGeometry();
}

// At S = 50: hex columns step 40 by 49 (39 by 48 in the pre-208 layout), hex rows 50 by 39 (48 by
// 39 pre-208); squares and a non-hex set keep 50 by 50.
TEST(RenderGeometry, StepsOfEachGridAndLayout) {
  struct Case {
    int hex, grid, pre208, x, y;
  } cases[] = {
      {1, 1, 0, 40, 49}, {1, 1, 1, 39, 48}, {1, 2, 0, 50, 39}, {1, 2, 1, 48, 39},
      {1, 3, 0, 50, 50}, {0, 1, 0, 50, 50},  // squares, and a set that is not a hex set, keep S
  };
  // Each case calls set_cell again, so no step from an earlier case carries over.
  for (const Case& c : cases) {
    set_cell(50, c.hex, c.grid, c.pre208);
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(hex_x_step[z], c.x) << c.hex << c.grid << c.pre208;
      EXPECT_EQ(hex_y_step[z], c.y) << c.hex << c.grid << c.pre208;
      EXPECT_EQ(hexline_ends[z].ready, 1);
    }
  }
}

// Twelve end points T0 to T11 of a 40-pixel cell, running clockwise from the top edge. Squares get
// the plain square's corners and thirds whether or not the set is a hex set; columns and rows pull
// the points in toward their slanted sides.
TEST(RenderGeometry, HexLineEndsAtForty) {
  const int plain[12][2] = {{30, 0},  {40, 0}, {40, 10}, {40, 30}, {40, 40}, {30, 40},
                            {10, 40}, {0, 40}, {0, 30},  {0, 10},  {0, 0},   {10, 0}};
  const int columns[12][2] = {{34, 5}, {36, 10}, {38, 15}, {38, 25}, {36, 30}, {34, 35},
                              {6, 35}, {4, 30},  {2, 25},  {2, 15},  {4, 10},  {6, 5}};
  const int rows[12][2] = {{26, 2},  {30, 4},  {34, 6}, {34, 34}, {30, 36}, {26, 38},
                           {14, 38}, {10, 36}, {6, 34}, {6, 6},   {10, 4},  {14, 2}};
  struct Case {
    int hex, grid;
    const int (*want)[2];
  } cases[] = {{0, 3, plain}, {1, 3, plain}, {1, 1, columns}, {1, 2, rows}};
  for (const Case& c : cases) {
    set_cell(40, c.hex, c.grid, 0);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(hexline_ends[0].ends[i].x, c.want[i][0]) << "grid " << c.grid << " T" << i;
      EXPECT_EQ(hexline_ends[0].ends[i].y, c.want[i][1]) << "grid " << c.grid << " T" << i;
    }
  }
  // "S - 0.15S" read as 0.85 x S truncated once, as the play program's table has it: 17 at S = 20 (the
  // subtraction in floating point would give 16.999... and 16).
  set_cell(20, 1, 1, 0);
  EXPECT_EQ(hexline_ends[0].ends[0].x, 17);
  set_cell(20, 1, 2, 0);
  // On hex rows it is T2 that carries the 0.85 S term: 34 at S = 40 and 17 at S = 20.
  EXPECT_EQ(hexline_ends[0].ends[2].x, 17);
}

// A board of cols x rows without pictures, at cell 50.
void small_board(int grid, int cols = 10, int rows = 8) {
  // The size is set before NewBoard, which must succeed; an ASSERT failing here ends only this
  // helper, not the calling test.
  map_cols = cols;
  map_rows = rows;
  ASSERT_TRUE(NewBoard());
  // Squares get a non-hex set (hex 0), the other grids a hex set, all at cell 50 with pre-208 off.
  set_cell(50, grid == 3 ? 0 : 1, grid, 0);
  zoom_level = 0;
}

// With no board open the expected result is -1, while points off an open board expect no_hex.
TEST(RenderGeometry, PixelToHexWithoutABoardIsMinusOne) {
  EXPECT_EQ(PixelToHex(10, 10), -1);
}

// Every grid moves the point 3 pixels right first: on squares x = 46 becomes 49 and stays in
// column 0, x = 47 becomes 50 in column 1. On hex columns x = 37 becomes 40, odd column 1, which
// starts 24 pixels (half of 49) lower, so y = 24 misses it and y = 25 hits hex 1. The far corner x
// = 357 becomes 360, column 9, and y = 415 less 24 is 391, still row 7, giving hex 79.
TEST(RenderGeometry, PixelToHexInHalfStepGapsAndAtCorners) {
  struct Case {
    int grid, x, y, want;
  } cases[] = {
      // hex columns: X 40, Y 49; the point is moved 3 right first
      {1, 0, 0, 0},
      {1, -3, 0, 0},
      {1, -4, 0, no_hex},
      {1, 37, 24, no_hex},  // odd column, in its top half step
      {1, 37, 25, 1},
      {1, 36, 24, 0},
      {1, 37, 72, 1},
      {1, 37, 73, 11},
      {1, 9 * 40 - 3, 8 * 49 + 23, 79},  // the far corner: the last, odd, column's last row
      {1, 9 * 40 - 3, 8 * 49 + 24, no_hex},
      {1, 10 * 40 - 3, 30, no_hex},
      {1, 0, 8 * 49, no_hex},
      // hex rows: X 50, Y 39
      {2, 22, 39, no_hex},  // odd row, left half step
      {2, 23, 39, 10},
      {2, 22, 38, 0},
      {2, 10 * 50 - 3, 7 * 39, 79},
      {2, 0, -1, no_hex},
      // squares: S 50
      {3, 46, 49, 0},
      {3, 47, 49, 1},
      {3, 46, 50, 10},
      {3, 9 * 50 + 46, 7 * 50 + 49, 79},
      {3, 9 * 50 + 47, 0, no_hex},
  };
  // A fresh board for each case, so the view starts at hex 0 again.
  for (const Case& c : cases) {
    small_board(c.grid);
    EXPECT_EQ(PixelToHex(c.x, c.y), c.want) << "grid " << c.grid << " at " << c.x << ", " << c.y;
  }
}

// The view starts at row 2, column 4 (hex 24). Points left of or above the view still resolve
// while they lie on the board: x = -4 shifts to -1, one column left, hex 23; y = -1 is one row up,
// hex 14.
TEST(RenderGeometry, PixelToHexFromAViewThatStartsInside) {
  small_board(3);
  upper_left_hex = 2 * 10 + 4;
  EXPECT_EQ(PixelToHex(0, 0), 24);
  EXPECT_EQ(PixelToHex(-4, 0), 23);
  EXPECT_EQ(PixelToHex(0, -1), 14);
}

// Results are signed pixel offsets from the view's first hex. Hex 13 is two columns left of column
// 5, so x = -2 x 40 = -80; its odd column adds half of 49 to y, giving 24 although the view's own
// column 5 is odd too.
TEST(RenderGeometry, HexPixelWithSignedDifferences) {
  small_board(1);
  upper_left_hex = 15;  // column 5, row 1
  HexPixel(13, false);  // column 3, row 1: two columns left of the view, odd column
  EXPECT_EQ(hex_pixel_x, -2 * 40);
  EXPECT_EQ(hex_pixel_y, 49 / 2);
  // Column 4, row 0: one column left (-40) and one row up (-49).
  HexPixel(4, true);  // column 4, row 0: up and left
  EXPECT_EQ(hex_pixel_x, -40);
  EXPECT_EQ(hex_pixel_y, -49);
  HexPixel(4, false);
  EXPECT_EQ(hex_pixel_y, -49);
  upper_left_hex = 0;
  HexPixel(1, false);  // hex 1 lies half a step lower than hex 0
  EXPECT_EQ(hex_pixel_y, 24);
  // Parity is the board's, not the view's.
  small_board(2);
  // Hex rows: the view's own odd row 1 still puts its hex half a step right (50 / 2 = 25), and
  // even row 2's hex 21 lands at x 0, one row down at 39.
  upper_left_hex = 11;  // column 1, row 1
  HexPixel(11, false);
  EXPECT_EQ(hex_pixel_x, 25);
  HexPixel(21, false);
  EXPECT_EQ(hex_pixel_x, 0);
  EXPECT_EQ(hex_pixel_y, 39);
}

// The return value holds bit 2 for a left margin and bit 1 for a top margin, each one step wide,
// set only when the view starts past column 0 or row 0: hex 2 gives 2 with 40 pixels, hex 20 gives
// 1 with 49, hex 22 gives both, 3.
TEST(RenderGeometry, MarginsExistOnlyInsideTheBoard) {
  small_board(1);
  upper_left_hex = 0;
  EXPECT_EQ(ComputeMargins(), 0);
  EXPECT_EQ(margin_x, 0);
  EXPECT_EQ(margin_y, 0);
  upper_left_hex = 2;
  EXPECT_EQ(ComputeMargins(), 2);
  EXPECT_EQ(margin_x, 40);
  EXPECT_EQ(margin_y, 0);
  upper_left_hex = 20;
  EXPECT_EQ(ComputeMargins(), 1);
  EXPECT_EQ(margin_y, 49);
  upper_left_hex = 22;
  EXPECT_EQ(ComputeMargins(), 3);
}

// SetRedrawRequestHandler installs the callback that RequestBoardRedraw calls;
// reset_board_render_state removes it, so the third request is not counted.
TEST(RenderGeometry, RedrawRequestGoesToTheInstalledHandler) {
  RequestBoardRedraw();  // nothing installed: nothing happens
  int asked = 0;
  SetRedrawRequestHandler([&] { ++asked; });
  RequestBoardRedraw();
  EXPECT_EQ(asked, 1);
  reset_board_render_state();
  RequestBoardRedraw();
  EXPECT_EQ(asked, 1);
}

TEST(RenderGeometry, RedrawWithoutABoardIsFalse) {
  EXPECT_FALSE(RedrawBoard());
}

// ---- Drawing details on the fixture ----

class RenderFixture : public ::testing::Test {
 protected:
  // Each call writes a new fixture into the same temporary folder and reopens it; layers 63
  // switches on the low six layer bits.
  void open(int grid, int zoom = 0, int width = 200, int height = 160) {
    kvr_test::FixtureOptions o;
    o.grid_type = grid;
    files = kvr_test::write_fixture(dir.path(), o);
    ASSERT_EQ(OpenBoardPath(files.board_path), OpenResult::opened);
    ComputeGeometry();
    board_ready = 1;
    zoom_level = static_cast<std::uint8_t>(zoom);
    upper_left_hex = 0;
    SetViewSize(width, height);
    draw_layers = 63;
  }
  // A 24-bit copy of the buffer, so a later redraw into board_bitmap can be compared against it.
  gdi::Bitmap snapshot() const {
    gdi::Bitmap b;
    b.create(board_bitmap.width(), board_bitmap.height(), 24);
    gdi::Canvas c(&b);
    c.bit_blt(0, 0, b.width(), b.height(), board_bitmap, 0, 0, gdi::srccopy);
    return b;
  }
  // Compares only inside r, right and bottom exclusive, and reports the first differing pixel
  // through where.
  static bool same(const gdi::Bitmap& a, const gdi::Bitmap& b, gdi::Rect r, std::string* where = nullptr) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          if (where) *where = std::to_string(x) + ", " + std::to_string(y);
          return false;
        }
    return true;
  }
  kvr_test::TempFolder dir;
  kvr_test::FixtureFiles files;
};

// The buffer is larger than the board; the magenta fill shows any pixel the redraw leaves
// untouched, and each far corner must hold the table colour.
TEST_F(RenderFixture, TableFillCoversTheWholeBuffer) {
  open(3, 0, 900, 700);  // the board is smaller than the view
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::rgb(255, 0, 255));
  ASSERT_TRUE(RedrawBoard());
  EXPECT_EQ(margin_x, 0);
  EXPECT_EQ(margin_y, 0);
  EXPECT_EQ(board_bitmap.pixel(bitmap_width - 1, bitmap_height - 1), table_rgb);
  EXPECT_EQ(board_bitmap.pixel(bitmap_width - 1, 0), table_rgb);
  EXPECT_EQ(board_bitmap.pixel(0, bitmap_height - 1), table_rgb);
}

// A value naming a mask past the set's masks, a symbol one past the terrain count, no_hex and -1
// must each leave the top-left 60 by 60 square unchanged; symbol 2 then shows that this square is
// where a drawing would land.
TEST_F(RenderFixture, BadMaskOrSymbolDrawsNothing) {
  open(3);
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::rgb(255, 0, 255));
  gdi::Bitmap before = snapshot();
  hex_sym_dat[1].value = mask_sym_count + 1;  // names a mask past the set's masks
  DrawPrimarySymbol(1, 0, 0);
  DrawSymbol(1, 0, 0);
  DrawPrimarySymbol(terrain_sym_count, 0, 0);
  DrawSymbol(terrain_sym_count, 0, 0);
  DrawSymbol(no_hex, 0, 0);
  DrawSymbol(-1, 0, 0);
  EXPECT_TRUE(same(before, board_bitmap, gdi::Rect{0, 0, 60, 60}));
  DrawPrimarySymbol(2, 0, 0);  // a good one does draw
  EXPECT_FALSE(same(before, board_bitmap, gdi::Rect{0, 0, 60, 60}));
}

// The low four bits pick the font; numbers with no face in the table (0, 10, 15) use font 9, and
// the 0x10 and 0x20 bits never change the face.
TEST_F(RenderFixture, FontNumbersOutsideTheTableUseFontNine) {
  open(3);
  font_table[9] = "Arial";
  font_table[3] = "MS Sans Serif";
  EXPECT_EQ(PlaceNameFace(0), "Arial");
  EXPECT_EQ(PlaceNameFace(10), "Arial");
  EXPECT_EQ(PlaceNameFace(15 | 0x10), "Arial");
  EXPECT_EQ(PlaceNameFace(3 | 0x10 | 0x20), "MS Sans Serif");
}

// The view is made 100 pixels larger than the map each way, so the map's last column and row lie
// inside the buffer and the pixel just past them must keep the magenta fill.
TEST_F(RenderFixture, DigitalMapKeepsItsLastPixelColumnAndRow) {
  open(3);
  const gdi::Bitmap& map = digital_maps[0];
  ASSERT_FALSE(map.empty());
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::rgb(255, 0, 255));
  // Detaches the first canvas from board_bitmap before SetViewSize changes the buffer; a second
  // canvas is made for the new fill.
  c.select(nullptr);
  SetViewSize(map.width() + 100, map.height() + 100);
  gdi::Canvas c2(&board_bitmap);
  c2.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::rgb(255, 0, 255));
  DrawDigitalMap(0, bitmap_width, bitmap_height);
  EXPECT_EQ(board_bitmap.pixel(map.width() - 1, map.height() - 1),
            map.pixel(map.width() - 1, map.height() - 1));
  EXPECT_EQ(board_bitmap.pixel(map.width() - 1, 0), map.pixel(map.width() - 1, 0));
  EXPECT_EQ(board_bitmap.pixel(map.width(), map.height()), gdi::rgb(255, 0, 255));
}

// Width 3 draws the line at offsets 0, -1 and -2 across it: rows 20, 19, 18 for the horizontal
// line, columns 100, 99, 98 for the vertical one, with nothing at +1 or -3.
TEST_F(RenderFixture, DashedWidthThreeIsThreeLinesAtZeroMinusOneMinusTwo) {
  open(3);
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::white);
  const gdi::Color red = gdi::rgb(255, 0, 0);
  DrawLine(gdi::Point{10, 20}, gdi::Point{60, 20}, 3, 4, red);    // horizontal: offsets along y
  DrawLine(gdi::Point{100, 10}, gdi::Point{100, 60}, 3, 4, red);  // otherwise along x
  auto row_has = [&](int y) {
    for (int x = 0; x < 80; ++x)
      if (board_bitmap.pixel(x, y) == red) return true;
    return false;
  };
  auto column_has = [&](int x) {
    for (int y = 0; y < 80; ++y)
      if (board_bitmap.pixel(x, y) == red) return true;
    return false;
  };
  EXPECT_TRUE(row_has(20));
  EXPECT_TRUE(row_has(19));
  EXPECT_TRUE(row_has(18));
  EXPECT_FALSE(row_has(21));
  EXPECT_FALSE(row_has(17));
  EXPECT_TRUE(column_has(100));
  EXPECT_TRUE(column_has(99));
  EXPECT_TRUE(column_has(98));
  EXPECT_FALSE(column_has(101));
  EXPECT_FALSE(column_has(97));
  // Dashed: gaps along the line.
  int lit = 0;
  // Pen 4 is dashed, so of the 51 pixels on row 20 between x 10 and 60, more than 10 and fewer
  // than 50 may be lit.
  for (int x = 10; x <= 60; ++x) lit += board_bitmap.pixel(x, 20) == red ? 1 : 0;
  EXPECT_GT(lit, 10);
  EXPECT_LT(lit, 50);
  // Pen 0 or width 0: nothing.
  gdi::Bitmap before = snapshot();
  DrawLine(gdi::Point{10, 40}, gdi::Point{60, 40}, 3, 0, red);
  DrawLine(gdi::Point{10, 40}, gdi::Point{60, 40}, 0, 1, red);
  EXPECT_TRUE(same(before, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}));
}

// With converted_set on, attribute symbol 4 whose value is 3 draws mask 3's square alone, compared
// pixel for pixel on its low 24 bits. The mask list is padded with copies of mask 1 so that index
// 3 exists.
TEST_F(RenderFixture, ConvertedSetAttributeDrawsItsMaskAlone) {
  open(3);
  // Mask 3 of the set: a copy of mask 1's square.
  while (static_cast<int>(mask_sym_dat.size()) < 4) mask_sym_dat.push_back(mask_sym_dat[1]);
  mask_sym_count = 4;
  converted_set = 1;
  hex_sym_dat[4].value = 3;
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::white);
  DrawSymbol(4, 5, 7);
  const auto& m = mask_sym_dat[3];
  int S = terrain_cell_width[0];
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      ASSERT_EQ(board_bitmap.pixel(5 + x, 7 + y) & 0xFFFFFFu,
                mask_strips[0].pixel(m.left[0] + x, m.top[0] + y) & 0xFFFFFFu)
          << x << "," << y;
}

// Value 0 draws the symbol's own square from the terrain strip at its zoom-0 left and top, with no
// mask applied.
TEST_F(RenderFixture, ValueZeroInAMaskedLayerCopiesTheSquare) {
  open(3);
  hex_sym_dat[4].value = 0;
  gdi::Canvas c(&board_bitmap);
  c.fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, gdi::white);
  DrawSymbol(4, 0, 0);
  const auto& s = hex_sym_dat[4];
  int S = terrain_cell_width[0];
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      ASSERT_EQ(board_bitmap.pixel(x, y) & 0xFFFFFF,
                terrain_strips[0].pixel(s.left[0] + x, s.top[0] + y) & 0xFFFFFF);
}

// At text size 5 the picture with names shown equals the one with names hidden; size 6 changes it.
TEST_F(RenderFixture, TextSizeFiveShowsTheSymbolButNoText) {
  open(3, 0);
  for (auto& p : placename_array) p.text_size[0] = 5;
  placenames_shown = 1;
  ASSERT_TRUE(RedrawBoard());
  gdi::Bitmap with = snapshot();
  placenames_shown = 0;
  ASSERT_TRUE(RedrawBoard());
  EXPECT_TRUE(same(with, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}));
  for (auto& p : placename_array) p.text_size[0] = 6;
  placenames_shown = 1;
  ASSERT_TRUE(RedrawBoard());
  EXPECT_FALSE(same(with, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}));
}

// At a cell of 20 the elevation numbers change the picture; at 19 they do not.
TEST_F(RenderFixture, ElevationsNeedACellOfTwenty) {
  open(3, 0);  // the fixture's cell at zoom level 0 is 20
  ASSERT_EQ(terrain_cell_width[0], 20);
  elevations_shown = 0;
  ASSERT_TRUE(RedrawBoard());
  gdi::Bitmap without = snapshot();
  elevations_shown = 1;
  ASSERT_TRUE(RedrawBoard());
  EXPECT_FALSE(same(without, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}));
  terrain_cell_width[0] = 19;
  // The geometry and view size are recomputed so the steps and buffer match the new 19-pixel cell.
  ComputeGeometry();
  SetViewSize(200, 160);
  elevations_shown = 0;
  ASSERT_TRUE(RedrawBoard());
  without = snapshot();
  elevations_shown = 1;
  ASSERT_TRUE(RedrawBoard());
  EXPECT_TRUE(same(without, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}));
}

// Zoom 2, hot hex at column 1, row 1: the frame passes a quarter cell left of the centre and a
// quarter cell above it, and the centre itself is left uncoloured.
TEST_F(RenderFixture, HotHexFrameIsDrawnAroundTheCentre) {
  open(3, 2);
  hot_hex_shown = 1;
  hot_hex = map_cols + 1;
  ASSERT_TRUE(RedrawBoard());
  HexPixel(hot_hex, false);
  int S = terrain_cell_width[2];
  int cx = hex_pixel_x + S / 2, cy = hex_pixel_y + S / 2;
  EXPECT_EQ(board_bitmap.pixel(cx - S / 4, cy), hot_hex_rgb);
  EXPECT_EQ(board_bitmap.pixel(cx, cy - S / 4), hot_hex_rgb);
  EXPECT_NE(board_bitmap.pixel(cx, cy), hot_hex_rgb);
}

// A full redraw in reversed draw_order must differ from the fixed order on cell h, or the test
// would prove nothing; UpdateHex must then redraw h in the fixed order whatever draw_order holds,
// and leaves draw_layers at 0x20.
TEST_F(RenderFixture, UpdateHexDrawsTheCellInTheFixedOrder) {
  open(3, 2, 400, 300);
  placenames_shown = 0;
  int h = map_cols + 4;  // two attributes, no lines or texts nearby
  int fixed[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  std::copy(std::begin(fixed), std::end(fixed), draw_order);
  ASSERT_TRUE(RedrawBoard());
  gdi::Bitmap want = snapshot();
  int reversed[8] = {7, 6, 5, 4, 3, 2, 1, 0};
  std::copy(std::begin(reversed), std::end(reversed), draw_order);
  ASSERT_TRUE(RedrawBoard());
  gdi::Bitmap full_reversed = snapshot();
  HexPixel(h, false);
  int S = terrain_cell_width[2];
  gdi::Rect cell{hex_pixel_x, hex_pixel_y, hex_pixel_x + S, hex_pixel_y + S};
  ASSERT_FALSE(same(want, full_reversed, cell));  // the order shows on this cell
  UpdateHex(h);
  std::string where;
  EXPECT_TRUE(same(want, board_bitmap, cell, &where)) << where;
  EXPECT_EQ(draw_layers, 0x20);
}

// With fast_scroll at zoom 0, UpdateHex redraws only the terrain, so h's attributes are missing
// and the cell differs; with it off the cell matches the full redraw again.
TEST_F(RenderFixture, FastScrollAtZoomZeroUpdatesTerrainOnly) {
  open(3, 0);
  placenames_shown = 0;
  overlay_shown = 0;  // the overlay is the same symbol as the hex's last attribute
  int h = map_cols + 4;
  ASSERT_TRUE(RedrawBoard());
  gdi::Bitmap full = snapshot();
  HexPixel(h, false);
  int S = terrain_cell_width[0];
  gdi::Rect cell{hex_pixel_x, hex_pixel_y, hex_pixel_x + S, hex_pixel_y + S};
  fast_scroll = 1;
  UpdateHex(h);
  EXPECT_FALSE(same(full, board_bitmap, cell));  // the attributes are not drawn again
  fast_scroll = 0;
  UpdateHex(h);
  EXPECT_TRUE(same(full, board_bitmap, cell));
}

// ---- Scrolling: the picture equals a full redraw at the new position ----

// Crowds the board with what reaches past a cell: place names with long texts on every side of their cells
// (italic ones overhang), wide lines and hexsides, so that some cross each edge of the scrolled strips.
void crowd_board() {
  // Line type 1 gets widths 5, 7 and 9 at the three zooms, so its lines reach well past their
  // cells.
  hexline_type_array[1].width[0] = 5, hexline_type_array[1].width[1] = 7, hexline_type_array[1].width[2] = 9;
  const char* names[] = {"Long Marsh of the Western Reach", "Ford", "Hill 203 Crossing", "Saint-Quentin"};
  // Every fifth hex gets a place name, with symbol 3 on odd hexes, text sizes 7 to 15, positions 1
  // to 9 per zoom, and a font number 1 to 9 plus style bits.
  for (int h = 0; h < hex_count; ++h) {
    if (h % 5 == 0) {
      staging_placename = placename_struct{};
      staging_placename.hex = h;
      staging_placename.symbol = h % 2 ? 3 : no_hex;
      std::snprintf(staging_placename.text, sizeof staging_placename.text, "%s", names[h % 4]);
      staging_placename.text_colour = static_cast<std::uint8_t>(h % 16);
      for (int z = 0; z < 3; ++z) {
        staging_placename.text_size[z] = static_cast<std::uint8_t>(7 + (h + z) % 9);
        staging_placename.text_position[z] = static_cast<std::uint8_t>(1 + (h + 2 * z) % 9);
      }
      staging_placename.font =
          static_cast<std::uint8_t>((1 + h % 9) | (h % 4 == 1 ? 0x20 : 0) | (h % 5 == 0 ? 0x10 : 0));
      ASSERT_TRUE(AddPlaceName());
    }
    // Every hex with h % 4 == 1 gets a line with a pair of direction bits, 0x11 shifted by h % 4.
    if (h % 4 == 1) {
      staging_hexline =
          hexline_struct{h, static_cast<std::uint8_t>(h % 2), static_cast<std::uint8_t>(0x11 << (h % 4)),
                         static_cast<std::uint8_t>(h % 7 == 0 ? 0x81 : 0)};
      ASSERT_TRUE(AddHexLine());
    }
    // Hexes with h % 5 == 2 get hexside bits 0x25 shifted by 0 to 2.
    if (h % 5 == 2) {
      ASSERT_TRUE(ToggleHexSide(h, static_cast<std::uint8_t>(0x25 << (h % 3)), 1));
    }
  }
}

// For each grid and zoom the view is five cells wide and four high. A scroll of n moves the view
// by n rounded up to even: 1 and 2 give 2, 3 gives 4. After each scroll the picture and margins
// must equal a full redraw at the new origin, including scrolls from column or row 0 and back to
// it.
TEST_F(RenderFixture, ScrollsGiveTheFullRedrawsPicture) {
  for (int grid : {1, 2, 3}) {
    for (int zoom : {0, 1, 2}) {
      open(grid, zoom, 5 * kvr_test::fixture_cell[zoom], 4 * kvr_test::fixture_cell[zoom]);
      crowd_board();
      // Only grid 1 at zoom 2 shows elevations, so one case has a text drawn in every cell.
      elevations_shown = zoom == 2 && grid == 1;  // one case: every cell draws a text then
      hot_hex_shown = 1;
      hot_hex = 3 * map_cols + 5;
      struct Op {
        const char* name;
        void (*scroll)(int);
        int start_col, start_row, dc, dr;
      } ops[] = {{"right", ScrollRight, 2, 2, 1, 0},  {"right from the edge", ScrollRight, 0, 2, 1, 0},
                 {"left", ScrollLeft, 4, 2, -1, 0},   {"left to the edge", ScrollLeft, 2, 2, -1, 0},
                 {"down", ScrollDown, 2, 2, 0, 1},    {"down from the edge", ScrollDown, 2, 0, 0, 1},
                 {"up", ScrollUp, 2, 4, 0, -1},       {"up to the edge", ScrollUp, 2, 2, 0, -1}};
      for (const Op& op : ops) {
        for (int n : {1, 2, 3}) {
          upper_left_hex = op.start_row * map_cols + op.start_col;
          // Every layer is switched back on before the full redraw, since UpdateHex and scrolling
          // may change draw_layers.
          draw_layers = 63;
          ASSERT_TRUE(RedrawBoard());
          op.scroll(n);
          int moved = n % 2 ? n + 1 : n;
          ASSERT_EQ(upper_left_hex, (op.start_row + op.dr * moved) * map_cols + op.start_col + op.dc * moved);
          gdi::Bitmap scrolled = snapshot();
          int mx = margin_x, my = margin_y;
          draw_layers = 63;
          ASSERT_TRUE(RedrawBoard());
          ASSERT_EQ(mx, margin_x);
          ASSERT_EQ(my, margin_y);
          std::string where;
          EXPECT_TRUE(same(scrolled, board_bitmap, gdi::Rect{0, 0, bitmap_width, bitmap_height}, &where))
              << "grid " << grid << " zoom " << zoom << " " << op.name << " " << n << " at " << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvrmap
