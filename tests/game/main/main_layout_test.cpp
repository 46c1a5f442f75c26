#include "game/main/main_layout.h"

#include <gtest/gtest.h>

namespace kvrgame {
namespace {

// The controls where the template puts them in a window of about 800 by 560.
main_layout_input template_input(int width, int height) {
  main_layout_input in;
  in.width = width;
  in.height = height;
  in.bottom = height - 22;
  in.unit_box = {0, 400, 500, 95};
  in.hex_box = {520, 400, 210, 95};
  in.map_view = {0, 48, 600, 290};
  in.hscroll = {0, 350, 622, 17};
  in.vscroll = {608, 40, 17, 317};
  in.button_frame = {0, 0, 834, 42};
  return in;
}

// What holds at every size: the arrangement of the controls around the board view.
void expect_arrangement(const main_layout& l, int bottom) {
  EXPECT_EQ(l.hex_box.right(), l.width - 2);
  EXPECT_EQ(l.hex_box.bottom(), bottom);
  EXPECT_EQ(l.unit_box.y, l.hex_box.y);
  EXPECT_EQ(l.unit_box.height, l.hex_box.height);
  EXPECT_EQ(l.unit_box.right(), l.hex_box.x - 9);
  EXPECT_EQ(l.vsplit, (wfc::Rect{l.hex_box.x - 7, l.hex_box.y, 6, l.hex_box.height}));
  EXPECT_EQ(l.hsplit, (wfc::Rect{0, l.hex_box.y - 8, l.width, 6}));
  EXPECT_EQ(l.hscroll.y, l.hex_box.y - 17 - 11);
  EXPECT_EQ(l.map_view.x, 4);
  EXPECT_EQ(l.map_view.y, 48);  // the template's top
  EXPECT_EQ(l.map_view.bottom(), l.hscroll.y - 2);
  EXPECT_EQ(l.vscroll.x, l.width - 1 - 17);
  EXPECT_EQ(l.map_view.right(), l.vscroll.x - 3);
  EXPECT_EQ(l.vscroll.y, l.map_view.y);
  EXPECT_EQ(l.vscroll.height, l.map_view.height);
  EXPECT_EQ(l.hscroll.x, 4);
  EXPECT_EQ(l.hscroll.width, l.map_view.width);
  EXPECT_EQ(l.button_frame.x, -10);
  EXPECT_EQ(l.button_frame.width, l.width + 20);
  EXPECT_EQ(l.map_border, (wfc::Rect{2, 46, l.map_view.width + 4, l.map_view.height + 4}));
  EXPECT_EQ(l.info_box_height, l.hex_box.height);
  EXPECT_EQ(l.info_box_width, l.hex_box.width);
}

TEST(MainLayout, EveryWidthIsLaidOutAsGiven) {
  // The window manager keeps the window from getting narrower than it may be: the layout never widens it.
  for (int width : {560, 834, 2400}) {
    main_layout_input in = template_input(width, 560);
    main_layout l = layout_main_window(in);
    SCOPED_TRACE(width);
    EXPECT_EQ(l.width, width);
    EXPECT_EQ(l.hex_box.height, 95);  // no previous size, nothing stored: the boxes keep their size
    EXPECT_EQ(l.hex_box.width, 210);
    expect_arrangement(l, in.bottom);
  }
}

TEST(MainLayout, BoxesFollowAFifthOfASizeChangeNeverBelowTheirStartSize) {
  struct Case {
    int old_h, new_h;
    int old_w, new_w;
    int height, width;
  };
  const Case cases[] = {
      {560, 660, 834, 834, 115, 210},   // +100 high: +20
      {560, 600, 834, 834, 103, 210},   // +40 high: +8
      {560, 505, 834, 834, 90, 210},    // -55 high: -11 (truncating), held at the start height
      {560, 1560, 834, 834, 120, 210},  // held at 120
      {560, 200, 834, 834, 90, 210},    // held at the start height
      {560, 560, 834, 1334, 95, 310},   // +500 wide: +100, no upper limit
      {560, 560, 834, 800, 95, 204},    // -34 wide: -6 (truncating towards zero)
      {560, 560, 834, 700, 95, 190},    // -134 wide: -26, held at the start width
  };
  for (const Case& c : cases) {
    main_layout_input in = template_input(c.new_w, c.new_h);
    in.old_width = c.old_w;
    in.old_height = c.old_h;
    main_layout l = layout_main_window(in);
    SCOPED_TRACE(testing::Message() << c.old_h << "->" << c.new_h << " " << c.old_w << "->" << c.new_w);
    EXPECT_EQ(l.hex_box.height, c.height);
    EXPECT_EQ(l.hex_box.width, c.width);
    expect_arrangement(l, in.bottom);
  }
  // Boxes made smaller than their start size (an older layout) grow to it at the next size change.
  main_layout_input in = template_input(834, 560);
  in.unit_box.height = in.hex_box.height = 41;
  in.hex_box.width = 84;
  main_layout l = layout_main_window(in);
  EXPECT_EQ(l.hex_box.height, info_box_start_height);
  EXPECT_EQ(l.hex_box.width, info_box_start_width);
}

TEST(MainLayout, StoredBoxSizeHoldsWhileItFits) {
  // A size the player chose with the split bars holds, even below the start size.
  main_layout_input in = template_input(834, 600);
  in.old_width = 834;
  in.old_height = 560;
  in.info_box_height = 80;
  in.info_box_width = 150;
  main_layout l = layout_main_window(in);
  EXPECT_EQ(l.hex_box.height, 80);
  EXPECT_EQ(l.hex_box.width, 150);

  // Too small for 80: the fifth of the change applies, within the limits.
  in = template_input(834, 60);
  in.old_width = 834;
  in.old_height = 600;
  in.info_box_height = 80;
  in.info_box_width = 900;  // wider than the window: not used
  l = layout_main_window(in);
  EXPECT_EQ(l.hex_box.height, 90);
  EXPECT_EQ(l.hex_box.width, 210);
}

TEST(MainLayout, ToolButtonsCloseTheirGapsInANarrowWindow) {
  // Buttons 31 wide in three groups, as the template's tool bar: 4 | 31 31 | gap 40 | 31 | gap 100 | 31 31
  const std::vector<wfc::Rect> at = {
      {4, 3, 31, 28}, {35, 3, 31, 28}, {106, 3, 31, 28}, {237, 3, 31, 28}, {268, 3, 31, 28}};
  EXPECT_EQ(tool_bar_min_width(at), 4 + 5 * 31 + 2);
  struct Case {
    int width;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {301, {4, 35, 106, 237, 268}},  // room for the template's places
      {300, {4, 35, 105, 236, 267}},  // one pixel short: the gaps (40 and 100) share 139
      {231, {4, 35, 86, 167, 198}},   // the gaps share 70: 20 and 50
      {161, {4, 35, 66, 97, 128}},    // no room left for gaps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const std::vector<wfc::Rect> placed = place_tool_buttons(at, c.width);
    ASSERT_EQ(placed.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_EQ(placed[i].x, c.xs[i]) << i;
      EXPECT_EQ(placed[i].y, at[i].y);
      EXPECT_EQ(placed[i].width, at[i].width);
      EXPECT_EQ(placed[i].height, at[i].height);
    }
  }
  // Narrower still (a window manager that does not hold the smallest size): the buttons narrow evenly,
  // never below their pictures.
  struct Narrow {
    int width, each;
  };
  for (Narrow c : {Narrow{141, 27}, Narrow{116, 22}, Narrow{60, 22}}) {
    SCOPED_TRACE(c.width);
    const std::vector<wfc::Rect> placed = place_tool_buttons(at, c.width);
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_EQ(placed[i].x, 4 + static_cast<int>(i) * c.each) << i;
      EXPECT_EQ(placed[i].width, c.each);
      EXPECT_EQ(placed[i].height, at[i].height);
    }
  }
}

TEST(MainLayout, TinyWindowNeverGivesNegativeSizes) {
  main_layout_input in = template_input(560, 90);
  in.old_width = 560;
  in.old_height = 560;
  main_layout l = layout_main_window(in);
  EXPECT_GE(l.map_view.height, 0);
  EXPECT_GE(l.map_view.width, 0);
  EXPECT_GE(l.unit_box.width, 0);
}

}  // namespace
}  // namespace kvrgame
