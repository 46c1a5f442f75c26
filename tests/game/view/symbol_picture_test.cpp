// Pictures of symbols, classes and cards drawn into bitmaps and checked at chosen pixels.
#include "game/view/symbol_picture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/model/symbol_tables.h"
#include "game/pools/tables/card_decks.h"
#include "platform/testing/script.h"
#include "tests/support/model_fixture.h"

namespace kvrgame::test {
namespace {

constexpr gdi::Color back = gdi::rgb(10, 20, 30);
constexpr gdi::Color red = gdi::rgb(255, 0, 0);
constexpr gdi::Color green = gdi::rgb(0, 255, 0);
constexpr gdi::Color blue = gdi::rgb(0, 0, 255);
constexpr gdi::Color yellow = gdi::rgb(255, 255, 0);
constexpr gdi::Color black = gdi::rgb(0, 0, 0);
constexpr gdi::Color white = gdi::rgb(255, 255, 255);

void set_rect(symbol_struct& s, int z, int left, int top, int w, int h) {
  s.left[z] = left;
  s.top[z] = top;
  s.right[z] = left + w - 1;
  s.bottom[z] = top + h - 1;
}

void fill(gdi::Bitmap& b, int x, int y, int w, int h, gdi::Color c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) b.set_pixel(i, j, c);
}

// Three piece symbols side by side in each strip, 20, 30 and 40 pixels square at zoom levels 1 to 3:
// symbol 0 plain (blue, green, red by level); symbols 1 and 2 red on their left half and black on their
// right, symbol 1 through mask 1 (which keeps the right half), symbol 2 naming a mask past the last.
class SymbolPicture : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    const gdi::Color level_colour[3] = {blue, green, red};
    unit_sym_dat.assign(3, symbol_struct{});
    mask_sym_dat.assign(1, symbol_struct{});
    for (int z = 0; z < 3; ++z) {
      const int size = 20 + 10 * z;
      ASSERT_TRUE(unit_strip_bitmaps[z].create(3 * size, size, 32));
      ASSERT_TRUE(mask_strip_bitmaps[z].create(size, size, 32));
      for (int s = 0; s < 3; ++s)
        set_rect(unit_sym_dat[static_cast<std::size_t>(s)], z, s * size, 0, size, size);
      set_rect(mask_sym_dat[0], z, 0, 0, size, size);
      fill(unit_strip_bitmaps[z], 0, 0, size, size, level_colour[z]);
      for (int s = 1; s < 3; ++s) {
        fill(unit_strip_bitmaps[z], s * size, 0, size / 2, size, red);
        fill(unit_strip_bitmaps[z], s * size + size / 2, 0, size - size / 2, size, black);
      }
      fill(mask_strip_bitmaps[z], 0, 0, size / 2, size, black);
      fill(mask_strip_bitmaps[z], size / 2, 0, size - size / 2, size, white);
    }
    unit_sym_dat[1].value = 1;
    unit_sym_dat[2].value = 2;
    unit_sym_count = 3;
    mask_sym_count = 1;
  }
  void TearDown() override {
    unit_sym_dat.clear();
    mask_sym_dat.clear();
    unit_sym_count = 0;
    mask_sym_count = 0;
    for (int z = 0; z < 3; ++z) {
      unit_strip_bitmaps[z].reset();
      mask_strip_bitmaps[z].reset();
    }
    for (auto& t : card_set_symbols) t.allocate(0);
    for (auto& deck : card_strip_bitmaps)
      for (auto& b : deck) b.reset();
    ModelFixture::TearDown();
  }

  // Deck 3 holds one card, yellow at every zoom level, 20 x 28 pixels at level 1.
  static void make_deck_3() {
    ASSERT_TRUE(card_set_symbols[3].allocate(2));
    card_symbol_struct& card = card_set_symbols[3][0];
    std::strcpy(card.name, "Ace");
    for (int z = 0; z < 3; ++z) {
      card.left[z] = 0;
      card.top[z] = 0;
      card.right[z] = 19 + 10 * z;
      card.bottom[z] = 27 + 10 * z;
      ASSERT_TRUE(card_strip_bitmaps[3][z].create(20 + 10 * z, 28 + 10 * z, 32));
      fill(card_strip_bitmaps[3][z], 0, 0, 20 + 10 * z, 28 + 10 * z, yellow);
    }
  }

  static int card_class(int deck, int card) {
    int c = make_class("Card", card);
    class_array[static_cast<std::size_t>(c)].value_types[0] = card_value_type;
    class_array[static_cast<std::size_t>(c)].value_types[1] = static_cast<std::uint8_t>(deck);
    return c;
  }
};

bool all_background(const gdi::Bitmap& b, gdi::Color c) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != c) return false;
  return true;
}

TEST_F(SymbolPicture, LargestFittingLevelScaledAndCentredWithoutAFrame) {
  // 60 x 45 box, 40 x 40 symbol at level 3: scale 1.125, a 45 x 45 picture at x 7, y 0.
  gdi::Bitmap b;
  ASSERT_TRUE(draw_symbol_picture(b, 0, 60, 45, back));
  ASSERT_EQ(b.width(), 60);
  ASSERT_EQ(b.height(), 45);
  EXPECT_EQ(b.pixel(0, 0), back);
  EXPECT_EQ(b.pixel(6, 22), back);
  EXPECT_EQ(b.pixel(7, 0), red);
  EXPECT_EQ(b.pixel(51, 44), red);
  EXPECT_EQ(b.pixel(52, 44), back);
  EXPECT_EQ(b.pixel(59, 44), back);
}

TEST_F(SymbolPicture, SmallerBoxesTakeSmallerLevelsAndFallBackToLevelOne) {
  struct Case {
    int w, h;
    gdi::Color colour;
    int last_x, last_y;  // the picture's bottom right pixel
  } cases[] = {
      {35, 35, green, 34, 34},  // level 3 does not fit, level 2 does
      {25, 22, blue, 22, 21},   // only level 1 fits: 20 enlarged to 22 at x 1
      {15, 12, blue, 12, 11},   // nothing fits: level 1 shrunk to 12 x 12, centred at x 1
  };
  for (const auto& c : cases) {
    gdi::Bitmap b;
    ASSERT_TRUE(draw_symbol_picture(b, 0, c.w, c.h, back));
    EXPECT_EQ(b.pixel(c.last_x, c.last_y), c.colour) << c.w;
    if (c.last_x + 1 < c.w) {
      EXPECT_EQ(b.pixel(c.last_x + 1, c.last_y), back) << c.w;
    }
  }
  gdi::Bitmap b;
  ASSERT_TRUE(draw_symbol_picture(b, 0, 15, 12, back));
  EXPECT_EQ(b.pixel(0, 5), back);
  EXPECT_EQ(b.pixel(1, 0), blue);
}

TEST_F(SymbolPicture, MaskKeepsTheBackgroundAndAMaskPastTheLastIsIgnored) {
  gdi::Bitmap masked, unmasked;
  ASSERT_TRUE(draw_symbol_picture(masked, 1, 40, 40, back));
  ASSERT_TRUE(draw_symbol_picture(unmasked, 2, 40, 40, back));
  EXPECT_EQ(masked.pixel(5, 20), red);
  EXPECT_EQ(masked.pixel(35, 20), back);
  EXPECT_EQ(unmasked.pixel(5, 20), red);
  EXPECT_EQ(unmasked.pixel(35, 20), black);
}

TEST_F(SymbolPicture, NothingToDrawGivesTheBackgroundAlone) {
  const int far = make_class("Far", 3);
  for (int symbol : {-1, 3, 30000}) {
    gdi::Bitmap b;
    ASSERT_TRUE(draw_symbol_picture(b, symbol, 30, 30, back));
    EXPECT_TRUE(all_background(b, back)) << symbol;
  }
  for (int cls : {-1, far, 99}) {
    gdi::Bitmap b;
    ASSERT_TRUE(draw_class_picture_on(b, cls, 30, 30, back));
    EXPECT_TRUE(all_background(b, back)) << cls;
  }
  gdi::Bitmap empty;
  ASSERT_TRUE(draw_symbol_picture(empty, 0, 0, 0, back));
  EXPECT_EQ(empty.width(), 1);
  EXPECT_TRUE(all_background(empty, back));
}

TEST_F(SymbolPicture, ClassesAreDrawnOnTheDialogBackground) {
  const colour_rgb saved = dialog_back_color;
  dialog_back_color = {1, 2, 3};
  const int c = make_class("Masked", 1);
  gdi::Bitmap b;
  ASSERT_TRUE(draw_class_picture(b, c, 40, 40));
  EXPECT_EQ(b.pixel(5, 20), red);
  EXPECT_EQ(b.pixel(35, 20), gdi::rgb(1, 2, 3));
  dialog_back_color = saved;
}

TEST_F(SymbolPicture, CardsComeFromTheirDecksStrips) {
  make_deck_3();
  const int ace = card_class(3, 0);
  const int past = card_class(3, 1);
  wfc::testing::Script s;
  EXPECT_TRUE(card_symbol_exists(ace));
  EXPECT_FALSE(card_symbol_exists(past));
  gdi::Bitmap b;
  // 40 x 48 at level 3 fits a 60 x 60 box: scale 1.25, 50 x 60 at x 5.
  ASSERT_TRUE(draw_class_picture_on(b, ace, 60, 60, back));
  EXPECT_EQ(b.pixel(4, 30), back);
  EXPECT_EQ(b.pixel(5, 30), yellow);
  EXPECT_EQ(b.pixel(54, 59), yellow);
  EXPECT_EQ(b.pixel(55, 30), back);
  ASSERT_TRUE(draw_class_picture_on(b, past, 60, 60, back));
  EXPECT_TRUE(all_background(b, back));
  EXPECT_TRUE(s.boxes().empty());
}

// A deck whose card files did not load: its cards draw blank and nothing asks the player anything (the
// picture is drawn at every paint; the deck's window tells of the missing files).
TEST_F(SymbolPicture, ACardOfADeckWithoutTableIsBlankWithoutAMessage) {
  const int no_table = card_class(5, 0);
  const int far_deck = card_class(20, 0);
  for (int cls : {no_table, far_deck}) {
    wfc::testing::Script s;
    gdi::Bitmap b;
    ASSERT_TRUE(draw_class_picture_on(b, cls, 30, 30, back));
    EXPECT_TRUE(all_background(b, back));
    EXPECT_FALSE(card_symbol_exists(cls));
    EXPECT_TRUE(s.boxes().empty());
  }
}

}  // namespace
}  // namespace kvrgame::test
