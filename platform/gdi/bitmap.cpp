/*
 * Bitmap's storage, pixel access and conversions. allocate does the checks, sizing and large-page
 * allocation behind both create and create_for_overwrite. Single pixels are read and written
 * through detail::read_value and write_value on row(y), with value_of and color_of turning colours
 * into values and back by depth. clone and converted build a fresh bitmap through create, then
 * copy its bytes or match it colour by colour. decode_row and encode_row move runs of pixel
 * values, with fast paths for 8, 24 and 32 bits.
 */
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/large_buffer.h"
#include "platform/gdi/pixel_format.h"

namespace gdi {

// The source ends up as an empty bitmap: its pointer is null after the move, its sizes are zero
// and its palette is cleared.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : data_(std::move(other.data_)),
      width_(other.width_),
      height_(other.height_),
      bits_(other.bits_),
      stride_(other.stride_),
      palette_(std::move(other.palette_)) {
  other.width_ = other.height_ = other.bits_ = other.stride_ = 0;
  other.palette_.clear();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    data_ = std::move(other.data_);
    width_ = other.width_;
    height_ = other.height_;
    bits_ = other.bits_;
    stride_ = other.stride_;
    palette_ = std::move(other.palette_);
    other.width_ = other.height_ = other.bits_ = other.stride_ = 0;
    other.palette_.clear();
  }
  return *this;
}

namespace {

// Large pictures on large pages: reading a scan or drawing the whole board into a fresh one costs a fault
// per 2 MB instead of one per 4 KB page, which costs as much as the reading or drawing itself.
std::uint8_t* allocate_pixels(std::size_t bytes) {
  // The pointer leaves allocate_large's owner here and is handed back to FreeLarge by FreePixels,
  // so the two must stay paired.
  return wfc::allocate_large(bytes).release();
}

}  // namespace

void Bitmap::FreePixels::operator()(std::uint8_t* p) const {
  wfc::FreeLarge()(p);
}

bool Bitmap::create(int width, int height, int bits, Palette palette) {
  return allocate(width, height, bits, std::move(palette), true);
}

bool Bitmap::create_for_overwrite(int width, int height, int bits, Palette palette) {
  return allocate(width, height, bits, std::move(palette), false);
}

// Resetting first means that every false return leaves the bitmap empty. For width 3 at 24 bits,
// stride_for gives ((72 + 31) / 32) * 4 = 12: nine pixel bytes and three bytes of padding.
bool Bitmap::allocate(int width, int height, int bits, Palette palette, bool clear) {
  reset();
  if (!valid_depth(bits) || width < 1 || height < 1 || width > max_side || height > max_side) return false;
  const int stride = stride_for(width, bits);
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  if (bytes > max_bytes) return false;
  std::unique_ptr<std::uint8_t[], FreePixels> data(allocate_pixels(bytes));
  if (!data) return false;
  // Rows of 32 bits have no padding, so writing each pixel's word covers the whole buffer.
  if (clear && bits == 32) {
    // Black with the unused byte set (see the header).
    const std::uint32_t word = 0xFF000000u;
    for (int y = 0; y < height; ++y) {
      std::uint8_t* r = data.get() + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < width; ++x) std::memcpy(r + 4 * static_cast<std::size_t>(x), &word, 4);
    }
  } else if (clear) {
    std::memset(data.get(), 0, bytes);
  }
  data_ = std::move(data);
  width_ = width;
  height_ = height;
  bits_ = bits;
  stride_ = stride;
  // Only indexed depths keep a palette. It is set after bits_, so set_palette can cut it to the
  // depth.
  if (bits <= 8) set_palette(palette.empty() ? default_palette(bits) : std::move(palette));
  return true;
}

void Bitmap::reset() {
  data_.reset();
  width_ = height_ = bits_ = stride_ = 0;
  palette_.clear();
}

void Bitmap::set_palette(Palette palette) {
  if (!indexed()) return;
  // For example, 4 bits allow at most 16 entries.
  const std::size_t most = std::size_t{1} << bits_;
  if (palette.size() > most) palette.resize(most);
  palette_ = std::move(palette);
}

Color Bitmap::pixel(int x, int y) const {
  if (empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return invalid_color;
  return color_of(detail::read_value(row(y), x, bits_));
}

void Bitmap::set_pixel(int x, int y, Color c) {
  if (empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  detail::write_value(row(y), x, bits_, value_of(c));
}

std::uint32_t Bitmap::value(int x, int y) const {
  if (empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return detail::read_value(row(y), x, bits_) & detail::value_mask(bits_);
}

void Bitmap::set_value(int x, int y, std::uint32_t v) {
  if (empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  detail::write_value(row(y), x, bits_, detail::finish_value(v, bits_));
}

std::uint32_t Bitmap::value_of(Color c) const {
  switch (bits_) {
    case 1:
    case 4:
    case 8:
      return static_cast<std::uint32_t>(nearest_index(c));
    case 16:
      return detail::word555(c);
    default:
      return detail::rgb_word(c);
  }
}

Color Bitmap::color_of(std::uint32_t v) const {
  switch (bits_) {
    case 1:
    case 4:
    case 8:
      // A value past the palette's end reads as black; the entry is masked to its colour bits.
      return v < palette_.size() ? palette_[v] & 0xFFFFFFu : black;
    case 16:
      return detail::color_from_555(v);
    default:
      return detail::color_from_word(v);
  }
}

// Distance is the squared RGB difference. Only a strictly smaller distance replaces the best, so
// ties go to the lower index. For {black, white} and rgb(100,100,100), black gives 30000 and white
// 72075, so the result is 0.
int Bitmap::nearest_index(Color c) const {
  int best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const Color p = palette_[i];
    const long dr = red(p) - red(c), dg = green(p) - green(c), db = blue(p) - blue(c);
    const long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}

void Bitmap::fill(Color c) {
  if (empty()) return;
  const std::uint32_t v = detail::finish_value(value_of(c), bits_);
  // Indexed fills repeat the value across one byte: value 5 at 4 bits gives 0x55, and any nonzero
  // value at 1 bit gives 0xFF.
  if (bits_ == 8 || bits_ == 1 || bits_ == 4) {
    std::uint8_t byte = 0;
    if (bits_ == 8) byte = static_cast<std::uint8_t>(v);
    if (bits_ == 4) byte = static_cast<std::uint8_t>((v << 4) | v);
    if (bits_ == 1) byte = v ? 0xFF : 0x00;
    const int used = (width_ * bits_ + 7) / 8;
    for (int y = 0; y < height_; ++y) {
      std::memset(row(y), byte, static_cast<std::size_t>(used));
      // Bits past the last pixel stay 0, so equal pictures are equal bytes.
      if ((width_ * bits_) % 8 != 0) {
        // For width 3 at 1 bit, used is 1 and keep is 3, so the byte is masked with 0xE0.
        const int keep = (width_ * bits_) % 8;
        row(y)[used - 1] &= static_cast<std::uint8_t>(0xFF << (8 - keep));
      }
    }
    return;
  }
  // The first row is written pixel by pixel, then its pixel bytes are copied to the rest; row
  // padding is not written.
  for (int x = 0; x < width_; ++x) detail::write_value(row(0), x, bits_, v);
  const std::size_t used = static_cast<std::size_t>(width_) * static_cast<std::size_t>(bits_ / 8);
  for (int y = 1; y < height_; ++y) std::memcpy(row(y), row(0), used);
}

Bitmap Bitmap::clone() const {
  Bitmap copy;
  if (empty()) return copy;
  // create clears the new buffer, and the memcpy then overwrites it, padding included. A failed
  // create returns the copy empty.
  if (!copy.create(width_, height_, bits_, palette_)) return copy;
  std::memcpy(copy.data_.get(), data_.get(), size_bytes());
  return copy;
}

Bitmap Bitmap::converted(int bits, Palette palette) const {
  Bitmap out;
  if (empty() || !out.create(width_, height_, bits, std::move(palette))) return out;
  // The palette compared is out's palette after create has filled in the default or cut it, not
  // the argument as given.
  if (bits == bits_ && (!indexed() || out.palette() == palette_)) {
    std::memcpy(out.data_.get(), data_.get(), size_bytes());
    return out;
  }
  detail::ColorMatcher match(out);
  std::vector<std::uint32_t> values(static_cast<std::size_t>(width_));
  // An indexed source has few colours: look each up once.
  std::vector<std::uint32_t> by_index;
  if (indexed()) {
    // The table covers every value the depth can hold, even values past the palette's end (these
    // match black), so by_index[v] stays in range.
    by_index.resize(std::size_t{1} << bits_);
    for (std::size_t i = 0; i < by_index.size(); ++i)
      by_index[i] = match.value(color_of(static_cast<std::uint32_t>(i)));
  }
  for (int y = 0; y < height_; ++y) {
    detail::decode_row(*this, y, 0, width_, values.data());
    for (auto& v : values) v = indexed() ? by_index[v] : match.value(color_of(v & detail::value_mask(bits_)));
    detail::encode_row(out, y, 0, width_, values.data());
  }
  return out;
}

bool Bitmap::same_pixels(const Bitmap& other) const {
  // Pixels are compared through value(), so padding bytes play no part.
  if (width_ != other.width_ || height_ != other.height_ || bits_ != other.bits_ ||
      palette_ != other.palette_)
    return false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (value(x, y) != other.value(x, y)) return false;
  return true;
}

Palette default_palette(int bits) {
  switch (bits) {
    case 1:
      return {black, white};
    case 4:
      return {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
              rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
              rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
              rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    case 8: {
      Palette p(256);
      for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = rgb(i, i, i);
      return p;
    }
    default:
      // Depths without a palette get an empty one.
      return {};
  }
}

namespace detail {

// Reads n values starting at column x. The 32-bit path copies whole words with their unused byte;
// 24-bit pixels are assembled from blue, green and red bytes into 0xRRGGBB.
void decode_row(const Bitmap& b, int y, int x, int n, std::uint32_t* out) {
  const std::uint8_t* r = b.row(y);
  switch (b.bits()) {
    case 32:
      std::memcpy(out, r + 4 * static_cast<std::size_t>(x), 4 * static_cast<std::size_t>(n));
      break;
    case 8:
      for (int i = 0; i < n; ++i) out[i] = r[x + i];
      break;
    case 24: {
      const std::uint8_t* p = r + 3 * static_cast<std::size_t>(x);
      for (int i = 0; i < n; ++i, p += 3)
        out[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                 (static_cast<std::uint32_t>(p[2]) << 16);
      break;
    }
    default:
      for (int i = 0; i < n; ++i) out[i] = read_value(r, x + i, b.bits());
      break;
  }
}

// 32-bit writes force the unused byte to 0xFF whatever the input holds; 24-bit values are split
// back into blue, green and red bytes.
void encode_row(Bitmap& b, int y, int x, int n, const std::uint32_t* in) {
  std::uint8_t* r = b.row(y);
  switch (b.bits()) {
    case 32: {
      std::uint8_t* p = r + 4 * static_cast<std::size_t>(x);
      for (int i = 0; i < n; ++i, p += 4) {
        const std::uint32_t w = in[i] | 0xFF000000u;
        std::memcpy(p, &w, 4);
      }
      break;
    }
    case 8:
      for (int i = 0; i < n; ++i) r[x + i] = static_cast<std::uint8_t>(in[i]);
      break;
    case 24: {
      std::uint8_t* p = r + 3 * static_cast<std::size_t>(x);
      for (int i = 0; i < n; ++i, p += 3) {
        p[0] = static_cast<std::uint8_t>(in[i]);
        p[1] = static_cast<std::uint8_t>(in[i] >> 8);
        p[2] = static_cast<std::uint8_t>(in[i] >> 16);
      }
      break;
    }
    default:
      for (int i = 0; i < n; ++i) write_value(r, x + i, b.bits(), in[i]);
      break;
  }
}

}  // namespace detail

}  // namespace gdi
