/*
 * Checks what the symbol editor's operations leave in its symbol tables and strip pictures by
 * turning each symbol into a text row: its kind, number, name and value, and for each zoom level
 * its size and a hash of its pixels. The caller takes rows with symbol_rows before an operation.
 * Each check_ function takes them again afterwards and compares with rows_difference, returning ""
 * or the first difference picked by first_of. Further tests cover what the rows cannot show: row
 * starts after optimising, the new zoom-3 size, one mask per piece. The drag check compares a drag
 * step with a whole refresh.
 */
#include "bench/checks/symbol_checks.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/checks/differences.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "symbols/set/set_model.h"

namespace kvr_bench {

using namespace kvrsym;

namespace {

// Kind 1 is terrain, 2 pieces, and any other value masks, as 3 is used here.
const char* kind_name(int kind) {
  return kind == 1 ? "terrain" : kind == 2 ? "piece" : "mask";
}

// Each pixel of the inclusive rectangle, row by row, is XORed in and then multiplied, giving 16
// hex digits. Equal pictures give equal text wherever they sit in the strip, so a symbol moved
// with its pixels still matches. A rectangle with right below left hashes no pixel.
std::string fingerprint(const gdi::Bitmap& strip, int left, int top, int right, int bottom) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      h ^= strip.pixel(x, y);
      h *= 1099511628211ull;
    }
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// strnlen stops at the field's size, so a name filling the whole field without a terminator is
// still cut there.
std::string symbol_text(const kvrgame::symbol_struct& s) {
  return std::string(s.name, strnlen(s.name, sizeof s.name)) + ", value " + std::to_string(s.value);
}

// Unlike symbol_rows, these rows carry each zoom's corners, so the set file and the editor's
// tables are compared by position too.
std::string places_text(const kvrgame::symbol_struct& s) {
  std::string t;
  for (int z = 0; z < 3; ++z)
    t += " | zoom " + std::to_string(z + 1) + " at " + std::to_string(s.left[z]) + "," +
         std::to_string(s.top[z]) + " to " + std::to_string(s.right[z]) + "," + std::to_string(s.bottom[z]);
  return t;
}

// Part -1, the number, name and value, is always kept; parts 0 to 2 are the zooms. Keeping {true,
// true, false}, "a | b | c | d" becomes "a | b | c".
std::string keep_zooms(const std::string& row, std::array<bool, 3> keep) {
  // A row's parts: "number name, value | zoom 1 ... | zoom 2 ... | zoom 3 ...".
  std::string out;
  std::size_t at = 0;
  int part = -1;
  while (at <= row.size()) {
    const std::size_t bar = row.find(" | ", at);
    const std::string piece = row.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    if (part < 0 || keep[static_cast<std::size_t>(part)]) out += (out.empty() ? "" : " | ") + piece;
    if (bar == std::string::npos) break;
    at = bar + 3;
    ++part;
  }
  return out;
}

}  // namespace

namespace {

// A line from its name on: the number before it changes when records close up.
std::string from_name(const std::string& r) {
  // Drops the first two words: "piece 3 knight, value 2" gives "knight, value 2".
  const std::size_t a = r.find(' '), b = a == std::string::npos ? a : r.find(' ', a + 1);
  return b == std::string::npos ? r : r.substr(b + 1);
}

// A line without the value: a piece's value names its mask, which is renumbered when masks go.
std::string without_value(std::string r) {
  // Erases from ", value " to the first " | " or the end: "knight, value 2 | zoom 1 …" gives
  // "knight | zoom 1 …".
  const std::size_t v = r.find(", value ");
  const std::size_t bar = r.find(" | ");
  return v == std::string::npos ? r : r.erase(v, bar == std::string::npos ? std::string::npos : bar - v);
}

// The value a line gives.
int value_in(const std::string& r) {
  const std::size_t v = r.find(", value ");
  // The number starts the 8 characters of ", value " on; a line without it gives 0, which mask_of
  // reports as no mask.
  return v == std::string::npos ? 0 : std::atoi(r.c_str() + v + 8);
}

}  // namespace

// Only the zooms asked for have their strip read and hashed; the others stay empty bitmaps. Sizes
// are inclusive: left 0 to right 31 gives 32.
std::vector<std::string> symbol_rows(int kind, std::array<bool, 3> zooms) {
  gdi::Bitmap strips[3];
  for (int z = 0; z < 3; ++z)
    if (zooms[static_cast<std::size_t>(z)]) {
      StripFileName(kind, z + 1);
      gdi::read_bmp_file(WorkText, strips[z]);
    }
  std::vector<std::string> rows;
  const int n = SymCount(kind);
  for (int i = 0; i < n; ++i) {
    const kvrgame::symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(i)];
    std::string row = std::string(kind_name(kind)) + " " + std::to_string(i + 1) + " " + symbol_text(s);
    for (int z = 0; z < 3; ++z) {
      if (!zooms[static_cast<std::size_t>(z)]) continue;
      row += " | zoom " + std::to_string(z + 1) + " " + std::to_string(s.right[z] - s.left[z] + 1) + "x" +
             std::to_string(s.bottom[z] - s.top[z] + 1) + " picture " +
             fingerprint(strips[z], s.left[z], s.top[z], s.right[z], s.bottom[z]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows must first be unchanged. Then, at zoom 1, symbol i (from 0) with i % per_row == 0 must
// sit lower than the one before, and every other one at the same top. With per_row 4, symbols 5
// and 9 start rows.
std::string check_optimised(const std::vector<std::string>& before_terrain,
                            const std::vector<std::string>& before_pieces, int per_row) {
  const std::string kept =
      first_of(rows_difference(symbol_rows(1, {true, true, true}), before_terrain, "the optimised terrain"),
               rows_difference(symbol_rows(2, {true, true, true}), before_pieces, "the optimised pieces"));
  if (!kept.empty()) return kept;
  for (int kind = 1; kind <= 2; ++kind) {
    const std::vector<kvrgame::symbol_struct>& t = SymTable(kind);
    for (int i = 1; i < SymCount(kind); ++i) {
      const bool new_row = i % per_row == 0;
      const int up = t[static_cast<std::size_t>(i - 1)].top[0], here = t[static_cast<std::size_t>(i)].top[0];
      if (new_row ? here <= up : here != up)
        return std::string("the optimised ") + kind_name(kind) + " " + std::to_string(i + 1) +
               (new_row ? " does not start a row" : " is not on the row of the one before");
    }
  }
  return {};
}

// Zoom 3 is dropped from both sides, since the resize changes it. Then the first symbol's zoom-3
// width must differ from old_side, and every symbol must share the first one's width and height.
// Kinds with no symbols are skipped.
std::string check_resized_zoom3(const std::vector<std::string>& before_terrain,
                                const std::vector<std::string>& before_pieces, int old_side) {
  std::vector<std::string> terrain, pieces, was_terrain, was_pieces;
  for (const std::string& r : symbol_rows(1, {true, true, false})) terrain.push_back(r);
  for (const std::string& r : symbol_rows(2, {true, true, false})) pieces.push_back(r);
  for (const std::string& r : before_terrain) was_terrain.push_back(keep_zooms(r, {true, true, false}));
  for (const std::string& r : before_pieces) was_pieces.push_back(keep_zooms(r, {true, true, false}));
  const std::string kept = first_of(rows_difference(terrain, was_terrain, "the resized terrain"),
                                    rows_difference(pieces, was_pieces, "the resized pieces"));
  if (!kept.empty()) return kept;
  for (int kind = 1; kind <= 2; ++kind) {
    const std::vector<kvrgame::symbol_struct>& t = SymTable(kind);
    if (SymCount(kind) == 0) continue;
    const int w = t[0].right[2] - t[0].left[2] + 1, h = t[0].bottom[2] - t[0].top[2] + 1;
    if (w == old_side)
      return std::string("the resized ") + kind_name(kind) + "s keep their size at zoom level 3";
    for (int i = 0; i < SymCount(kind); ++i) {
      const kvrgame::symbol_struct& s = t[static_cast<std::size_t>(i)];
      if (s.right[2] - s.left[2] + 1 != w || s.bottom[2] - s.top[2] + 1 != h)
        return std::string("the resized ") + kind_name(kind) + " " + std::to_string(i + 1) +
               " is not of the new size at zoom level 3";
    }
  }
  return {};
}

// Sorting brings equal masks together: values 2, 1, 2 sort to 1, 2, 2, and adjacent_find finds the
// pair.
std::string check_masks_rebuilt(const std::vector<std::string>& before_pieces) {
  std::vector<std::string> pieces, was;
  // The pieces' values name their new masks: the lines are compared without them.
  for (const std::string& r : symbol_rows(2, {true, true, true})) pieces.push_back(without_value(r));
  for (const std::string& r : before_pieces) was.push_back(without_value(r));
  const std::string kept = rows_difference(pieces, was, "the pieces after the masks were rebuilt");
  if (!kept.empty()) return kept;
  std::vector<int> named;
  for (int i = 0; i < UnitCount; ++i) {
    const int mask = UnitSyms[static_cast<std::size_t>(i)].value;
    if (mask < 1 || mask > MaskCount)
      return "piece " + std::to_string(i + 1) + " names no mask after the masks were rebuilt";
    named.push_back(mask);
  }
  std::sort(named.begin(), named.end());
  if (std::adjacent_find(named.begin(), named.end()) != named.end())
    return "two pieces name the same mask after the masks were rebuilt";
  return {};
}

// `removed` holds piece numbers from 1. The pieces not removed keep their order and are compared
// from the name on, without values. Each piece's mask is followed to its row's text from the name
// on, so renumbered pieces and masks still match while a piece paired with the wrong mask does
// not. The terrain must be wholly unchanged.
std::string check_pieces_removed(const std::vector<std::string>& before_terrain,
                                 const std::vector<std::string>& before_pieces,
                                 const std::vector<std::string>& before_masks,
                                 const std::vector<int>& removed) {
  std::vector<std::string> kept, left;
  std::vector<std::string> kept_masks, left_masks;
  const std::vector<std::string> masks = symbol_rows(3, {true, true, true});
  // A value outside 1 to the row count gives "no mask" rather than reading past the rows.
  auto mask_of = [](const std::vector<std::string>& rows, int value) {
    return value >= 1 && static_cast<std::size_t>(value) <= rows.size()
               ? from_name(rows[static_cast<std::size_t>(value - 1)])
               : std::string("no mask");
  };
  for (std::size_t i = 0; i < before_pieces.size(); ++i)
    if (std::find(removed.begin(), removed.end(), static_cast<int>(i) + 1) == removed.end()) {
      kept.push_back(without_value(from_name(before_pieces[i])));
      kept_masks.push_back(mask_of(before_masks, value_in(before_pieces[i])));
    }
  for (const std::string& r : symbol_rows(2, {true, true, true})) {
    left.push_back(without_value(from_name(r)));
    left_masks.push_back(mask_of(masks, value_in(r)));
  }
  return first_of(first_of(rows_difference(left, kept, "the pieces left"),
                           rows_difference(left_masks, kept_masks, "the masks of the pieces left")),
                  rows_difference(symbol_rows(1, {true, true, true}), before_terrain, "the terrain"));
}

// A failed open or read gives one row, so the comparison reports it as its first difference. Each
// kind is listed up to its stated count but never past its vector's size.
std::vector<std::string> set_file_rows(const std::string& path) {
  std::vector<std::string> rows;
  wfc::ByteReader in;
  kvrgame::SymbolSet set;
  kvrgame::SetReadError error;
  if (!in.open(path) || !kvrgame::read_set(in, set, error, kvrgame::SetVersions::symbol_editor)) {
    rows.push_back("the set file does not read");
    return rows;
  }
  auto add = [&rows](const char* kind, const std::vector<kvrgame::symbol_struct>& t, int n) {
    for (int i = 0; i < n && static_cast<std::size_t>(i) < t.size(); ++i)
      rows.push_back(std::string(kind) + " " + std::to_string(i + 1) + " " +
                     symbol_text(t[static_cast<std::size_t>(i)]) +
                     places_text(t[static_cast<std::size_t>(i)]));
  };
  add("terrain", set.hex_sym_dat, set.sym_set_sizes.terrain.count);
  add("piece", set.unit_sym_dat, set.sym_set_sizes.units.count);
  add("mask", set.mask_sym_dat, set.sym_set_sizes.masks.count);
  return rows;
}

// Terrain, pieces, then masks, in the same row form as set_file_rows, so the two can be compared
// row by row.
std::vector<std::string> editor_table_rows() {
  std::vector<std::string> rows;
  for (int kind = 1; kind <= 3; ++kind)
    for (int i = 0; i < SymCount(kind); ++i)
      rows.push_back(std::string(kind_name(kind)) + " " + std::to_string(i + 1) + " " +
                     symbol_text(SymTable(kind)[static_cast<std::size_t>(i)]) +
                     places_text(SymTable(kind)[static_cast<std::size_t>(i)]));
  return rows;
}

namespace {

// Copies the control's screen image pixel by pixel into a 24-bit bitmap, dropping alpha. A missing
// or null image, or a bitmap that cannot be created, gives an empty bitmap.
gdi::Bitmap screen_of(vcl::TImage& control) {
  gdi::Bitmap b;
  const auto* q = static_cast<const QImage*>(control.screen_image());
  if (!q || q->isNull() || !b.create(q->width(), q->height(), 24)) return b;
  for (int y = 0; y < q->height(); ++y)
    for (int x = 0; x < q->width(); ++x) {
      const QRgb c = q->pixel(x, y);
      b.set_pixel(x, y, gdi::rgb(qRed(c), qGreen(c), qBlue(c)));
    }
  return b;
}

}  // namespace

// Clones, so drawing after the capture cannot change the step it holds.
DragStep drag_step_of(kvrsym::TForm1& f) {
  return {WorkImage.clone(), f.DrwGrd.Picture().clone(), f.PicGrd.Picture().clone(), screen_of(f.DrwGrd),
          screen_of(f.PicGrd)};
}

std::string check_rectangle_drag_step(const DragStep& timed, kvrsym::TForm1& f, int cell_x, int cell_y) {
  // The newest undo slot must be one of 1 to 5; its snapshot is the picture before this drag step.
  const int slot = UndoOrder[0];
  if (slot < 1 || slot > 5) return "the drag has no undo snapshot to draw over";
  gdi::Bitmap image = UndoSlots[static_cast<std::size_t>(slot - 1)].clone();
  // As the shape's drag asks for it: from the button-down cell to the cell after the mouse's, the right and
  // bottom edges outside.
  const int l = std::min(DragStartX, cell_x + 1), r = std::max(DragStartX, cell_x + 1);
  // Button down at (2, 3) with the mouse over cell (5, 7) gives x from 2 to 5 and y from 3 to 7.
  // Pixels on that rectangle's edge take PrimaryColor, the inside SecondaryColor.
  const int t = std::min(DragStartY, cell_y + 1), b = std::max(DragStartY, cell_y + 1);
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x)
      image.set_pixel(x, y, x == l || x == r - 1 || y == t || y == b - 1 ? PrimaryColor : SecondaryColor);
  const std::string drawn = picture_difference(timed.image, image, "the picture in edit");
  if (!drawn.empty()) return drawn;
  // The grid and the preview shown whole from the picture: the refresh a drag step must equal.
  f.BlastGrid();
  // `timed` was captured before BlastGrid ran, so this refresh changes only what `whole` reads.
  const DragStep whole = drag_step_of(f);
  return first_of(
      first_of(picture_difference(timed.grid, whole.grid, "the drawing grid"),
               picture_difference(timed.preview, whole.preview, "the preview")),
      first_of(picture_difference(timed.grid_screen, whole.grid_screen, "the drawing grid on the screen"),
               picture_difference(timed.preview_screen, whole.preview_screen, "the preview on the screen")));
}

}  // namespace kvr_bench
