// Every window of the background board utility shows its captions whole: the main window with a scan
// chosen and in map-sheet mode, the conversion status and the wait window.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basemaps/status_windows.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase::test {
namespace {

using CaptionFitBase = BaseWindowTest;

TEST_F(CaptionFitBase, EveryCaptionFits) {
  kvr_test::CaptionCheck check{"kvrbase"};
  check.measure(form());
  // The scan's group reads as one phrase: no run of blanks inside its title.
  std::string title = user->text("groupb_1");
  title = title.substr(title.find_first_not_of(' '),
                       title.find_last_not_of(' ') - title.find_first_not_of(' ') + 1);
  EXPECT_EQ(title, "BMP File(s) To Use For the Board");
  {
    wfc::testing::Script script;
    choose(script, scan("b.bmp", 700, 350));
  }
  check.measure(form());
  user->click("checkbox_1");
  check.measure(form());
  Form2 status;
  please_wait wait;
  const std::vector<kvr_test::WindowOpener> windows{
      {"conversion status",
       [&](kvr_test::CaptionCheck& c) {
         status.open(nullptr);
         c.measure(status);
         status.close();
       }},
      {"wait window",
       [&](kvr_test::CaptionCheck& c) {
         wait.open(nullptr);
         c.measure(wait);
         wait.close();
       }},
  };
  check.open_each(windows);
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvrbase::test
