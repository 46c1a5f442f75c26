// The first-time introduction slides: where they are found, how they are counted, and the three buttons
// that step through them; with screenshots of the panel, of a show and of the about box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/panel_pictures.h"
#include "panel/form1.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/test_output.h"

namespace kvr2::test {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;

// Slides makes only the main picture. Each test writes its own slides into First_Timer beside the
// program folder, or none, which brings up the "not found" box.
class Slides : public PanelFolder {
 protected:
  void SetUp() override {
    PanelFolder::SetUp();
    // This equals slide_folder_beside(program), because program is root + "KVR2/".
    slides = root + "First_Timer/";
    write_picture(program + "cp_main.bmp", 300);
  }
  Form1& open() {
    Form1* f = create_form1();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  wfc::testing::Form window() { return wfc::testing::Form(*form1_ptr); }
  // The slide shown, by its picture's width; 0 for an empty picture area.
  int shown() {
    // write_slide makes slide n 100 + n wide, so width - 100 gives n: slide 4 is 104 wide. The
    // main picture would read as 200, so this is used only during a show.
    return form1_ptr->picturebox.has_picture() ? form1_ptr->picturebox.picture_size().width - 100 : 0;
  }
  std::string slides;
};

// The folder is the program folder's parent plus "First_Timer/"; at the root, which has no parent,
// it is the root's own.
TEST_F(Slides, FolderBesideTheProgramFolder) {
  EXPECT_EQ(slide_folder_beside("/games/KVR2/"), "/games/First_Timer/");
  EXPECT_EQ(slide_folder_beside("/KVR2/"), "/First_Timer/");
  EXPECT_EQ(slide_folder_beside("/"), "/First_Timer/");
}

// Numbers 1 to 49 are looked at one by one, so slide 50 is not counted; 1, 2, 4 and 49 count 4
// despite the gaps. The extension passed filters the files.
TEST_F(Slides, CountedOverAllFortyNineNumbersGapsIncluded) {
  for (int n : {1, 2, 4, 49}) write_slide(slides, n);
  write_slide(slides, 50);
  EXPECT_EQ(count_slides(slides, ".bmp"), 4);
  EXPECT_EQ(count_slides(slides, ".png"), 0);
}

// With a count of 1 the show opens at slide 1 with both arrows disabled.
TEST_F(Slides, OnlyTheFirstGivesBothArrowsDisabled) {
  write_slide(slides, 1);
  open();
  window().click("first_timer");
  EXPECT_FALSE(window().visible("first_timer"));
  for (const char* arrow : {"backwards", "forward", "stop"}) EXPECT_TRUE(window().visible(arrow)) << arrow;
  EXPECT_FALSE(window().enabled("backwards"));
  EXPECT_FALSE(window().enabled("forward"));
  EXPECT_EQ(shown(), 1);
  // The arrows stand 20 pixels below where the hidden button's top is.
  EXPECT_EQ(form1_ptr->stop.rect().y, form1_ptr->first_timer.rect().y + 20);
}

// Slides 1, 2 and 4 give a count of 3, so the show steps over numbers 1 to 3. Number 3 has no file
// and shows an empty picture, forward is disabled there, and slide 4 is never reached.
TEST_F(Slides, AGapCountsButShowsAnEmptyPictureAndTheLastNumberIsNeverShown) {
  for (int n : {1, 2, 4}) write_slide(slides, n);
  Form1& f = open();
  EXPECT_EQ(f.slide_count, 3);
  window().click("first_timer");
  EXPECT_TRUE(window().enabled("forward"));
  window().click("forward");
  EXPECT_EQ(shown(), 2);
  EXPECT_TRUE(window().enabled("backwards"));
  window().click("forward");
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(window().enabled("forward"));
  window().click("backwards");
  EXPECT_EQ(shown(), 2);
  EXPECT_TRUE(window().enabled("forward"));
  window().click("backwards");
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(window().enabled("backwards"));
}

// The folder and the file are found under other letter cases: "first_timer" and "INTRO1.BMP".
TEST_F(Slides, NamesAndTheFolderAreMatchedIgnoringCase) {
  write_slide(root + "first_timer/", 1);
  fs::rename(root + "first_timer/Intro1.bmp", root + "first_timer/INTRO1.BMP");
  write_slide(root + "first_timer/", 2);
  Form1& f = open();
  EXPECT_EQ(f.slide_count, 2);
  window().click("first_timer");
  EXPECT_EQ(shown(), 1);
}

// The folder of the chosen file is counted, giving 5. The dialog offers the lower-case name
// "intro1.bmp", and four forwards reach slide 5.
TEST_F(Slides, AFileChosenInTheDialogCountsItsFolder) {
  for (int n = 1; n <= 5; ++n) write_slide(root + "cd/KVR2/First_Timer/", n);
  Script s;
  s.answer_box(wfc::id_ok, "First-Time Intro Screens Not Found")
      .answer_file(root + "cd/KVR2/First_Timer/Intro1.bmp");
  Form1& f = open();
  EXPECT_EQ(f.slide_count, 5);
  ASSERT_EQ(s.file_dialogs().size(), 1u);
  EXPECT_EQ(s.file_dialogs()[0].title, "Find Intro Screen Bitmap");
  EXPECT_EQ(s.file_dialogs()[0].name, "intro1.bmp");
  window().click("first_timer");
  for (int i = 0; i < 4; ++i) window().click("forward");
  EXPECT_EQ(shown(), 5);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

TEST_F(Slides, NoneFoundAndNoFileChosenHidesTheButton) {
  Script s;
  s.answer_box(wfc::id_ok, "First-Time Intro Screens Not Found").cancel_file();
  Form1& f = open();
  EXPECT_EQ(f.slide_count, 0);
  EXPECT_FALSE(window().visible("first_timer"));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Stop brings back the 300-wide main picture and the start button. A new show starts again at 1,
// with backwards disabled.
TEST_F(Slides, StopBringsTheMainPictureBackAndANewShowStartsAtOne) {
  for (int n = 1; n <= 4; ++n) write_slide(slides, n);
  Form1& f = open();
  window().click("first_timer").click("forward").click("forward");
  EXPECT_EQ(shown(), 3);
  window().click("stop");
  EXPECT_EQ(f.picturebox.picture_size().width, 300);
  EXPECT_TRUE(window().visible("first_timer"));
  for (const char* arrow : {"backwards", "forward", "stop"}) EXPECT_FALSE(window().visible(arrow)) << arrow;
  window().click("first_timer");
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(window().enabled("backwards"));
  EXPECT_TRUE(window().enabled("forward"));
}

// The real control panel picture and slides are written first. Each screenshot must then be larger
// than 2000 bytes.
TEST_F(Slides, Screenshots) {
  ASSERT_TRUE(gdi::write_bmp_file(program + "cp_main.bmp", assets::control_panel_picture()));
  fs::create_directories(slides);
  for (int n = 1; n <= assets::introduction_slide_count; ++n)
    ASSERT_TRUE(
        gdi::write_bmp_file(slides + "Intro" + std::to_string(n) + ".bmp", assets::introduction_slide(n)));
  open();
  const fs::path out = kvr_test::output_dir();
  ASSERT_TRUE(window().screenshot((out / "panel_main.png").string()));
  window().click("first_timer").click("forward");
  ASSERT_TRUE(window().screenshot((out / "panel_slide_show.png").string()));
  Script s;
  s.on_open("ID_AboutBox", [&](wfc::testing::Form& d) {
    EXPECT_TRUE(d.screenshot((out / "panel_about_box.png").string()));
    d.click("cb_OK");
  });
  window().pick_menu(command::about);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  for (const char* png : {"panel_main.png", "panel_slide_show.png", "panel_about_box.png"})
    EXPECT_GT(fs::file_size(out / png), 2000u) << png;
}

}  // namespace
}  // namespace kvr2::test
