// Map sheets: lower-right labels, letter labels, the size key filter, the position miniature.
#include "boardeditor/board/hex_location.h"
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

// Height 10 from top label 5 gives lower-right label 5 + 10 - 1 = 14, and switching the row
// direction swaps the two shown labels. The saved sheet stores top label 14, last_row 9 and
// last_col 3, and leaves style bit 0x20 clear.
TEST(MpSheets, LowerRightLabelsFollowAndSwapWithTheRowDirection) {
  EmptyBoard(1, 20, 20);
  Script s;
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    EXPECT_FALSE(f.enabled("SaveBtn"));
    f.click("NewBtn");
    EXPECT_EQ(f.text("MSName"), "New Sheet");
    f.type("HtL", "10");
    f.type("WdL", "4");
    f.type("TLRV", "5");
    EXPECT_EQ(f.text("LRRV"), "14");
    f.click("RwIncL");
    EXPECT_EQ(f.text("TLRV"), "14");
    EXPECT_EQ(f.text("LRRV"), "5");
    f.screenshot(Shot("boardeditor_map_sheets.png"));
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowMapSheets());
  ASSERT_EQ(mapsheet_count(), 2);
  const mapsheet_struct& m = mapsheet_array[0];
  EXPECT_EQ(m.first_row_label, 14);
  EXPECT_EQ(m.last_row, 9);
  EXPECT_EQ(m.last_col, 3);
  EXPECT_EQ(m.style & 0x20, 0) << "rows increase up";
  EXPECT_EQ(map_changed, 1);
}

// With letter columns, "a" is upper-cased on entry and stored as 0, and the location text of hex 0
// shows the letter.
TEST(MpSheets, LetterATypedIsStoredAsZeroAndShownAsAInTheLocationText) {
  EmptyBoard(1, 20, 20);
  Script s;
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    f.click("NewBtn");
    f.type("MSName", "West");
    f.type("HtL", "20");
    f.type("WdL", "20");
    f.click("AlCl");
    f.type("TLCV", "a");
    EXPECT_EQ(f.text("TLCV"), "A") << "letters pass as capitals";
    f.type("TLRV", "1");
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowMapSheets());
  ASSERT_EQ(mapsheet_count(), 2);
  EXPECT_EQ(mapsheet_array[0].first_col_label, 0);
  EXPECT_NE(HexLocationText(0).find('A'), std::string::npos) << HexLocationText(0);
}

// With rows increasing up and top label 3, height 5 is cleared and 4 is kept, so the height may be
// at most the top label plus one. A typed non-digit is dropped. Eight steps of UpDown1 end at 6
// row characters, which is what is saved.
TEST(MpSheets, HeightFilterRefusesADigitPastTheTopLabelWhenRowsIncreaseUp) {
  EmptyBoard(1, 20, 20);
  Script s;
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    f.click("NewBtn");
    f.click("RwIncL");
    f.type("TLRV", "3");
    f.type("HtL", "5");
    EXPECT_EQ(f.text("HtL"), "");
    f.type("HtL", "4");
    EXPECT_EQ(f.text("HtL"), "4");
    f.type("HtL", "4x");
    EXPECT_EQ(f.text("HtL"), "4");
    for (int i = 0; i < 8; ++i) f.spin("UpDown1", 1);
    EXPECT_EQ(f.text("NRCLab"), "6");
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowMapSheets());
  EXPECT_EQ(mapsheet_array[0].row_chars, 6);
  EXPECT_EQ(mapsheet_array[0].last_row - mapsheet_array[0].first_row + 1, 4);
}

// In the miniature, two row steps and one column step move the sheet to row 2, column 1. Its last
// column is then 1 + 6 - 1 = 6. Saving before leaving by the close box keeps the sheet.
TEST(MpSheets, ASheetMovedInTheMiniatureKeepsItsPlaceAndRemovingTheLastEmptiesTheDialog) {
  EmptyBoard(1, 30, 20);
  Script s;
  wfc::testing::on_show(s, "ViewSheet", [](VclForm& f) {
    f.spin("PlayRw", 1);
    f.spin("PlayRw", 1);
    f.spin("PlayCl", 1);
    f.screenshot(Shot("boardeditor_view_sheet.png"));
    f.click("ExitBtn");
  });
  s.answer_box(wfc::id_yes, "Remove MapSheet?");
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    f.click("NewBtn");
    f.type("HtL", "5");
    f.type("WdL", "6");
    f.click("ViewBtn");
    EXPECT_EQ(f.text("SRwPs"), "2");
    EXPECT_EQ(f.text("SClPs"), "1");
    f.click("SaveBtn");
    f.close();
  });
  // Dialog closed by its close box; the sheet was saved.
  ShowMapSheets();
  ASSERT_EQ(mapsheet_count(), 2);
  EXPECT_EQ(mapsheet_array[0].first_row, 2);
  EXPECT_EQ(mapsheet_array[0].first_col, 1);
  EXPECT_EQ(mapsheet_array[0].last_col, 6);

  // Removing the only sheet, confirmed by the Yes answer the script still holds, clears the name
  // and turns off Save and the name box. The count of 1 left is the end record alone.
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    EXPECT_EQ(f.text("SRwPs"), "2");
    f.click("RemBtn");
    EXPECT_EQ(f.text("MSName"), "");
    EXPECT_FALSE(f.enabled("SaveBtn"));
    EXPECT_FALSE(f.enabled("NameBox"));
    f.click("ExitBtn");
  });
  ShowMapSheets();
  EXPECT_EQ(mapsheet_count(), 1);
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrmap_test
