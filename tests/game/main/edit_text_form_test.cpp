/*
 * Tests three small dialogs by scripting them: each `on_open` handler answers a form, found by its
 * ID, while the code under test holds it open. State passes through program globals:
 * `entered_text` for the edit-text form, `generic_list_title` and `generic_list_lines` for the
 * list display, and `autosave_on` for the timer form. The fixture resets program state around each
 * `EditText` test, while the plain tests clear their own globals at the end.
 */
#include "game/main/edit_text_form.h"

#include <gtest/gtest.h>

#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "game/main/program_state.h"
#include "game/main/set_autosave_timer_form.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class EditText : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    // A path with a file name gives the game a name, so the caller's caption is kept; a path
    // ending in "/" has none.
    game_file_path = wfc::WFilePath("/games/Battle.OPS");
  }
  void TearDown() override { reset_program_state(); }
  // Opens the dialog with the caller's text and caption; the driver acts on it.
  std::string run(const char* before, const char* caption, std::function<void(wfc::testing::Form&)> driver) {
    // The form starts from `entered_text` and, as the tests show, writes it back only when OK is
    // taken.
    entered_text = before;
    Script s;
    std::string shown_caption;
    // The handler runs inside `create()`, so `shown_caption` is filled before `create()` returns.
    s.on_open("ID_edit_text_form", [&](wfc::testing::Form& f) {
      shown_caption = f.caption();
      driver(f);
    });
    edit_text_form form;
    // A null caption leaves the form's own, "Edit Name/Text" in the first test.
    if (caption) form.set_caption(caption);
    form.create();
    // A handler never used means the dialog never opened under that ID.
    EXPECT_TRUE(s.all_answers_used());
    return shown_caption;
  }
};

TEST_F(EditText, OkTakesTheTypedTextAndCancelKeepsTheCallersText) {
  EXPECT_EQ(run("Alpha", nullptr,
                [](wfc::testing::Form& f) {
                  EXPECT_EQ(f.text("textbox"), "Alpha");
                  f.type("textbox", "Beta");
                  f.click("ok_button");
                }),
            "Edit Name/Text");
  EXPECT_EQ(entered_text.bytes(), "Beta");

  run("Alpha", nullptr, [](wfc::testing::Form& f) {
    f.type("textbox", "Gamma");
    f.click("cancel_button");
  });
  EXPECT_EQ(entered_text.bytes(), "Alpha");

  // Closing the window keeps the caller's text, just as Cancel does.
  run("Alpha", nullptr, [](wfc::testing::Form& f) { f.close(); });
  EXPECT_EQ(entered_text.bytes(), "Alpha");

  // Enter presses OK: an unchanged box gives back what the caller put in.
  run("Alpha", nullptr, [](wfc::testing::Form& f) { f.press_enter(); });
  EXPECT_EQ(entered_text.bytes(), "Alpha");
}

TEST_F(EditText, TypingStopsAt25ButALongerNameHandedInComesBackWhole) {
  run("", nullptr, [](wfc::testing::Form& f) {
    // Thirty characters are typed and only the first 25 are kept.
    f.type("textbox", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    f.click("ok_button");
  });
  EXPECT_EQ(entered_text.bytes(), "ABCDEFGHIJKLMNOPQRSTUVWXY");

  // The limit bounds typing only: preset text longer than 25 is shown and returned untrimmed.
  const char* long_name = "A name of thirty characters..";
  run(long_name, nullptr, [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("textbox"), long_name);
    f.click("ok_button");
  });
  EXPECT_EQ(entered_text.bytes(), long_name);
}

TEST_F(EditText, CaptionIsTheCallersUnlessTheGameHasNoName) {
  EXPECT_EQ(run("", "Enter New Pool Name", [](wfc::testing::Form& f) { f.click("cancel_button"); }),
            "Enter New Pool Name");
  game_file_path = wfc::WFilePath("/games/");
  EXPECT_EQ(run("", "Enter New Pool Name", [](wfc::testing::Form& f) { f.click("cancel_button"); }),
            "Enter New Game Name");
}

TEST(GenericListDisplay, HeadingOverTheLinesInTheirOrder) {
  generic_list_title = "Repairs:\n\rsecond line";
  generic_list_lines = {"zulu", "alpha", "mike"};
  Script s;
  s.on_open("ID_generic_list_display_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Information Item List");
    // The "\n\r" in the title reads as a plain "\n" in the label.
    EXPECT_EQ(f.text("label_1"), "Repairs:\nsecond line");
    ASSERT_EQ(f.count("lb_1"), 3);
    EXPECT_EQ(f.item("lb_1", 0), "zulu");
    EXPECT_EQ(f.item("lb_1", 2), "mike");
    f.click("cb_1");
  });
  run_generic_list_display();
  generic_list_lines.clear();
  s.on_open("ID_generic_list_display_form", [](wfc::testing::Form& f) {
    // An emptied line list gives an empty list box, not a stale one.
    EXPECT_EQ(f.count("lb_1"), 0);
    f.close();
  });
  run_generic_list_display();
  EXPECT_TRUE(s.all_answers_used());
  // A plain TEST gets no fixture reset, so the shared title is cleared here.
  generic_list_title.clear();
}

TEST(AutoSavePeriod, ArrowsStepByFiveAndWrapAndCancelKeepsTheMinutes) {
  // The start value snaps down to a step of five, held within 5 to 60: 17 gives 15, 0 gives 5, 200
  // gives 60.
  EXPECT_EQ(autosave_dialog_start(0), 5);
  EXPECT_EQ(autosave_dialog_start(17), 15);
  EXPECT_EQ(autosave_dialog_start(200), 60);

  Script s;
  autosave_on = 55;
  std::vector<std::string> shown;
  s.on_open("ID_set_autosave_timer_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Auto-Save Game File");
    for (int i = 0; i < 3; ++i) {
      shown.push_back(f.text("textb_1"));
      f.spin("updown_1", +1);
    }
    shown.push_back(f.text("textb_1"));
    f.click("cancel");
  });
  set_autosave_timer_form().create();
  // Stepping up from 55 reaches 60, then wraps to 5, then goes to 10.
  EXPECT_EQ(shown, (std::vector<std::string>{"55", "60", "5", "10"}));
  // Cancel leaves the minutes as they were, although the box showed 10.
  EXPECT_EQ(autosave_on, 55);

  autosave_on = 0;
  s.on_open("ID_set_autosave_timer_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("textb_1"), "5");
    // From 5, one step down wraps to 60, which OK stores.
    f.spin("updown_1", -1);
    f.click("ok");
  });
  set_autosave_timer_form().create();
  EXPECT_EQ(autosave_on, 60);
  EXPECT_TRUE(s.all_answers_used());
  autosave_on = 0;
}

}  // namespace
}  // namespace kvrgame
