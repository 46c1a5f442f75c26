// The colours of the symbol editor: the transparent-colour and swap-scope dialogs, and the palette, colour
// boxes, "Custom", "X-Image", "Set Transparent Color" and Switch Color of the main window, driven through
// their controls.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/colour_forms.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/test_output.h"

namespace {

using namespace kvrsym;
using wfc::testing::Script;
using wfc::testing::VclForm;

void screenshot(VclForm& f, const std::string& name) {
  const std::string png = (kvr_test::output_dir() / ("kvrsym-" + name + ".png")).string();
  EXPECT_TRUE(f.screenshot(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u) << png;
}

class ColourForms : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartFolder();
    start_program();
  }
  void TearDown() override { end_program(); }
};

TEST_F(ColourForms, EachPanelOfTheTransparentColourDialogTakesItsColourAtOnce) {
  const std::pair<const char*, gdi::Color> panels[] = {
      {"Panel4", gdi::rgb(255, 0, 0)},   {"Panel3", gdi::rgb(128, 128, 0)},
      {"Panel9", gdi::rgb(0, 0, 255)},   {"Panel5", gdi::rgb(192, 192, 192)},
      {"Panel6", gdi::rgb(128, 0, 0)},   {"Panel7", gdi::rgb(0, 255, 128)},
      {"Panel8", gdi::rgb(128, 0, 255)}, {"Panel2", gdi::rgb(255, 255, 128)}};
  TransColor = gdi::rgb(1, 2, 3);
  Script s;
  wfc::testing::on_show(s, "GetColor", [&](VclForm& f) {
    EXPECT_EQ(f.caption(), "Set X-Color");
    EXPECT_EQ(GetColor->CPanel.Color(), gdi::rgb(1, 2, 3));
    for (const auto& [name, colour] : panels) {
      f.click(name);
      EXPECT_EQ(TransColor, colour) << name;
      EXPECT_EQ(GetColor->CPanel.Color(), colour) << name;
    }
    f.click("Panel7");
    screenshot(f, "set-x-color");
    f.click("OKBtn");
  });
  EXPECT_EQ(RunGetColor(), 1);
  EXPECT_EQ(TransColor, gdi::rgb(0, 255, 128));
  // The close box is no "OK": the caller puts the old colour back.
  wfc::testing::on_show(s, "GetColor", [](VclForm& f) {
    f.click("Panel4");
    f.close();
  });
  EXPECT_NE(RunGetColor(), 1);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(ColourForms, TheSwapScopeIsAnsweredByOkAndEveryOtherWayOutIsACancel) {
  Script s;
  wfc::testing::on_show(s, "GlobalSwap", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Global Swap");
    EXPECT_EQ(f.text("Title"), "Global Color Swap");
    EXPECT_TRUE(f.checked("SwapScope_0"));
    screenshot(f, "global-swap");
    f.click("OkBtn");
  });
  EXPECT_EQ(RunGlobalSwap(), SwapBoard);
  struct Case {
    const char* choice;
    const char* leave;  // "OkBtn", "CancelBtn", "" the close box, "esc"
    int answer;
  } cases[] = {{"SwapScope_1", "OkBtn", SwapPieces},
               {"SwapScope_2", "OkBtn", SwapBoth},
               {"SwapScope_2", "CancelBtn", SwapCancelled},
               {"SwapScope_1", "", SwapCancelled},
               {"SwapScope_0", "esc", SwapCancelled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " " + c.leave);
    wfc::testing::on_show(s, "GlobalSwap", [&](VclForm& f) {
      f.check(c.choice);
      if (std::string(c.leave) == "esc")
        f.press_escape();
      else if (*c.leave)
        f.click(c.leave);
      else
        f.close();
    });
    EXPECT_EQ(RunGlobalSwap(), c.answer);
  }
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
