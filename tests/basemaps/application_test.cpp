/*
 * Tests how the program's run starts and ends. A handler bound to the run event checks that the
 * main window is showing. It then posts a Cancel click, and the test checks the exit code, that
 * the main_window global is cleared and that an earlier run's "temp_sim.fil" is deleted. A main
 * window destroyed as it opens ends the run with -1, and the run handler is never called. The last
 * test calls the program's entry twice, changing the shared globals in between, and expects the
 * window to see the same start values both times.
 */
#include "basemaps/application.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

TEST(BaseApplication, CancelEndsTheProgramWithZeroAndNoHandOver) {
  std::ofstream(test::program_folder() + "temp_sim.fil") << "an earlier run";
  ApplicationClass app;
  bool shown = false;
  app.bind(wfc::ev::run, [&](wfc::Event&) {
    shown = main_window && main_window->visible();
    // The click is queued with a zero-delay timer so it arrives once the event loop is running; if
    // Cancel left the window created, post_quit(5) ends the loop with 5 and the check on 0 below
    // fails.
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

namespace kvrbase {
namespace {

struct BaseStartValues {
  std::vector<int> sizes;
  int zoom, column_flag, row_flag, cols, rows;
  bool sheets;
  bool operator==(const BaseStartValues&) const = default;
};

// Collects the globals the main window starts from; sheets records only whether a sheet list
// exists, not what it holds.
BaseStartValues base_start_values() {
  return {std::vector<int>(std::begin(hex_sizes), std::end(hex_sizes)),
          bitmap_zoom,
          hex_column_flag,
          hex_row_flag,
          map_cols,
          map_rows,
          mapsheet_list.has_value()};
}

// The program run from the tests' start, its main window taken away as it opens: what the window found.
BaseStartValues run_kvrbase_main() {
  wfc::testing::Script script;
  BaseStartValues seen{};
  bool opened = false;
  script.on_open("ID_Form1", [&](wfc::testing::Form& f) {
    seen = base_start_values();
    opened = true;
    f.form().destroy();
  });
  char arg0[] = "kvrbase";
  char* argv[] = {arg0, nullptr};
  // The entry returns -1 because the script destroys the main window as it opens.
  EXPECT_EQ(kvrbase_main(1, argv), -1);
  EXPECT_TRUE(opened);
  return seen;
}

TEST(BaseApplication, TheEntryStartsFromTheTestsStartWhateverTheGlobalsHeld) {
  const BaseStartValues tests = run_kvrbase_main();
  // What an earlier run leaves behind.
  hex_sizes[0] = 30;
  bitmap_zoom = 2;
  hex_column_flag = 1;
  map_cols = 40;
  map_rows = 30;
  mapsheet_list.emplace();
  const BaseStartValues seen = run_kvrbase_main();
  EXPECT_EQ(seen.sizes, tests.sizes);
  EXPECT_EQ(seen.cols, tests.cols);
  EXPECT_EQ(seen.sheets, tests.sheets);
  // Compares every field, including the zoom, the flags and the rows that the single checks above
  // leave out.
  EXPECT_TRUE(seen == tests);
}

}  // namespace
}  // namespace kvrbase
