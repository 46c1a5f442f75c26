/*
 * Drives the conversion status window and the wait window directly, with no board loaded. Form2
 * keeps, for each of seven rows, a done flag and a shown tick, and reports as current the row
 * after the last one marked; wfc::testing::Form reads a window's caption and labels and takes its
 * screenshot.
 */
#include "basemaps/status_windows.h"

#include <gtest/gtest.h>

#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

TEST(StatusWindow, TicksRowsOffAndShowsTheNextAsCurrent) {
  Form2 status;
  status.open(nullptr);
  ASSERT_TRUE(status.created());
  EXPECT_EQ(status.caption(), "Conversion Status");
  for (int row = 1; row <= 7; ++row) EXPECT_FALSE(status.tick_shown(row));
  for (int row = 1; row <= 4; ++row) status.mark_row_done(row);
  for (int row = 1; row <= 4; ++row) EXPECT_TRUE(status.tick_shown(row));
  EXPECT_FALSE(status.tick_shown(5));
  EXPECT_EQ(status.current_row(), 5);
  wfc::testing::Form view(status);
  EXPECT_EQ(view.text("label_5"), "Bitmap:  Zoom 1");
  EXPECT_TRUE(view.screenshot(test::shot_path("kvrbase_form2.png")));
  status.mark_row_done(7);
  // Row 7 has no row after it, so current_row reads 0 even though rows 5 and 6 were never marked.
  EXPECT_EQ(status.current_row(), 0);
  // Hiding the tick changes only what is shown; the row stays done.
  status.hide_tick(7);
  EXPECT_FALSE(status.tick_shown(7));
  EXPECT_TRUE(status.row_done(7));
  status.close();
  EXPECT_FALSE(status.created());
  // A second run creates the window again, every row unticked.
  status.open(nullptr);
  EXPECT_FALSE(status.row_done(1));
  EXPECT_FALSE(status.tick_shown(1));
  status.close();
}

TEST(WaitWindow, SaysWhatIsBeingLoadedOrWritten) {
  please_wait wait;
  wait.open(nullptr);
  wfc::testing::Form view(wait);
  EXPECT_EQ(view.caption(), "Loading File");
  EXPECT_EQ(wait.wait_text(), "Loading in base bitmap file.  Please wait...");
  EXPECT_TRUE(view.screenshot(test::shot_path("kvrbase_please_wait.png")));
  wait.set_wait_caption("Working on Bitmap:");
  wait.set_wait_text("north-L2");
  EXPECT_EQ(view.caption(), "Working on Bitmap:");
  EXPECT_EQ(view.text("label_1"), "north-L2");
}

}  // namespace
}  // namespace kvrbase
