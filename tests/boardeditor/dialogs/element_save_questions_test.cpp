// The element dialogs' save questions left unanswered (Cancel, as their close box answers): the command
// that asked does not go on, and the dialog stays with the element and its edits.
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

TEST(ElementSaveQuestions, LeftUnansweredTheyKeepTheDialogAndItsEdits) {
  // Line types: a width changed, then another type clicked in the list.
  EmptyBoard(1, 6, 6);
  AddLineType("Road");
  AddLineType("River");
  current_line_type = 0;
  const hexline_type_struct road = hexline_type_array[0], river = hexline_type_array[1];
  Script s;
  wfc::testing::on_show(s, "HexLines", [&](VclForm& f) {
    f.spin("Lv1S", 1);
    s.answer_box(wfc::id_cancel, "Save Changes?", "Save changes to Line Definition?");
    f.grid_click("LinLst", 1, 0);
    EXPECT_EQ(f.text("LNam"), "Road") << "the type being edited stays";
    // New asks too, and stays where it is.
    s.answer_box(wfc::id_cancel, "Save Changes?", "Save changes to Line Definition?");
    f.click("NewBtn");
    EXPECT_EQ(f.text("LNam"), "Road");
    f.click("UpDtBtn");
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  EXPECT_EQ(hexline_type_array[0].width[0], road.width[0] + 1);
  EXPECT_EQ(hexline_type_array[1], river);

  // Map sheets: a new sheet sized, then Done.
  EmptyBoard(1, 20, 20);
  wfc::testing::on_show(s, "MpSheets", [&](VclForm& f) {
    f.click("NewBtn");
    f.type("HtL", "10");
    f.type("WdL", "4");
    s.answer_box(wfc::id_cancel, "Save Changes?", "Save changes to MapSheet?");
    f.click("ExitBtn");
    EXPECT_TRUE(f.vcl_form()->Visible());
    EXPECT_EQ(f.text("HtL"), "10");
    // The dialog's close box is Done, and asks too.
    s.answer_box(wfc::id_cancel, "Save Changes?", "Save changes to MapSheet?");
    f.close();
    EXPECT_TRUE(f.vcl_form()->Visible());
    EXPECT_EQ(f.text("HtL"), "10");
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowMapSheets());
  ASSERT_EQ(mapsheet_count(), 2);
  EXPECT_EQ(mapsheet_array[0].last_col, 3);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvrmap_test
