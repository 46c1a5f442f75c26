#pragma once
// A bitmap of 1, 4, 8, 16, 24 or 32 bits per pixel, laid out as the rows of a Windows bitmap file: each row
// padded to a multiple of 4 bytes, pixels packed high bit first, 24-bit pixels as blue, green, red bytes,
// 16-bit pixels as 5-5-5 words, 32-bit pixels as blue, green, red and an unused byte. Rows are kept top row
// first; the file order (bottom row first) is the BMP reader's and writer's business.
//
// Pixel values: the palette position in a bitmap of up to 8 bits; the colour word 0xRRGGBB for 24 and 32
// bits; the 5-5-5 word for 16 bits. The unused byte of a 32-bit pixel is always 0xFF, so that the rows can be
// shown as they stand; every writer keeps it so.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/types.h"

namespace gdi {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  // Copies are made on purpose only (clone): the board's buffers are large.
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap() = default;

  // Makes a bitmap of the size and depth with every pixel value 0 (black; the first palette entry when
  // indexed). An indexed bitmap takes the palette given, or default_palette(bits) when none is given; a
  // palette longer than the depth allows is cut. False, with the bitmap left empty, for a depth that is not
  // one of 1, 4, 8, 16, 24, 32, a side below 1, a size beyond the layer's limit, or memory not to be had.
  bool create(int width, int height, int bits, Palette palette = {});
  // The same without setting the pixels: their bytes are whatever the memory held. Only for a caller that
  // writes every byte of every row, padding included, before anything reads them (a picture read from a
  // file, a copy made pixel by pixel), which saves a pass over the whole picture.
  bool create_for_overwrite(int width, int height, int bits, Palette palette = {});
  void reset();

  bool empty() const { return !data_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bits() const { return bits_; }
  bool indexed() const { return bits_ != 0 && bits_ <= 8; }
  // Bytes per row, padding included.
  int stride() const { return stride_; }
  std::size_t size_bytes() const {
    return static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_);
  }
  Rect bounds() const { return Rect{0, 0, width_, height_}; }

  std::uint8_t* row(int y) {
    return data_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
  }
  const std::uint8_t* row(int y) const {
    return data_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
  }
  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }

  // Empty for 16, 24 and 32 bits.
  const Palette& palette() const { return palette_; }
  // Replaces the palette of an indexed bitmap (cut to what the depth allows); pixel values stay.
  void set_palette(Palette palette);

  // The colour at (x, y); invalid_color outside the bitmap. A palette position past the palette's end reads
  // as black.
  Color pixel(int x, int y) const;
  // Sets the pixel to the colour, or in an indexed bitmap to the nearest palette entry. Nothing outside.
  void set_pixel(int x, int y, Color c);
  // The stored pixel value (see above); 0 outside.
  std::uint32_t value(int x, int y) const;
  void set_value(int x, int y, std::uint32_t v);

  // The value a colour gets in this bitmap (the nearest palette entry when indexed).
  std::uint32_t value_of(Color c) const;
  // The colour of a pixel value of this bitmap.
  Color color_of(std::uint32_t v) const;
  // Position of the palette entry nearest to the colour (the first of equals); 0 with an empty palette.
  int nearest_index(Color c) const;

  void fill(Color c);

  // A deep copy; empty when memory is short.
  Bitmap clone() const;
  // A copy at another depth through the colours: indexed targets take the nearest entry of the palette
  // given (default_palette(bits) when none).
  Bitmap converted(int bits, Palette palette = {}) const;
  // Same size, depth, palette and pixel values.
  bool same_pixels(const Bitmap& other) const;

  // Sides and total size the layer refuses to allocate beyond.
  static constexpr int max_side = 1 << 18;
  static constexpr std::size_t max_bytes = std::size_t{1} << 30;
  static int stride_for(int width, int bits) {
    return static_cast<int>(((std::int64_t{width} * bits + 31) / 32) * 4);
  }
  static bool valid_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  }

 private:
  bool allocate(int width, int height, int bits, Palette palette, bool clear);

  struct FreePixels {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t[], FreePixels> data_;
  int width_ = 0;
  int height_ = 0;
  int bits_ = 0;
  int stride_ = 0;
  Palette palette_;
};

// Black and white for 1 bit; the sixteen standard colours for 4 bits; a grey ramp for 8 bits.
Palette default_palette(int bits);

// Writes the bitmap as a PNG file (renders left by tests, screenshots); false when it cannot be written.
bool save_png(const Bitmap& bitmap, const std::string& path);

}  // namespace gdi
