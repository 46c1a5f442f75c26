// Block copies: every raster operation as a truth table, depth conversions, clipping, scrolling inside one
// bitmap and stretched copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/canvas.h"

namespace gdi {
namespace {

Rop rop_of(unsigned code) {
  return static_cast<Rop>(code) << 16;
}

// Bit (p * 4 + s * 2 + d) of the code.
int expected_bit(unsigned code, int p, int s, int d) {
  return static_cast<int>((code >> (p * 4 + s * 2 + d)) & 1u);
}

// Mono bitmaps: pixels 0..3 hold the four (source, destination) pairs; the pattern comes from the brush.
TEST(Blit, EveryOperationOnMonoBitmaps) {
  for (unsigned code = 0; code < 256; ++code) {
    for (int p = 0; p < 2; ++p) {
      Canvas src, dst;
      ASSERT_TRUE(src.create(4, 1, 1));
      ASSERT_TRUE(dst.create(4, 1, 1));
      for (int i = 0; i < 4; ++i) {
        src.bitmap()->set_value(i, 0, (i >> 1) & 1);
        dst.bitmap()->set_value(i, 0, i & 1);
      }
      dst.set_brush(solid_brush(p ? white : black));
      ASSERT_TRUE(dst.bit_blt(0, 0, 4, 1, src, 0, 0, rop_of(code)));
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(dst.bitmap()->value(i, 0)), expected_bit(code, p, (i >> 1) & 1, i & 1))
            << "code " << code << " p " << p << " pixel " << i;
    }
  }
}

// Whole-byte depths: pattern 0xF0, source 0xCC and destination 0xAA in every channel give the code itself,
// whichever way (byte loops or pixel values) the operation is done.
TEST(Blit, EveryOperationOnBytePixels) {
  for (int bits : {8, 24, 32}) {
    for (unsigned code = 0; code < 256; ++code) {
      Canvas src, dst;
      ASSERT_TRUE(src.create(5, 2, bits));
      ASSERT_TRUE(dst.create(5, 2, bits));
      src.bitmap()->fill(rgb(0xCC, 0xCC, 0xCC));
      dst.bitmap()->fill(rgb(0xAA, 0xAA, 0xAA));
      dst.set_brush(solid_brush(rgb(0xF0, 0xF0, 0xF0)));
      ASSERT_TRUE(dst.bit_blt(1, 0, 3, 2, src, 0, 0, rop_of(code)));
      const int c = static_cast<int>(code);
      ASSERT_EQ(dst.pixel(1, 0), rgb(c, c, c)) << bits << " bits, code " << code;
      ASSERT_EQ(dst.pixel(3, 1), rgb(c, c, c)) << bits << " bits, code " << code;
      ASSERT_EQ(dst.pixel(0, 0), rgb(0xAA, 0xAA, 0xAA));
      ASSERT_EQ(dst.pixel(4, 1), rgb(0xAA, 0xAA, 0xAA));
      if (bits == 32) {
        // The unused byte stays set whatever the operation did to it.
        ASSERT_EQ(dst.bitmap()->row(0)[4 * 2 + 3], 0xFF) << "code " << code;
      }
    }
  }
}

// A mono source into whole-byte pixels: its 0 bits take the text colour, its 1 bits the background colour,
// and then every operation works on the bytes as it would between equal depths.
TEST(Blit, EveryOperationFromAMonoSource) {
  auto apply = [](unsigned code, int p, int sv, int dv) {
    int r = 0;
    for (int j = 0; j < 8; ++j)
      r |= expected_bit(code, (p >> j) & 1, (sv >> j) & 1, (dv >> j) & 1) << j;
    return r;
  };
  for (int bits : {8, 24, 32}) {
    for (unsigned code = 0; code < 256; ++code) {
      Canvas mono, dst;
      ASSERT_TRUE(mono.create(11, 1, 1));
      for (int x = 0; x < 11; ++x) mono.bitmap()->set_value(x, 0, (x * 5 + 1) % 3 == 0);
      ASSERT_TRUE(dst.create(12, 1, bits));
      dst.bitmap()->fill(rgb(0xAA, 0xAA, 0xAA));
      dst.set_text_color(rgb(0x0F, 0x0F, 0x0F));
      dst.set_bk_color(rgb(0xCC, 0xCC, 0xCC));
      dst.set_brush(solid_brush(rgb(0xF0, 0xF0, 0xF0)));
      ASSERT_TRUE(dst.bit_blt(1, 0, 10, 1, mono, 1, 0, rop_of(code)));
      ASSERT_EQ(dst.pixel(0, 0), rgb(0xAA, 0xAA, 0xAA));
      ASSERT_EQ(dst.pixel(11, 0), rgb(0xAA, 0xAA, 0xAA));
      for (int x = 1; x < 11; ++x) {
        const int sv = mono.bitmap()->value(x, 0) ? 0xCC : 0x0F;
        const int c = apply(code, 0xF0, sv, 0xAA);
        ASSERT_EQ(dst.pixel(x, 0), rgb(c, c, c)) << bits << " bits, code " << code << ", pixel " << x;
      }
      if (bits == 32) {
        ASSERT_EQ(dst.bitmap()->row(0)[4 * 5 + 3], 0xFF) << "code " << code;
      }
    }
  }
}

// The named operations on channels that differ, so a swapped or per-channel mistake shows.
TEST(Blit, NamedOperationsOnColours) {
  struct Case {
    const char* name;
    Rop rop;
    Color expect;
  };
  const Color s = rgb(0x0F, 0x33, 0xF0), d = rgb(0x55, 0x3C, 0x81), p = rgb(0xFF, 0x00, 0x5A);
  const Case cases[] = {
      {"copy", srccopy, s},
      {"and", srcand, rgb(0x05, 0x30, 0x80)},
      {"or", srcpaint, rgb(0x5F, 0x3F, 0xF1)},
      {"xor", srcinvert, rgb(0x5A, 0x0F, 0x71)},
      {"source and not destination", srcerase, rgb(0x0A, 0x03, 0x70)},
      {"not source", notsrccopy, rgb(0xF0, 0xCC, 0x0F)},
      {"not (source or destination)", notsrcerase, rgb(0xA0, 0xC0, 0x0E)},
      {"not source or destination", mergepaint, rgb(0xF5, 0xFC, 0x8F)},
      {"pattern and source", mergecopy, rgb(0x0F, 0x00, 0x50)},
      {"pattern", patcopy, p},
      {"pattern xor destination", patinvert, rgb(0xAA, 0x3C, 0xDB)},
      {"not destination", dstinvert, rgb(0xAA, 0xC3, 0x7E)},
      {"black", blackness, black},
      {"white", whiteness, white},
  };
  for (int bits : {24, 32}) {
    for (const Case& c : cases) {
      Canvas a, b;
      ASSERT_TRUE(a.create(2, 2, bits));
      ASSERT_TRUE(b.create(2, 2, bits));
      a.bitmap()->fill(s);
      b.bitmap()->fill(d);
      b.set_brush(solid_brush(p));
      ASSERT_TRUE(b.bit_blt(0, 0, 2, 2, a, 0, 0, c.rop));
      EXPECT_EQ(b.pixel(1, 1), c.expect) << c.name << " at " << bits << " bits";
    }
  }
}

// Masked symbols as the board draws them: the mask ANDed (black where the symbol is), then the symbol ORed
// (black where it is transparent), from mono masks and from masks of the board's own depth.
TEST(Blit, MaskThenSymbolLeavesTheBackgroundAroundTheSymbol) {
  const Color back = rgb(10, 200, 30), ink = rgb(250, 5, 60);
  for (int mask_bits : {1, 32}) {
    Canvas board, mask, sym;
    ASSERT_TRUE(board.create(6, 1, 32));
    ASSERT_TRUE(mask.create(4, 1, mask_bits));
    ASSERT_TRUE(sym.create(4, 1, 32));
    board.bitmap()->fill(back);
    mask.bitmap()->fill(white);
    sym.bitmap()->fill(black);
    for (int x : {1, 2}) {
      mask.bitmap()->set_pixel(x, 0, black);
      sym.bitmap()->set_pixel(x, 0, ink);
    }
    ASSERT_TRUE(board.bit_blt(1, 0, 4, 1, mask, 0, 0, srcand));
    ASSERT_TRUE(board.bit_blt(1, 0, 4, 1, sym, 0, 0, srcpaint));
    const std::vector<Color> want{back, back, ink, ink, back, back};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(board.pixel(x, 0), want[static_cast<std::size_t>(x)]) << x;
  }
}

TEST(Blit, MonoSourceTakesTheTextAndBackgroundColours) {
  Canvas mono, colour;
  ASSERT_TRUE(mono.create(2, 1, 1));
  mono.bitmap()->set_value(1, 0, 1);
  ASSERT_TRUE(colour.create(2, 1, 24));
  colour.set_text_color(rgb(1, 2, 3));
  colour.set_bk_color(rgb(200, 100, 50));
  ASSERT_TRUE(colour.bit_blt(0, 0, 2, 1, mono, 0, 0, srccopy));
  EXPECT_EQ(colour.pixel(0, 0), rgb(1, 2, 3));
  EXPECT_EQ(colour.pixel(1, 0), rgb(200, 100, 50));

  // The other way: the source canvas's background colour becomes 1, every other colour 0.
  Canvas pic, mask;
  ASSERT_TRUE(pic.create(3, 1, 24));
  pic.bitmap()->set_pixel(0, 0, rgb(9, 9, 9));
  pic.bitmap()->set_pixel(1, 0, rgb(255, 0, 255));
  pic.bitmap()->set_pixel(2, 0, white);
  pic.set_bk_color(rgb(255, 0, 255));
  ASSERT_TRUE(mask.create(3, 1, 1));
  ASSERT_TRUE(mask.bit_blt(0, 0, 3, 1, pic, 0, 0, srccopy));
  EXPECT_EQ(mask.bitmap()->value(0, 0), 0u);
  EXPECT_EQ(mask.bitmap()->value(1, 0), 1u);
  EXPECT_EQ(mask.bitmap()->value(2, 0), 0u);
}

TEST(Blit, IndexedCopiesGoThroughColoursWhenPalettesDiffer) {
  Palette a{black, rgb(255, 0, 0), rgb(0, 0, 255)};
  Palette b{rgb(0, 0, 250), black, rgb(250, 0, 0)};
  Bitmap src;
  ASSERT_TRUE(src.create(3, 1, 8, a));
  for (int x = 0; x < 3; ++x) src.set_value(x, 0, static_cast<std::uint32_t>(x));
  Canvas dst;
  ASSERT_TRUE(dst.create(3, 1, 8, b));
  ASSERT_TRUE(dst.bit_blt(0, 0, 3, 1, src, 0, 0, srccopy));
  EXPECT_EQ(dst.bitmap()->value(0, 0), 1u);
  EXPECT_EQ(dst.bitmap()->value(1, 0), 2u);
  EXPECT_EQ(dst.bitmap()->value(2, 0), 0u);
  // Into 24 bits the palette colours arrive as they are.
  Canvas deep;
  ASSERT_TRUE(deep.create(3, 1, 24));
  ASSERT_TRUE(deep.bit_blt(0, 0, 3, 1, src, 0, 0, srccopy));
  EXPECT_EQ(deep.pixel(1, 0), rgb(255, 0, 0));
  EXPECT_EQ(deep.pixel(2, 0), rgb(0, 0, 255));
}

// A bitmap whose pixel (x, y) says where it came from.
void number_pixels(Bitmap& b) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const std::uint32_t v = static_cast<std::uint32_t>(x * 31 + y * 17 + 5);
      b.set_value(x, y, b.bits() == 1 ? ((x * 3 + y) % 5 < 2) : v);
    }
}

TEST(Blit, ClipsToBothBitmaps) {
  Bitmap src;
  ASSERT_TRUE(src.create(4, 4, 32));
  number_pixels(src);
  Canvas dst;
  ASSERT_TRUE(dst.create(4, 4, 32));
  dst.bitmap()->fill(white);
  // Destination starting outside: the part that lands is the source shifted by the same amount.
  ASSERT_TRUE(dst.bit_blt(-1, -2, 4, 4, src, 0, 0, srccopy));
  EXPECT_EQ(dst.bitmap()->value(0, 0), src.value(1, 2));
  EXPECT_EQ(dst.bitmap()->value(2, 1), src.value(3, 3));
  EXPECT_EQ(dst.pixel(3, 0), white);
  EXPECT_EQ(dst.pixel(0, 2), white);
  // Source starting outside: the destination moves with it.
  dst.bitmap()->fill(white);
  ASSERT_TRUE(dst.bit_blt(0, 0, 4, 4, src, -1, 3, srccopy));
  EXPECT_EQ(dst.pixel(0, 0), white);
  EXPECT_EQ(dst.bitmap()->value(1, 0), src.value(0, 3));
  EXPECT_EQ(dst.bitmap()->value(3, 0), src.value(2, 3));
  EXPECT_EQ(dst.pixel(1, 1), white);
  // Far outside, nothing; sizes below 0 and a missing source are failures.
  ASSERT_TRUE(dst.bit_blt(1000000, -1000000, 4, 4, src, 0, 0, srccopy));
  ASSERT_TRUE(dst.bit_blt(0, 0, 4, 4, src, INT32_MIN + 2, INT32_MAX - 2, srccopy));
  ASSERT_TRUE(dst.bit_blt(INT32_MIN + 2, INT32_MAX - 2, INT32_MAX, INT32_MAX, src, 0, 0, srccopy));
  ASSERT_TRUE(dst.bit_blt(INT32_MIN + 2, 0, INT32_MAX, 4, src, 5, 0, srccopy));
  ASSERT_TRUE(dst.bit_blt(0, 0, INT32_MAX, INT32_MAX, src, INT32_MIN, INT32_MIN, srccopy));
  ASSERT_TRUE(dst.stretch_blt(INT32_MIN, 0, INT32_MAX, 4, src, INT32_MAX - 1, 0, INT32_MAX, 4, srccopy));
  ASSERT_TRUE(dst.stretch_blt(0, 0, 4, 4, src, INT32_MAX - 1, INT32_MIN, INT32_MAX, INT32_MAX, srccopy));
  EXPECT_FALSE(dst.bit_blt(0, 0, -1, 4, src, 0, 0, srccopy));
  EXPECT_FALSE(dst.bit_blt(0, 0, 4, 4, Bitmap{}, 0, 0, srccopy));
  Canvas none;
  EXPECT_FALSE(none.bit_blt(0, 0, 4, 4, src, 0, 0, srccopy));
  EXPECT_TRUE(dst.bit_blt(0, 0, 4, 4, Bitmap{}, 0, 0, dstinvert));
}

// Pixels of scattered bits in every byte, different for each seed.
void scatter_pixels(Bitmap& b, std::uint32_t seed) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      b.set_value(x, y, (static_cast<std::uint32_t>(x * 73 + y * 151) + seed) * 2654435761u);
}

// Copies of every width from one pixel up (whole chunks of the rows and the bytes past them), with and
// without a copy clip, against the same copy done one pixel at a time over what the clip lets through.
TEST(Blit, EveryWidthWithAndWithoutACopyClipAsPixelByPixel) {
  for (int bits : {8, 16, 24, 32}) {
    for (Rop rop : {srccopy, srcand, srcpaint, srcinvert}) {
      for (int w = 1; w <= 24; ++w) {
        const Rect whole{3, 2, 3 + w, 6};
        const Rect clips[] = {Rect{-100, -100, 100, 100}, Rect{4, 3, 3 + w / 2 + 1, 5}, Rect{0, 0, 5, 40}};
        for (const Rect& clip : clips) {
          Bitmap src;
          ASSERT_TRUE(src.create(30, 9, bits));
          scatter_pixels(src, 7);
          Canvas dst, reference;
          ASSERT_TRUE(dst.create(30, 9, bits));
          ASSERT_TRUE(reference.create(30, 9, bits));
          scatter_pixels(*dst.bitmap(), 11);
          scatter_pixels(*reference.bitmap(), 11);
          dst.set_copy_clip(clip);
          ASSERT_TRUE(dst.bit_blt(whole.left, whole.top, w, whole.height(), src, 1, 2, rop));
          dst.clear_copy_clip();
          const Rect done = intersect(whole, clip);
          for (int y = done.top; y < done.bottom; ++y)
            for (int x = done.left; x < done.right; ++x)
              ASSERT_TRUE(reference.bit_blt(x, y, 1, 1, src, x - whole.left + 1, y - whole.top + 2, rop));
          ASSERT_TRUE(dst.bitmap()->same_pixels(*reference.bitmap()))
              << bits << " bits, rop " << std::hex << rop << std::dec << ", width " << w << ", clip "
              << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom;
        }
      }
    }
  }
}

// Moves inside one bitmap in every direction, overlapping, against the same move from a copy taken first.
TEST(Blit, OverlappingCopiesInsideOneBitmapScroll) {
  const int shifts[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}, {1, 0}, {0, 1}};
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    for (Rop rop : {srccopy, srcinvert, srcand, notsrccopy}) {
      for (const auto& sh : shifts) {
        Canvas c;
        ASSERT_TRUE(c.create(13, 9, bits));
        number_pixels(*c.bitmap());
        Bitmap before = c.bitmap()->clone();
        Canvas reference;
        ASSERT_TRUE(reference.create(13, 9, bits));
        number_pixels(*reference.bitmap());
        // The move covers the middle of the picture, from (3, 2), 7 x 5 pixels.
        ASSERT_TRUE(reference.bit_blt(3 + sh[0], 2 + sh[1], 7, 5, before, 3, 2, rop));
        ASSERT_TRUE(c.bit_blt(3 + sh[0], 2 + sh[1], 7, 5, c, 3, 2, rop));
        ASSERT_TRUE(c.bitmap()->same_pixels(*reference.bitmap()))
            << bits << " bits, rop " << std::hex << rop << std::dec << ", shift " << sh[0] << "," << sh[1];
      }
    }
  }
}

// A whole view scrolled left by one column: every pixel takes its right neighbour's value.
TEST(Blit, ScrollOfTheWholeView) {
  Canvas c;
  ASSERT_TRUE(c.create(40, 30, 32));
  number_pixels(*c.bitmap());
  Bitmap before = c.bitmap()->clone();
  ASSERT_TRUE(c.bit_blt(0, 0, 39, 30, c, 1, 0, srccopy));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 39; ++x) ASSERT_EQ(c.bitmap()->value(x, y), before.value(x + 1, y));
  ASSERT_TRUE(c.bit_blt(0, 5, 40, 25, c, 0, 0, srccopy));
  for (int y = 5; y < 30; ++y) ASSERT_EQ(c.bitmap()->value(7, y), before.value(8, y - 5));
}

TEST(Blit, StretchedCopiesRepeatAndDropWholePixels) {
  Bitmap src;
  ASSERT_TRUE(src.create(2, 2, 24));
  src.set_pixel(0, 0, rgb(1, 0, 0));
  src.set_pixel(1, 0, rgb(2, 0, 0));
  src.set_pixel(0, 1, rgb(3, 0, 0));
  src.set_pixel(1, 1, rgb(4, 0, 0));
  Canvas big;
  ASSERT_TRUE(big.create(6, 4, 24));
  ASSERT_TRUE(big.stretch_blt(0, 0, 6, 4, src, 0, 0, 2, 2, srccopy));
  std::string got;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) got += static_cast<char>('0' + red(big.pixel(x, y)));
    got += '|';
  }
  EXPECT_EQ(got, "111222|111222|333444|333444|");

  // Shrinking takes the pixel under each destination pixel's centre.
  Bitmap wide;
  ASSERT_TRUE(wide.create(8, 1, 8));
  for (int x = 0; x < 8; ++x) wide.set_value(x, 0, static_cast<std::uint32_t>(x));
  Canvas small;
  ASSERT_TRUE(small.create(4, 1, 8));
  ASSERT_TRUE(small.stretch_blt(0, 0, 4, 1, wide, 0, 0, 8, 1, srccopy));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(small.bitmap()->value(x, 0), static_cast<std::uint32_t>(2 * x + 1));

  // No blending: a stretched two-colour picture has the two colours only, and clipping keeps the mapping.
  Canvas clipped;
  ASSERT_TRUE(clipped.create(5, 5, 32));
  clipped.bitmap()->fill(white);
  ASSERT_TRUE(clipped.stretch_blt(-3, -1, 6, 4, src, 0, 0, 2, 2, srccopy));
  EXPECT_EQ(clipped.pixel(0, 0), rgb(2, 0, 0));
  EXPECT_EQ(clipped.pixel(0, 1), rgb(4, 0, 0));
  EXPECT_EQ(clipped.pixel(2, 2), rgb(4, 0, 0));
  EXPECT_EQ(clipped.pixel(3, 0), white);
  EXPECT_EQ(clipped.pixel(0, 3), white);
  // With an operation: the stretched source ANDed in.
  Canvas anded;
  ASSERT_TRUE(anded.create(4, 4, 24));
  anded.bitmap()->fill(rgb(0xFF, 0x0F, 0));
  ASSERT_TRUE(anded.stretch_blt(0, 0, 4, 4, src, 0, 0, 2, 2, srcand));
  EXPECT_EQ(anded.pixel(3, 3), rgb(4, 0, 0));
  EXPECT_FALSE(anded.stretch_blt(0, 0, -4, 4, src, 0, 0, 2, 2, srccopy));
}

TEST(Blit, PatternOperationsUseTheBrushAndHatches) {
  Canvas c;
  ASSERT_TRUE(c.create(8, 8, 24));
  c.bitmap()->fill(rgb(0, 0, 0xFF));
  c.set_brush(solid_brush(rgb(0xFF, 0, 0)));
  ASSERT_TRUE(c.pat_blt(0, 0, 8, 4, patinvert));
  EXPECT_EQ(c.pixel(7, 3), rgb(0xFF, 0, 0xFF));
  EXPECT_EQ(c.pixel(7, 4), rgb(0, 0, 0xFF));
  c.set_brush(hatch_brush(Hatch::cross, black));
  c.set_bk_color(white);
  ASSERT_TRUE(c.pat_blt(0, 0, 8, 8, patcopy));
  EXPECT_EQ(c.pixel(0, 5), black);
  EXPECT_EQ(c.pixel(5, 0), black);
  EXPECT_EQ(c.pixel(5, 5), white);
  c.invert_rect(Rect{0, 0, 2, 1});
  EXPECT_EQ(c.pixel(0, 0), white);
  EXPECT_EQ(c.pixel(1, 0), white);
  EXPECT_EQ(c.pixel(2, 0), black);
}

}  // namespace
}  // namespace gdi
