#pragma once
// Checks the drawing benchmarks make of their work: a redraw must paint the pixels it must, and those only.
// The picture is filled with a colour no drawing gives, the redraw run, and the picture read back: where
// the redraw painted, the fill is gone. Each check runs outside the timing, on the same view the timed
// redraws draw.

#include <vector>

#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"

namespace kvr_bench {

// The bytes of a picture, row by row.
inline std::vector<unsigned char> picture_bytes(const gdi::Bitmap& b) {
  std::vector<unsigned char> out;
  for (int y = 0; y < b.height(); ++y) out.insert(out.end(), b.row(y), b.row(y) + b.stride());
  return out;
}

// The two fills: a pixel a redraw leaves alone keeps the first in one picture and the second in the other,
// so the two pictures differ there and only there.
constexpr gdi::Color first_fill = gdi::rgb(1, 254, 3), second_fill = gdi::rgb(254, 2, 253);

// Whether `redraw` paints every pixel of `picture` (drawn afresh after each fill, the picture is the same),
// and paints a board there (more than one colour).
template <class Redraw>
bool paints_whole(gdi::Bitmap& picture, Redraw redraw) {
  if (picture.width() <= 0 || picture.height() <= 0) return false;
  picture.fill(first_fill);
  if (!redraw()) return false;
  const std::vector<unsigned char> one = picture_bytes(picture);
  picture.fill(second_fill);
  if (!redraw() || picture_bytes(picture) != one) return false;
  const gdi::Color corner = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); y += 7)
    for (int x = 0; x < picture.width(); x += 7)
      if (picture.pixel(x, y) != corner) return true;
  return false;
}

// The same for the play program's view and its whole redraw.
inline bool view_redraw_paints_whole_view() {
  return paints_whole(kvrgame::screen_save_bitmap, [] {
    kvrgame::redraw_board();
    return true;
  });
}

// Whether `redraw` paints the middle of location n's cell as the whole view's redraw paints it, and leaves
// the view's corner farthest from it alone: it draws the location, not the view.
template <class Redraw>
bool view_redraw_paints_location_only(int n, Redraw redraw) {
  gdi::Bitmap& view = kvrgame::screen_save_bitmap;
  const gdi::Point cell = kvrgame::location_position(n);
  const int x = cell.x + kvrgame::cell_width() / 2, y = cell.y + kvrgame::cell_width() / 2;
  if (x < 0 || y < 0 || x >= view.width() || y >= view.height()) return false;
  const int far_x = x < view.width() / 2 ? view.width() - 1 : 0;
  const int far_y = y < view.height() / 2 ? view.height() - 1 : 0;
  kvrgame::redraw_board();
  const gdi::Color drawn = view.pixel(x, y);
  view.fill(first_fill);
  redraw();
  const bool painted = view.pixel(x, y) == drawn, left_alone = view.pixel(far_x, far_y) == first_fill;
  kvrgame::redraw_board();
  return painted && left_alone;
}

// Whether the view `move` leaves (a scroll, which keeps what it can of the picture and draws the rest) is
// the picture a whole redraw at the view's new place gives.
template <class Move>
bool view_moves_to_its_whole_picture(Move move) {
  kvrgame::redraw_board();
  move();
  const std::vector<unsigned char> moved = picture_bytes(kvrgame::screen_save_bitmap);
  kvrgame::redraw_board();
  return picture_bytes(kvrgame::screen_save_bitmap) == moved;
}

// Whether after `change` (which changes what some locations show and draws them) the middle of each listed
// location's cell shows what a whole redraw shows there.
template <class Change>
bool view_shows_whole_picture_at(const std::vector<int>& locations, Change change) {
  const gdi::Bitmap& view = kvrgame::screen_save_bitmap;
  std::vector<gdi::Point> middles;
  for (int n : locations) {
    const gdi::Point cell = kvrgame::location_position(n);
    const gdi::Point m{cell.x + kvrgame::cell_width() / 2, cell.y + kvrgame::cell_width() / 2};
    if (m.x >= 0 && m.y >= 0 && m.x < view.width() && m.y < view.height()) middles.push_back(m);
  }
  kvrgame::redraw_board();
  change();
  std::vector<gdi::Color> shown;
  for (const gdi::Point& m : middles) shown.push_back(view.pixel(m.x, m.y));
  kvrgame::redraw_board();
  for (std::size_t i = 0; i < middles.size(); ++i)
    if (view.pixel(middles[i].x, middles[i].y) != shown[i]) return false;
  return true;
}

}  // namespace kvr_bench
