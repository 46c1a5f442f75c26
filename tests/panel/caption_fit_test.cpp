// Every window of the control panel shows its captions whole: the panel itself and its about box.
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/form1.h"
#include "tests/panel/panel_fixture.h"

namespace kvr2::test {
namespace {

using CaptionFitPanel = PanelFolder;

TEST_F(CaptionFitPanel, EveryCaptionFits) {
  write_picture(program + "cp_main.bmp", 300);
  write_slide(root + "First_Timer/", 1);
  kvr_test::CaptionCheck check{"KVR2"};
  Form1* f = create_form1();
  ASSERT_NE(f, nullptr);
  check.measure(*f);
  const std::vector<kvr_test::WindowOpener> windows{
      {"about box", [f](kvr_test::CaptionCheck&) { f->mainmenu.choose(command::about); }},
  };
  check.open_each(windows);
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kvr2::test
