// The place-name editor and the colour picker.
#include <QImage>
#include <cstring>
#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_commands.h"
#include "tests/boardeditor/dialogs/opened_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

// placename_count() counts one entry more than there are names (one stored name gives 2 below), so
// the loop stops before that last slot. It returns -1 when the hex has no name.
int PlaceNameOf(int hex) {
  for (int i = 0; i + 1 < placename_count(); ++i)
    if (placename_array[i].hex == hex) return i;
  return -1;
}

// A new name opens with font 9, centred position, level sizes 8, 12 and 16, and Remove disabled.
TEST(AddLocation, FirstPlaceNameDefaultsAndTheSecondInheritsTheLastOnesSettings) {
  EmptyBoard(1, 6, 6);
  Script s;
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    EXPECT_TRUE(f.checked("Font09"));
    EXPECT_TRUE(f.checked("TPosHC"));
    EXPECT_EQ(f.text("TSze1"), "8");
    EXPECT_EQ(f.text("TSze2"), "12");
    EXPECT_EQ(f.text("TSze3"), "16");
    EXPECT_FALSE(f.enabled("RemveBtn"));
    f.type("LocText", "Alpha");
    f.click("Font04");
    // The picker maps this click to row 3, column 2 of its 16-column grid, so 3 x 16 + 2 = 50.
    f.mouse_down("ColorGrid", 20, 30, wfc::button_left);
    // One step raises level 2's size from 12 to 13. Levels 1 and 3 keep 8 and 16.
    f.spin("UpDown2", 1);
    // Centred, the default, is stored as 9 and TPosLR as 3. Only the current level takes it.
    f.click("TPosLR");
    f.screenshot(Shot("boardeditor_add_location.png"));
    f.click("UpdteBtn");
  });
  ASSERT_TRUE(ShowAddLocation(7));
  int i = PlaceNameOf(7);
  ASSERT_GE(i, 0);
  const placename_struct& a = placename_array[i];
  EXPECT_EQ(FieldText(a.text), "Alpha");
  EXPECT_EQ(a.font, 4);
  EXPECT_EQ(a.text_colour, 50) << "a click at (20, 30) is cell 3 x 16 + 2";
  EXPECT_EQ(a.text_size[0], 8);
  EXPECT_EQ(a.text_size[1], 13);
  EXPECT_EQ(a.text_size[2], 16);
  // Level 2 was selected by its arrow: only its position changed.
  EXPECT_EQ(a.text_position[0], 9);
  EXPECT_EQ(a.text_position[1], 3);
  EXPECT_EQ(a.text_position[2], 9);
  EXPECT_EQ(map_changed, 1);

  // The second name starts with empty text but inherits font 4, colour 50 and the level-2 size 13
  // from the first.
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    EXPECT_EQ(f.text("LocText"), "");
    EXPECT_TRUE(f.checked("Font04"));
    EXPECT_EQ(f.text("TSze2"), "13");
    f.type("LocText", "Beta");
    f.click("UpdteBtn");
  });
  ASSERT_TRUE(ShowAddLocation(20));
  const placename_struct& b = placename_array[PlaceNameOf(20)];
  EXPECT_EQ(b.font, 4);
  EXPECT_EQ(b.text_colour, 50);
  EXPECT_EQ(b.text_size[1], 13);
  // Opening applies level 1's position again, which "Copy Lv1 to 2,3" copies to the other levels.
  EXPECT_EQ(b.text_position[1], 9);
  EXPECT_EQ(FieldText(b.text), "Beta");
}

TEST(AddLocation, CopyLevelOneToTheOthersOnlyFromLevelOne) {
  struct Case {
    const char* level_panel;
    int expected[3];
  };
  // The copy box is checked by default. From panel 1, upper-left (5) goes to every level. From
  // panel 2, only level 2 gets 5 and levels 1 and 3 keep the centred 9.
  for (const Case& c : {Case{"FSzePan1", {5, 5, 5}}, Case{"FSzePan2", {9, 5, 9}}}) {
    EmptyBoard(1, 6, 6);
    Script s;
    wfc::testing::on_show(s, "AddLocation", [&](VclForm& f) {
      EXPECT_TRUE(f.checked("CheckBox1"));
      f.type("LocText", "X");
      f.mouse_click(c.level_panel, 5, 5);
      f.click("TPosUL");
      f.click("UpdteBtn");
    });
    ASSERT_TRUE(ShowAddLocation(3));
    // On an empty board the new name is entry 0.
    const placename_struct& p = placename_array[0];
    for (int z = 0; z < 3; ++z) EXPECT_EQ(p.text_position[z], c.expected[z]) << c.level_panel << " level " << z + 1;
  }
}

// Face 3 sits in the low bits, and bold together with underline adds 0x50, giving 0x53.
TEST(AddLocation, BoldUnderlineFontThreeGiveFontByte0x53InTheSavedFile) {
  kvr_test::TempFolder dir;
  EmptyBoard(1, 6, 6);
  Script s;
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    f.type("LocText", "Gamma");
    f.click("Font03");
    f.click("TxtBld");
    f.click("TxtUnd");
    f.click("UpdteBtn");
  });
  ASSERT_TRUE(ShowAddLocation(4));
  // Saving, resetting and reloading shows that the packed byte survives the file, not only memory.
  ASSERT_TRUE(SaveBoardTo(dir.file("NAMES.MAP"), false));
  ResetBoardModel();
  board_path = dir.file("NAMES.MAP");
  ASSERT_TRUE(LoadBoard());
  // 2 means the single name plus the extra entry the count includes.
  ASSERT_EQ(placename_count(), 2);
  EXPECT_EQ(placename_array[0].font, 0x53);
  EXPECT_EQ(FieldText(placename_array[0].text), "Gamma");
}

TEST(AddLocation, EmptyTextIsRefusedAndClearingAnExistingOneEnablesRemove) {
  OpenedFixture fx;
  const int before = placename_count();
  Script s;
  // Answers are queued in the order the boxes appear: Invalid Name for the empty text, then No to
  // the save question.
  s.answer_box(wfc::id_ok, "Invalid Name");
  s.answer_box(wfc::id_no, "Save Changes?", "Save changes to PlaceName?");
  wfc::testing::on_show(s, "SelectTer", [](VclForm& f) {
    // GetSymbol opens this terrain list. Picking row 1 and confirming gives the new name a symbol
    // but no text.
    f.grid_click("TerList", 1, 0);
    f.click("Button1");
  });
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    f.click("GetSymbol");
    EXPECT_TRUE(f.enabled("UpdteBtn"));
    f.click("UpdteBtn");  // a symbol but no text: refused with the box, the form stays
    EXPECT_TRUE(f.is_open());
    f.click("CancelBtn");  // Done asks; No closes without storing
  });
  ASSERT_LT(PlaceNameOf(hex_count - 1), 0);
  EXPECT_FALSE(ShowAddLocation(hex_count - 1));
  EXPECT_EQ(placename_count(), before);
  EXPECT_TRUE(s.all_answers_used());

  // An existing place name with its text and symbol cleared: Remove asks, then removes it.
  const int hex = placename_array[0].hex;
  // With the symbol cleared too, removing the text leaves the name empty, and only then is Remove
  // enabled.
  placename_array[0].symbol = no_hex;
  s.answer_box(wfc::id_yes, "Remove PlaceName?");
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    EXPECT_TRUE(f.enabled("RemveBtn")) << "an existing place name opens with Remove";
    f.type("LocText", "x");
    EXPECT_FALSE(f.enabled("RemveBtn")) << "a name with content is not removed";
    f.type("LocText", "");
    EXPECT_TRUE(f.enabled("RemveBtn"));
    f.click("RemveBtn");
  });
  EXPECT_TRUE(ShowAddLocation(hex));
  EXPECT_EQ(placename_count(), before - 1);
}

// The sample shows the name in the chosen font, size and style, not only its colour.
TEST(AddLocation, TheSampleFollowsTheFontSizeAndStyle) {
  EmptyBoard(1, 6, 6);
  Script s;
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    f.type("LocText", "Alpha");
    int n = 0;
    // Each sample saves a numbered screenshot and crops the 290 x 40 area at (220, 8) where the
    // sample text is drawn.
    auto sample = [&] {
      const std::string path = Shot("boardeditor_add_location_sample" + std::to_string(n++) + ".png");
      f.screenshot(path);
      return QImage(QString::fromStdString(path)).copy(220, 8, 290, 40);
    };
    QImage last = sample();
    // Bold, then italic, then level 1 size up four steps, and each change must alter the cropped
    // pixels.
    for (const char* change : {"TxtBld", "TxtItl", "UpDown1"}) {
      if (std::string(change) == "UpDown1")
        f.spin(change, 4);
      else
        f.click(change);
      const QImage now = sample();
      EXPECT_NE(now, last) << change << " left the sample as it was";
      last = now;
    }
    f.click("UpdteBtn");
  });
  ASSERT_TRUE(ShowAddLocation(7));
}

TEST(AddLocation, SizesStayWithinOneByteAndDoneAsksToSave) {
  EmptyBoard(1, 6, 6);
  Script s;
  s.answer_box(wfc::id_yes, "Save Changes?", "Save changes to PlaceName?");
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    f.type("LocText", "Big");
    // 260 steps up from 16 would pass 255, and the size stops there.
    for (int i = 0; i < 260; ++i) f.spin("UpDown3", 1);
    // 20 steps down from 8 stop at 0.
    for (int i = 0; i < 20; ++i) f.spin("UpDown1", -1);
    // Done asks to save. The queued Yes stores the name, so the dialog returns true.
    f.click("CancelBtn");
  });
  EXPECT_TRUE(ShowAddLocation(2));
  EXPECT_EQ(placename_array[0].text_size[2], 255) << "256 would be stored as 0";
  EXPECT_EQ(placename_array[0].text_size[0], 0);
}

TEST(SelectColor, ClickChoosesTheCellAClickOutsideTheCellsIsIgnoredAndTheChoiceStays) {
  Script s;
  wfc::testing::on_show(s, "SelectColor", [](VclForm& f) {
    f.mouse_down("ColorGrid", 20, 30, wfc::button_left);
    // x 144 lies beyond the sixteen columns, so the choice of 50 stands.
    f.mouse_down("ColorGrid", 144, 10, wfc::button_left);  // past the 16th column
    f.screenshot(Shot("boardeditor_select_color.png"));
    f.click("Button1");
  });
  int index = -1;
  ASSERT_TRUE(ShowSelectColor(index));
  EXPECT_EQ(index, 50);
  wfc::testing::on_show(s, "SelectColor", [](VclForm& f) { f.click("Button1"); });
  index = -1;
  // The index passed in is -1, yet the dialog returns its own last choice, 50, when nothing is
  // clicked.
  ASSERT_TRUE(ShowSelectColor(index));
  EXPECT_EQ(index, 50);
  wfc::testing::on_show(s, "SelectColor", [](VclForm& f) { f.click("Button2"); });
  // Button2 cancels, so the dialog returns false.
  EXPECT_FALSE(ShowSelectColor(index));
}

}  // namespace
}  // namespace kvrmap_test
