/*
 * Compares the game tables a timed run left (the pieces, classes, stack and flip definitions, and
 * the board) with what a plain run gives, either built here or passed in. Each check returns an
 * empty string when the two agree, or one message naming the first difference it finds.
 * check_resized treats the globals (map_cols, hex_array, unit_info) as the board before the resize
 * and reads the resized board and piece locations from the ResizeWork.
 */
#include "bench/checks/table_checks.h"

#include <cstring>

#include "bench/checks/differences.h"
#include "bench/checks/file_checks.h"
#include "game/pieces/tables/flip_defs.h"

namespace kvr_bench {

using namespace kvrgame;

// Piece i is expected at i % hex_count, so with n=5 and hex_count=3 the locations are 0,1,2,0,1
// and the counts are {2,2,1}.
std::string check_pieces_added(int n, int cls) {
  std::vector<std::string> rows, plain;
  std::vector<int> counts(static_cast<std::size_t>(hex_count), 0);
  for (int i = 0; i < n; ++i) {
    plain.push_back("piece " + std::to_string(i) + ": class " + std::to_string(cls) + " at " +
                    std::to_string(i % hex_count));
    ++counts[static_cast<std::size_t>(i % hex_count)];
  }
  for (int i = 0; i < unit_count; ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    rows.push_back("piece " + std::to_string(i) + ": class " + std::to_string(u.class_index) + " at " +
                   std::to_string(u.location));
  }
  std::string d = rows_difference(rows, plain, "the pieces added");
  // The per-location counts are checked only once the rows agree, and the loop stops at the first
  // count that differs.
  for (int l = 0; l < hex_count && d.empty(); ++l)
    if (hex_piece_count[static_cast<std::size_t>(l)] != counts[static_cast<std::size_t>(l)])
      d = "the pieces added: location " + std::to_string(l) + " counts " +
          std::to_string(hex_piece_count[static_cast<std::size_t>(l)]) + " pieces where " +
          std::to_string(counts[static_cast<std::size_t>(l)]) + " stand there";
  return d;
}

// `other` is the index of the last class carrying `other_symbol`, or -1 if none does.
std::string check_class_deleted(std::int32_t doomed_symbol, std::int32_t other_symbol, int stacks_left,
                                int flips_left) {
  const std::size_t classes = class_end_index();
  std::vector<bool> doomed(classes, false);
  int other = -1;
  for (std::size_t c = 0; c < classes; ++c) {
    doomed[c] = class_array[c].symbol == doomed_symbol;
    if (class_array[c].symbol == other_symbol) other = static_cast<int>(c);
  }
  for (std::size_t c = 0; c < classes; ++c)
    if (doomed[c]) return "the deleted class is still in the class table";
  for (int i = 0; i < unit_count; ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    // Only pieces still in the game count here: those at the free or end location are skipped, and
    // every other piece must be of the kept class.
    if (u.location != unit_free_location && u.location != unit_end_location && u.class_index != other)
      return "piece " + std::to_string(i) + " of the deleted class is still in the game, at " +
             std::to_string(u.location);
  }
  int stacks = 0, flips = 0;
  // Definitions are counted up to the end marker, or to the end of the array if no marker is
  // found.
  for (std::size_t s = 0; s < stack_array.size() && stack_array[s].symbol != stack_end_symbol; ++s) {
    if (stack_array[s].required_class != other)
      return "stack definition " + std::to_string(s + 1) + " still names a class other than the one kept";
    ++stacks;
  }
  for (std::size_t f = 0; f < flip_def_array.size() && flip_def_array[f].parent_class != flip_end_class;
       ++f) {
    // A kept flip definition must name the kept class as both its parent and its flip.
    if (flip_def_array[f].parent_class != other || flip_def_array[f].flip_class != other)
      return "flip definition " + std::to_string(f + 1) + " still names a class other than the one kept";
    ++flips;
  }
  if (stacks != stacks_left || flips != flips_left)
    return std::to_string(stacks) + " stack and " + std::to_string(flips) +
           " flip definitions are left where " + std::to_string(stacks_left) + " and " +
           std::to_string(flips_left) + " of the kept class should be";
  return {};
}

// Records are compared byte for byte, padding included. Records of unit_info past plain.size() are
// not looked at.
std::string check_piece_table(const std::vector<unit_info_struct>& plain, const std::string& what) {
  for (std::size_t p = 0; p < plain.size(); ++p) {
    if (p >= unit_info.size())
      return what + ": the table ends at " + std::to_string(p) + " pieces where the plain run gives " +
             std::to_string(plain.size());
    if (std::memcmp(&unit_info[p], &plain[p], sizeof(unit_info_struct)) != 0) {
      int was = 0, is = 0;
      // The first four bytes of values[0] are read as an int: OrderGame stores each piece's
      // starting place there.
      std::memcpy(&was, plain[p].values[0], sizeof was);
      std::memcpy(&is, unit_info[p].values[0], sizeof is);
      return what + ": place " + std::to_string(p) + " holds the piece first at " + std::to_string(is) +
             " where the plain run gives the piece first at " + std::to_string(was);
    }
  }
  return {};
}

std::string check_resized(const ResizeWork& w, int top, int left, int right) {
  const int cols = map_cols, rows = map_rows;
  const int new_cols = cols + left + right, new_rows = rows - top;
  Board plain;
  // An empty board gives an elevation of 0, which the new blank locations then take.
  const std::int32_t first = hex_array.empty() ? 0 : hex_array[0].elevation;
  hex_struct blank;
  blank.secondary_symbol = end_location;
  blank.elevation = first;
  plain.hex_array.assign(static_cast<std::size_t>(new_cols) * static_cast<std::size_t>(new_rows), blank);
  // Old location (r, c) moves to (r - top, c + left). With cols=3, top=1, left=1 and right=1,
  // new_cols is 5, and old location 4 (row 1, column 1) becomes 0*5+1+1 = 2.
  for (int r = 0; r < new_rows; ++r)
    for (int c = left; c < left + cols; ++c)
      plain.hex_array[static_cast<std::size_t>(r * new_cols + c)] =
          hex_array[static_cast<std::size_t>((r + top) * cols + c - left)];
  // The first location keeps the board's first elevation through every step.
  if (!plain.hex_array.empty()) plain.hex_array[0].elevation = first;
  if (!w.board.hex_array.empty()) plain.hex_array[static_cast<std::size_t>(left)].elevation = first;
  Board timed;
  timed.hex_array = w.board.hex_array;
  if (w.board.map_cols != new_cols || w.board.map_rows != new_rows)
    return "the resized board is " + std::to_string(w.board.map_cols) + " x " +
           std::to_string(w.board.map_rows) + " where the plain run gives " + std::to_string(new_cols) +
           " x " + std::to_string(new_rows);
  std::string d = board_difference(timed, plain, "the resized board");
  if (!d.empty()) return d;
  // Only as many pieces are checked as w.locations holds.
  for (int p = 0; p < unit_count && static_cast<std::size_t>(p) < w.locations.size(); ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    int expected = u.location;
    // Pieces in the pool, or with a location off the board, are expected to keep their location
    // unchanged.
    if (!(u.flags & unit_in_pool) && u.location >= 0 && u.location < hex_count) {
      const int r = u.location / cols, c = u.location % cols;
      // A piece whose row was trimmed off the top is expected to leave the game.
      expected = r < top ? unit_free_location : (r - top) * new_cols + c + left;
    }
    if (w.locations[static_cast<std::size_t>(p)] != expected)
      return "the resize leaves piece " + std::to_string(p) + " at " +
             std::to_string(w.locations[static_cast<std::size_t>(p)]) + " where the plain run gives " +
             std::to_string(expected);
  }
  return {};
}

}  // namespace kvr_bench
