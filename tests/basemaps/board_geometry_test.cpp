#include "basemaps/board_geometry.h"

#include <gtest/gtest.h>

#include "basemaps/base_state.h"
#include "platform/testing/script.h"

namespace kvrbase {
namespace {

void set_sizes(int s1, int s2, int s3) {
  hex_sizes[0] = s1;
  hex_sizes[1] = s2;
  hex_sizes[2] = s3;
}

TEST(HexSteps, FollowTheLayoutWithTheFourFifthsTruncated) {
  struct Case {
    int size, column_flag, row_flag, x_step, y_step;
  } cases[] = {
      {35, 0, 0, 35, 35},  // squares and offset layouts
      {35, 1, 0, 28, 34},  // hex columns: 4/5 across, one less down
      {35, 0, 1, 35, 27},  // hex rows: 4/5 down less one
      {5, 0, 1, 5, 3},     // trunc(4) - 1
      {5, 1, 0, 4, 4},      {15, 1, 0, 12, 14},
      {120, 0, 1, 120, 95}, {7, 1, 0, 5, 6},  // 5.6 truncates toward zero
  };
  for (const Case& c : cases) {
    set_sizes(c.size, c.size, c.size);
    compute_hex_steps(c.column_flag, c.row_flag);
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(hex_x_step[z], c.x_step) << "size " << c.size;
      EXPECT_EQ(hex_y_step[z], c.y_step) << "size " << c.size;
    }
  }
}

TEST(BoardGeometry, ExampleBoardsAndTheSmallestOne) {
  set_sizes(5, 15, 35);
  compute_board_geometry(2000, 1500, 2, 1, 0);
  EXPECT_EQ(hex_x_step[2], 28);
  EXPECT_EQ(hex_y_step[2], 34);
  EXPECT_EQ(map_cols, 72);
  EXPECT_EQ(map_rows, 45);

  // No bitmap: one hex.
  compute_board_geometry(0, 0, 2, 0, 0);
  EXPECT_EQ(map_cols, 1);
  EXPECT_EQ(map_rows, 1);

  // The same picture taken as zoom 1 covers 5-pixel hexes: about seven times the board each way.
  compute_board_geometry(2000, 1500, 2, 0, 0);
  const int cols3 = map_cols, rows3 = map_rows;
  compute_board_geometry(2000, 1500, 0, 0, 0);
  EXPECT_EQ(map_cols, 401);
  EXPECT_EQ(map_rows, 301);
  EXPECT_NEAR(static_cast<double>(map_cols) / cols3, 7.0, 0.2);
  EXPECT_NEAR(static_cast<double>(map_rows) / rows3, 7.0, 0.2);

  // The manual's example for map sheets: six sheets of 2,000 x 2,000, three across and two down, in square
  // cells of 35 at zoom 3 give the board the window proposes, the whole part of each side over 35, plus one.
  compute_board_geometry(6000, 4000, 2, 0, 0);
  EXPECT_EQ(hex_x_step[2], 35);
  EXPECT_EQ(hex_y_step[2], 35);
  EXPECT_EQ(map_cols, 172);
  EXPECT_EQ(map_rows, 115);
}

TEST(ZoomBitmapSizes, KeepTheNumberOfHexStepsAtEveryZoomLevel) {
  wfc::testing::Script script;
  set_sizes(5, 15, 35);
  EXPECT_EQ(check_zoom_bitmap_sizes(2000, 1500, 2, 0, 0, true), 0);
  EXPECT_EQ(zoom_bitmap_width[0], 285);
  EXPECT_EQ(zoom_bitmap_height[0], 214);
  EXPECT_EQ(zoom_bitmap_width[1], 857);
  EXPECT_EQ(zoom_bitmap_height[1], 642);
  EXPECT_EQ(zoom_bitmap_width[2], 2000);
  EXPECT_EQ(zoom_bitmap_height[2], 1500);
  // A 1000-pixel sheet: 142 and 428 pixels at zoom levels 1 and 2.
  EXPECT_EQ(check_zoom_bitmap_sizes(1000, 1000, 2, 0, 0, true), 0);
  EXPECT_EQ(zoom_bitmap_width[0], 142);
  EXPECT_EQ(zoom_bitmap_width[1], 428);
  EXPECT_TRUE(script.boxes().empty());
}

TEST(ZoomBitmapSizes, LimitsPassAtTheEdgeAndFailOnePixelBeyondWithTheirNotices) {
  set_sizes(5, 15, 35);
  const std::string width3 =
      "The bitmap width (x) for zoom 3 will be over 2730 pixels and the bitmap can not be created.  "
      "\n\rPlease "
      "adjust your size/zoom values.";
  const std::string height3 =
      "The bitmap height (y) for zoom 3 will be over 2730 pixels and the bitmap can not be created.  "
      "\n\rPlease "
      "adjust your size/zoom values.";
  const std::string area3 =
      "The bitmap for zoom 3 will be over 4.176 MB in size and can not be created.  \n\rPlease adjust your "
      "size/zoom values.";
  struct Case {
    int width, height, result;
    std::vector<std::string> notices;
  } cases[] = {
      {2730, 100, 0, {}},       {2731, 100, 3, {width3}},
      {100, 2730, 0, {}},       {100, 2731, 3, {height3}},
      {2000, 2088, 0, {}},                                         // exactly 4,176,000 pixels
      {2001, 2088, 3, {area3}}, {2731, 2000, 3, {area3, width3}},  // too wide and too large: both notices
  };
  for (const Case& c : cases) {
    wfc::testing::Script script;
    for (const std::string& n : c.notices) script.answer_box(wfc::id_ok, "Bitmap Size Notice", n);
    EXPECT_EQ(check_zoom_bitmap_sizes(c.width, c.height, 2, 0, 0, true), c.result)
        << c.width << " x " << c.height;
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    for (const auto& box : script.boxes()) EXPECT_EQ(box.icon, wfc::Icon::exclamation);
  }
  // Without `show` the same answer and no box.
  wfc::testing::Script quiet;
  EXPECT_EQ(check_zoom_bitmap_sizes(2731, 100, 2, 0, 0, false), 3);
  EXPECT_TRUE(quiet.boxes().empty());
}

TEST(ZoomBitmapSizes, AStretchedLevelTooLargeNamesThatLevel) {
  // A picture at zoom 1 grows sevenfold at zoom 3.
  set_sizes(5, 15, 35);
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Bitmap Size Notice");
  script.answer_box(wfc::id_ok, "Bitmap Size Notice");
  script.answer_box(wfc::id_ok, "Bitmap Size Notice");
  EXPECT_EQ(check_zoom_bitmap_sizes(500, 400, 0, 0, 0, true), 3);
  EXPECT_EQ(zoom_bitmap_width[2], 3500);
  EXPECT_EQ(zoom_bitmap_height[2], 2800);
  ASSERT_EQ(script.boxes().size(), 3u);
  EXPECT_NE(script.boxes()[0].text.find("for zoom 3 will be over 4.176 MB"), std::string::npos);
}

TEST(BoardSize, AtMost63000Locations) {
  EXPECT_TRUE(board_fits(252, 250));
  EXPECT_FALSE(board_fits(253, 250));
  EXPECT_TRUE(board_fits(63000, 1));
  EXPECT_FALSE(board_fits(63001, 1));
  EXPECT_FALSE(board_fits(0, 5));
  EXPECT_FALSE(board_fits(5000, 5000));
}

TEST(PositionTriple, BaseFortyThousandTwoHundredOne) {
  struct Case {
    float position;
    int a, b, c;
  } cases[] = {
      {40000.f, 1, 0, 0}, {250.f, 0, 1, 50},          {199.f, 0, 0, 199},
      {40403.f, 1, 2, 3}, {142.9f, 0, 0, 142},  // truncated toward zero
      {0.f, 0, 0, 0},     {9999999.f, 249, 199, 199},
  };
  for (const Case& c : cases) {
    const PositionTriple t = position_triple(c.position);
    EXPECT_EQ(t.a, c.a) << c.position;
    EXPECT_EQ(t.b, c.b) << c.position;
    EXPECT_EQ(t.c, c.c) << c.position;
    EXPECT_EQ(t.a * 40000 + t.b * 200 + t.c, static_cast<int>(c.position));
  }
}

}  // namespace
}  // namespace kvrbase
