/*
 * Tests the colour tables. init_colour_palette fills the 256 entries of color_table. The tests
 * check spot entries, that no entry from 46 up is grey, and that filling twice changes nothing.
 * colour_choice_to_index and colour_index_to_choice map the 17 menu choices to palette numbers and
 * back, with unknown input giving 0. v1_colour_to_index maps 16 first-generation values, and
 * anything from 16 up gives 29.
 */
#include "game/data/model/color_palette.h"

#include <gtest/gtest.h>

namespace kvrgame {
namespace {

struct Entry {
  int number;
  int red, green, blue;
};

TEST(ColorPalette, HoldsTheFixedColoursAtTheirNumbers) {
  init_colour_palette();
  const Entry entries[] = {
      {0, 0, 0, 0},        {1, 128, 128, 128},   {12, 64, 0, 255},  {13, 128, 64, 0},   {14, 255, 255, 255},
      {15, 192, 192, 192}, {16, 255, 0, 0},      {17, 255, 255, 0}, {27, 255, 128, 64}, {28, 0, 0, 0},
      {29, 14, 14, 14},    {45, 238, 238, 238},  {46, 51, 0, 0},    {50, 255, 0, 0},    {51, 0, 51, 0},
      {56, 255, 51, 0},    {80, 255, 255, 0},    {81, 0, 0, 51},    {87, 0, 51, 51},    {88, 102, 51, 51},
      {221, 0, 0, 255},    {255, 204, 255, 255},
  };
  for (const Entry& e : entries) {
    const colour_rgb& c = color_table[e.number];
    EXPECT_EQ(c.red, e.red) << e.number;
    EXPECT_EQ(c.green, e.green) << e.number;
    EXPECT_EQ(c.blue, e.blue) << e.number;
  }
  // The cube holds no grey: its six were left out.
  for (int n = 46; n < 256; ++n) {
    const colour_rgb& c = color_table[n];
    EXPECT_FALSE(c.red == c.green && c.green == c.blue) << n;
  }
}

TEST(ColorPalette, FillingAgainChangesNothing) {
  init_colour_palette();
  colour_rgb before[256];
  for (int i = 0; i < 256; ++i) before[i] = color_table[i];
  init_colour_palette();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(color_table[i].red, before[i].red);
    EXPECT_EQ(color_table[i].green, before[i].green);
    EXPECT_EQ(color_table[i].blue, before[i].blue);
  }
}

TEST(ColorPalette, ChoicesMapToColourNumbersAndBack) {
  // numbers[choice] is the palette number for that menu choice. For example, choice 11, "Light
  // Red", is 56, which holds 255, 51, 0.
  const int numbers[17] = {0, 12, 13, 5, 6, 2, 1, 4, 19, 15, 18, 56, 7, 27, 16, 14, 17};
  for (int choice = 0; choice < 17; ++choice) {
    EXPECT_EQ(colour_choice_to_index(choice), numbers[choice]) << colour_choice_names[choice];
    EXPECT_EQ(colour_index_to_choice(numbers[choice]), choice) << numbers[choice];
  }
  EXPECT_STREQ(colour_choice_names[11], "Light Red");
  // Choices outside 0 to 16 give 0, and palette numbers outside the list, such as 57 and 255, give
  // choice 0.
  EXPECT_EQ(colour_choice_to_index(17), 0);
  EXPECT_EQ(colour_choice_to_index(-1), 0);
  EXPECT_EQ(colour_index_to_choice(57), 0);
  EXPECT_EQ(colour_index_to_choice(255), 0);
}

TEST(ColorPalette, FirstGenerationColours) {
  const int expected[16] = {15, 14, 13, 19, 127, 17, 138, 18, 1, 16, 20, 21, 4, 69, 13, 29};
  for (int v = 0; v < 16; ++v) EXPECT_EQ(v1_colour_to_index(v), expected[v]) << v;
  // Values from 16 up share 29 with value 15.
  EXPECT_EQ(v1_colour_to_index(16), 29);
  EXPECT_EQ(v1_colour_to_index(200), 29);
}

}  // namespace
}  // namespace kvrgame
