/*
 * Draws the main window's tool button icons, its window icon and two board cursors pixel by pixel,
 * then registers them with the form library under the resource ids the window uses. A small canvas
 * class holds a square buffer of 0xAARRGGBB pixels, stored row by row from the top. Its strokes
 * all end in one clipped pixel write. A drawing function chooses the strokes for each picture id.
 * Registration draws every picture once and runs only once per run.
 */
#include "game/main/main_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {

// A small canvas with the few strokes the icons need.
class Icon {
 public:
  // Every pixel starts as 0, which has alpha 0, so whatever no stroke covers is transparent. Pixel
  // (x, y) lives at index y × size + x.
  explicit Icon(int size = tool_picture_size) : size_(size), px_(static_cast<std::size_t>(size * size), 0) {}
  // Pixels outside the canvas are dropped, so any stroke may run past an edge without writing
  // outside the buffer.
  void dot(int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) px_[static_cast<std::size_t>(y * size_ + x)] = c;
  }
  // A width or height of zero or less draws nothing.
  void fill(int x, int y, int w, int h, std::uint32_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) dot(i, j, c);
  }
  // The outline lies inside the rectangle: frame(2, 6, 16, 11) covers columns 2 to 17 and rows 6
  // to 16, the same cells as fill with the same numbers.
  void frame(int x, int y, int w, int h, std::uint32_t c) {
    line(x, y, x + w - 1, y, c);
    line(x, y + h - 1, x + w - 1, y + h - 1, c);
    line(x, y, x, y + h - 1, c);
    line(x + w - 1, y, x + w - 1, y + h - 1, c);
  }
  // Steps from (x0, y0) to (x1, y1) using integer error terms, and both ends are drawn. At each
  // step it stamps a width × width square, starting (width − 1) / 2 pixels up and to the left.
  // Width 3 therefore covers x − 1 to x + 1, while width 2 adds only the pixel to the right and
  // the one below.
  void line(int x0, int y0, int x1, int y1, std::uint32_t c, int width = 1) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
      fill(x0 - (width - 1) / 2, y0 - (width - 1) / 2, width, width, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  // Tests pixel centres (x + 0.5, y + 0.5) against the circle, so the centre and radius may be
  // fractional. disc(8, 8, 6.5) covers the centres within 6.5 of the corner point (8, 8).
  void disc(double cx, double cy, double r, std::uint32_t c) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x)
        if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) dot(x, y, c);
  }
  // A pixel is drawn when its centre lies between r − thick and r from the centre and its angle
  // lies within from to to degrees. Angles run counter-clockwise from the right, with y negated so
  // that 90 is up. The range 0 to 180 is the upper half, and 30 to 330 leaves a 60-degree gap on
  // the right.
  void ring(double cx, double cy, double r, double thick, std::uint32_t c, double from = 0, double to = 360) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        double ddx = x + 0.5 - cx, ddy = y + 0.5 - cy;
        double d = std::sqrt(ddx * ddx + ddy * ddy);
        if (d > r || d < r - thick) continue;
        double a = std::atan2(-ddy, ddx) * 180.0 / 3.14159265358979;
        if (a < 0) a += 360;
        if (a >= from && a <= to) dot(x, y, c);
      }
  }
  // A filled triangle.
  void triangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t c) {
    // Twice the signed area of triangle a, b, p, which tells which side of the edge a to b the
    // point p is on.
    auto side = [](int ax, int ay, int bx, int by, double px, double py) {
      return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        double px = x + 0.5, py = y + 0.5;
        double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
               d = side(x2, y2, x0, y0, px, py);
        // The centre is inside when all three signs agree, either way round, so the corners may be
        // given in either winding order. Centres exactly on an edge count as inside.
        if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) dot(x, y, c);
      }
  }
  // Moves the pixels out, which leaves the canvas empty, so the picture is taken once at the end.
  std::vector<std::uint32_t> take() { return std::move(px_); }

 private:
  int size_;
  std::vector<std::uint32_t> px_;
};

// All colours have alpha FF and are fully opaque; only the canvas's untouched pixels are
// transparent.
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t grey = 0xFF808080;
constexpr std::uint32_t dark_blue = 0xFF1F3F9F;
constexpr std::uint32_t blue = 0xFF3070D0;
constexpr std::uint32_t green = 0xFF1E9A2E;
constexpr std::uint32_t red = 0xFFD02020;
constexpr std::uint32_t picture_yellow = 0xFFF0C830;
constexpr std::uint32_t brown = 0xFF8B5A2B;
constexpr std::uint32_t glass = 0xFFCFE8FF;

// The glass disc drawn over the black one leaves a black rim 1.3 pixels thick. The handle runs 3
// pixels wide from (12, 12) to (17, 17).
void magnifier(Icon& i) {
  i.disc(8, 8, 6.5, black);
  i.disc(8, 8, 5.2, glass);
  i.line(12, 12, 17, 17, brown, 3);
}

// Each call draws on a fresh 20 by 20 canvas. An id with no case gives an empty vector, not a
// blank picture.
std::vector<std::uint32_t> draw(int id) {
  Icon i;
  switch (id) {
    case picture::open:  // a folder
      i.fill(2, 4, 7, 3, picture_yellow);
      i.fill(2, 6, 16, 11, picture_yellow);
      i.frame(2, 6, 16, 11, brown);
      i.line(2, 4, 8, 4, brown);
      i.line(2, 4, 2, 6, brown);
      i.line(8, 4, 9, 6, brown);
      break;
    case picture::save:  // a diskette
      i.fill(2, 2, 16, 16, dark_blue);
      i.fill(5, 3, 10, 6, white);
      i.fill(6, 12, 8, 6, grey);
      i.fill(11, 13, 2, 4, dark_blue);
      break;
    case picture::zoom_in:
      magnifier(i);
      i.line(5, 8, 11, 8, black);
      i.line(8, 5, 8, 11, black);
      break;
    case picture::zoom_out:
      magnifier(i);
      i.line(5, 8, 11, 8, black);
      break;
    case picture::redraw:  // a turning arrow
      // The ring's 60-degree gap on the right is where the arrowhead triangle sits.
      i.ring(10, 10, 7.5, 2.5, green, 30, 330);
      i.triangle(13, 1, 19, 7, 12, 9, green);
      break;
    case picture::dice:  // a die showing five
      i.fill(3, 3, 14, 14, white);
      i.frame(3, 3, 14, 14, black);
      // Five 2 by 2 pips: the four corners and the centre (9, 9).
      for (auto [x, y] : {std::pair{6, 6}, {12, 6}, {9, 9}, {6, 12}, {12, 12}}) i.fill(x, y, 2, 2, black);
      break;
    case picture::comment:  // a speech bubble with lines of text
      i.fill(2, 3, 16, 10, white);
      i.frame(2, 3, 16, 10, black);
      i.triangle(5, 12, 10, 12, 4, 18, black);
      i.line(5, 6, 14, 6, grey);
      i.line(5, 9, 12, 9, grey);
      break;
    case picture::cycle:  // three counters and an arrow along them
      for (int k = 0; k < 3; ++k) {
        i.fill(2 + k * 6, 3, 5, 5, k == 1 ? red : blue);
        i.frame(2 + k * 6, 3, 5, 5, black);
      }
      i.line(3, 13, 15, 13, black, 2);
      i.triangle(14, 9, 19, 13, 14, 17, black);
      break;
    case picture::build:  // a hammer
      i.line(5, 17, 13, 7, brown, 3);
      i.fill(9, 2, 9, 5, grey);
      i.frame(9, 2, 9, 5, black);
      break;
    case picture::find:  // a target over a location
      i.ring(10, 10, 8, 1.6, red);
      i.ring(10, 10, 4.5, 1.6, red);
      i.line(10, 0, 10, 19, black);
      i.line(0, 10, 19, 10, black);
      break;
    case picture::screenshot:  // a camera
      i.fill(2, 6, 16, 11, grey);
      i.frame(2, 6, 16, 11, black);
      i.fill(7, 3, 6, 3, grey);
      i.disc(10, 11.5, 4, black);
      i.disc(10, 11.5, 2.6, glass);
      break;
    case picture::cycle_back:
      i.triangle(15, 3, 4, 10, 15, 17, blue);
      break;
    case picture::cycle_next:
      i.triangle(5, 3, 16, 10, 5, 17, blue);
      break;
    case picture::stop: {  // a red stop sign with the word STOP
      // An octagon: the square with its corners cut.
      for (int y = 1; y < 19; ++y) {
        // cut = max(0, 6 − y, y − 13) narrows the top and bottom five rows at both ends. At y = 1
        // the cut is 5, so the row fills x = 6 to 13. Rows 6 to 13 have no cut and fill x = 1 to
        // 18. At y = 18 the cut is again 5, so the shape is symmetric.
        const int cut = std::max(0, std::max(6 - y, y - 13));
        i.fill(1 + cut, y, 18 - 2 * cut, 1, red);
      }
      // The word in letters of 3 x 5 pixels, one pixel apart: rows of each letter as bits, left bit first.
      static const int letters[4][5] = {{7, 4, 7, 1, 7}, {7, 2, 2, 2, 2}, {7, 5, 5, 5, 7}, {7, 5, 7, 4, 4}};
      // The mask 4 >> col picks the bits 4, 2 and 1 for the columns 0, 1 and 2, so a row's highest
      // bit is its left pixel. Letter l starts at x = 3 + 4l, so the four letters cover x = 3 to
      // 17 and rows 8 to 12.
      for (int l = 0; l < 4; ++l)
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (letters[l][row] & (4 >> col)) i.dot(3 + l * 4 + col, 8 + row, white);
      break;
    }
    case picture::undo:  // an arrow turning back
      i.ring(11, 11, 7, 2.5, dark_blue, 0, 180);
      i.triangle(0, 10, 8, 10, 4, 16, dark_blue);
      break;
    case picture::ok:  // a tick
      i.line(3, 10, 8, 15, green, 3);
      i.line(8, 15, 17, 4, green, 3);
      break;
    // Returns at once, so the caller gets an empty vector.
    default:
      return {};
  }
  return i.take();
}

// The board's cursors: a cross with a hole in the middle, and a magnifier.
std::vector<std::uint32_t> board_cursor_pixels() {
  // The cross is drawn twice: first 3 pixels wide in white, then 1 pixel wide in black on top, so
  // a white border surrounds a black line. The arms stop at 12 and start again at 18, leaving a
  // gap around (15, 15), the cursor's hot spot.
  Icon i(32);
  for (int w : {3, 1}) {
    std::uint32_t c = w == 3 ? white : black;
    i.line(15, 2, 15, 12, c, w);
    i.line(15, 18, 15, 28, c, w);
    i.line(2, 15, 12, 15, c, w);
    i.line(18, 15, 28, 15, c, w);
  }
  return i.take();
}

// The lens is centred at (12, 12), the hot spot given at registration.
std::vector<std::uint32_t> zoom_cursor_pixels() {
  Icon i(32);
  i.disc(12, 12, 9, black);
  i.disc(12, 12, 7.5, white);
  i.line(9, 12, 15, 12, black);
  i.line(12, 9, 12, 15, black);
  i.line(18, 18, 26, 26, black, 3);
  return i.take();
}

// The window icon: a blue and a red counter on a hex.
std::vector<std::uint32_t> window_icon_pixels() {
  // Six triangles fanned around (16, 16) make up the hexagon. The right corner is at x = 31, the
  // last column of the 32-pixel canvas. The red counter is drawn after the blue one, so it covers
  // the blue one where they overlap.
  Icon i(32);
  constexpr std::uint32_t sand = 0xFFE6D7A3;
  i.triangle(8, 2, 24, 2, 16, 16, sand);
  i.triangle(8, 2, 0, 16, 16, 16, sand);
  i.triangle(24, 2, 31, 16, 16, 16, sand);
  i.triangle(0, 16, 8, 30, 16, 16, sand);
  i.triangle(8, 30, 24, 30, 16, 16, sand);
  i.triangle(24, 30, 31, 16, 16, 16, sand);
  i.fill(6, 9, 11, 11, blue);
  i.frame(6, 9, 11, 11, black);
  i.fill(15, 13, 11, 11, red);
  i.frame(15, 13, 11, 11, black);
  return i.take();
}

}  // namespace

// Draws the picture again on every call; nothing is cached.
std::vector<std::uint32_t> tool_picture(int id) {
  return draw(id);
}

void register_main_form_pictures() {
  // The static flag makes later calls return at once, so each resource is registered only once.
  static bool done = false;
  if (done) return;
  done = true;
  // The same sixteen ids that the drawing function has cases for, each registered at
  // tool_picture_size square.
  for (int id :
       {picture::dice, picture::cycle, picture::find, picture::build, picture::open, picture::comment,
        picture::undo, picture::cycle_back, picture::cycle_next, picture::stop, picture::save,
        picture::zoom_out, picture::zoom_in, picture::redraw, picture::ok, picture::screenshot})
    wfc::register_bitmap(id, tool_picture_size, tool_picture_size, draw(id));
  wfc::register_bitmap(window_icon_resource, 32, 32, window_icon_pixels());
  // The hot spot (15, 15) is the centre of the cross's gap.
  wfc::register_cursor(board_cursor_resource, 32, 32, board_cursor_pixels(), {15, 15});
  wfc::register_cursor(zoom_cursor_resource, 32, 32, zoom_cursor_pixels(), {12, 12});
}

}  // namespace kvrgame
