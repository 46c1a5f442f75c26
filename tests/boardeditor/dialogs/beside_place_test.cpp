// Where a palette kept beside the main window goes on the screen.
#include <gtest/gtest.h>

#include "boardeditor/dialogs/dialog_support.h"

namespace kvrmap_test {
namespace {

// The palette is 296 x 290. A window at x 100 and 632 wide ends at 732, so the palette goes at
// 736, four pixels past it. On the left it goes at 700 - 4 - 296 = 400. With no room on either
// side it sits at 800 - 296 = 504. A window too low gives y = 900 - 290 = 610, and one above the
// screen gives y = 0.
TEST(BesidePlace, RightOfTheWindowElseLeftElseAtTheScreensEdgeAndAlwaysOnTheScreen) {
  struct Case {
    const char* what;
    wfc::Rect main;
    wfc::ScreenSize screen;
    wfc::Point expected;
  };
  const Case cases[] = {
      {"room on the right", {100, 50, 632, 500}, {1400, 900}, {736, 50}},
      {"room on the left only", {700, 50, 632, 500}, {1400, 900}, {400, 50}},
      {"no room on either side", {85, 40, 632, 500}, {800, 600}, {504, 40}},
      {"window low on the screen", {100, 700, 632, 500}, {1400, 900}, {736, 610}},
      {"window above the screen", {100, -30, 632, 500}, {1400, 900}, {736, 0}},
      {"palette wider than the screen", {0, 0, 632, 500}, {200, 900}, {0, 0}},
  };
  for (const Case& c : cases) {
    const wfc::Point p = kvrmap::BesidePlace(c.main, 296, 290, c.screen);
    EXPECT_EQ(p, c.expected) << c.what << ": " << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace kvrmap_test
