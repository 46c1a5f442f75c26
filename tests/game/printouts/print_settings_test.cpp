// Tiles, pages and list layout of the printouts, from the page geometry and the settings.
#include "game/printouts/print_settings.h"

#include <gtest/gtest.h>

#include "game/data/model/preferences.h"
#include "game/main/program_state.h"
#include "game/printouts/print_board.h"
#include "game/printouts/print_lists.h"
#include "game/printouts/print_screen_attributes.h"

namespace {

using namespace kvrgame;

class PrintSettings : public ::testing::Test {
 protected:
  // Each test starts from the same known page geometry (area 6500 by 9000, scale 300, both aspect
  // values 10), set after the shared state is reset.
  void SetUp() override {
    reset_program_state();
    print_area_width = 6500;
    print_area_height = 9000;
    print_scale = 300;
    print_aspect_x = print_aspect_y = 10;
  }
  // Resetting again keeps these values from leaking into tests that run later.
  void TearDown() override { reset_program_state(); }
};

TEST_F(PrintSettings, PagesCoverThePictureInWholeTiles) {
  print_tile_width = 100;
  print_tile_height = 80;
  // Tiles of 100 by 80: 200 by 160 fills exactly 2 by 2 pages, and 201 by 161 needs a third page
  // each way for the extra pixel. An empty picture still gets one page.
  const struct {
    int w, h, across, down;
  } cases[] = {{200, 160, 2, 2}, {201, 161, 3, 3}, {50, 10, 1, 1}, {100, 80, 1, 1}, {0, 0, 1, 1}};
  for (const auto& c : cases) {
    print_image_width = c.w;
    print_image_height = c.h;
    int down = 0, across = 0;
    count_print_pages(down, across);
    EXPECT_EQ(across, c.across) << c.w;
    EXPECT_EQ(down, c.down) << c.h;
  }
}

TEST_F(PrintSettings, ScalePositionsAndAspectValuesSizeTheTiles) {
  // Position 15 is factor 1. The pinned values fit position - 14 above 15 and 1/(16 - position)
  // below it.
  EXPECT_DOUBLE_EQ(print_scale_factor_at(15), 1.0);
  EXPECT_DOUBLE_EQ(print_scale_factor_at(16), 2.0);
  EXPECT_DOUBLE_EQ(print_scale_factor_at(30), 16.0);
  EXPECT_DOUBLE_EQ(print_scale_factor_at(14), 0.5);
  EXPECT_DOUBLE_EQ(print_scale_factor_at(1), 1.0 / 15);
  const struct {
    int position, aspect_x, aspect_y, tile_w, tile_h;
  } cases[] = {{15, 10, 10, 1950, 2700}, {30, 10, 10, 121, 168},   {1, 10, 10, 29250, 40500},
               {15, 20, 10, 975, 2700},  {15, 10, 20, 1950, 1350}, {15, 5, 10, 3900, 2700}};
  // The page, 1950 by 2700, is divided by the factor and the result truncated. At position 30,
  // 1950/16 gives 121 and 2700/16 gives 168. An aspect value of 20 halves its side (975) and 5
  // doubles it (3900).
  for (const auto& c : cases) {
    print_scale_position = c.position;
    print_aspect_x = c.aspect_x;
    print_aspect_y = c.aspect_y;
    compute_print_tiles();
    EXPECT_EQ(printer_page_width, 1950);
    EXPECT_EQ(printer_page_height, 2700);
    EXPECT_EQ(print_tile_width, c.tile_w) << c.position << " " << c.aspect_x;
    EXPECT_EQ(print_tile_height, c.tile_h) << c.position << " " << c.aspect_y;
  }
}

// Whatever the settings, no tile and no page is ever empty: the page counts divide by them.
TEST_F(PrintSettings, NoTileOrPageOfNothing) {
  // Zero or negative scale, zero area and zero aspect must each still yield sizes of at least 1.
  const struct {
    int scale, area, aspect, position;
  } cases[] = {{1, 6500, 50, 30}, {0, 6500, 10, 15}, {-5, 6500, 10, 15}, {300, 0, 10, 15}, {1, 100, 0, 30}};
  for (const auto& c : cases) {
    print_scale = c.scale;
    print_area_width = print_area_height = c.area;
    print_aspect_x = print_aspect_y = c.aspect;
    print_scale_position = c.position;
    compute_print_tiles();
    EXPECT_GE(printer_page_width, 1);
    EXPECT_GE(print_tile_width, 1);
    EXPECT_GE(print_tile_height, 1);
  }
}

TEST_F(PrintSettings, TenInchesHold49LinesAnd22ThenTwentyThreeRecords) {
  print_area_height = 10000;
  const int lines = list_lines_per_page();
  EXPECT_EQ(lines, 49);
  const std::vector<list_place> classes = list_record_places(22 + 23 + 1, 5, lines);
  EXPECT_EQ(classes[0].k, 5);
  EXPECT_EQ(classes[21].page, 1);
  EXPECT_EQ(classes[21].k, 47);
  EXPECT_EQ(classes[22].page, 2);
  EXPECT_EQ(classes[22].k, 3);
  EXPECT_EQ(classes[44].page, 2);
  EXPECT_EQ(classes[44].k, 47);
  EXPECT_EQ(classes[45].page, 3);
  // The pieces' title takes a line more.
  EXPECT_EQ(list_record_places(22, 6, lines)[21].page, 2);
}

// A single page takes the singular wording without "Total".
TEST_F(PrintSettings, PageCountTexts) {
  EXPECT_EQ(total_pages_text(1), "1 Page");
  EXPECT_EQ(total_pages_text(6), "6 Total Pages");
  EXPECT_EQ(print_progress_text(1, 1), "Printing Page 1  of  1 page.  Please wait...");
  EXPECT_EQ(print_progress_text(2, 6), "Printing Page 2  of  6 total pages.  Please wait...");
}

}  // namespace
