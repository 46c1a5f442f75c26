#include "tests/support/fixtures.h"

#include <algorithm>
#include <cstring>

namespace kvr_test {

using namespace kvrgame;

namespace {

void set_text(char* dst, std::size_t n, const char* text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text, std::min(n, std::strlen(text)));
}

}  // namespace

Board fixture_board(int grid_type, int cols, int rows) {
  // The lists below need room: at least 8 columns and 4 rows.
  cols = std::max(cols, 8);
  rows = std::max(rows, 4);
  Board b;
  b.map_cols = cols;
  b.map_rows = rows;
  b.hex_count = cols * rows;
  b.grid_type = static_cast<std::uint8_t>(grid_type);
  b.hex_array.resize(b.hex_count);
  for (int i = 0; i < b.hex_count; ++i) {
    auto& h = b.hex_array[i];
    h.primary_symbol = 1 + i % (fixture_terrain_count - 1);
    h.secondary_symbol = i % 7 == 0 ? 2 : end_location;
    h.elevation = (i * 37) % 300;
  }

  auto flag = [&](int hex, std::uint8_t bits) { b.hex_array[hex].feature_flags |= bits; };

  // Place names: one with a full 25-character name, one with a symbol.
  placename_struct town;
  town.hex = 1;
  town.symbol = 3;
  set_text(town.text, 25, "Abbeville");
  town.text_colour = 5;
  town.text_size[0] = 6, town.text_size[1] = 8, town.text_size[2] = 10;
  town.text_position[0] = 2, town.text_position[1] = 5, town.text_position[2] = 8;
  town.font = 3 | 0x10;
  placename_struct river = town;
  river.hex = cols + 3;
  river.symbol = end_location;
  set_text(river.text, 25, "Twenty-five letters long!");
  river.font = 8;
  b.placename_array = {town, river, placename_struct{}};
  flag(town.hex, 2);
  flag(river.hex, 2);

  // Line types: a river and a road.
  hexline_type_struct river_type;
  river_type.colour = 4;
  river_type.width[0] = 1, river_type.width[1] = 2, river_type.width[2] = 3;
  set_text(river_type.name, 25, "River");
  river_type.pen_style = 1;
  hexline_type_struct road = river_type;
  road.colour = 9;
  set_text(road.name, 25, "Road");
  road.pen_style = 4;
  b.hexline_type_array = {river_type, road, hexline_type_struct{}};

  // Hexsides, sorted by location, with the sides of the grid.
  std::uint8_t side = grid_type == 1 ? 4 : grid_type == 2 ? 16 : 128;
  b.hexside_array = {{2, 0, side},
                     {cols + 2, 0, static_cast<std::uint8_t>(side | (grid_type == 3 ? 64 : side >> 1))},
                     {2 * cols + 5, 1, side},
                     hexside_struct{}};
  for (const auto& s : b.hexside_array)
    if (s.hex != end_location) flag(s.hex, 4);
  b.hexside_count = static_cast<int>(b.hexside_array.size());

  // Hex lines: a road across three locations; one record uses the second direction byte.
  b.hexline_array = {
      {cols, 1, 0x04, 0x00}, {cols + 1, 1, 0x44, 0x00}, {cols + 2, 1, 0x40, 0x02}, hexline_struct{}};
  for (const auto& l : b.hexline_array)
    if (l.hex != end_location) flag(l.hex, 1);
  b.hexline_count = static_cast<int>(b.hexline_array.size());

  // Additional attributes: two on one location.
  b.hex_attribute_array = {{cols + 4, 4}, {cols + 4, 5}, {b.hex_count - 1, 2}, hex_attr_struct{}};
  b.hex_array[cols + 4].feature_flags |= 2 << 3;
  b.hex_array[b.hex_count - 1].feature_flags |= 1 << 3;

  // Map sheets: two halves, labels beyond one byte on the second.
  mapsheet_struct west;
  west.first_col = 0, west.first_row = 0, west.last_col = cols / 2 - 1, west.last_row = rows - 1;
  set_text(west.sheet_name, 10, "W");
  west.style = 1 | 2 | 4 | 8 | 0x10 | 0x20;
  west.label_bytes[0] = 1, west.label_bytes[1] = 1;
  west.first_col_label = 1, west.first_row_label = 1;
  west.col_chars = 2, west.row_chars = 2;
  mapsheet_struct east = west;
  east.first_col = cols / 2, east.last_col = cols - 1;
  set_text(east.sheet_name, 10, "EAST-SHEET");
  east.style = 1 | 8 | 0x10 | 0x20 | 0x40;
  east.label_bytes[0] = 0, east.label_bytes[1] = 44;
  east.first_col_label = 0, east.first_row_label = 300;
  b.mapsheet_array = {west, east, mapsheet_struct{}};
  b.map_uses_mapsheets = 1;

  b.map_elevations_flag = 1;
  for (int i = 0; i < 10; ++i) b.hexline_priorities[i] = b.hexside_priorities[i] = 255;
  b.hexline_priorities[0] = 1, b.hexline_priorities[1] = 0;
  b.hexside_priorities[0] = 0;
  b.map_saves_view = 1;
  b.view_top_left_hex = cols + 2;
  b.zoom_level = 1;
  b.use_elevations = 1;
  b.fast_draw = 0;
  b.table_color = 31;
  b.grid_symbol = 5;
  b.grid_display = 1;
  b.pre208_hexes = 0;
  int order[8] = {0, 1, 5, 2, 3, 4, 6, 7};
  std::copy(std::begin(order), std::end(order), b.draw_order);
  b.map_header_flag = 1;
  return b;
}

}  // namespace kvr_test
