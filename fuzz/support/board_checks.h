#pragma once
// What every board read must keep, whoever read it: a size within a board's limit, one location record per
// location, every list closed by its end record, and a drawing order that names each layer once.
#include <algorithm>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "game/data/model/board.h"

namespace kvrfuzz {

// The board editor keeps a grid type it does not know as it was read (any_grid); the play program reads it
// as hex columns.
inline void check_board(const kvrgame::Board& b, bool any_grid = false) {
  KVR_FUZZ_CHECK(b.map_cols > 0 && b.map_rows > 0);
  KVR_FUZZ_CHECK(b.hex_count == b.map_cols * b.map_rows && b.hex_count <= kvrgame::max_board_locations);
  KVR_FUZZ_CHECK(b.hex_array.size() == static_cast<std::size_t>(b.hex_count));
  KVR_FUZZ_CHECK(!b.placename_array.empty() && !b.hexside_array.empty() && !b.hexline_type_array.empty() &&
                 !b.hex_attribute_array.empty() && !b.mapsheet_array.empty() && !b.hexline_array.empty());
  KVR_FUZZ_CHECK(b.hexside_count == static_cast<int>(b.hexside_array.size()));
  KVR_FUZZ_CHECK(b.hexline_count == static_cast<int>(b.hexline_array.size()));
  for (std::size_t i = 0; i + 1 < b.placename_array.size(); ++i)
    KVR_FUZZ_CHECK(b.placename_array[i].hex >= 0 && b.placename_array[i].hex < b.hex_count);
  if (!any_grid) KVR_FUZZ_CHECK(b.grid_type >= 1 && b.grid_type <= 3);
  KVR_FUZZ_CHECK(b.grid_type != 0);
  KVR_FUZZ_CHECK(b.view_top_left_hex >= 0 && b.view_top_left_hex < b.hex_count);
  int order[8];
  std::copy(std::begin(b.draw_order), std::end(b.draw_order), order);
  std::sort(std::begin(order), std::end(order));
  for (int i = 0; i < 8; ++i) KVR_FUZZ_CHECK(order[i] == i);
}

// The board with the play program's sorts undone where they only pad: a sort keeps a list's length, the
// records it dropped becoming end records behind the end record, which no save writes.
inline kvrgame::Board without_padding(kvrgame::Board b) {
  auto trim = [](auto& list) {
    while (list.size() >= 2 && list[list.size() - 1].hex == kvrgame::end_location &&
           list[list.size() - 2].hex == kvrgame::end_location)
      list.pop_back();
  };
  trim(b.placename_array);
  trim(b.hexside_array);
  trim(b.hex_attribute_array);
  trim(b.hexline_array);
  b.hexside_count = static_cast<int>(b.hexside_array.size());
  b.hexline_count = static_cast<int>(b.hexline_array.size());
  return b;
}

// The first part in which two boards differ, for the report of a broken round trip; "" when none.
inline std::string board_difference(const kvrgame::Board& a, const kvrgame::Board& b) {
#define KVR_FUZZ_PART(p) \
  if (!(a.p == b.p)) return #p;
  KVR_FUZZ_PART(map_cols) KVR_FUZZ_PART(map_rows) KVR_FUZZ_PART(hex_count) KVR_FUZZ_PART(hex_array)
  KVR_FUZZ_PART(placename_array) KVR_FUZZ_PART(hexside_array) KVR_FUZZ_PART(hexside_count)
  KVR_FUZZ_PART(hexline_type_array) KVR_FUZZ_PART(hex_attribute_array) KVR_FUZZ_PART(mapsheet_array)
  KVR_FUZZ_PART(map_uses_mapsheets) KVR_FUZZ_PART(hexline_array) KVR_FUZZ_PART(hexline_count)
  KVR_FUZZ_PART(map_elevations_flag) KVR_FUZZ_PART(grid_type) KVR_FUZZ_PART(map_saves_view)
  KVR_FUZZ_PART(view_top_left_hex) KVR_FUZZ_PART(zoom_level) KVR_FUZZ_PART(use_elevations)
  KVR_FUZZ_PART(fast_draw) KVR_FUZZ_PART(table_color) KVR_FUZZ_PART(grid_symbol) KVR_FUZZ_PART(grid_display)
  KVR_FUZZ_PART(pre208_hexes) KVR_FUZZ_PART(map_header_flag)
#undef KVR_FUZZ_PART
  if (!std::equal(std::begin(a.draw_order), std::end(a.draw_order), std::begin(b.draw_order))) return "draw_order";
  if (!std::equal(std::begin(a.hexline_priorities), std::end(a.hexline_priorities), std::begin(b.hexline_priorities)))
    return "hexline_priorities";
  if (!std::equal(std::begin(a.hexside_priorities), std::end(a.hexside_priorities), std::begin(b.hexside_priorities)))
    return "hexside_priorities";
  return a == b ? "" : "another part";
}

// Fails naming the part when the boards differ.
inline void check_same_board(const kvrgame::Board& read, const kvrgame::Board& back) {
  const std::string part = board_difference(read, back);
  if (!part.empty()) fail("a board written and read back differs", part);
}

}  // namespace kvrfuzz
