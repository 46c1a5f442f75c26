// Every window of the board editor shows its captions whole: the main window on the demo board and every
// form its menu items open.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::caption_fit_test {
namespace {

TEST(EveryCaptionFits, BoardEditor) {
  kvr_test::TempFolder dir;
  const std::string path = window_test::copy_demo(dir);
  kvr_test::CaptionCheck check{"kvrmap"};
  wfc::testing::Script s;
  s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
  // Windows that buttons of other windows open, reached as the walk opens those.
  check.press_in("AddLocation", {"GetSymbol"});
  check.press_in("HexSides", {"SetStyle"});
  check.press_in("HexLines", {"SetClrBtn"});
  check.press_in("MpSheets", {"ViewBtn"});
  check.measure_and_close_whatever_opens(s);
  on_show(s, "MainForm", [&](wfc::testing::VclForm& f) {
    check.measure(f.form());
    EXPECT_EQ(kvr_test::picture_button_faults(*f.vcl_form()), std::vector<std::string>{});
    check.walk_menu(f, {"Exit1", "HelpIndex", "HelpAll"});
    // The walk's commands leave the board changed; its close box would keep the window open.
    on_show(s, "KVRMsgBox", [](wfc::testing::VclForm& q) { q.click("Button2"); });
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_GE(check.measured().size(), 10u);
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrmap::caption_fit_test
