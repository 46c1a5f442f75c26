#include "basemaps/application.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

TEST(BaseApplication, CancelEndsTheProgramWithZeroAndNoHandOver) {
  std::ofstream(test::program_folder() + "temp_sim.fil") << "an earlier run";
  ApplicationClass app;
  bool shown = false;
  app.bind(wfc::ev::run, [&](wfc::Event&) {
    shown = main_window && main_window->visible();
    QTimer::singleShot(0, [] {
      if (main_window) wfc::testing::Form(*main_window).click("cancel");
      if (main_window && main_window->created()) wfc::post_quit(5);
    });
    return false;
  });
  char arg0[] = "kvrbase";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(wfc::run_application(app, 1, argv), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(main_window, nullptr);
  EXPECT_FALSE(test::exists(test::program_folder() + "temp_sim.fil"));
}

TEST(BaseApplication, MainWindowThatCannotBeCreatedEndsWithMinusOne) {
  wfc::testing::Script script;
  script.on_open("ID_Form1", [](wfc::testing::Form& f) { f.form().destroy(); });
  ApplicationClass app;
  bool ran = false;
  app.bind(wfc::ev::run, [&](wfc::Event&) {
    ran = true;
    return false;
  });
  char arg0[] = "kvrbase";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(wfc::run_application(app, 1, argv), -1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(main_window, nullptr);
}

}  // namespace
}  // namespace kvrbase
