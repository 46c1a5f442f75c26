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
  in.unit_box = {0, 400, 500, 60};
  in.hex_box = {520, 400, 112, 60};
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

TEST(MainLayout, NarrowWindowsAreLaidOutAt560AndWiderOnesAtTheirWidth) {
  struct Case {
    int width;
    int laid_out;
  };
  for (Case c : {Case{400, 560}, Case{559, 560}, Case{560, 560}, Case{834, 834}, Case{2400, 2400}}) {
    main_layout_input in = template_input(c.width, 560);
    main_layout l = layout_main_window(in);
    SCOPED_TRACE(c.width);
    EXPECT_EQ(l.width, c.laid_out);
    EXPECT_EQ(l.hex_box.height, 60);  // no previous size, nothing stored: the boxes keep their size
    EXPECT_EQ(l.hex_box.width, 112);
    expect_arrangement(l, in.bottom);
  }
}

TEST(MainLayout, BoxesFollowAFifthOfASizeChangeWithinThirtyToOneHundredTwenty) {
  struct Case {
    int old_h, new_h;
    int old_w, new_w;
    int height, width;
  };
  const Case cases[] = {
      {560, 660, 834, 834, 80, 112},    // +100 high: +20
      {560, 505, 834, 834, 49, 112},    // -55 high: -11 (truncating)
      {560, 1560, 834, 834, 120, 112},  // held at 120
      {560, 200, 834, 834, 30, 112},    // held at 30
      {560, 560, 834, 1334, 60, 212},   // +500 wide: +100, no limit
      {560, 560, 834, 400, 60, 58},     // laid out at 560: -274 * 2 / 10 = -54 (truncating towards zero)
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
}

TEST(MainLayout, StoredBoxSizeHoldsWhileItFits) {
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
  EXPECT_EQ(l.hex_box.height, 30);
  EXPECT_EQ(l.hex_box.width, 112);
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
