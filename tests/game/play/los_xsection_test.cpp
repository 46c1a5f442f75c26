// The cross-section of a known line drawn off-screen and read back at chosen pixels, and the texts of the
// results window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/program_state.h"
#include "game/play/los_xsection_form.h"
#include "game/play/rules/los_engine.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {
namespace {

constexpr int woods = 1;

class LosCrossSection : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    grid_type = 3;
    map_cols = 10;
    map_rows = 3;
    hex_count = 30;
    hex_array.assign(30, hex_struct{0, end_location, 0, 0});
    hex_attribute_array.assign(1, hex_attr_struct{});
    terrain_sym_count = 2;
    hex_sym_dat.assign(2, symbol_struct{});
    std::memcpy(hex_sym_dat[0].name, "Clear", 5);
    std::memcpy(hex_sym_dat[1].name, "Woods", 5);
    ASSERT_TRUE(los_vals_array.allocate(2));
    los_vals_array[0] = los_vals_struct{0, 0, 0, 30, 60, {0, 0, 0}};
    los_vals_array[woods] = los_vals_struct{50, 0, 1, 30, 60, {0, 128, 0}};
    reset_los_settings();
    los_smoothing = 0;
  }
  void TearDown() override { reset_program_state(); }
};

gdi::Color rgb(int r, int g, int b) {
  return gdi::rgb(r, g, b);
}

bool near(const gdi::Canvas& c, int x, int y, gdi::Color colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (c.pixel(x + dx, y + dy) == colour) return true;
  return false;
}

// From (0,0), eyes 3 levels up, to (4,0), eyes 1 level up: woods in the third location, a rise to level 1 in
// the fourth. On 400 × 200 pixels: 10 places of 35 pixels from x 25, level 0 at row 151, 10 pixels a level.
TEST_F(LosCrossSection, AKnownLineAtChosenPixels) {
  hex_array[2].primary_symbol = woods;
  hex_array[3].elevation = 1;
  ASSERT_EQ(los_test(0, 4, 3, 1, 0, 1), 0);
  gdi::Canvas c, legend;
  ASSERT_TRUE(c.create(400, 200, 32));
  ASSERT_TRUE(legend.create(400, 50, 32));
  c.fill_rect(gdi::Rect{0, 0, 400, 200}, rgb(1, 2, 3));
  draw_los_cross_section(c, 400, 200, &legend, 400, 50);

  EXPECT_EQ(c.pixel(5, 5), rgb(210, 210, 210));
  EXPECT_EQ(c.pixel(0, 0), rgb(1, 2, 3));         // the area's frame is left alone
  EXPECT_EQ(c.pixel(30, 155), rgb(128, 64, 0));   // the ground's strip below level 0
  EXPECT_EQ(c.pixel(150, 148), rgb(128, 64, 0));  // the rise to level 1
  EXPECT_EQ(c.pixel(100, 146), rgb(0, 128, 0));   // the woods' band, one level tall
  EXPECT_EQ(c.pixel(100, 120), rgb(210, 210, 210));
  // The sight line from the spotter's eye (25, 119) to the target's (169, 139), red on white.
  EXPECT_TRUE(near(c, 97, 129, rgb(255, 0, 0)));
  EXPECT_TRUE(near(c, 97, 129, rgb(255, 255, 255)));
  EXPECT_EQ(c.pixel(97, 110), rgb(210, 210, 210));
  // The spotter's box: red outline, white inside.
  EXPECT_EQ(c.pixel(19, 119), rgb(255, 0, 0));
  EXPECT_EQ(c.pixel(21, 114), rgb(255, 255, 255));
  // The texts under the ground: maroon on the left from x 20, navy right-aligned to x 380.
  int maroon = 0, navy = 0, rightmost_navy = 0, leftmost_maroon = 400;
  for (int y = 151 + 15; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const gdi::Color p = c.pixel(x, y);
      if (p == rgb(128, 0, 0)) {
        ++maroon;
        leftmost_maroon = std::min(leftmost_maroon, x);
      }
      if (p == rgb(0, 0, 128)) {
        ++navy;
        rightmost_navy = std::max(rightmost_navy, x);
      }
    }
  EXPECT_GT(maroon, 100);
  EXPECT_GT(navy, 100);
  EXPECT_GE(leftmost_maroon, 20);
  EXPECT_LT(leftmost_maroon, 24);
  EXPECT_GT(rightmost_navy, 370);
  EXPECT_LT(rightmost_navy, 380);
  // The legend lists the woods, its swatch in its colour.
  EXPECT_EQ(los_legend_terrains[0], woods);
  EXPECT_EQ(los_legend_terrains[1], -1);
  EXPECT_EQ(legend.pixel(15, 15), rgb(0, 128, 0));
  EXPECT_EQ(legend.pixel(5, 5), rgb(196, 196, 196));
  EXPECT_EQ(legend.pixel(150, 15), rgb(196, 196, 196));
}

// With the ends exchanged the left box is the target's.
TEST_F(LosCrossSection, ExchangedEndsKeepTheirLetters) {
  ASSERT_EQ(los_test(4, 0, 0, 3, 0, 1), 0);
  EXPECT_EQ(los_ends_exchanged, 1);
  gdi::Canvas c;
  ASSERT_TRUE(c.create(400, 200, 32));
  draw_los_cross_section(c, 400, 200);
  // The left eye is the target's, 3 levels up: its box stands at (25, 119) as before.
  EXPECT_EQ(c.pixel(19, 119), rgb(255, 0, 0));
}

TEST_F(LosCrossSection, CaptionsAndRangeTexts) {
  los_result_percent = 100;
  los_past_max_range = 0;
  EXPECT_EQ(los_results_caption(), " LOS Results: FAILED.    100% Blocked");
  los_result_percent = 35;
  EXPECT_EQ(los_results_caption(), " LOS Results: OK.    35% Blocked");
  los_past_max_range = 1;
  EXPECT_EQ(los_results_caption(), " LOS Results: FAILED.    Past Max Range");
  los_distance = 350;
  los_hex_size = 100;
  std::memcpy(los_hex_units, "meters", 7);
  EXPECT_EQ(los_range_text(), "LOS Range = 350 meters");
  los_hex_size = 0;
  los_distance = 305;
  EXPECT_EQ(los_range_text(), "LOS Range = 3.05 hexes");
}

}  // namespace
}  // namespace kvrgame
