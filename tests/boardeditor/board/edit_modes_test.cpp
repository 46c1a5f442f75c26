#include "boardeditor/board/edit_modes.h"

#include <gtest/gtest.h>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "tests/boardeditor/board/new_board.h"

namespace kvrmap {
namespace {

std::vector<int> primaries() {
  std::vector<int> v;
  for (const auto& h : hex_array) v.push_back(h.primary_symbol);
  return v;
}

TEST(EditModes, FillOfAUniformBoardChangesEveryHex) {
  new_board(6, 5, 1);
  for (auto& h : hex_array) h.primary_symbol = 3;
  current_symbol = 5;
  FillHexes(FillKind::primary, 17);
  EXPECT_EQ(primaries(), std::vector<int>(30, 5));
  EXPECT_EQ(map_changed, 1);
  UndoFill(FillKind::primary);
  EXPECT_EQ(primaries(), std::vector<int>(30, 3));
}

TEST(EditModes, FillStopsAtHexesHoldingTheNewValueAndAtTheEdges) {
  // 5 x 4, a wall of 5s down column 2 except the bottom row.
  new_board(5, 4, 3);
  for (int r = 0; r < 3; ++r) hex_array[static_cast<std::size_t>(r * 5 + 2)].elevation = 5;
  hex_array[4].elevation = 9;
  current_elevation = 5;
  FillHexes(FillKind::elevation, 0);
  for (int h = 0; h < 20; ++h) EXPECT_EQ(hex_array[static_cast<std::size_t>(h)].elevation, 5) << h;

  new_board(5, 4, 3);
  for (int r = 0; r < 4; ++r) hex_array[static_cast<std::size_t>(r * 5 + 2)].primary_symbol = 5;
  current_symbol = 5;
  FillHexes(FillKind::primary, 5);
  std::vector<int> want;
  for (int h = 0; h < 20; ++h) want.push_back(h % 5 <= 2 ? 5 : 0);
  EXPECT_EQ(primaries(), want);  // the right half is behind the wall; nothing wraps round the edge
  std::vector<int> before = primaries();
  map_changed = 0;
  FillHexes(FillKind::primary, 2);  // a hex that already holds the value: no change, still a change
  EXPECT_EQ(primaries(), before);
  EXPECT_EQ(map_changed, 1);
}

TEST(EditModes, HexLineBearings) {
  struct Case {
    int grid;
    bool hex_set;
    std::vector<int> bearings;  // in 22.5-degree steps, for positions 1 to 6 (8)
  } cases[] = {
      {1, true, {0, 2, 6, 8, 10, 14}},   {1, false, {0, 3, 5, 8, 11, 13}},
      {2, true, {2, 4, 6, 10, 12, 14}},  {2, false, {1, 4, 7, 9, 12, 15}},
      {3, true, {0, 2, 4, 6, 8, 10, 12, 14}}, {3, false, {0, 2, 4, 6, 8, 10, 12, 14}},
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    for (int p = 1; p <= static_cast<int>(c.bearings.size()); ++p) got.push_back(HexLineBearing(c.grid, p, c.hex_set));
    EXPECT_EQ(got, c.bearings) << c.grid << " " << c.hex_set;
    EXPECT_EQ(HexLineBearing(c.grid, 0, c.hex_set), -1);
  }
  EXPECT_EQ(HexLineBearing(1, 7, true), -1);
  std::uint8_t d, f;
  BearingBits(4, d, f);  // east
  EXPECT_EQ(d, 0x10);
  EXPECT_EQ(f, 0);
  BearingBits(8, d, f);  // south
  EXPECT_EQ(f, 0x80);
  BearingBits(12, d, f);  // west
  EXPECT_EQ(f, 8);
  EXPECT_EQ(d, 0);
  BearingBits(15, d, f);
  EXPECT_EQ(f, 1);
}

TEST(EditModes, LineThroughThreeHexesStoresOneHalfLinePerHexPerSegment) {
  new_board(5, 4, 3);
  current_line_type = 2;
  StartHexLines();
  EXPECT_FALSE(HexLineClick(6));
  EXPECT_EQ(map_changed, 0);
  EXPECT_TRUE(HexLineClick(7));
  EXPECT_TRUE(HexLineClick(8));
  std::vector<hexline_struct> want{{6, 2, 0x10, 0}, {7, 2, 0, 8}, {7, 2, 0x10, 0}, {8, 2, 0, 8}, {no_hex, 0, 0, 0}};
  // The same hex's records keep the order they came in.
  EXPECT_EQ(hexline_array, want);
  EXPECT_EQ(map_changed, 1);
  EXPECT_EQ(hex_array[7].feature_flags, flag_hexlines);
  // A hex that is no neighbour of the source becomes the source and draws nothing.
  EXPECT_FALSE(HexLineClick(18));
  EXPECT_EQ(staging_hexline.hex, 18);
  EXPECT_EQ(hexline_count(), 5);
  // Across the right edge is no neighbour either.
  EXPECT_FALSE(HexLineClick(9));
  EXPECT_FALSE(HexLineClick(10));
  EXPECT_EQ(hexline_count(), 5);
}

TEST(EditModes, HexLinesOnAHexSetUseTheConnectingAngles) {
  new_board(5, 4, 1);
  hex_set = 1;
  StartHexLines();
  HexLineClick(6);        // column 1 (odd)
  EXPECT_TRUE(HexLineClick(7));  // position 2: 45 degrees
  EXPECT_EQ(hexline_array[0], (hexline_struct{6, 0, 4, 0}));
  EXPECT_EQ(hexline_array[1], (hexline_struct{7, 0, 0, 0x20}));  // 225 degrees
}

TEST(EditModes, HexsideUnderTheMouseOnSquares) {
  new_board(5, 4, 3);
  const HexSide none;
  struct Case {
    int hex, dx, dy;
    HexSide want;
  } cases[] = {
      {6, 15, 2, {6, 128}},   {6, 15, 28, {11, 128}}, {6, 2, 15, {6, 64}},  {6, 28, 15, {7, 64}},
      {6, 15, 15, none},      {16, 15, 28, none},     // bottom row: the hex below is off the board
      {9, 28, 15, none},                               // right column: no wrap into the next row
      {4, 28, 15, none},      {6, -1, 5, none},
  };
  for (const auto& c : cases) EXPECT_EQ(HexSideAt(c.hex, c.dx, c.dy, 30, 30), c.want) << c.hex << " " << c.dx << "," << c.dy;
}

TEST(EditModes, HexsideUnderTheMouseOnHexColumns) {
  new_board(5, 4, 1);
  const HexSide none;
  struct Case {
    int hex, dx, dy;
    HexSide want;
  } cases[] = {
      {6, 15, 2, {6, 4}}, {6, 15, 28, {11, 4}}, {6, 3, 5, {6, 2}}, {6, 3, 20, {6, 1}},
      {6, 15, 15, none},  {17, 15, 28, none},
  };
  for (const auto& c : cases) EXPECT_EQ(HexSideAt(c.hex, c.dx, c.dy, 30, 30), c.want) << c.hex << " " << c.dx << "," << c.dy;
}

TEST(EditModes, HexsideUnderTheMouseOnHexRows) {
  new_board(5, 4, 2);
  const HexSide none;
  struct Case {
    int hex, dx, dy;
    HexSide want;
  } cases[] = {
      {6, 2, 20, {6, 16}},  {6, 28, 20, {7, 16}},  // the right third: the left side of the hex to the right
      {6, 5, 3, {6, 32}},   {6, 20, 3, {2, 8}},    // odd row: the hex above to the right
      {11, 20, 3, {6, 8}},                          // even row: the hex straight above
      {9, 28, 20, none},    {9, 20, 3, none},      // right column: nothing wraps
      {1, 20, 3, none},                             // top row
      {6, 15, 15, none},
  };
  for (const auto& c : cases) EXPECT_EQ(HexSideAt(c.hex, c.dx, c.dy, 30, 30), c.want) << c.hex << " " << c.dx << "," << c.dy;
}

TEST(EditModes, HotHexsideToggleMarksTheBoardChanged) {
  new_board(5, 4, 3);
  HexSide s = HexSideAt(6, 15, 28, 30, 30);
  hot_side_hex = s.hex;
  hot_side_bits = s.bits;
  // A type the board does not have is never stored: the side would not be drawn.
  current_line_type = 1;
  EXPECT_FALSE(ToggleHotHexSide());
  EXPECT_EQ(hexside_count(), 1);
  EXPECT_EQ(map_changed, 0);
  for (int t = 0; t < 2; ++t) {
    staging_line_type = hexline_type_struct{};
    staging_line_type.pen_style = 1;
    ASSERT_TRUE(AddLineType());
  }
  EXPECT_TRUE(ToggleHotHexSide());
  EXPECT_EQ(map_changed, 1);
  EXPECT_EQ(hexside_array[0], (hexside_struct{11, 1, 128}));
  hot_side_hex = no_hex;
  map_changed = 0;
  EXPECT_FALSE(ToggleHotHexSide());
  EXPECT_EQ(map_changed, 0);
}

TEST(EditModes, SmallCellsOrFormModeOpenTheHexsideDialog) {
  new_board(5, 4, 3);
  terrain_cell_width[0] = 14;
  terrain_cell_width[1] = 30;
  zoom_level = 0;
  EXPECT_TRUE(HexsideClickOpensDialog());
  zoom_level = 1;
  EXPECT_FALSE(HexsideClickOpensDialog());
  hexside_mode = 1;
  EXPECT_TRUE(HexsideClickOpensDialog());
}

TEST(EditModes, HighlightRectangles) {
  EXPECT_EQ(HexSideHighlight(128, 100, 50, 30, 30), (gdi::Rect{100, 43, 130, 57}));
  EXPECT_EQ(HexSideHighlight(64, 100, 50, 30, 30), (gdi::Rect{93, 50, 107, 80}));
  EXPECT_EQ(HexSideHighlight(4, 100, 50, 30, 30), (gdi::Rect{106, 43, 130, 58}));
  EXPECT_TRUE(HexSideHighlight(0, 100, 50, 30, 30).empty());
}

TEST(EditModes, PlacingSymbolsAndElevations) {
  new_board(5, 4, 1);
  current_symbol = 4;
  PlacePrimarySymbol(3);
  EXPECT_EQ(hex_array[3].primary_symbol, 4);
  EXPECT_EQ(map_changed, 1);
  map_changed = 0;
  PlaceSecondarySymbol(3);
  EXPECT_EQ(hex_array[3].secondary_symbol, 4);
  PlaceSecondarySymbol(3);  // the same symbol again changes nothing
  EXPECT_EQ(attribute_count(), 1);
  current_symbol = 2;
  PlaceSecondarySymbol(3);  // a second one becomes an additional attribute
  ASSERT_EQ(attribute_count(), 2);
  EXPECT_EQ(hex_attribute_array[0], (hex_attr_struct{3, 2}));
  EXPECT_EQ(hex_array[3].feature_flags, flag_attributes);
  current_elevation = 7;
  map_changed = 0;
  SetHexElevation(19);
  EXPECT_EQ(hex_array[19].elevation, 7);
  EXPECT_EQ(map_changed, 1);
  SetHexElevation(20);  // off the board
}

TEST(EditModes, ZoomingInCentresTheHexAndTheViewStaysOnTheBoard) {
  new_board(40, 30, 1);
  int xs[3] = {10, 20, 30}, ys[3] = {10, 20, 30};
  ZoomInAtHex(15 * 40 + 20, 200, 160, xs, ys);
  EXPECT_EQ(zoom_level, 1);
  // column 20 - 10 / 2 = 15 -> 16, row 15 - 8 / 2 = 11 -> 12
  EXPECT_EQ(upper_left_hex, 12 * 40 + 16);
  upper_left_hex = 29 * 40 + 39;
  KeepViewOnBoard(10, 8);
  EXPECT_EQ(upper_left_hex, 22 * 40 + 30);
  zoom_level = 2;
  ZoomInAtHex(0, 200, 160, xs, ys);
  EXPECT_EQ(zoom_level, 2);
}

}  // namespace
}  // namespace kvrmap
