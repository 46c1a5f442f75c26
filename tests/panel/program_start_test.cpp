// KVR2's entry starts from the state every test starts from: no window of an earlier run is left, and the
// window it opens is the only one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "panel/form1.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/panel/panel_fixture.h"

namespace kvr2::test {
namespace {

using Kvr2Start = PanelFolder;

TEST_F(Kvr2Start, TheEntryStartsWithNoWindowOfAnEarlierRun) {
  // The pictures a full installation has, so the start-up asks nothing.
  write_picture(program + "cp_main.bmp", 300);
  write_slide(root + "First_Timer/", 1);
  ASSERT_NE(create_form1(), nullptr);
  // The windows an earlier run leaves on the screen.
  std::vector<QPointer<QWidget>> earlier;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) earlier.emplace_back(w);
  ASSERT_FALSE(earlier.empty());
  wfc::testing::Script script;
  bool opened = false;
  // The window is taken away as it opens: the program then ends at once.
  script.on_open("ID_Form1", [&](wfc::testing::Form& f) {
    opened = true;
    for (const QPointer<QWidget>& w : earlier)
      EXPECT_TRUE(!w || !w->isVisible()) << "the program started beside a window of an earlier run";
    f.form().destroy();
  });
  char arg0[] = "KVR2";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(kvr2_main(1, argv), -1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(form1_ptr, nullptr);
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvr2::test
