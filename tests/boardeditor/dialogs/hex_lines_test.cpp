// Line types and their drawing priority.
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

// Slots show as 1 to 10 in the dialog and are indexes 0 to 9 of hexline_priorities, where 255
// marks an empty slot and any other value is the type drawn there. From all empty, one step up
// puts type 0 in slot 10 (index 9). After UpDtBtn and picking row 1, the next step puts type 1 in
// slot 9 (index 8). The values checked after Cancel show that Cancel does not undo these moves.
TEST(HexLines, PriorityFillsFromSlotTenDownAndTheLeftArrowFromSlotOneEmptiesIt) {
  EmptyBoard(1, 6, 6);
  AddLineType("Road");
  AddLineType("River");
  std::fill_n(hexline_priorities, 10, std::uint8_t{255});
  current_line_type = 0;
  Script s;
  std::string slot_a, slot_b;
  wfc::testing::on_show(s, "HexLines", [&](VclForm& f) {
    EXPECT_EQ(f.caption(), "HexLines");
    EXPECT_EQ(f.text("DrwPri"), "--");
    f.spin("DPUpDown", 1);
    slot_a = f.text("DrwPri");
    f.click("UpDtBtn");
    f.grid_click("LinLst", 1, 0);
    f.spin("DPUpDown", 1);
    slot_b = f.text("DrwPri");
    f.screenshot(Shot("boardeditor_hex_lines.png"));
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  EXPECT_EQ(slot_a, "10");
  EXPECT_EQ(slot_b, "9");
  EXPECT_EQ(hexline_priorities[9], 0);
  EXPECT_EQ(hexline_priorities[8], 1);
  EXPECT_EQ(current_line_type, 1);

  // Type 1 moved down to slot 1, then off the list.
  std::fill_n(hexline_priorities, 10, std::uint8_t{255});
  // Type 1 starts in slot 2 (index 1); two steps down take it to slot 1 and then off the list, so
  // every slot reads 255 again.
  hexline_priorities[1] = 1;
  wfc::testing::on_show(s, "HexLines", [&](VclForm& f) {
    EXPECT_EQ(f.text("DrwPri"), "2");
    f.spin("DPUpDown", -1);
    EXPECT_EQ(f.text("DrwPri"), "1");
    f.spin("DPUpDown", -1);
    EXPECT_EQ(f.text("DrwPri"), "-");
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(hexline_priorities[slot], 255) << slot;
}

// Each level's width spins between 0 and 99. Five steps down from the starting width end at 0, and
// 120 steps up stop at 99. 120 steps up and then 120 down come back to 0, since the climb halts at
// 99.
TEST(HexLines, WidthsStopAtZeroAndNinetyNineOnEveryLevel) {
  EmptyBoard(1, 6, 6);
  AddLineType("Road");
  current_line_type = 0;
  Script s;
  wfc::testing::on_show(s, "HexLines", [](VclForm& f) {
    for (int i = 0; i < 5; ++i) f.spin("Lv1S", -1);
    for (int i = 0; i < 120; ++i) f.spin("Lv2S", 1);
    for (int i = 0; i < 120; ++i) f.spin("Lv3S", 1);
    for (int i = 0; i < 120; ++i) f.spin("Lv3S", -1);
    f.click("DshBtn");
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(2));
  const hexline_type_struct& t = hexline_type_array[0];
  EXPECT_EQ(t.width[0], 0);
  EXPECT_EQ(t.width[1], 99);
  EXPECT_EQ(t.width[2], 0);
  // DshBtn is stored as pen style 4.
  EXPECT_EQ(t.pen_style, 4);
}

// With no type on the board Update is off. New starts a type whose name is typed in and whose
// colour is whatever SelectColor returns after its grid is clicked. The two counted records are
// the new type and the end record. The new type gets level-3 width 3, becomes the current type and
// marks the map changed, though the dialog was left by Cancel.
TEST(HexLines, DoneAddsANewTypeAndReturnsItAndColourComesFromThePicker) {
  EmptyBoard(1, 6, 6);
  Script s;
  wfc::testing::on_show(s, "SelectColor", [](VclForm& f) {
    f.mouse_down("ColorGrid", 5, 5, wfc::button_left);
    f.click("Button1");
  });
  wfc::testing::on_show(s, "HexLines", [](VclForm& f) {
    EXPECT_FALSE(f.enabled("UpDtBtn"));
    f.click("NewBtn");
    f.type("LNam", "Rail");
    f.click("SetClrBtn");
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  ASSERT_EQ(line_type_count(), 2);
  EXPECT_EQ(LineTypeName(0), "Rail");
  EXPECT_EQ(hexline_type_array[0].colour, 0);
  EXPECT_EQ(hexline_type_array[0].width[2], 3);
  EXPECT_EQ(current_line_type, 0);
  EXPECT_EQ(map_changed, 1);
}

// At max_line_types types, New is refused with the warning box the script answers, and no type is
// added. RSetPri sets the hexside priority table back to 255 while the dialog is still open;
// leaving by the close box keeps that and the changed flag.
TEST(HexLines, NewIsRefusedAtTheBoardsLimitAndResetEmptiesTheListAtOnce) {
  EmptyBoard(1, 6, 6);
  for (int i = 0; i < max_line_types; ++i) AddLineType("T" + std::to_string(i));
  hexside_priorities[0] = 3;
  current_line_type = 0;
  Script s;
  s.answer_box(wfc::id_ok, "Warning", "No more line types can be added: a board holds at most 254.");
  wfc::testing::on_show(s, "HexLines", [](VclForm& f) {
    f.click("NewBtn");
    f.click("RSetPri");
    f.close();
  });
  ShowHexLines(2);
  EXPECT_EQ(line_type_count(), max_line_types + 1) << "the count byte of the file holds the end record too";
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(hexside_priorities[0], 255);
  EXPECT_EQ(map_changed, 1);
}

// The line style marks: one checked at a time, the shown type's own, whether the user or the program
// checked the one before.
TEST(HexLines, OneLineStyleIsCheckedTheShownTypesOwn) {
  // Road has pen style 1 and River pen style 4, which the dialog shows as SldBtn and DshBtn.
  EmptyBoard(1, 6, 6);
  AddLineType("Road", 12, 1);
  AddLineType("River", 12, 4);
  current_line_type = 0;
  const auto checked_styles = [](VclForm& f) {
    std::string on;
    for (const char* b : {"SldBtn", "DotBtn", "DshDotBtn", "DshBtn", "DshDDBtn"})
      if (f.checked(b)) on += std::string(on.empty() ? "" : " ") + b;
    return on;
  };
  Script s;
  wfc::testing::on_show(s, "HexLines", [&](VclForm& f) {
    EXPECT_EQ(checked_styles(f), "SldBtn");
    f.click("DotBtn");
    EXPECT_EQ(checked_styles(f), "DotBtn");
    // The style clicked is not saved; the next type shows its own.
    s.answer_box(wfc::id_no, "Save Changes?", "Save changes to Line Definition?");
    // Answering No to the save prompt drops the DotBtn click, so Road keeps style 1.
    f.grid_click("LinLst", 1, 0);
    EXPECT_EQ(checked_styles(f), "DshBtn");
    f.click("DshDDBtn");
    f.click("UpDtBtn");
    // A new type starts solid. DotBtn and Update store it as the third record with style 2, while
    // River keeps DshDDBtn as style 5.
    f.click("NewBtn");
    EXPECT_EQ(checked_styles(f), "SldBtn");
    f.click("DotBtn");
    f.click("UpDtBtn");
    f.grid_click("LinLst", 1, 0);
    EXPECT_EQ(checked_styles(f), "DshDDBtn");
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(hexline_type_array[0].pen_style, 1);
  EXPECT_EQ(hexline_type_array[1].pen_style, 5);
  EXPECT_EQ(hexline_type_array[2].pen_style, 2);
}

}  // namespace
}  // namespace kvrmap_test
