// The elevation value, the board information, the drawing order and the about box.
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

TEST(SetHexElev, TypedValuesAreLimitedAndNonNumbersKeepTheLastValue) {
  EmptyBoard(1, 6, 6);
  current_elevation = 100;
  Script s;
  wfc::testing::on_show(s, "SetHexElev", [](VclForm& f) {
    EXPECT_EQ(f.caption(), "Fill Elevation");
    EXPECT_TRUE(f.visible("OKBtn"));
    // 40000 is above the limit, so OK stores 32000.
    f.type("Edit1", "40000");
    f.screenshot(Shot("boardeditor_set_hex_elev.png"));
    f.click("OKBtn");
  });
  ShowSetHexElev(1);
  EXPECT_EQ(current_elevation, 32000);

  struct Case {
    const char* typed;
    int expected;
  };
  // The cases run in this order on one current_elevation; from the empty entry on each expects 0
  // until "7", so "abc" and "-5" are checked against a preceding 0.
  for (const Case& c : {Case{"12", 12}, Case{"", 0}, Case{"abc", 0}, Case{"-5", 0}, Case{"7", 7}}) {
    // Capturing c by reference is sound because the handler runs inside ShowSetHexElev within the
    // same iteration.
    wfc::testing::on_show(s, "SetHexElev", [&](VclForm& f) {
      f.type("Edit1", c.typed);
      f.click("OKBtn");
    });
    ShowSetHexElev(1);
    EXPECT_EQ(current_elevation, c.expected) << c.typed;
  }
}

TEST(SetHexElev, PlacingHidesOKAndTheArrowsStepTheValue) {
  current_elevation = 1;
  // Argument 0 opens the modeless placing form, captioned "Elevation" and without OK, which stays
  // up for the spins below.
  ShowSetHexElev(0);
  vcl::TForm* form = SetHexElevForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "Elevation");
  VclForm f(form->wfc_form());
  EXPECT_FALSE(f.visible("OKBtn"));
  // From 1 the first step down reaches 0 and the second is held there.
  f.spin("UpDown1", -1);
  f.spin("UpDown1", -1);
  EXPECT_EQ(current_elevation, 0) << "the arrows stop at 0";
  f.spin("UpDown1", 1);
  EXPECT_EQ(current_elevation, 1);
  EXPECT_EQ(f.text("Edit1"), "1");
  CloseSetHexElev();
  EXPECT_FALSE(form->Visible());
}

TEST(MapInfo, ANewBoardShowsSixZeros) {
  EmptyBoard(1, 7, 5);
  Script s;
  std::vector<std::string> texts;
  wfc::testing::on_show(s, "MapInfo", [&](VclForm& f) {
    // Labeln is stored at texts[n - 1], so Label3 to Label5 are indices 2 to 4 and the six counts
    // are indices 5 to 10.
    for (int i = 1; i <= 11; ++i) texts.push_back(f.text("Label" + std::to_string(i)));
    f.screenshot(Shot("boardeditor_map_info.png"));
    f.click("Button1");
  });
  ShowMapInfo();
  ASSERT_EQ(texts.size(), 11u);
  // A 7-column, 5-row board gives 7 × 5 = 35 hexes.
  EXPECT_EQ(texts[2], "Total Hexes: 35");
  EXPECT_EQ(texts[3], "Max Rows: 5");
  EXPECT_EQ(texts[4], "Max Cols: 7");
  const char* zeros[] = {"Hex Sides: 0", "Hex Lines: 0", "PlaceNames: 0", "Attributes: 0", "Line Types: 0",
                         "Map Sheets: 0"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[5 + i], zeros[i]);
}

TEST(SetDrawOrder, GridOverlayUpOneRowIsDrawnLastAndMarksTheBoardChanged) {
  EmptyBoard(1, 6, 6);
  for (int i = 0; i < 8; ++i) draw_order[i] = i;
  Script s;
  wfc::testing::on_show(s, "kvrSetDrawOrder", [](VclForm& f) {
    // The list shows draw_order from last to first: row 0 is draw_order[7] and row 1 is
    // draw_order[6]. Up swaps them, giving {0, 1, 2, 3, 4, 5, 7, 6}, so entry 6 is drawn last.
    f.grid_click("ListBox", 1, 0);  // row 1: "Grid Overlay"
    f.click("Up");
    f.screenshot(Shot("boardeditor_set_draw_order.png"));
    f.click("OK");
  });
  ASSERT_TRUE(ShowSetDrawOrder());
  const int expected[8] = {0, 1, 2, 3, 4, 5, 7, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], expected[i]) << i;
  EXPECT_EQ(map_changed, 1);

  // OK without a change leaves the board unchanged.
  map_changed = 0;
  wfc::testing::on_show(s, "kvrSetDrawOrder", [](VclForm& f) { f.click("OK"); });
  ASSERT_TRUE(ShowSetDrawOrder());
  // OK marks the board changed only when the order differs.
  EXPECT_EQ(map_changed, 0);
}

TEST(SetDrawOrder, ApplyThenCancelKeepsTheOrderAndTheFormReturnsWhereItWasClosed) {
  EmptyBoard(1, 6, 6);
  for (int i = 0; i < 8; ++i) draw_order[i] = i;
  std::vector<int> seen_while_applied;
  // Each redraw request copies the current order, which records what Apply draws before Cancel
  // puts it back.
  SetRedrawRequestHandler([&] { seen_while_applied.assign(draw_order, draw_order + 8); });
  Script s;
  wfc::Rect first{};
  wfc::testing::on_show(s, "kvrSetDrawOrder", [&](VclForm& f) {
    f.grid_click("ListBox", 0, 0);
    // Down on row 0 swaps draw_order[7] and [6], the same trial order as the test above.
    f.click("Down");
    f.click("Apply");
    first = f.vcl_form()->BoundsRect();
    f.click("Cancel");
  });
  EXPECT_FALSE(ShowSetDrawOrder());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(draw_order[i], i);
  EXPECT_EQ(map_changed, 0);
  const std::vector<int> applied{0, 1, 2, 3, 4, 5, 7, 6};
  EXPECT_EQ(seen_while_applied, applied) << "the board is drawn with the tried order";
  // The handler captures a local by reference, so it is removed before that vector goes out of
  // scope.
  SetRedrawRequestHandler(nullptr);

  wfc::Rect second{};
  wfc::testing::on_show(s, "kvrSetDrawOrder", [&](VclForm& f) {
    second = f.vcl_form()->BoundsRect();
    f.click("Cancel");
  });
  ShowSetDrawOrder();
  // Only x and y are compared: the form reopens at the place where Cancel closed it.
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.y, first.y);
}

TEST(AboutMBld, ShowsItsLinesAndClosesWithOK) {
  Script s;
  std::string title;
  wfc::testing::on_show(s, "AboutMBld", [&](VclForm& f) {
    title = f.text("Label1");
    f.screenshot(Shot("boardeditor_about.png"));
    f.click("Button1");
  });
  ShowAboutMBld();
  EXPECT_EQ(title, "KVR 2 (Map/Board Editor)");
}

}  // namespace
}  // namespace kvrmap_test
