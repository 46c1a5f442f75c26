// Bitmaps: their row layout, pixel values of each depth, conversions and the Qt boundary.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/qt_image.h"

namespace gdi {
namespace {

// Each row is padded to a whole number of four-byte words. For example, 33 pixels at 1 bit are 33
// bits, which need two words, so the stride is 8; 5 pixels at 24 bits are 15 bytes, rounded up to
// 16.
TEST(Bitmap, RowsArePaddedToFourBytes) {
  struct Case {
    int width, bits, stride;
  };
  const Case cases[] = {{1, 1, 4},  {32, 1, 4},  {33, 1, 8},  {7, 4, 4},  {9, 4, 8}, {3, 8, 4},
                        {5, 8, 8},  {3, 16, 8},  {1, 24, 4},  {3, 24, 12}, {5, 24, 16}, {3, 32, 12}};
  for (const Case& c : cases) {
    Bitmap b;
    ASSERT_TRUE(b.create(c.width, 2, c.bits));
    EXPECT_EQ(b.stride(), c.stride) << c.width << " x " << c.bits;
    // The whole buffer is the stride times the height, and the height is 2 here.
    EXPECT_EQ(b.size_bytes(), static_cast<std::size_t>(2 * c.stride));
  }
}

TEST(Bitmap, RefusesWhatItCannotHold) {
  Bitmap b;
  // Depths 0, 2, 7, 12 and 64 are refused; the depths the other tests create are 1, 4, 8, 16, 24
  // and 32.
  for (int bits : {0, 2, 7, 12, 64}) EXPECT_FALSE(b.create(4, 4, bits)) << bits;
  EXPECT_FALSE(b.create(0, 4, 8));
  EXPECT_FALSE(b.create(4, -1, 8));
  EXPECT_FALSE(b.create(Bitmap::max_side + 1, 1, 1));
  // Each side is within max_side, yet the create is refused, so the total size is limited as well
  // as each side.
  EXPECT_FALSE(b.create(Bitmap::max_side, Bitmap::max_side, 32));
  // After the failed creates the bitmap is still empty, and reading a pixel gives invalid_color.
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.pixel(0, 0), invalid_color);
}

TEST(Bitmap, PixelsOfEachDepth) {
  const Color c = rgb(12, 200, 99);
  for (int bits : {16, 24, 32}) {
    Bitmap b;
    ASSERT_TRUE(b.create(3, 3, bits));
    EXPECT_EQ(b.pixel(2, 2), black);
    b.set_pixel(1, 2, c);
    const Color got = b.pixel(1, 2);
    if (bits == 16) {
      // Five bits a channel: the nearest the depth holds.
      EXPECT_LE(std::abs(red(got) - 12), 8);
      EXPECT_LE(std::abs(green(got) - 200), 8);
      EXPECT_LE(std::abs(blue(got) - 99), 8);
    } else {
      EXPECT_EQ(got, c);
    }
    // x = 3 is one past the width of 3, and it reads invalid_color.
    EXPECT_EQ(b.pixel(3, 0), invalid_color);
  }
  Bitmap b;
  ASSERT_TRUE(b.create(3, 1, 24));
  b.set_pixel(0, 0, rgb(1, 2, 3));
  // rgb(1, 2, 3) is stored as the bytes 3, 2, 1, while value() packs it with red in the high byte,
  // giving 0x010203.
  EXPECT_EQ(b.row(0)[0], 3);  // blue, green, red
  EXPECT_EQ(b.row(0)[2], 1);
  EXPECT_EQ(b.value(0, 0), 0x010203u);

  // Indexed: a palette position, nearest colour; positions past a short palette read as black.
  Bitmap p;
  ASSERT_TRUE(p.create(4, 1, 4, {white, rgb(255, 0, 0)}));
  EXPECT_EQ(p.pixel(0, 0), white);
  // (240, 10, 10) is nearer to red than to white, so it takes position 1.
  p.set_pixel(1, 0, rgb(240, 10, 10));
  EXPECT_EQ(p.value(1, 0), 1u);
  p.set_value(2, 0, 9);
  EXPECT_EQ(p.pixel(2, 0), black);
}

TEST(Bitmap, ConvertsThroughColours) {
  Bitmap src;
  ASSERT_TRUE(src.create(3, 1, 24));
  src.set_pixel(0, 0, rgb(250, 250, 250));
  src.set_pixel(1, 0, rgb(5, 5, 5));
  src.set_pixel(2, 0, rgb(128, 0, 0));
  const Bitmap mono = src.converted(1);
  // In the 1-bit result, near-white 250 becomes 1 and near-black 5 becomes 0.
  EXPECT_EQ(mono.value(0, 0), 1u);
  EXPECT_EQ(mono.value(1, 0), 0u);
  const Bitmap four = src.converted(4);
  EXPECT_EQ(four.pixel(2, 0), rgb(128, 0, 0));
  const Bitmap back = four.converted(24);
  // The near-white 250 comes back as pure white, the nearest colour that the 4-bit step held.
  EXPECT_EQ(back.pixel(0, 0), white);
  EXPECT_EQ(back.pixel(2, 0), rgb(128, 0, 0));
  Bitmap copy = src.clone();
  EXPECT_TRUE(copy.same_pixels(src));
  copy.set_pixel(0, 0, black);
  EXPECT_FALSE(copy.same_pixels(src));
}

TEST(Bitmap, QtImagesBothWays) {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    Bitmap b;
    ASSERT_TRUE(b.create(7, 5, bits));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) b.set_value(x, y, static_cast<std::uint32_t>(x * 37 + y * 1001));
    const QImage image = to_qimage(b);
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const QRgb q = image.pixel(x, y);
        // Colours are compared rather than raw values, so palettes and 16-bit packing are checked
        // as they are shown.
        ASSERT_EQ(rgb(qRed(q), qGreen(q), qBlue(q)), b.pixel(x, y)) << bits << " bits at " << x << "," << y;
      }
    const Bitmap again = from_qimage(image);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) ASSERT_EQ(again.pixel(x, y), b.pixel(x, y)) << bits << " bits";
  }
}

}  // namespace
}  // namespace gdi
