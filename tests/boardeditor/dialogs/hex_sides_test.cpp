// The hexside dialog: sides as (hex, bit) pairs per grid, saving and removing.
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

// Hexes are numbered row by row, so on a 6-column board (2, 2) is 2 * 6 + 2 = 14.
int HexAt(int col, int row) { return row * map_cols + col; }

// ORs the side bits of every record for this hex and type. The last record is left out, because
// the counts in these tests include one end record beyond the side records.
std::uint8_t BitsOn(int hex, int type) {
  std::uint8_t bits = 0;
  for (int i = 0; i + 1 < hexside_count(); ++i)
    if (hexside_array[i].hex == hex && hexside_array[i].line_type == type) bits |= hexside_array[i].sides;
  return bits;
}

// On a hex-column board the NE button sets no bit on the hex itself. The side goes on the
// neighbour that HexNeighbours lists at index 1, as bit 1. SetStyle opens the HexLines dialog,
// cancelled here, after which the side buttons work with type 0.
TEST(HexSides, NorthEastOnAHexColumnBoardIsStoredOnTheNeighbour) {
  EmptyBoard(1, 6, 6);
  AddLineType("Wall");
  const int h = HexAt(2, 2);
  HexNeighbours(h, 1);
  const int ne = neighbour_list[1];
  ASSERT_NE(ne, no_hex);
  current_line_type = 0;
  Script s;
  wfc::testing::on_show(s, "HexLines", [](VclForm& f) { f.click("CancelBtn"); });
  wfc::testing::on_show(s, "HexSides", [](VclForm& f) {
    EXPECT_FALSE(f.enabled("Btn1")) << "no type in use yet";
    f.click("SetStyle");
    EXPECT_EQ(f.text("Btn2"), "NE");
    f.click("Btn2");
    f.screenshot(Shot("boardeditor_hex_sides.png"));
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexSides(h));
  EXPECT_EQ(BitsOn(ne, 0), 1);
  EXPECT_EQ(BitsOn(h, 0), 0);
  EXPECT_EQ(map_changed, 1);
}

// Clearing NW (2) from a record holding N, SW and NW and saving leaves 4 | 1 = 5 in the same
// record. The count stays at one side record plus the end record.
TEST(HexSides, SwitchingOneSideOffKeepsTheOthersOfTheRecord) {
  EmptyBoard(1, 6, 6);
  AddLineType("Wall");
  const int h = HexAt(3, 3);
  AddSide(h, 4 | 1 | 2, 0);  // N, SW, NW
  Script s;
  wfc::testing::on_show(s, "HexSides", [](VclForm& f) {
    f.click("Btn6");  // NW
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexSides(h));
  EXPECT_EQ(BitsOn(h, 0), 4 | 1);
  EXPECT_EQ(hexside_count(), 2);
}

// On a square grid only Btn1 to Btn4 show. Clearing N and setting E, S and W leaves the hex with W
// (64) alone. E is stored as W on the east neighbour and S as N (128) on the south one, the
// neighbours HexNeighbours puts at indexes 2 and 4.
TEST(HexSides, SquaresHaveFourSides) {
  EmptyBoard(3, 5, 5);
  AddLineType("Fence");
  const int h = HexAt(2, 2);
  AddSide(h, 128, 0);  // N
  HexNeighbours(h, 3);
  const int east = neighbour_list[2], south = neighbour_list[4];
  Script s;
  wfc::testing::on_show(s, "HexSides", [](VclForm& f) {
    EXPECT_FALSE(f.visible("Btn5"));
    EXPECT_FALSE(f.visible("Btn6"));
    EXPECT_EQ(f.text("Btn2"), "E");
    f.click("Btn1");  // N off
    f.click("Btn2");
    f.click("Btn3");
    f.click("Btn4");
    f.screenshot(Shot("boardeditor_hex_sides_square.png"));
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexSides(h));
  EXPECT_EQ(BitsOn(h, 0), 64);  // W
  EXPECT_EQ(BitsOn(east, 0), 64);
  EXPECT_EQ(BitsOn(south, 0), 128);
}

// Column 5 and row 5 are the last ones on a 6 x 6 board, so these sides lead off it. The click
// changes nothing, and the single record with bit 4 stays as it was.
TEST(HexSides, ASideOffTheBoardCannotBeSwitched) {
  struct Case {
    const char* what;
    int col, row;
    const char* button;
  };
  // Hex columns: NE (N1) and SE (N2) at the right edge, NE at the top of an odd column.
  for (const Case& c : {Case{"right edge NE", 5, 2, "Btn2"}, Case{"right edge SE", 5, 2, "Btn3"},
                        Case{"bottom S", 2, 5, "Btn4"}}) {
    EmptyBoard(1, 6, 6);
    AddLineType("Wall");
    const int h = HexAt(c.col, c.row);
    AddSide(h, 4, 0);  // the type is in use around the hex
    Script s;
    wfc::testing::on_show(s, "HexSides", [&](VclForm& f) {
      f.click(c.button);
      f.click("ExitBtn");
    });
    ASSERT_TRUE(ShowHexSides(h));
    EXPECT_EQ(hexside_count(), 2) << c.what;
    EXPECT_EQ(BitsOn(h, 0), 4) << c.what;
  }
}

// Two types share the hex, and removing row 1 of the list, confirmed Yes, clears every bit of one
// type. Either type may be the one removed, since the test does not fix the list's order, but the
// other type's bits must be left whole.
TEST(HexSides, RemoveSwitchesEverySideOfTheTypeOff) {
  EmptyBoard(2, 6, 6);
  AddLineType("Wall");
  AddLineType("Cliff");
  const int h = HexAt(2, 2);
  AddSide(h, 8 | 16, 1);
  AddSide(h, 32, 0);
  Script s;
  s.answer_box(wfc::id_yes, "Remove HexSide?");
  wfc::testing::on_show(s, "HexSides", [](VclForm& f) {
    f.grid_click("SdeLst", 1, 0);
    f.click("RemBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexSides(h));
  const bool wall_gone = BitsOn(h, 0) == 0 && BitsOn(h, 1) == (8 | 16);
  const bool cliff_gone = BitsOn(h, 1) == 0 && BitsOn(h, 0) == 32;
  EXPECT_TRUE(wall_gone || cliff_gone);
  EXPECT_EQ(hexside_count(), 2);
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrmap_test
