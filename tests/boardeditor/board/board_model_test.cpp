/*
 * Checks the board model's global state and helpers through GoogleTest. A test first calls
 * new_board or NewBoard to reset the hex array and the record lists. It then fills staging records
 * or globals and calls the add, remove, toggle, sort and find functions, checking both the arrays
 * and the per-hex feature flags those functions keep in step. Each record list ends in an end
 * record, so an empty list counts one. Other tests cover neighbour tables per grid, letter labels,
 * byte splitting, draw priorities, the palette bitmap and files in the program folder.
 */
#include "boardeditor/board/board_model.h"
#include "tests/boardeditor/board/new_board.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "assets/program_pictures.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"

namespace kvrmap {
namespace {

// HexNeighbours leaves its result in the global neighbour_list, so this copies out just the slots
// the grid uses: 8 for squares (grid 3), 6 for either hex grid.
std::vector<int> neighbours(int hex, int grid) {
  // The call's return value is not used; only neighbour_list carries the answer.
  HexNeighbours(hex, grid);
  return std::vector<int>(neighbour_list, neighbour_list + (grid == 3 ? 8 : 6));
}

// A fresh 10 x 8 board has 80 blank hexes, and each record list holds only its end record.
TEST(BoardModel, NewBoardIsEmptyWithEveryListJustItsEndRecord) {
  new_board(10, 8);
  EXPECT_EQ(map_version, 201);
  ASSERT_EQ(hex_count, 80);
  ASSERT_EQ(hex_array.size(), 80u);
  for (const auto& h : hex_array) {
    EXPECT_EQ(h.primary_symbol, 0);
    EXPECT_EQ(h.secondary_symbol, no_hex);
    EXPECT_EQ(h.elevation, 0);
    EXPECT_EQ(h.feature_flags, 0);
  }
  EXPECT_EQ(placename_count(), 1);
  EXPECT_EQ(hexside_count(), 1);
  EXPECT_EQ(line_type_count(), 1);
  EXPECT_EQ(attribute_count(), 1);
  EXPECT_EQ(mapsheet_count(), 1);
  EXPECT_EQ(hexline_count(), 1);
  EXPECT_EQ(placename_array[0].hex, no_hex);
  EXPECT_EQ(hexline_type_array[0].pen_style, 0);
  EXPECT_EQ(mapsheet_array[0].style, 0);
  EXPECT_EQ(grid_symbol, no_hex);
  EXPECT_EQ(overlay_shown, 0);
  // 255 in every priority slot means no line type is listed yet.
  for (auto p : hexline_priorities) EXPECT_EQ(p, 255);
  for (auto p : hexside_priorities) EXPECT_EQ(p, 255);
}

TEST(BoardModel, NewBoardWithADigitalMapLeavesHexesEmpty) {
  // With this entry set, new hexes get no_hex as their primary symbol instead of 0.
  digital_map_loaded[1] = 1;
  new_board(3, 3);
  for (const auto& h : hex_array) EXPECT_EQ(h.primary_symbol, no_hex);
}

// 251 x 251 is 63001 hexes, one over the limit, so NewBoard shows a warning box and fails. 250 x
// 252 is exactly 63000 and is accepted.
TEST(BoardModel, NewBoardRefusesMoreThan63000Hexes) {
  wfc::testing::Script s;
  // The scripted answer closes the warning box; all_answers_used then proves the box was shown.
  s.answer_box(wfc::id_ok, "Warning");
  map_cols = 251;
  map_rows = 251;
  EXPECT_FALSE(NewBoard());
  EXPECT_TRUE(s.all_answers_used());
  map_cols = 250;
  map_rows = 252;
  EXPECT_TRUE(NewBoard());
  EXPECT_EQ(hex_count, 63000);
}

// Corners and edges of each grid on a 5 x 4 board (W = 5): nothing wraps to the other edge, nothing leaves
// the board at the top or bottom.
TEST(BoardModel, NeighboursAtCornersAndEdgesOfEachGrid) {
  // Neighbours are listed clockwise from the hex above. On squares, hex 10 (column 0, row 2) gives
  // above 5, upper right 6, right 11, lower right 16, below 15, then three off-board slots on the
  // left.
  new_board(5, 4);
  const int N = no_hex;
  struct Case {
    int grid, hex;
    std::vector<int> expected;
  } cases[] = {
      // hex columns: even column, then odd column
      {1, 0, {N, N, 1, 5, N, N}},
      {1, 4, {N, N, N, 9, 3, N}},  // top-right corner, even column: no wrap into the next row
      {1, 5, {0, 1, 6, 10, N, N}},  // left edge: h-1 would be the last hex of row 0
      {1, 9, {4, N, N, 14, 8, 3}},  // right edge, even column 4
      {1, 3, {N, 4, 9, 8, 7, 2}},  // odd column on the top row
      {1, 19, {14, N, N, N, 18, 13}},
      {1, 15, {10, 11, 16, N, N, N}},
      {1, 16, {11, 17, N, N, N, 15}},  // odd column on the bottom row
      // hex rows: even row, then odd row
      {2, 0, {N, 1, 5, N, N, N}},
      {2, 4, {N, N, 9, 8, 3, N}},
      {2, 5, {1, 6, 11, 10, N, 0}},
      {2, 9, {N, N, N, 14, 8, 4}},  // odd row, right edge: h-W+1 and h+1 and h+W+1 would wrap
      {2, 10, {5, 11, 15, N, N, N}},  // even row, left edge: h+W-1 and h-W-1 would wrap
      {2, 19, {N, N, N, N, 18, 14}},
      // squares
      {3, 0, {N, N, 1, 6, 5, N, N, N}},
      {3, 4, {N, N, N, N, 9, 8, 3, N}},
      {3, 10, {5, 6, 11, 16, 15, N, N, N}},
      {3, 14, {9, N, N, N, 19, 18, 13, 8}},
      {3, 19, {14, N, N, N, N, N, 18, 13}},
  };
  for (const auto& c : cases) {
    // grid_type is set as well as passed in, so HexNeighbours sees the same grid either way.
    grid_type = static_cast<std::uint8_t>(c.grid);
    EXPECT_EQ(neighbours(c.hex, c.grid), c.expected) << "grid " << c.grid << " hex " << c.hex;
  }
}

// NeighbourSide returns the 1-based slot of the second hex in the first hex's list, or 0. On hex
// grids it never looks at slots 7 and 8, and an off-board slot never matches no_hex.
TEST(BoardModel, NeighbourSideNeverCountsTheUnusedSlotsOfHexGrids) {
  new_board(5, 4);
  for (int grid : {1, 2}) {
    for (int h = 0; h < hex_count; ++h) {
      EXPECT_LE(NeighbourSide(h, 0, grid), 6);
      EXPECT_EQ(NeighbourSide(h, no_hex, grid), 0);
    }
  }
  // On squares, hex 7 lies to the right of 6 (slot 3: above, upper right, right), and hex 12 lies
  // to its lower right (slot 4).
  EXPECT_EQ(NeighbourSide(6, 7, 3), 3);
  EXPECT_EQ(NeighbourSide(6, 12, 3), 4);
  EXPECT_EQ(NeighbourSide(4, 5, 3), 0);  // the next row's first hex is no neighbour of the row's last
  EXPECT_EQ(NeighbourSide(0, 2, 1), 0);
}

// Labels count in bijective base 26: 0 is A, 25 is Z, 26 is AA, 702 is AAA. LettersToNumber gives
// one more than the index, so AZ is 52. Negative numbers give an empty string.
TEST(BoardModel, Letters) {
  struct Case {
    int n;
    const char* letters;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {701, "ZZ"}, {702, "AAA"}, {-1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToLetters(c.n), c.letters) << c.n;
    if (c.n >= 0) {
      EXPECT_EQ(LettersToNumber(c.letters), c.n + 1) << c.letters;
    }
  }
  EXPECT_EQ(LettersToNumber("AZ"), 52);
  EXPECT_EQ(NumberToLetters(-7), "");
}

// SplitQuad writes the most significant byte first, and JoinQuad restores the value with its sign,
// so -1 and -300 round-trip.
TEST(BoardModel, QuadsKeepNegativeValues) {
  std::uint8_t b[4];
  for (std::int32_t v : {0, 1, 255, 256, 70000, 2147483647, -1, -300}) {
    SplitQuad(v, b);
    EXPECT_EQ(JoinQuad(b), v);
  }
  SplitQuad(0x01020304, b);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 4);
}

// ToggleHexSide takes hex, side bit and line type. Toggling the same three twice adds, then
// removes, one record, and clears the hex's flag once the hex has no record left.
TEST(BoardModel, ToggleAddsAndRemovesAWholeHexsideRecord) {
  new_board(10, 8);
  EXPECT_TRUE(ToggleHexSide(12, 1, 3));
  EXPECT_EQ(hexside_count(), 2);
  EXPECT_EQ(hex_array[12].feature_flags & flag_hexsides, flag_hexsides);
  EXPECT_TRUE(ToggleHexSide(12, 1, 3));
  EXPECT_EQ(hexside_count(), 1);
  EXPECT_EQ(hex_array[12].feature_flags, 0);

  // A record with sides 1 and 2 goes whole when side 2 is toggled.
  staging_hexside = hexside_struct{12, 3, 1 | 2};
  ASSERT_TRUE(AddHexSide());
  // The match is made on hex and type, and the whole record goes, even though side 1 was not
  // toggled.
  EXPECT_TRUE(ToggleHexSide(12, 2, 3));
  EXPECT_EQ(hexside_count(), 1);
  // Another type on the same side is another record.
  EXPECT_TRUE(ToggleHexSide(12, 2, 3));
  // Type 4 on the same side gets its own record, so the count is three with the end record.
  EXPECT_TRUE(ToggleHexSide(12, 2, 4));
  EXPECT_EQ(hexside_count(), 3);
  EXPECT_FALSE(ToggleHexSide(no_hex, 2, 3));
  // 80 is one past the last hex of a 10 x 8 board, so it is refused like no_hex, and no record is
  // added.
  EXPECT_FALSE(ToggleHexSide(80, 2, 3));  // off the board: no flag outside the hexes
  EXPECT_EQ(hexside_count(), 3);
}

// A type's place in hexside_priorities decides its order within one hex: type 5 (slot 0) comes
// before type 2 (slot 1), and type 9 is unlisted, so it goes after both. The end record stays
// last.
TEST(BoardModel, HexsidesSortByHexThenByPriorityWithUnlistedTypesLast) {
  new_board(10, 8);
  hexside_priorities[0] = 5;
  hexside_priorities[1] = 2;
  for (auto r : {hexside_struct{30, 9, 1}, hexside_struct{7, 2, 1}, hexside_struct{30, 2, 2},
                 hexside_struct{30, 5, 4}, hexside_struct{7, 5, 8}}) {
    staging_hexside = r;
    ASSERT_TRUE(AddHexSide());
  }
  SortHexSides();
  std::vector<std::pair<int, int>> got;
  for (const auto& r : hexside_array) got.push_back({r.hex, r.line_type});
  std::vector<std::pair<int, int>> want{{7, 5}, {7, 2}, {30, 5}, {30, 2}, {30, 9}, {no_hex, 0}};
  EXPECT_EQ(got, want);
  // FindHexSide gives the index of the hex's first record after sorting: hex 30 starts at 2.
  EXPECT_EQ(FindHexSide(30), 2);
  EXPECT_EQ(FindHexSide(8), no_hex);
  EXPECT_EQ(FindHexSide(no_hex), no_hex);
}

// Hex lines are sorted as they are added, with no sort call. Unlisted type 7 comes first at hex
// 20, then 4 (slot 0), then 1 (slot 1).
TEST(BoardModel, HexLinesSortWithUnlistedTypesFirstAndAreFoundByTheirFirstRecord) {
  new_board(10, 8);
  hexline_priorities[0] = 4;
  hexline_priorities[1] = 1;
  for (auto r : {hexline_struct{20, 1, 1, 0}, hexline_struct{3, 4, 1, 0}, hexline_struct{20, 7, 2, 0},
                 hexline_struct{20, 4, 4, 0}}) {
    staging_hexline = r;
    ASSERT_TRUE(AddHexLine());
  }
  std::vector<std::pair<int, int>> got;
  for (const auto& r : hexline_array) got.push_back({r.hex, r.line_type});
  std::vector<std::pair<int, int>> want{{3, 4}, {20, 7}, {20, 4}, {20, 1}, {no_hex, 0}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(FindHexLine(20), 1);
  EXPECT_EQ(FindHexLine(3), 0);
  EXPECT_EQ(FindHexLine(4), no_hex);
  EXPECT_EQ(FindHexLine(no_hex), no_hex);
  EXPECT_EQ(hex_array[20].feature_flags, flag_hexlines);
  // Each removal at index 1 shifts the next hex-20 record into that index, so three calls remove
  // all three. The flag clears only with the last one.
  RemoveHexLine(1);
  EXPECT_EQ(hex_array[20].feature_flags, flag_hexlines);  // two more lines still name it
  RemoveHexLine(1);
  RemoveHexLine(1);
  EXPECT_EQ(hex_array[20].feature_flags, 0);
}

// Removing the only place name must not leave its hex, symbol, text or font in the end record that
// moves into index 0.
TEST(BoardModel, RemovingTheLastPlaceNameLeavesACleanEndRecord) {
  new_board(10, 8);
  staging_placename.hex = 5;
  staging_placename.symbol = 3;
  std::snprintf(staging_placename.text, sizeof staging_placename.text, "Castle");
  staging_placename.font = 2;
  ASSERT_TRUE(AddPlaceName());
  EXPECT_EQ(hex_array[5].feature_flags, flag_placename);
  RemovePlaceName(0);
  ASSERT_EQ(placename_count(), 1);
  EXPECT_EQ(placename_array[0].hex, no_hex);
  EXPECT_EQ(placename_array[0].symbol, 0);
  EXPECT_EQ(placename_array[0].text[0], 0);
  EXPECT_EQ(placename_array[0].font, 0);
  EXPECT_EQ(hex_array[5].feature_flags, 0);
  // The end record can't be removed, so the count stays one.
  RemovePlaceName(0);  // the end record stays
  EXPECT_EQ(placename_count(), 1);
}

TEST(BoardModel, AttributesAndMapSheetsKeepTheirFlagsAndMarks) {
  new_board(10, 8);
  staging_attribute = hex_attr_struct{9, 4};
  ASSERT_TRUE(AddAttribute());
  EXPECT_EQ(hex_array[9].feature_flags, flag_attributes);
  // Hex 200 lies outside the 80 hexes, so the record is stored but no feature flag is written.
  staging_attribute = hex_attr_struct{200, 4};  // off the board: kept, but no flag outside the hexes
  ASSERT_TRUE(AddAttribute());
  RemoveAttribute(0);
  EXPECT_EQ(hex_array[9].feature_flags, 0);

  staging_mapsheet = mapsheet_struct{};
  staging_mapsheet.style = 4;
  ASSERT_TRUE(AddMapSheet());
  EXPECT_EQ(mapsheets_exist, 1);
  // The stored style has bit 1 added to the 4 that was staged; the next record is the end record
  // with style 0.
  EXPECT_EQ(mapsheet_array[0].style, 5);
  EXPECT_EQ(mapsheet_array[1].style, 0);
  RemoveMapSheet(0);
  EXPECT_EQ(mapsheets_exist, 0);
}

// On a 4 x 4 board hex 40 is off the board. RemoveHexSide refuses that record and the end record
// (both false), yet the off-board record is still gone afterwards.
TEST(BoardModel, RemoveHexSideRefusesTheEndRecordAndDropsRecordsOffTheBoard) {
  new_board(4, 4);
  hexside_array.insert(hexside_array.begin(), hexside_struct{40, 1, 1});
  EXPECT_FALSE(RemoveHexSide(1));  // the end record
  EXPECT_FALSE(RemoveHexSide(0));
  EXPECT_EQ(hexside_count(), 1);
  // A record with no side bits set is dropped by DropEmptyHexSides.
  hexside_array.insert(hexside_array.begin(), hexside_struct{3, 1, 0});
  DropEmptyHexSides();
  EXPECT_EQ(hexside_count(), 1);
}

// DrawPriority gives the 1-based slot of a type in the list picked by its second argument. 1 reads
// hexline_priorities, where type 7 sits at index 3, giving 4. 2 reads hexside_priorities, giving
// 1. An unlisted type gives -1.
TEST(BoardModel, DrawPriority) {
  new_board(2, 2);
  hexline_priorities[3] = 7;
  hexside_priorities[0] = 7;
  EXPECT_EQ(DrawPriority(7, 1), 4);
  EXPECT_EQ(DrawPriority(7, 2), 1);
  EXPECT_EQ(DrawPriority(8, 1), -1);
}

// Colours read before the bitmap exists are kept, then compared with those read back after the
// built-in palette picture is written to the program folder and loaded.
TEST(BoardModel, MissingPaletteBitmapGivesTheSameColoursAsTheWrittenOne) {
  std::vector<gdi::Color> built_in;
  for (int i = 0; i < 256; ++i) built_in.push_back(PaletteColour(i));
  std::string error;
  ASSERT_TRUE(gdi::write_bmp_file(wfc::program_folder() + "qtlpal.bmp", assets::palette_picture(), &error)) << error;
  LoadPaletteBitmap();
  ASSERT_FALSE(palette_bitmap.empty());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(PaletteColour(i), built_in[static_cast<std::size_t>(i)]) << i;
  // Index 259 gives the same colour as index 3.
  EXPECT_EQ(PaletteColour(256 + 3), built_in[3]);
}

// With no folders list, games_dir stays empty. Otherwise it is the third semicolon-separated field
// of KVR_DIRS.LST.
TEST(BoardModel, GamesFolderIsTheThirdFieldOfTheFoldersList) {
  ReadGamesDir();
  EXPECT_EQ(games_dir, "");
  FILE* f = std::fopen((wfc::program_folder() + "KVR_DIRS.LST").c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("/p/pics;/p/sounds;/p/games;/p/players;/p/video;", f);
  std::fclose(f);
  ReadGamesDir();
  EXPECT_EQ(games_dir, "/p/games");
  f = std::fopen((wfc::program_folder() + "KVR_DIRS.LST").c_str(), "wb");
  ASSERT_TRUE(f);
  // The third field is over 300 bytes, so it is refused outright and not truncated.
  std::fputs(("/p/pics;/p/sounds;/" + std::string(300, 'g') + ";").c_str(), f);
  std::fclose(f);
  ReadGamesDir();
  EXPECT_EQ(games_dir, "") << "a folder too long for the buffers is refused, not cut";
}

TEST(BoardModel, SmallHelpers) {
  // Everything from the first dot is cut.
  EXPECT_EQ(CutExtension("BOARD.MAP.BAK"), "BOARD");
  new_board(7, 5);
  // On a 7-column board, hex 23 is column 2 of row 3.
  upper_left_hex = 7 * 3 + 2;
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(FileCanOpen(wfc::program_folder() + "none.map"), 0);
}

}  // namespace
}  // namespace kvrmap
