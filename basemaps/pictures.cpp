#include "basemaps/pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/wfc/resources.h"

namespace kvrbase {

namespace {

constexpr int side = 80;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t green = 0xFF58B858u;
constexpr std::uint32_t pale_yellow = 0xFFF8F0A8u;

using Pixels = std::vector<std::uint32_t>;

std::uint32_t& at(Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>(y * side + x)];
}

// Cells in alternating fills: green on even cells, pale yellow on odd ones, black edges.
std::uint32_t cell_fill(int cx, int cy) {
  return ((cx + cy) & 1) ? pale_yellow : green;
}

// Squares of 16 pixels; `shift_columns` moves every other column half a square down, `shift_rows` every
// other row half a square across.
Pixels squares(bool shift_columns, bool shift_rows) {
  constexpr int s = 16;
  Pixels p(static_cast<std::size_t>(side * side), white);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      int yy = y, xx = x;
      if (shift_columns && ((x / s) & 1)) yy = y + s / 2;
      if (shift_rows && ((y / s) & 1)) xx = x + s / 2;
      const int cx = xx / s, cy = yy / s;
      const bool edge = xx % s == 0 || yy % s == 0;
      at(p, x, y) = edge ? black : cell_fill(cx, cy);
    }
  return p;
}

// Hexes by distance to the nearest centre: flat-topped hexes in columns, or pointed-top hexes in rows
// (the same drawing turned a quarter).
Pixels hexes(bool columns) {
  const double r = 11.0;                // centre to corner
  const double w = std::sqrt(3.0) * r;  // across the flats
  Pixels p(static_cast<std::size_t>(side * side), white);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Work in the columns' frame; rows are the same picture with x and y swapped.
      const double u = columns ? x : y, v = columns ? y : x;
      double best = 1e9, second = 1e9;
      int best_c = 0, best_r = 0;
      for (int c = -1; c <= 6; ++c)
        for (int row = -1; row <= 6; ++row) {
          const double cu = c * 1.5 * r + r;
          const double cv = row * w + ((c & 1) ? w / 2 : 0) + w / 2;
          const double d = std::hypot(u - cu, v - cv);
          if (d < best) {
            second = best;
            best = d;
            best_c = c;
            best_r = row;
          } else if (d < second) {
            second = d;
          }
        }
      const bool edge = second - best < 1.2;
      at(p, x, y) = edge ? black : (((best_c + 2 * best_r) % 3 == 0) ? pale_yellow : green);
    }
  return p;
}

Pixels tick() {
  constexpr int n = 16;
  std::vector<std::uint32_t> p(static_cast<std::size_t>(n * n), 0x00000000u);
  auto put = [&](int x, int y) {
    if (x >= 0 && x < n && y >= 0 && y < n) p[static_cast<std::size_t>(y * n + x)] = 0xFFE00000u;
  };
  // The short stroke down to the foot, then the long one up to the right.
  for (int i = 0; i <= 4; ++i)
    for (int t = 0; t < 3; ++t) put(2 + i, 8 + i + t - 1);
  for (int i = 0; i <= 8; ++i)
    for (int t = 0; t < 3; ++t) put(6 + i, 12 - i + t - 1);
  return p;
}

}  // namespace

void register_kvrbase_pictures() {
  if (wfc::has_bitmap(tick_picture)) return;
  wfc::register_bitmap(square_grid_picture, side, side, squares(false, false));
  wfc::register_bitmap(offset_column_picture, side, side, squares(true, false));
  wfc::register_bitmap(offset_row_picture, side, side, squares(false, true));
  wfc::register_bitmap(hex_column_picture, side, side, hexes(true));
  wfc::register_bitmap(hex_row_picture, side, side, hexes(false));
  wfc::register_bitmap(tick_picture, 16, 16, tick());
}

}  // namespace kvrbase
