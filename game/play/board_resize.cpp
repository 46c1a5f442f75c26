/*
 * Resizes the board in a working copy, then puts the copy back. resize_work_from_model copies the
 * current board and each piece's location and pool state into a ResizeWork. run_resize_steps then
 * runs each trim and addition as a Step, which moves the hexes, the board's lists, the pieces and
 * the map sheets' bounds onto a new grid. install_resize_work makes the result the current board
 * and writes back the pieces' locations. check_new_size and edge_change_words judge and describe
 * the counts before any step runs, and locations_trimmed marks which old locations a trim drops.
 */
#include "game/play/board_resize.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/data/model/game_model.h"
#include "platform/base/open_document.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

namespace {

// check_new_size refuses any new width × height above this.
constexpr int max_resized_hexes = 60000;
// Neither side of the new board may be shorter than this.
constexpr int min_side = 5;

// One step: every location moves by (dx, dy) onto a board of new_cols × new_rows, and those that leave
// it are dropped. Every trim and addition is such a move, and all of them keep the index order, so the
// lists stay sorted.
struct Step {
  int new_cols, new_rows, dx, dy;
};

// The new index of old location i, or -1 when it leaves the board.
int moved_index(const Board& b, const Step& s, long long i) {
  // Reads the old grid's map_cols and hex_count, so run_step must change them only after its last
  // call here. Example: 10 columns, i = 23 gives x 3, y 2; a top trim of 1 (dy -1) gives y 1, new
  // index 13.
  if (i < 0 || i >= b.hex_count || b.map_cols <= 0) return -1;
  const int x = static_cast<int>(i % b.map_cols) + s.dx;
  const int y = static_cast<int>(i / b.map_cols) + s.dy;
  if (x < 0 || y < 0 || x >= s.new_cols || y >= s.new_rows) return -1;
  return y * s.new_cols + x;
}

template <class Record>
std::vector<Record> moved_records(const Board& b, const Step& s, const std::vector<Record>& list) {
  std::vector<Record> kept;
  kept.reserve(list.size());
  for (const Record& r : list) {
    if (r.hex == end_location) break;
    const int to = moved_index(b, s, r.hex);
    if (to < 0) continue;
    kept.push_back(r);
    kept.back().hex = to;
  }
  return kept;
}

template <class Record>
void install_list(std::vector<Record>& list, std::vector<Record> records) {
  // A default record whose hex is end_location ends every installed list.
  records.push_back(Record{});
  records.back().hex = end_location;
  list = std::move(records);
}

using SheetRule = void (*)(mapsheet_struct& m, std::uint32_t n, std::uint32_t new_cols,
                           std::uint32_t new_rows);

// The sheet rules clamp in unsigned arithmetic and store the result back as signed.
std::uint32_t u(std::int32_t v) {
  return static_cast<std::uint32_t>(v);
}
std::int32_t s32(std::uint32_t v) {
  return static_cast<std::int32_t>(v);
}

void sheets_trim_top(mapsheet_struct& m, std::uint32_t n, std::uint32_t, std::uint32_t) {
  // Rows move up by n, and a row that would go above the top is clamped to 0. Example: n 5,
  // first_row 3 → 0, last_row 8 → 3.
  m.first_row = u(m.first_row) > n ? s32(u(m.first_row) - n) : 0;
  m.last_row = u(m.last_row) > n ? s32(u(m.last_row) - n) : 0;
}
void sheets_trim_bottom(mapsheet_struct& m, std::uint32_t, std::uint32_t, std::uint32_t rows) {
  // rows is the new row count; the first row is clamped to rows-2 and the last row to rows-1.
  m.first_row = s32(std::min(u(m.first_row), rows - 2));
  m.last_row = s32(std::min(u(m.last_row), rows - 1));
}
void sheets_trim_left(mapsheet_struct& m, std::uint32_t n, std::uint32_t, std::uint32_t) {
  // max(v, n) - n is v - n floored at 0; the last column is floored at 1. Example: n 4, first_col
  // 2 → 0, last_col 3 → 1.
  m.first_col = s32(std::max(u(m.first_col), n) - n);
  m.last_col = s32(std::max(u(m.last_col), n + 1) - n);
}
void sheets_trim_right(mapsheet_struct& m, std::uint32_t, std::uint32_t cols, std::uint32_t) {
  m.first_col = s32(std::min(u(m.first_col), cols - 2));
  m.last_col = s32(std::min(u(m.last_col), cols - 1));
}
void sheets_extend_top(mapsheet_struct& m, std::uint32_t n, std::uint32_t, std::uint32_t) {
  // Sheets move down by the rows added above them. Additions at the bottom or right shift nothing,
  // so they pass no rule.
  m.first_row = s32(u(m.first_row) + n);
  m.last_row = s32(u(m.last_row) + n);
}
void sheets_extend_left(mapsheet_struct& m, std::uint32_t n, std::uint32_t, std::uint32_t) {
  m.first_col = s32(u(m.first_col) + n);
  m.last_col = s32(u(m.last_col) + n);
}

void run_step(ResizeWork& w, const Step& s, int n, SheetRule sheets) {
  Board& b = w.board;
  // Read before any hex is replaced. New hexes take this elevation, and at the end hex 0 gets it
  // back, even when a trim moved another hex into that place.
  const std::int32_t first_elevation = b.hex_array.empty() ? 0 : b.hex_array[0].elevation;

  // Hexes: the new ones are blank terrain at the old first hex's elevation.
  hex_struct blank;
  blank.primary_symbol = 0;
  blank.secondary_symbol = end_location;
  blank.elevation = first_elevation;
  blank.feature_flags = 0;
  std::vector<hex_struct> hexes(static_cast<std::size_t>(s.new_cols) * static_cast<std::size_t>(s.new_rows),
                                blank);
  for (int i = 0; i < b.hex_count && static_cast<std::size_t>(i) < b.hex_array.size(); ++i) {
    const int to = moved_index(b, s, i);
    if (to >= 0) hexes[static_cast<std::size_t>(to)] = b.hex_array[static_cast<std::size_t>(i)];
  }

  // Lists, each entry staying with its hex.
  auto placenames = moved_records(b, s, b.placename_array);
  auto hexsides = moved_records(b, s, b.hexside_array);
  auto hexlines = moved_records(b, s, b.hexline_array);
  auto attributes = moved_records(b, s, b.hex_attribute_array);

  // Pieces on the board: a piece on a trimmed location leaves the game.
  for (std::size_t p = 0; p < w.locations.size(); ++p) {
    // Pieces in a pool, or at end_location and above, are not on the board and keep their
    // location.
    if (w.in_pool[p] || w.locations[p] >= end_location) continue;
    if (w.locations[p] < 0 || w.locations[p] >= b.hex_count) continue;
    const int to = moved_index(b, s, w.locations[p]);
    // A piece whose hex is trimmed away gets unit_free_location.
    w.locations[p] = to >= 0 ? to : unit_free_location;
  }

  b.hex_array = std::move(hexes);
  replace_placename_list(b, std::move(placenames));
  replace_hexside_list(b, std::move(hexsides));
  replace_hexline_list(b, std::move(hexlines));
  replace_attribute_list(b, std::move(attributes));
  // Map sheets are scanned up to the first one whose style is 0.
  if (sheets)
    for (mapsheet_struct& m : b.mapsheet_array) {
      if (m.style == 0) break;
      sheets(m, static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(s.new_cols),
             static_cast<std::uint32_t>(s.new_rows));
    }
  // The dimensions change last, because every moved_index call above reads the old ones.
  b.map_cols = s.new_cols;
  b.map_rows = s.new_rows;
  b.hex_count = s.new_cols * s.new_rows;
  if (!b.hex_array.empty()) b.hex_array[0].elevation = first_elevation;
}

}  // namespace

void replace_placename_list(Board& b, std::vector<placename_struct> records) {
  install_list(b.placename_array, std::move(records));
}
void replace_hexside_list(Board& b, std::vector<hexside_struct> records) {
  install_list(b.hexside_array, std::move(records));
  // The count includes the end entry that install_list appended.
  b.hexside_count = static_cast<int>(b.hexside_array.size());
}
void replace_hexline_list(Board& b, std::vector<hexline_struct> records) {
  install_list(b.hexline_array, std::move(records));
  b.hexline_count = static_cast<int>(b.hexline_array.size());
}
void replace_attribute_list(Board& b, std::vector<hex_attr_struct> records) {
  install_list(b.hex_attribute_array, std::move(records));
}

std::vector<bool> locations_trimmed(int cols, int rows, const EdgeCounts& e) {
  // Negative counts are trims; additions count as 0 here.
  auto trim = [](int n) { return n < 0 ? -n : 0; };
  const int top = trim(e.top), bottom = trim(e.bottom), left = trim(e.left), right = trim(e.right);
  std::vector<bool> gone(static_cast<std::size_t>(cols > 0 && rows > 0 ? cols * rows : 0));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      gone[static_cast<std::size_t>(row * cols + col)] =
          row < top || row >= rows - bottom || col < left || col >= cols - right;
  return gone;
}

void trim_map_top(ResizeWork& w, int n) {
  // Trims come in as negative counts, so they are negated here. A top or left trim shifts by -n; a
  // bottom or right trim shifts nothing, and the rows or columns past the new size fall off.
  n = -n;
  if (n > 0) run_step(w, {w.board.map_cols, w.board.map_rows - n, 0, -n}, n, sheets_trim_top);
}
void trim_map_bottom(ResizeWork& w, int n) {
  n = -n;
  if (n > 0) run_step(w, {w.board.map_cols, w.board.map_rows - n, 0, 0}, n, sheets_trim_bottom);
}
void trim_map_left(ResizeWork& w, int n) {
  n = -n;
  if (n > 0) run_step(w, {w.board.map_cols - n, w.board.map_rows, -n, 0}, n, sheets_trim_left);
}
void trim_map_right(ResizeWork& w, int n) {
  n = -n;
  if (n > 0) run_step(w, {w.board.map_cols - n, w.board.map_rows, 0, 0}, n, sheets_trim_right);
}
void extend_map_top(ResizeWork& w, int n) {
  if (n > 0) run_step(w, {w.board.map_cols, w.board.map_rows + n, 0, n}, n, sheets_extend_top);
}
void extend_map_bottom(ResizeWork& w, int n) {
  if (n > 0) run_step(w, {w.board.map_cols, w.board.map_rows + n, 0, 0}, n, nullptr);
}
void extend_map_left(ResizeWork& w, int n) {
  if (n > 0) run_step(w, {w.board.map_cols + n, w.board.map_rows, n, 0}, n, sheets_extend_left);
}
void extend_map_right(ResizeWork& w, int n) {
  if (n > 0) run_step(w, {w.board.map_cols + n, w.board.map_rows, 0, 0}, n, nullptr);
}

ResizeCheck check_new_size(int cols, int rows, const EdgeCounts& e) {
  // Computed in long long so that the product cannot overflow int.
  const long long w = static_cast<long long>(cols) + e.left + e.right;
  const long long h = static_cast<long long>(rows) + e.top + e.bottom;
  // The size is checked first, then the width, then the height.
  if (w * h > max_resized_hexes) return ResizeCheck::too_many_hexes;
  if (w < min_side) return ResizeCheck::too_narrow;
  if (h < min_side) return ResizeCheck::too_low;
  // The trims alone must leave at least one old row and column. Example: cols 10, left -10, right
  // +6 gives width 6, which passes, but trimmed_w 0 gives trims_empty_board.
  const long long trimmed_w = cols + std::min(e.left, 0) + std::min(e.right, 0);
  const long long trimmed_h = rows + std::min(e.top, 0) + std::min(e.bottom, 0);
  if (trimmed_w < 1 || trimmed_h < 1) return ResizeCheck::trims_empty_board;
  return ResizeCheck::fits;
}

std::string edge_change_words(const EdgeCounts& e) {
  struct Edge {
    int count;
    const char* side;
    const char* line;
  };
  const Edge edges[] = {{e.top, "top", "row"},
                        {e.bottom, "bottom", "row"},
                        {e.left, "left", "column"},
                        {e.right, "right", "column"}};
  // Example: lines(1, "row") gives "1 row", and lines(2, "column") gives "2 columns".
  auto lines = [](int n, const char* line) { return std::to_string(n) + " " + line + (n == 1 ? "" : "s"); };
  std::string trimmed, added;
  for (const Edge& d : edges) {
    if (d.count < 0)
      trimmed +=
          (trimmed.empty() ? "the " : " and the ") + std::string(d.side) + " " + lines(-d.count, d.line);
    if (d.count > 0)
      added += (added.empty() ? "" : ", ") + lines(d.count, d.line) + " added at the " + d.side;
  }
  if (!trimmed.empty()) trimmed += " trimmed off";
  // Example: top -2 and right +1 give "the top 2 rows trimmed off, 1 column added at the right".
  return trimmed + (trimmed.empty() || added.empty() ? "" : ", ") + added;
}

void run_resize_steps(ResizeWork& w, const EdgeCounts& e) {
  // Trims run before additions, so each trim removes rows or columns of the old board and not ones
  // just added. Within each group the order is top, bottom, left, right, each step on the board
  // the step before it left.
  if (e.top < 0) trim_map_top(w, e.top);
  if (e.bottom < 0) trim_map_bottom(w, e.bottom);
  if (e.left < 0) trim_map_left(w, e.left);
  if (e.right < 0) trim_map_right(w, e.right);
  if (e.top > 0) extend_map_top(w, e.top);
  if (e.bottom > 0) extend_map_bottom(w, e.bottom);
  if (e.left > 0) extend_map_left(w, e.left);
  if (e.right > 0) extend_map_right(w, e.right);
}

ResizeWork resize_work_from_model() {
  ResizeWork w;
  // A copy: the model stays as it was until install_resize_work.
  w.board = current_board;
  for (int i = 0; i < unit_count && static_cast<std::size_t>(i) < unit_info.size(); ++i) {
    const unit_info_struct& p = unit_info[static_cast<std::size_t>(i)];
    w.locations.push_back(p.location);
    w.in_pool.push_back((p.flags & unit_in_pool) != 0);
  }
  return w;
}

void install_resize_work(ResizeWork& w) {
  current_board = std::move(w.board);
  for (std::size_t i = 0; i < w.locations.size(); ++i)
    if (unit_info[i].location != w.locations[i]) unit_info[i].location = w.locations[i];
  // The per-hex piece counts are rebuilt, since pieces moved or left the board.
  rebuild_hex_piece_counts();
}

std::string backup_path_of(const std::string& path) {
  return wfc::backup_name_of(path);
}

}  // namespace kvrgame
