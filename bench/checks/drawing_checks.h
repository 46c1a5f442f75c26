#pragma once
// The checks of the drawing benchmarks. A picture the timed runs drew is set beside the picture a plain run
// gives: the whole view redrawn at the same place (for a scroll, a move step, a completed move), the
// symbol's pixels worked out one by one (for a masked draw), the board drawn whole into one bitmap (for
// the export). A whole redraw is held to painting every pixel: it is run over two fills no drawing gives,
// and a pixel it left alone keeps the fill.

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvr_bench {

constexpr gdi::Color first_fill = gdi::rgb(1, 254, 3), second_fill = gdi::rgb(254, 2, 253);

// `timed` is the picture the timed redraws left; `redraw` draws `picture` once more (false when it could
// not). The plain run: the redraw over each fill, which must give the same picture, of more than one
// colour, and the one the timed runs left.
std::string check_whole_redraw(const gdi::Bitmap& timed, gdi::Bitmap& picture,
                               const std::function<bool()>& redraw, const std::string& what);

// `timed` was filled with first_fill, then a location was drawn on it: inside `inner` (the middle of its
// cell) it must show what the whole redraw `whole` shows, and away from `cell` (more than a cell's width
// off it) the fill must be left as it was.
std::string check_location_only(const gdi::Bitmap& timed, const gdi::Bitmap& whole, gdi::Rect inner,
                                gdi::Rect cell, const std::string& what);

// The plain run of symbols drawn through their mask: `before` with, at each place, every pixel ANDed with
// the mask's and ORed with the symbol's (the strips' square of `side` at column `strip_x`).
struct MaskedDraws {
  const gdi::Bitmap* mask = nullptr;
  const gdi::Bitmap* symbol = nullptr;
  int strip_x = 0;
  int side = 0;
  std::vector<gdi::Point> places;
};
gdi::Bitmap plain_masked_draws(const gdi::Bitmap& before, const MaskedDraws& draws);

// The export of the entire board as a bitmap file: the file at `path` against the board drawn whole into
// one bitmap and written as a file.
std::string check_board_export(const std::string& path);

}  // namespace kvr_bench
