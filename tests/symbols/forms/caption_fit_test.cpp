// Every window of the symbol editor shows its captions whole: the main window with a game piece open for
// edit, the symbol list and the kind chooser on the way, and every form its menu items open.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/symbols/forms/editor_fixture.h"

namespace kvrsym_test {
namespace {

using CaptionFitWindow = EditorWindow;

TEST_F(CaptionFitWindow, EveryCaptionFits) {
  kvr_test::CaptionCheck check{"kvrsym"};
  Script s;
  s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
  run(s, [&](VclForm& f) {
    check.measure(f.form());
    s.answer_file(demo_);
    wfc::testing::on_show(s, "GetChoice", [&](VclForm& c) {
      check.measure(c.form());
      c.click("UnitBtn");
    });
    wfc::testing::on_show(s, "Symbols", [&](VclForm& l) {
      check.measure(l.form());
      l.select_rows("SymList", 0, 0);
      {
        // The name and size dialogs of Rename and Create New, given up.
        Script names;
        names.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
        check.measure_and_close_whatever_opens(names);
        l.click("RenSym");
        l.click("NewSym");
        EXPECT_EQ(names.opened_forms(), (std::vector<std::string>{"GetTxt", "GetSze"}));
      }
      l.click("OpenSym");
    });
    f.pick("Load");
    check.measure(f.form());
    EXPECT_EQ(kvr_test::picture_button_faults(*f.vcl_form()), std::vector<std::string>{});
    {
      // The text tool's dialog, which only its speed button opens.
      Script text;
      text.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      check.measure_and_close_whatever_opens(text);
      f.click("SetTxtMde");
      EXPECT_EQ(text.opened_forms(), std::vector<std::string>{"ImgTxt"});
    }
    {
      // Opening a first-generation set tells the user to convert it first.
      const std::string old = folder_ + "old.set";
      std::filesystem::copy_file(demo_, old);
      {
        std::fstream bytes(old, std::ios::in | std::ios::out | std::ios::binary);
        bytes.put(static_cast<char>(200));
      }
      Script open_old;
      open_old.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      check.measure_and_close_whatever_opens(open_old);
      open_old.answer_file(old);
      f.pick("Load");
      EXPECT_EQ(open_old.opened_forms(), std::vector<std::string>{"SetCnv"});
    }
    {
      // With the symbol in edit changed, opening a set first asks whether to save the changes.
      click(f, 1, 1);
      ASSERT_TRUE(kvrsym::SymChanged[1]);
      Script ask;
      ask.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      check.measure_and_close_whatever_opens(ask);
      ask.answer_file(demo_);
      f.pick("Load");
      EXPECT_EQ(ask.opened_forms(), std::vector<std::string>{"GetUsr"});
    }
    check.walk_menu(f, {"Exit1", "HelpIndex", "HelpAll"});
  });
  EXPECT_GE(check.measured().size(), 8u);
  for (const char* reached : {"SetCnv", "GetUsr"}) EXPECT_EQ(check.measured().count(reached), 1u) << reached;
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrsym_test
