// Every window of the symbol editor shows its captions whole: the main window with a game piece open for
// edit, the symbol list and the kind chooser on the way, and every form its menu items open.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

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
    check.walk_menu(f, {"Exit1", "HelpIndex", "HelpAll"});
  });
  EXPECT_GE(check.measured().size(), 8u);
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrsym_test
