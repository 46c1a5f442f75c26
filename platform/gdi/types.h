#pragma once
// The plain values every drawing call takes: colours as the programs store them, points, sizes, rectangles.

#include <cstdint>
#include <vector>

namespace gdi {

// A colour word with red in the low byte, then green, then blue (0x00BBGGRR): the form in which the
// programs keep colours in their files and preferences, so a stored value is used as it stands.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>(r & 0xFF) | (static_cast<Color>(g & 0xFF) << 8) |
         (static_cast<Color>(b & 0xFF) << 16);
}
constexpr int red(Color c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int green(Color c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue(Color c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// What reading a pixel outside a bitmap gives.
inline constexpr Color invalid_color = 0xFFFFFFFFu;
inline constexpr Color black = rgb(0, 0, 0);
inline constexpr Color white = rgb(255, 255, 255);

// Up to 256 colours; an indexed bitmap's pixel value is a position in it.
using Palette = std::vector<Color>;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are outside the rectangle, as everywhere in the drawing calls.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
  Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.empty()) return Rect{};
  return r;
}

}  // namespace gdi
