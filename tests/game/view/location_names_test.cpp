// Location names by map sheet and their inverse, column letters, neighbours and the hexsides that
// neighbours keep, on all three grids.
#include "game/view/location_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/data/model/board.h"
#include "game/main/program_state.h"

namespace {

using namespace kvrgame;

// Resets all state and builds a board of cols by rows on the given grid with no sheets. The
// hexside and line type lists hold only a default record, the entry these lists end on.
void plain_board(int grid, int cols, int rows) {
  reset_program_state();
  current_board = Board{};
  grid_type = static_cast<std::uint8_t>(grid);
  map_cols = cols;
  map_rows = rows;
  hex_count = cols * rows;
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
  hexside_array = {hexside_struct{}};
  hexline_type_array = {hexline_type_struct{}};
}

// fc, fr to lc, lr bound the sheet's columns and rows. The label arguments name its first column
// and row, and the char counts give each part's width.
mapsheet_struct sheet(const char* name, int style, int fc, int fr, int lc, int lr, int col_label,
                      int row_label, int col_chars, int row_chars) {
  mapsheet_struct s;
  std::strncpy(s.sheet_name, name, sizeof s.sheet_name);
  s.style = static_cast<std::uint8_t>(style);
  s.first_col = fc, s.first_row = fr, s.last_col = lc, s.last_row = lr;
  s.first_col_label = col_label, s.first_row_label = row_label;
  s.col_chars = static_cast<std::uint8_t>(col_chars), s.row_chars = static_cast<std::uint8_t>(row_chars);
  return s;
}

void use_sheets(std::vector<mapsheet_struct> sheets) {
  // A default sheet closes the list, and map_uses_mapsheets makes names come from the sheets.
  sheets.push_back(mapsheet_struct{});
  mapsheet_array = sheets;
  map_uses_mapsheets = 1;
}

TEST(ColumnLetters, BijectiveBase26) {
  const struct {
    int label;
    const char* text;
  } cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"}, {51, "AZ"}, {52, "BA"},
               {701, "ZZ"}, {702, "AAA"}, {-1, ""},   {-5, ""}};
  // With label 0 as A, label + 1 is written in bijective base 26: 27 is 1 x 26 + 1, giving AA, and
  // 703 is 676 + 26 + 1, giving AAA. Negative labels give an empty string.
  for (const auto& c : cases) EXPECT_EQ(column_letters(c.label), c.text) << c.label;
  EXPECT_EQ(int_power(10, 0), 1);
  EXPECT_EQ(int_power(26, 2), 676);
  EXPECT_EQ(int_power(10, 6), 1000000);
  // 10 to the 7th and a negative exponent both return -1.
  EXPECT_EQ(int_power(10, 7), -1);
  EXPECT_EQ(int_power(10, -1), -1);
}

TEST(LocationNames, WithoutSheetsTheNumberAndTheWorkedExamples) {
  plain_board(3, 10, 10);
  EXPECT_EQ(hex_location_text(0), "0");
  EXPECT_EQ(hex_location_text(57), "57");
  const int all = 1 | 2 | 4 | 8 | 0x10 | 0x20;
  // Three columns right of and four rows below the sheet's first location (2, 1).
  const int l = (2 + 3) + (1 + 4) * 10;
  use_sheets({sheet("B", all, 2, 1, 8, 8, 1, 1, 2, 2)});
  // With first labels of 1, offsets 3 and 4 give column 04 and row 05, each padded to the sheet's
  // two characters.
  EXPECT_EQ(hex_location_text(l), "B 0405");
  EXPECT_EQ(sheet_location_to_hex(0, "0405"), l);
  EXPECT_EQ(sheet_location_to_hex(0, "405"), end_location);   // one character short
  EXPECT_EQ(sheet_location_to_hex(0, "9999"), end_location);  // no location of the sheet
  EXPECT_EQ(sheet_location_to_hex(1, "0405"), end_location);  // no such sheet
  use_sheets({sheet("B", all & ~2, 2, 1, 8, 8, 1, 1, 2, 2)});
  // Without bit 2 the row comes first.
  EXPECT_EQ(hex_location_text(l), "B 0504");
  use_sheets({sheet("B", all & ~4, 2, 1, 8, 8, 0, 1, 2, 2)});
  // Without bit 4 the column is in letters: label 0 + 3 is D, padded to two characters with a
  // space, which follows the space after the sheet name.
  EXPECT_EQ(hex_location_text(l), "B  D05");
  EXPECT_EQ(sheet_location_to_hex(0, " D05"), l);
  // A label longer than its width keeps its last characters.
  use_sheets({sheet("B", all, 2, 1, 8, 8, 120, 1, 2, 2)});
  // Column label 120 + 3 = 123 keeps only 23.
  EXPECT_EQ(hex_location_text(l), "B 2305");
  // Outside every sheet.
  EXPECT_EQ(hex_location_text(0), "Off-Board");
  EXPECT_EQ(hex_location_text(end_location), "Off-Board");
}

TEST(LocationNames, HexColumnSheetWithItsOwnStagger) {
  plain_board(1, 12, 10);
  // Odd first column, own stagger: its even columns take the rows one lower.
  use_sheets({sheet("S", 1 | 2 | 4 | 8 | 0x10 | 0x20 | 0x40, 3, 2, 7, 6, 0, 0, 2, 2)});
  // Column 4 is one right of the first and row 3 one below, yet the row reads 00 because even
  // columns take rows one lower. Row 2 of that column is off the sheet, and row 7 reads 04.
  EXPECT_EQ(hex_location_text(4 + 3 * 12), "S 0100");
  EXPECT_EQ(hex_location_text(4 + 2 * 12), "Off-Board");
  EXPECT_EQ(hex_location_text(4 + 7 * 12), "S 0104");
  EXPECT_EQ(hex_location_text(3 + 2 * 12), "S 0000");
  EXPECT_EQ(sheet_location_to_hex(0, "0100"), 4 + 3 * 12);
}

// Every location a sheet names reads back to itself, on every grid, for sheets of every style with both
// parities of their first column and row; no two locations share a name.
TEST(LocationNames, EveryNameReadsBackToItsLocation) {
  int named_total = 0;
  for (int grid = 1; grid <= 3; ++grid) {
    for (int bits = 0; bits < 64; ++bits) {
      for (int parity = 0; parity < 4; ++parity) {
        plain_board(grid, 13, 11);
        const int style = 1 | (bits << 1);
        const int fc = 1 + (parity & 1), fr = 1 + (parity >> 1);
        // Labels start at 1 when bit 0x10 or 0x20 is set and at 30 otherwise, so both settings of
        // each bit are read back.
        const int col_label = (style & 0x10) ? 1 : 30, row_label = (style & 0x20) ? 1 : 30;
        use_sheets({sheet("SHEET", style, fc, fr, fc + 8, fr + 6, col_label, row_label, 3, 3)});
        std::set<std::string> names;
        for (int l = 0; l < hex_count; ++l) {
          const std::string name = hex_location_text(l);
          if (name == "Off-Board") continue;
          // A name is the sheet name and a space, six characters, then the location part.
          ASSERT_EQ(name.substr(0, 6), "SHEET ") << name;
          EXPECT_TRUE(names.insert(name).second) << "grid " << grid << " style " << style << " " << name;
          EXPECT_EQ(sheet_location_to_hex(0, name.substr(6)), l)
              << "grid " << grid << " style " << style << " parity " << parity << " name " << name;
          // With one more character dropped, the text must name no location.
          EXPECT_EQ(sheet_location_to_hex(0, name.substr(7)), end_location);
        }
        // The sheet spans columns fc to fc + 8 and rows fr to fr + 6, which gives 9 x 7 = 63
        // names.
        EXPECT_EQ(names.size(), 9u * 7u) << "grid " << grid << " style " << style;
        named_total += static_cast<int>(names.size());
      }
    }
  }
  // 3 grids x 64 style variants x 4 parities x 63 names = 48384.
  EXPECT_EQ(named_total, 3 * 64 * 4 * 63);
}

TEST(Neighbours, EachGridAndTheEdges) {
  plain_board(3, 10, 8);
  // From corner 0, direction 7 counts as off the side, not above; only 8 is above.
  EXPECT_EQ(neighbour_hex(0, 7), off_board_side);
  EXPECT_EQ(neighbour_hex(0, 8), off_board_above);
  EXPECT_EQ(neighbour_hex(79, 2), off_board_below);
  EXPECT_EQ(neighbour_hex(79, 6), off_board_side);
  EXPECT_EQ(neighbour_hex(33, 5), 33);
  EXPECT_EQ(neighbour_hex(33, 0), 33);
  EXPECT_EQ(neighbour_hex(33, 12), 33);
  const int square[10] = {33, 42, 43, 44, 32, 33, 34, 22, 23, 24};
  // Square directions follow a keypad. 1 to 3 are the row below (33 + 9 to 33 + 11), 4 and 6 the
  // sides, and 7 to 9 the row above; 5, 0 and 12 return the location itself.
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(neighbour_hex(33, d), square[d]) << d;

  plain_board(1, 10, 8);
  auto at = [](int c, int r) { return c + r * map_cols; };
  // On hex columns, odd columns sit lower. Direction 1 from column 3 reaches row 6, while from
  // column 2 it stays on row 5.
  EXPECT_EQ(neighbour_hex(at(3, 5), 1), at(2, 6));
  EXPECT_EQ(neighbour_hex(at(2, 5), 1), at(1, 5));
  const int odd_col[10] = {0, at(2, 6), at(3, 6), at(4, 6), at(3, 5),
                           0, at(3, 5), at(2, 5), at(3, 4), at(4, 5)};
  const int even_col[10] = {0, at(1, 5), at(2, 6), at(3, 5), at(2, 5),
                            0, at(2, 5), at(1, 4), at(2, 4), at(3, 4)};
  for (int d : {1, 2, 3, 7, 8, 9}) {
    EXPECT_EQ(neighbour_hex(at(3, 5), d), odd_col[d]) << d;
    EXPECT_EQ(neighbour_hex(at(2, 5), d), even_col[d]) << d;
  }
  plain_board(2, 10, 8);
  const int odd_row[10] = {0, at(3, 6), 0, at(4, 6), at(2, 5), 0, at(4, 5), at(3, 4), 0, at(4, 4)};
  const int even_row[10] = {0, at(2, 5), 0, at(3, 5), at(2, 4), 0, at(4, 4), at(2, 3), 0, at(3, 3)};
  // On hex rows the six directions are 1, 3, 4, 6, 7 and 9, and odd rows are shifted right against
  // even ones.
  for (int d : {1, 3, 4, 6, 7, 9}) {
    EXPECT_EQ(neighbour_hex(at(3, 5), d), odd_row[d]) << d;
    EXPECT_EQ(neighbour_hex(at(3, 4), d), even_row[d]) << d;
  }
}

// A location's sides that its neighbours store: only records of that neighbour with the bit facing it.
TEST(SharedHexsides, TheNeighbourRecordsWithTheFacingBit) {
  struct Case {
    int grid, direction, bit;
  } cases[] = {{1, 2, 4}, {1, 3, 2}, {1, 9, 1}, {2, 3, 32}, {2, 6, 16}, {2, 9, 8}, {3, 2, 128}, {3, 6, 64}};
  for (const Case& c : cases) {
    plain_board(c.grid, 10, 8);
    hexline_type_array.assign(4, hexline_type_struct{});
    for (int t = 0; t < 3; ++t) hexline_type_array[static_cast<std::size_t>(t)].pen_style = 1;
    const int l = 3 + 4 * 10;
    const int n = neighbour_hex(l, c.direction);
    // Only records of n with the bit facing l count, which are the first and the fourth. The
    // second has every other bit, and the third belongs to l, so the types come back as 2 then 0,
    // in record order.
    hexside_array = {{n, 2, static_cast<std::uint8_t>(c.bit)},
                     {n, 1, static_cast<std::uint8_t>(0xFF & ~c.bit)},
                     {l, 0, 0xFF},
                     {n, 0, static_cast<std::uint8_t>(c.bit | 1)},
                     hexside_struct{}};
    int types[max_shared_hexsides + 1];
    ASSERT_EQ(hexside_types_toward(l, n, c.direction, types), 2) << c.grid << " " << c.direction;
    EXPECT_EQ(types[0], 2);
    EXPECT_EQ(types[1], 0);
    // A -1 closes the list after the last type.
    EXPECT_EQ(types[2], -1);
    // An off-board neighbour, or direction 5, gives no types.
    EXPECT_EQ(hexside_types_toward(l, off_board_below, c.direction, types), 0);
    EXPECT_EQ(hexside_types_toward(l, n, 5, types), 0);
  }
  // No more than 50 entries.
  plain_board(3, 10, 8);
  hexline_type_array.assign(2, hexline_type_struct{});
  hexline_type_array[0].pen_style = 1;
  // Sixty records for location 1, all with bit 64, which faces location 0 in direction 6 on
  // squares, as in the cases above.
  hexside_array.assign(60, hexside_struct{1, 0, 64});
  hexside_array.push_back(hexside_struct{});
  int types[max_shared_hexsides + 1];
  // Counting stops at max_shared_hexsides, and the -1 stored at that index is why types has one
  // spare slot.
  EXPECT_EQ(hexside_types_toward(0, 1, 6, types), max_shared_hexsides);
  EXPECT_EQ(types[max_shared_hexsides], -1);
  // No line types: nothing.
  hexline_type_array = {hexline_type_struct{}};
  // With only the closing line type, even matching records yield nothing.
  EXPECT_EQ(hexside_types_toward(0, 1, 6, types), 0);
}

}  // namespace
