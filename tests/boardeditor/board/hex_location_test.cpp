#include "boardeditor/board/hex_location.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "boardeditor/board/board_model.h"
#include "tests/boardeditor/board/new_board.h"

namespace kvrmap {
namespace {

void add_sheet(const char* name, int fc, int fr, int lc, int lr, int style, int col_label, int row_label,
               int col_chars, int row_chars) {
  staging_mapsheet = mapsheet_struct{};
  staging_mapsheet.first_col = fc;
  staging_mapsheet.first_row = fr;
  staging_mapsheet.last_col = lc;
  staging_mapsheet.last_row = lr;
  std::memcpy(staging_mapsheet.sheet_name, name, std::min(std::strlen(name), sizeof staging_mapsheet.sheet_name));
  staging_mapsheet.style = static_cast<std::uint8_t>(style | 1);
  staging_mapsheet.first_col_label = col_label;
  staging_mapsheet.first_row_label = row_label;
  staging_mapsheet.col_chars = static_cast<std::uint8_t>(col_chars);
  staging_mapsheet.row_chars = static_cast<std::uint8_t>(row_chars);
  ASSERT_TRUE(AddMapSheet());
}

TEST(HexLocation, WithoutSheetsTheHexNumber) {
  new_board(20, 20, 3);
  EXPECT_EQ(HexLocationText(147), "147");
}

TEST(HexLocation, SquareSheetWithNumericLabels) {
  new_board(30, 20, 3);
  add_sheet("North", 10, 5, 20, 12, 2 | 4 | 8 | 0x10 | 0x20, 1, 1, 2, 2);
  EXPECT_EQ(HexLocationText(7 * 30 + 12), "North 0303");
  EXPECT_EQ(HexLocationText(0), "Off-Board");
  // Row label first without bit 2; labels counting down without bits 0x10, 0x20.
  mapsheet_array[0].style = 1 | 4 | 8;
  mapsheet_array[0].first_col_label = 50;
  mapsheet_array[0].first_row_label = 2;
  EXPECT_EQ(HexLocationText(7 * 30 + 12), "North 0048");
  // Below 0 the label is a signed number.
  EXPECT_EQ(HexLocationText(9 * 30 + 12), "North -248");
}

TEST(HexLocation, LetterLabelsArePaddedWithBlanks) {
  new_board(30, 20, 3);
  add_sheet("W", 0, 0, 9, 9, 2 | 8 | 0x10 | 0x20, 0, 1, 2, 1);
  EXPECT_EQ(HexLocationText(0), "W  A1");
  EXPECT_EQ(HexLocationText(3 * 30 + 27), "Off-Board");
  mapsheet_array[0].first_col_label = 25;
  EXPECT_EQ(HexLocationText(1), "W AA1");
}

TEST(HexLocation, FirstOfOverlappingSheetsWins) {
  new_board(30, 20, 3);
  add_sheet("A", 0, 0, 9, 9, 2 | 4 | 8 | 0x10 | 0x20, 1, 1, 0, 0);
  add_sheet("B", 5, 5, 15, 15, 2 | 4 | 8 | 0x10 | 0x20, 1, 1, 0, 0);
  EXPECT_EQ(HexLocationText(6 * 30 + 6), "A 77");
  EXPECT_EQ(HexLocationText(12 * 30 + 12), "B 88");
}

// The shifted half of the hex grids: which rows (columns) a sheet takes in its shifted columns (rows).
TEST(HexLocation, SheetTestOnHexGrids) {
  struct Case {
    int grid, fc, fr, style, c, r, held, dc, dr;
  } cases[] = {
      {1, 2, 2, 0x40, 3, 2, 1, 1, 0},   // bit set, fc even
      {1, 3, 2, 0x40, 4, 3, 1, 1, 0},   // bit set, fc odd, c even: rows fr+1 .. lr+1
      {1, 3, 2, 0x40, 4, 2, 0, 0, 0},
      {1, 3, 2, 0x40, 4, 7, 1, 1, 4},
      {1, 3, 2, 0x40, 5, 2, 1, 2, 0},   // bit set, fc odd, c odd
      {1, 3, 2, 0, 4, 2, 1, 1, 0},      // clear, fc odd
      {1, 2, 2, 0, 4, 2, 1, 2, 0},      // clear, fc even, c even
      {1, 2, 2, 0, 3, 1, 1, 1, 0},      // clear, fc even, c odd: rows fr-1 .. lr-1
      {1, 2, 2, 0, 3, 6, 0, 0, 0},
      {2, 2, 2, 0, 3, 2, 1, 1, 0},      // clear, fr even
      {2, 2, 3, 0, 3, 3, 1, 1, 0},      // clear, fr odd, r odd
      {2, 2, 3, 0, 3, 4, 1, 0, 1},      // clear, fr odd, r even: columns fc+1 .. lc+1
      {2, 2, 3, 0, 2, 4, 0, 0, 0},
      {2, 2, 3, 0x40, 2, 4, 1, 0, 1},   // set, fr odd
      {2, 2, 2, 0x40, 2, 2, 1, 0, 0},   // set, fr even, r even
      {2, 2, 2, 0x40, 1, 3, 1, 0, 1},   // set, fr even, r odd: columns fc-1 .. lc-1
      {2, 2, 2, 0x40, 6, 3, 0, 0, 0},
  };
  for (const auto& k : cases) {
    new_board(20, 20, k.grid);
    add_sheet("S", k.fc, k.fr, k.fc + 3, k.fr + 4, k.style, 0, 0, 0, 0);
    sheet_col_offset = sheet_row_offset = -99;
    EXPECT_EQ(SheetContainsHex(0, k.c, k.r), k.held) << k.grid << " " << k.fc << "," << k.fr << " " << k.c << "," << k.r;
    if (k.held) {
      EXPECT_EQ(sheet_col_offset, k.dc);
      EXPECT_EQ(sheet_row_offset, k.dr);
    }
  }
}

}  // namespace
}  // namespace kvrmap
