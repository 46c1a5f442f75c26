/*
 * Tests run_rename_version1_file_form, the dialog asking for a name when a version 1 file is
 * converted. Input is passed through globals: dialog_param picks the caption, name_buffer holds
 * the proposed name, and dialog_pos_x and dialog_pos_y place the form. The result comes back as
 * the return value and v1_entered_name. The Script's on_open handler drives the form while it is
 * open, and the fixture resets program state before and after each test.
 */
#include "game/data/forms/rename_version1_file_form.h"

#include <gtest/gtest.h>

#include "game/data/model/hand_over.h"
#include "game/main/program_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

class RenameVersion1 : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
};

TEST_F(RenameVersion1, TheCaptionFollowsTheConversionAndTheProposedNameShowsWithoutBadCharacters) {
  struct Case {
    int param;
    const char* caption;
  };
  // Parameters 1 to 3 each select a caption, and both 0 and 7 fall back to the general one.
  for (const Case& c : {Case{1, "Version 1 Game Conversion"}, Case{2, "Version 1 Map/Board Conversion"},
                        Case{3, "Version 1 Symbol Conversion"}, Case{0, "Convert Version 1 File"},
                        Case{7, "Convert Version 1 File"}}) {
    dialog_param = c.param;
    // Each '.', ',' and ':' becomes '-' while spaces stay, so "My.Game, Vol:1" shows as "My-Game-
    // Vol-1".
    name_buffer = "My.Game, Vol:1";
    wfc::testing::Script s;
    std::string caption, shown;
    s.on_open("ID_RenameVersion1FileForm", [&](wfc::testing::Form& f) {
      caption = f.caption();
      shown = f.text("name_to_edit");
      f.click("ok_button");
    });
    EXPECT_TRUE(run_rename_version1_file_form());
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(shown, "My-Game- Vol-1");
    EXPECT_EQ(v1_entered_name, "My-Game- Vol-1");
  }
}

TEST_F(RenameVersion1, OkTakesTheTypedNameAndClosingKeepsTheLastOne) {
  dialog_param = 1;
  wfc::testing::Script s;
  s.on_open("ID_RenameVersion1FileForm", [](wfc::testing::Form& f) {
    f.type("name_to_edit", "Campaign");
    // Enter acts as OK, so the run returns true with the typed name.
    f.press_enter();
  });
  EXPECT_TRUE(run_rename_version1_file_form());
  EXPECT_EQ(v1_entered_name, "Campaign");
  s.on_open("ID_RenameVersion1FileForm", [](wfc::testing::Form& f) {
    f.type("name_to_edit", "Other");
    // Closing the form returns false and leaves v1_entered_name at "Campaign" from the first run.
    f.close();
  });
  EXPECT_FALSE(run_rename_version1_file_form());
  EXPECT_EQ(v1_entered_name, "Campaign");
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(RenameVersion1, TheFormStandsWhereTheConversionPlacesItAndIsPictured) {
  dialog_param = 2;
  dialog_pos_x = 250;
  dialog_pos_y = 100;
  name_buffer = "OldBoard";
  wfc::testing::Script s;
  int x = 0, y = 0;
  s.on_open("ID_RenameVersion1FileForm", [&](wfc::testing::Form& f) {
    // The position is read inside the handler because the form exists only while it runs.
    x = f.form().rect().x;
    y = f.form().rect().y;
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "rename_version1_file_form.png").string()));
    f.click("ok_button");
  });
  run_rename_version1_file_form();
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 100);
}

}  // namespace
}  // namespace kvrgame
