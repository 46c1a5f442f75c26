#pragma once
// The layer's own pixel helpers: reading and writing packed pixel values and turning colours into values.
// Not for use outside platform/gdi.

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/bitmap.h"

namespace gdi::detail {

inline std::uint32_t rgb_word(Color c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline Color color_from_word(std::uint32_t v) {
  return ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16);
}

inline std::uint32_t word555(Color c) {
  return (static_cast<std::uint32_t>(red(c) >> 3) << 10) | (static_cast<std::uint32_t>(green(c) >> 3) << 5) |
         static_cast<std::uint32_t>(blue(c) >> 3);
}
// Five bits widen by repeating their top bits, so that 31 reads as 255.
inline Color color_from_555(std::uint32_t v) {
  auto widen = [](std::uint32_t f) { return static_cast<int>((f << 3) | (f >> 2)); };
  return rgb(widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31));
}

// The bits of a value that carry the pixel; the unused byte of a 32-bit pixel is not among them.
inline std::uint32_t value_mask(int bits) {
  switch (bits) {
    case 1:
      return 0x1;
    case 4:
      return 0xF;
    case 8:
      return 0xFF;
    case 16:
      return 0x7FFF;
    default:
      return 0xFFFFFF;
  }
}
inline std::uint32_t finish_value(std::uint32_t v, int bits) {
  return bits == 32 ? (v | 0xFF000000u) : (v & value_mask(bits));
}

inline std::uint32_t read_value(const std::uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
    case 8:
      return row[x];
    case 16:
      return static_cast<std::uint32_t>(row[2 * x]) | (static_cast<std::uint32_t>(row[2 * x + 1]) << 8);
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16);
    }
    default: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * static_cast<std::size_t>(x), 4);
      return v;
    }
  }
}

inline void write_value(std::uint8_t* row, int x, int bits, std::uint32_t v) {
  switch (bits) {
    case 1: {
      std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
      if (v & 1u)
        row[x >> 3] |= bit;
      else
        row[x >> 3] &= static_cast<std::uint8_t>(~bit);
      break;
    }
    case 4:
      if (x & 1)
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0xF0u) | (v & 0x0Fu));
      else
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0x0Fu) | ((v & 0x0Fu) << 4));
      break;
    case 8:
      row[x] = static_cast<std::uint8_t>(v);
      break;
    case 16:
      row[2 * x] = static_cast<std::uint8_t>(v);
      row[2 * x + 1] = static_cast<std::uint8_t>((v >> 8) & 0x7Fu);
      break;
    case 24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = static_cast<std::uint8_t>(v);
      p[1] = static_cast<std::uint8_t>(v >> 8);
      p[2] = static_cast<std::uint8_t>(v >> 16);
      break;
    }
    default: {
      std::uint32_t w = v | 0xFF000000u;
      std::memcpy(row + 4 * static_cast<std::size_t>(x), &w, 4);
      break;
    }
  }
}

// n values of row y from column x on.
void decode_row(const Bitmap& b, int y, int x, int n, std::uint32_t* out);
void encode_row(Bitmap& b, int y, int x, int n, const std::uint32_t* in);

// Colours into the values of one bitmap, remembering the palette searches of an indexed target.
class ColorMatcher {
 public:
  explicit ColorMatcher(const Bitmap& target) : target_(target) {}
  std::uint32_t value(Color c) {
    if (!target_.indexed()) return target_.value_of(c);
    auto it = cache_.find(c);
    if (it != cache_.end()) return it->second;
    std::uint32_t v = static_cast<std::uint32_t>(target_.nearest_index(c));
    cache_.emplace(c, v);
    return v;
  }

 private:
  const Bitmap& target_;
  std::unordered_map<Color, std::uint32_t> cache_;
};

}  // namespace gdi::detail
