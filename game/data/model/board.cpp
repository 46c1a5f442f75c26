/*
 * Owns the loaded board and its side values, and keeps the location-keyed lists in the order that
 * reading and saving expect: records sorted by location, then end records. The same sort helpers
 * serve the explicit hexside and hexline sorts and the check after recovery, which sorts only the
 * lists that fail as_sorted. derive_cell_steps and rebuild_hex_piece_counts compute per-zoom
 * spacing and per-location counts from the loaded board and the piece table, so they must run
 * again after either changes.
 */
#include "game/data/model/board.h"

#include <algorithm>

#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

Board current_board;
std::vector<std::int32_t> hex_piece_count;
int map_format = 2;
std::uint8_t map_relinked = 0;
PendingSetLink pending_set_link;
int hex_x_step[3] = {};
int hex_y_step[3] = {};

void reset_board() {
  current_board = Board{};
  hex_piece_count.clear();
  map_format = 2;
  map_relinked = 0;
  pending_set_link = PendingSetLink{};
  std::fill(std::begin(hex_x_step), std::end(hex_x_step), 0);
  std::fill(std::begin(hex_y_step), std::end(hex_y_step), 0);
}

// Clears only the map parts: grid type, priorities, view and flags keep their values, and the
// lists are left with no end records.
void free_map_data() {
  map_cols = 0;
  map_rows = 0;
  hex_count = 0;
  hex_array.clear();
  hex_piece_count.clear();
  placename_array.clear();
  hexside_array.clear();
  hexside_count = 0;
  hexline_array.clear();
  hexline_count = 0;
  hexline_type_array.clear();
  hex_attribute_array.clear();
  mapsheet_array.clear();
  map_uses_mapsheets = 0;
}

namespace {

// Stable by location; records of locations off the board go; the list keeps its length.
template <class Record>
void sort_by_location(std::vector<Record>& list, int locations) {
  // Records behind the first end record are dropped along with it.
  auto end = std::find_if(list.begin(), list.end(), [](const Record& r) { return r.hex == end_location; });
  std::vector<Record> kept;
  kept.reserve(list.size());
  for (auto it = list.begin(); it != end; ++it)
    if (it->hex >= 0 && it->hex < locations) kept.push_back(*it);
  std::stable_sort(kept.begin(), kept.end(), [](const Record& a, const Record& b) { return a.hex < b.hex; });
  // Default records end the list.
  kept.resize(std::max(list.size(), kept.size() + 1));
  list = std::move(kept);
}

template <class Record>
int first_unsorted(const std::vector<Record>& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i].hex == end_location) break;
    // The unsigned compare ranks a negative location above every real one, so the list [-1, 5]
    // reports index 1.
    if (static_cast<std::uint32_t>(list[i].hex) < static_cast<std::uint32_t>(list[i - 1].hex))
      return static_cast<int>(i);
  }
  return -1;
}

template <class Record>
bool as_sorted(const std::vector<Record>& list) {
  if (first_unsorted(list) >= 0) return false;
  auto end = std::find_if(list.begin(), list.end(), [](const Record& r) { return r.hex == end_location; });
  // Beyond first_unsorted, nothing but end records may follow the first end record.
  return std::all_of(end, list.end(), [](const Record& r) { return r.hex == end_location; });
}

}  // namespace

bool sort_lists_after_recovery() {
  bool sorted = false;
  // Only the four lists keyed by location; the line-type and sheet lists end on a zero field, not
  // on a location.
  auto sort_if_needed = [&](auto& list) {
    if (as_sorted(list)) return;
    sort_by_location(list, hex_count);
    sorted = true;
  };
  sort_if_needed(placename_array);
  sort_if_needed(hexside_array);
  sort_if_needed(hex_attribute_array);
  sort_if_needed(hexline_array);
  return sorted;
}

void sort_hexsides() {
  sort_by_location(hexside_array, hex_count);
}
void sort_hexlines() {
  sort_by_location(hexline_array, hex_count);
}
int first_unsorted_hexside(const Board& b) {
  return first_unsorted(b.hexside_array);
}
int first_unsorted_hexline(const Board& b) {
  return first_unsorted(b.hexline_array);
}

void derive_cell_steps() {
  for (int z = 0; z < 3; ++z) {
    int w = hex_width_by_zoom[z];
    int x = w;
    int y = w;
    if (sym_set_flag1 != 0) {
      switch (grid_type) {
        case 1:
          // Example: w=40 gives x=32, y=39, or x=31, y=38 with pre208_hexes set; square grids and
          // a zero flag keep x=y=w.
          x = pre208_hexes ? 4 * w / 5 - 1 : 4 * w / 5;
          y = pre208_hexes ? w - 2 : w - 1;
          break;
        case 2:
          x = pre208_hexes ? w - 2 : w;
          y = 4 * w / 5 - 1;
          break;
        default:
          break;
      }
    }
    hex_x_step[z] = x;
    hex_y_step[z] = y;
  }
}

void ensure_end_records(Board& b) {
  // Only an empty list gains a record; a non-empty list is left as it is.
  if (b.placename_array.empty()) b.placename_array.push_back({});
  if (b.hexside_array.empty()) b.hexside_array.push_back({});
  if (b.hexline_type_array.empty()) b.hexline_type_array.push_back({});
  if (b.hex_attribute_array.empty()) b.hex_attribute_array.push_back({});
  if (b.mapsheet_array.empty()) b.mapsheet_array.push_back({});
  if (b.hexline_array.empty()) b.hexline_array.push_back({});
}

void rebuild_hex_piece_counts() {
  // A negative hex_count gives an empty table.
  hex_piece_count.assign(static_cast<std::size_t>(std::max(hex_count, 0)), 0);
  // The loop is bounded by both unit_count and the size of the table.
  for (int i = 0; i < unit_count && static_cast<std::size_t>(i) < unit_info.size(); ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    if (u.flags & unit_in_pool) continue;
    if (u.location >= 0 && u.location < hex_count) ++hex_piece_count[static_cast<std::size_t>(u.location)];
  }
}

}  // namespace kvrgame
