/*
 * Checks the pictures and files of the drawing benchmarks against plain reruns. check_whole_redraw
 * runs the caller's redraw into `picture` over first_fill and then over second_fill, so any pixel
 * it leaves unpainted differs between the two passes. It then compares the result with the timed
 * picture. check_location_only compares an inner rectangle with a whole redraw and samples the
 * rest for untouched fill. plain_masked_draws redoes masked symbol draws pixel by pixel.
 * check_board_export draws the board into a temporary BMP and compares its bytes with the exported
 * file.
 */
#include "bench/checks/drawing_checks.h"

#include <algorithm>

#include "bench/checks/differences.h"
#include "game/view/draw_board.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "tests/support/temp_folder.h"

namespace kvr_bench {

std::string check_whole_redraw(const gdi::Bitmap& timed, gdi::Bitmap& picture,
                               const std::function<bool()>& redraw, const std::string& what) {
  if (picture.width() <= 0 || picture.height() <= 0) return what + ": there is no picture";
  // `picture` is overwritten here, and `redraw` must draw into this same bitmap for the two-fill
  // test to mean anything.
  picture.fill(first_fill);
  if (!redraw()) return what + ": the plain run did not draw";
  // A copy is needed because the next fill and redraw reuse `picture`.
  const gdi::Bitmap over_first = picture.clone();
  picture.fill(second_fill);
  if (!redraw()) return what + ": the plain run did not draw";
  // Where the two differ, the redraw left the fill.
  if (std::string left = picture_difference(over_first, picture, what + " (drawn over two fills)");
      !left.empty())
    return left + ": the redraw leaves that pixel unpainted";
  // Samples every 7th pixel in both directions for a colour other than the corner's; a 100 x 100
  // picture gives 15 x 15 = 225 samples. Detail lying only between the samples would still be
  // reported as one colour.
  const gdi::Color corner = picture.pixel(0, 0);
  bool board = false;
  for (int y = 0; y < picture.height() && !board; y += 7)
    for (int x = 0; x < picture.width() && !board; x += 7) board = picture.pixel(x, y) != corner;
  if (!board) return what + ": the redraw paints one colour only";
  // Only a redraw that passed both checks above is compared with the timed picture.
  return picture_difference(timed, picture, what);
}

std::string check_location_only(const gdi::Bitmap& timed, const gdi::Bitmap& whole, gdi::Rect inner,
                                gdi::Rect cell, const std::string& what) {
  // A size mismatch is handed to picture_difference so that the message gives both sizes.
  if (timed.width() != whole.width() || timed.height() != whole.height())
    return picture_difference(timed, whole, what);
  // `inner` is clipped to the bitmap: left -4 and right 10 on a 640-wide picture becomes 0 to 10.
  // If nothing is left after clipping, the check fails.
  inner.left = std::max(inner.left, 0);
  inner.top = std::max(inner.top, 0);
  inner.right = std::min(inner.right, timed.width());
  inner.bottom = std::min(inner.bottom, timed.height());
  if (inner.left >= inner.right || inner.top >= inner.bottom)
    return what + ": the location is not in the view";
  for (int y = inner.top; y < inner.bottom; ++y)
    for (int x = inner.left; x < inner.right; ++x)
      if (timed.pixel(x, y) != whole.pixel(x, y))
        return what + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") of the location was not drawn as the whole redraw draws it";
  // The band around the cell is as wide as the cell's larger side. A 32 x 28 cell at left 100
  // counts x from 68 up to 164 as near. The rest is sampled every 3 pixels, so a stray pixel
  // between samples goes unseen.
  const int margin = std::max(cell.right - cell.left, cell.bottom - cell.top);
  for (int y = 0; y < timed.height(); y += 3)
    for (int x = 0; x < timed.width(); x += 3) {
      const bool near = x >= cell.left - margin && x < cell.right + margin && y >= cell.top - margin &&
                        y < cell.bottom + margin;
      if (!near && timed.pixel(x, y) != first_fill)
        return what + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") far from the location was drawn";
    }
  return {};
}

// Works on a copy of `before`, which is returned unchanged when the mask or the symbol is missing.
// Mask and symbol colours are turned into the view's own values by value_of, so the AND and OR act
// on the target's representation. Places are drawn in order, so where squares overlap, a later
// place reads the earlier result.
gdi::Bitmap plain_masked_draws(const gdi::Bitmap& before, const MaskedDraws& d) {
  gdi::Bitmap view = before.clone();
  if (!d.mask || !d.symbol) return view;
  for (const gdi::Point& at : d.places)
    for (int r = 0; r < d.side; ++r)
      for (int c = 0; c < d.side; ++c) {
        const std::uint32_t under = view.value(at.x + c, at.y + r);
        const std::uint32_t mask = view.value_of(d.mask->pixel(d.strip_x + c, r));
        const std::uint32_t symbol = view.value_of(d.symbol->pixel(d.strip_x + c, r));
        view.set_value(at.x + c, at.y + r, (under & mask) | symbol);
      }
  return view;
}

std::string check_board_export(const std::string& path) {
  // whole.BMP is appended straight onto dir.path() and lives in the temporary folder.
  kvr_test::TempFolder dir;
  gdi::Bitmap board;
  gdi::Canvas canvas;
  const std::string whole = dir.path() + "whole.BMP";
  // A failure to draw or to write is reported the same way.
  if (!kvrgame::draw_board_to_canvas(canvas, board) || !gdi::write_bmp_file(whole, board))
    return "the plain run could not draw the board";
  wfc::ByteReader exported, plain;
  if (!exported.open(path)) return "the exported file cannot be read";
  if (!plain.open(whole)) return "the plain run's file cannot be read";
  // The exported file is the timed side of the comparison, and the freshly written file is the
  // plain side.
  return bytes_difference(exported.bytes(), plain.bytes(), "the exported board");
}

}  // namespace kvr_bench
