#pragma once
// Checks the drawing benchmarks make of the play program's view: what the timed redraws left in the view
// image, set beside what the plain run gives, the whole view redrawn (bench/checks/drawing_checks.h). Each
// gives "" when the timed work was the whole work, else the difference.

#include <cstring>
#include <string>
#include <vector>

#include "bench/checks/differences.h"
#include "bench/checks/drawing_checks.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"

namespace kvr_bench {

// The view image the timed whole redraws left, against the whole redraw painting every pixel.
inline std::string view_whole_redraw_check() {
  const gdi::Bitmap timed = kvrgame::screen_save_bitmap.clone();
  return check_whole_redraw(
      timed, kvrgame::screen_save_bitmap,
      [] {
        kvrgame::redraw_board();
        return true;
      },
      "the view");
}

// The view image the timed work left, against the whole view redrawn where the view now is.
inline std::string view_whole_picture_check(const std::string& what) {
  const gdi::Bitmap timed = kvrgame::screen_save_bitmap.clone();
  kvrgame::redraw_board();
  return picture_difference(timed, kvrgame::screen_save_bitmap, what);
}

// The view image filled with a colour no drawing gives, before timed redraws of locations that must leave
// the rest of it alone.
inline void fill_view() {
  kvrgame::screen_save_bitmap.fill(first_fill);
}

// The view image the timed redraws of location n left over the fill, against the whole redraw: the middle
// of n's cell drawn as the whole view draws it, the view away from it left alone.
inline std::string view_location_only_check(int n, const std::string& what) {
  const gdi::Bitmap timed = kvrgame::screen_save_bitmap.clone();
  kvrgame::redraw_board();
  const gdi::Point at = kvrgame::location_position(n);
  const int w = kvrgame::cell_width();
  return check_location_only(timed, kvrgame::screen_save_bitmap,
                             {at.x + w / 4, at.y + w / 4, at.x + w - w / 4, at.y + w - w / 4},
                             {at.x, at.y, at.x + w, at.y + w}, what);
}

// Puts a kept copy of a picture back, outside the timing, so that each timed run starts from the same one.
inline void put_back(gdi::Bitmap& picture, const gdi::Bitmap& kept) {
  std::memcpy(picture.data(), kept.data(), kept.size_bytes());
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
