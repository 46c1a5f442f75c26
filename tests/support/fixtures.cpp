/*
 * Builds the test fixtures: a small board holding every kind of map record, a symbol set whose
 * symbols sit side by side in strips, and the files of both written to a folder and loaded back
 * into the program's globals. write_fixture is the main path: it takes the set from fixture_set
 * (strip_symbol_set with fixed names), encodes it with its .SDX order, draws the terrain, unit and
 * mask strips at each of the three zoom levels, and writes the board from fixture_board. When
 * asked, it also writes the base-map list and its sheets. load_fixture then points the map file
 * path at the written board and loads it, and TempFolder gives each test its own folder, removed
 * with its contents.
 */
#include "tests/support/fixtures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "game/data/base_map_list.h"
#include "game/data/board_file.h"
#include "game/data/hand_over.h"
#include "game/data/map_file.h"
#include "game/data/symbol_set_file.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/file_stream.h"

namespace kvr_test {

using namespace kvrgame;

namespace {

// Zeroes all n bytes, then copies at most n: a text of n characters or more fills the field with
// no closing zero, as "Twenty-five letters long!" (25) and "EAST-SHEET" (10) do below.
void set_text(char* dst, std::size_t n, const char* text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text, std::min(n, std::strlen(text)));
}

}  // namespace

Board fixture_board(int grid_type, int cols, int rows) {
  // The lists below need room: at least 8 columns and 4 rows.
  cols = std::max(cols, 8);
  // With cols 5 and rows 3 the board is 8 x 4, 32 locations; the records below use locations up to
  // 2 * cols + 5, which these minimums keep inside the board.
  rows = std::max(rows, 4);
  Board b;
  b.map_cols = cols;
  b.map_rows = rows;
  b.hex_count = cols * rows;
  b.grid_type = static_cast<std::uint8_t>(grid_type);
  b.hex_array.resize(b.hex_count);
  for (int i = 0; i < b.hex_count; ++i) {
    auto& h = b.hex_array[i];
    // Primaries cycle from 1 to fixture_terrain_count - 1, so the last terrain symbol is never a
    // primary; location 0 gets 1.
    h.primary_symbol = 1 + i % (fixture_terrain_count - 1);
    // Every seventh location (0, 7, 14, ...) gets secondary symbol 2; the rest have end_location,
    // none.
    h.secondary_symbol = i % 7 == 0 ? 2 : end_location;
    // Elevations run 0 to 299: location 9 gives 333 % 300 = 33.
    h.elevation = (i * 37) % 300;
  }

  // Each record list below marks its locations in feature_flags: 2 for place names, 4 for
  // hexsides, 1 for hex lines, and the count of extra attributes from bit 3 up.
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
  // Each list ends with a default record; the loops below skip it by comparing its location with
  // end_location.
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
  // Hex columns use side bit 4, hex rows 16, other grids 128; the second record adds the half bit
  // (4 | 2 = 6 for hex columns, 16 | 8 = 24 for hex rows) or 64 on grid 3.
  b.hexside_array = {{2, 0, side},
                     {cols + 2, 0, static_cast<std::uint8_t>(side | (grid_type == 3 ? 64 : side >> 1))},
                     {2 * cols + 5, 1, side},
                     hexside_struct{}};
  for (const auto& s : b.hexside_array)
    if (s.hex != end_location) flag(s.hex, 4);
  // The count takes in the closing record: 4 here.
  b.hexside_count = static_cast<int>(b.hexside_array.size());

  // Hex lines: a road across three locations; one record uses the second direction byte.
  b.hexline_array = {
      {cols, 1, 0x04, 0x00}, {cols + 1, 1, 0x44, 0x00}, {cols + 2, 1, 0x40, 0x02}, hexline_struct{}};
  for (const auto& l : b.hexline_array)
    if (l.hex != end_location) flag(l.hex, 1);
  // As for the hexsides, the count takes in the closing record: 4.
  b.hexline_count = static_cast<int>(b.hexline_array.size());

  // Additional attributes: two on one location.
  b.hex_attribute_array = {{cols + 4, 4}, {cols + 4, 5}, {b.hex_count - 1, 2}, hex_attr_struct{}};
  // Two attributes at cols + 4 give the count 2 in bits 3 and up; the last location holds one.
  b.hex_array[cols + 4].feature_flags |= 2 << 3;
  b.hex_array[b.hex_count - 1].feature_flags |= 1 << 3;

  // Map sheets: two halves, labels beyond one byte on the second.
  mapsheet_struct west;
  // On 8 columns the west sheet spans columns 0 to 3 and the east 4 to 7; on 9 the east gets the
  // extra one.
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
  // All ten priorities start at 255, then the first line and side entries are set.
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

// ---- The symbol set and the files on disk ----

namespace kvr_test {

namespace {

// Names fill a 25-byte field, cut without a closing zero when longer.
void name_symbol(symbol_struct& s, const std::string& name) { set_text(s.name, 25, name.c_str()); }

// Colours of the terrain symbols: clear, forest, hill, town, road, river.
const gdi::Color terrain_colours[fixture_terrain_count] = {gdi::rgb(200, 200, 160), gdi::rgb(30, 120, 40),
                                                           gdi::rgb(150, 110, 60),  gdi::rgb(180, 60, 60),
                                                           gdi::rgb(90, 90, 90),    gdi::rgb(40, 80, 200)};
const gdi::Color piece_colours[fixture_unit_count] = {gdi::rgb(220, 40, 40), gdi::rgb(40, 40, 220),
                                                      gdi::rgb(240, 200, 0), gdi::rgb(0, 160, 160)};

// The outline of a cell of side w at x0: a hexagon for hex sets (pointy sides left and right for hex
// columns, top and bottom for hex rows), the whole square otherwise.
std::vector<gdi::Point> cell_outline(int grid_type, int x0, int w) {
  // With w 20, q is 5 and a hex-columns cell is (x0+5,0), (x0+14,0), (x0+19,10), (x0+14,19),
  // (x0+5,19), (x0,10).
  int q = w / 4;
  if (grid_type == hex_columns)
    return {{x0 + q, 0}, {x0 + w - 1 - q, 0}, {x0 + w - 1, w / 2}, {x0 + w - 1 - q, w - 1}, {x0 + q, w - 1}, {x0, w / 2}};
  if (grid_type == hex_rows)
    return {{x0 + w / 2, 0}, {x0 + w - 1, q}, {x0 + w - 1, w - 1 - q}, {x0 + w / 2, w - 1}, {x0, w - 1 - q}, {x0, q}};
  return {{x0, 0}, {x0 + w - 1, 0}, {x0 + w - 1, w - 1}, {x0, w - 1}};
}

gdi::Bitmap draw_terrain_strip(int grid_type, int z) {
  int w = fixture_cell[z];
  gdi::Canvas c;
  // One cell per terrain symbol, at x = i * w, matching the rectangles strip_symbol_set records.
  c.create(w * fixture_terrain_count, w, 24);
  c.fill_rect(gdi::Rect{0, 0, c.width(), c.height()}, gdi::black);
  c.set_pen(gdi::null_pen());
  for (int i = 0; i < fixture_terrain_count; ++i) {
    c.set_brush(gdi::solid_brush(terrain_colours[i]));
    c.polygon(cell_outline(grid_type, i * w, w));
  }
  // The canvas owns its bitmap, so a clone is returned to outlive it.
  return c.bitmap()->clone();
}

gdi::Bitmap draw_unit_strip(int z) {
  int s = fixture_piece[z];
  gdi::Canvas c;
  c.create(s * fixture_unit_count, s, 24);
  c.fill_rect(gdi::Rect{0, 0, c.width(), c.height()}, gdi::black);
  for (int j = 0; j < fixture_unit_count; ++j) {
    // Squares are inset one pixel so neighbouring pieces keep a black border.
    c.fill_rect(gdi::Rect{j * s + 1, 1, j * s + s - 1, s - 1}, piece_colours[j]);
    // A mark in the middle so that pieces tell apart in a picture.
    c.fill_rect(gdi::Rect{j * s + s / 2 - 1 - j / 2, s / 3, j * s + s / 2 + 1, 2 * s / 3}, gdi::white);
  }
  return c.bitmap()->clone();
}

// Masks are black where a symbol covers and white where the board shows through: mask 1 the cell, mask 2
// the piece square.
gdi::Bitmap draw_mask_strip(int grid_type, int z) {
  // The 1-bit strip is w + s wide and w high: the cell outline at 0 and the piece square from x =
  // w + 1.
  int w = fixture_cell[z];
  int s = fixture_piece[z];
  gdi::Bitmap bmp;
  bmp.create(w + s, w, 1);
  gdi::Canvas c(&bmp);
  c.fill_rect(gdi::Rect{0, 0, w + s, w}, gdi::white);
  c.set_pen(gdi::null_pen());
  c.set_brush(gdi::solid_brush(gdi::black));
  c.polygon(cell_outline(grid_type, 0, w));
  c.fill_rect(gdi::Rect{w + 1, 1, w + s - 1, s - 1}, gdi::black);
  return bmp;
}

// Fills 8-pixel squares in a checker: the square at (8, 0) gives (8 + 0) / 8 = 1, odd, so colour
// a; the one at (0, 0) gets b.
gdi::Bitmap draw_picture(int width, int height, gdi::Color a, gdi::Color b) {
  gdi::Canvas c;
  c.create(width, height, 24);
  for (int y = 0; y < height; y += 8)
    for (int x = 0; x < width; x += 8) c.fill_rect(gdi::Rect{x, y, x + 8, y + 8}, ((x + y) / 8) % 2 ? a : b);
  return c.bitmap()->clone();
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Write failures become exceptions naming the path, failing the test at once.
  if (!wfc::write_file_safely(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void write_bitmap(const std::string& path, const gdi::Bitmap& bmp) {
  if (!gdi::write_bmp_file(path, bmp)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Rectangles are inclusive: terrain i at a cell width of 16 spans x 32 to 47 for i = 2. Terrain
// symbols take value 1, pieces 2; the sizes recorded match the strips drawn above.
SymbolSet strip_symbol_set(const int (&cell)[3], const int (&piece)[3],
                           const std::vector<std::string>& terrain_names,
                           const std::vector<std::string>& piece_names, const char* cell_mask_name) {
  SymbolSet set;
  const int terrain_count = static_cast<int>(terrain_names.size());
  const int piece_count = static_cast<int>(piece_names.size());
  for (int i = 0; i < terrain_count; ++i) {
    symbol_struct s;
    name_symbol(s, terrain_names[static_cast<std::size_t>(i)]);
    s.value = 1;
    for (int z = 0; z < 3; ++z) {
      int w = cell[z];
      s.left[z] = i * w, s.right[z] = i * w + w - 1, s.top[z] = 0, s.bottom[z] = w - 1;
    }
    set.hex_sym_dat.push_back(s);
  }
  for (int j = 0; j < piece_count; ++j) {
    symbol_struct s;
    name_symbol(s, piece_names[static_cast<std::size_t>(j)]);
    s.value = 2;
    for (int z = 0; z < 3; ++z) {
      int p = piece[z];
      s.left[z] = j * p, s.right[z] = j * p + p - 1, s.top[z] = 0, s.bottom[z] = p - 1;
    }
    set.unit_sym_dat.push_back(s);
  }
  // The first mask is the cell, named by the caller, the second the piece square beside it.
  for (int m = 0; m < 2; ++m) {
    symbol_struct s;
    name_symbol(s, m == 0 ? cell_mask_name : "Piece Mask");
    for (int z = 0; z < 3; ++z) {
      int w = cell[z];
      int p = piece[z];
      if (m == 0)
        s.left[z] = 0, s.right[z] = w - 1, s.top[z] = 0, s.bottom[z] = w - 1;
      else
        s.left[z] = w, s.right[z] = w + p - 1, s.top[z] = 0, s.bottom[z] = p - 1;
    }
    set.mask_sym_dat.push_back(s);
  }
  auto& sizes = set.sym_set_sizes;
  for (int z = 0; z < 3; ++z) {
    sizes.terrain.width[z] = cell[z] * terrain_count;
    sizes.terrain.height[z] = cell[z];
    sizes.units.width[z] = piece[z] * piece_count;
    sizes.units.height[z] = piece[z];
    sizes.masks.width[z] = cell[z] + piece[z];
    sizes.masks.height[z] = cell[z];
  }
  sizes.terrain.count = terrain_count;
  sizes.units.count = piece_count;
  sizes.masks.count = 2;
  for (int z = 0; z < 3; ++z) {
    for (const auto& s : set.unit_sym_dat) {
      // The maxima are right minus left, one less than the piece size; with no pieces they keep
      // their starting values.
      set.max_unit_sym_width[z] = std::max(set.max_unit_sym_width[z], s.right[z] - s.left[z]);
      set.max_unit_sym_height[z] = std::max(set.max_unit_sym_height[z], s.bottom[z] - s.top[z]);
    }
  }
  return set;
}

SymbolSet fixture_set(int grid_type) {
  static_assert(fixture_mask_count == 2);
  SymbolSet set = strip_symbol_set(
      fixture_cell, fixture_piece, {"Clear", "Forest", "Hill", "Town", "Road", "River"},
      {"Red Infantry", "Blue Infantry", "Yellow Armour", "Teal Artillery + 25 chars"}, "Cell Mask");
  // Square sets take flag 0, every other grid 1; the grid byte repeats the grid type.
  set.sym_set_flag1 = grid_type == squares ? 0 : 1;
  set.sym_set_flag2 = 0;
  set.sym_set_grid_byte = static_cast<std::uint8_t>(grid_type);
  return set;
}

TempFolder::TempFolder() {
  // One generator for all folders, seeded once.
  static std::mt19937 gen{std::random_device{}()};
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("kvr-test-" + std::to_string(gen()));
    // create_directory returns false when the name exists, so the loop draws names until one is
    // new; path_ ends with a slash so callers append file names directly.
    if (std::filesystem::create_directory(p)) {
      path_ = p.string() + "/";
      return;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error code keeps the destructor from throwing; a folder that cannot be removed is left
  // behind.
  std::filesystem::remove_all(path_, ec);
}

std::vector<base_maps_struct> fixture_base_maps(const std::string& folder) {
  // Three records: sheet A at the origin, sheet B three cells right and two down at each zoom, the
  // third left default.
  std::vector<base_maps_struct> list(3);
  set_text(list[0].name, 200, (folder + "SHEETA.BMP").c_str());
  set_text(list[1].name, 200, (folder + "SHEETB.BMP").c_str());
  for (int z = 0; z < 3; ++z) {
    list[0].x[z] = 0, list[0].y[z] = 0;
    list[1].x[z] = static_cast<float>(3 * fixture_cell[z]), list[1].y[z] = static_cast<float>(2 * fixture_cell[z]);
  }
  return list;
}

FixtureFiles write_fixture(const std::string& folder, const FixtureOptions& o) {
  FixtureFiles files;
  files.folder = folder;
  files.set_path = folder + o.set_name + ".SET";
  files.sdx_path = folder + o.set_name + ".SDX";
  files.board_path = folder + o.board_name + ".MAP";

  SymbolSet set = fixture_set(o.grid_type);
  write_bytes(files.set_path, encode_set(set, o.grid_type));
  // An empty sdx_piece_order gives pieces 1 to fixture_unit_count in order; terrain always keeps
  // its own order.
  std::vector<int> terrain_order, unit_order = o.sdx_piece_order;
  for (int i = 1; i <= fixture_terrain_count; ++i) terrain_order.push_back(i);
  if (unit_order.empty())
    for (int j = 1; j <= fixture_unit_count; ++j) unit_order.push_back(j);
  std::string sdx = encode_sdx(terrain_order, unit_order);
  write_bytes(files.sdx_path, std::vector<std::uint8_t>(sdx.begin(), sdx.end()));
  for (int z = 0; z < 3; ++z) {
    std::string digit(1, static_cast<char>('1' + z));
    write_bitmap(folder + o.set_name + "-T" + digit + ".BMP", draw_terrain_strip(o.grid_type, z));
    write_bitmap(folder + o.set_name + "-U" + digit + ".BMP", draw_unit_strip(z));
    write_bitmap(folder + o.set_name + "-M" + digit + ".BMP", draw_mask_strip(o.grid_type, z));
    // A digital map is one cell wider and taller than the board at that zoom.
    if (o.digital_maps[z]) {
      int w = fixture_cell[z];
      write_bitmap(folder + o.set_name + "-Z" + digit + ".BMP",
                   draw_picture(o.cols * w + w, o.rows * w + w, gdi::rgb(210, 200, 170), gdi::rgb(190, 180, 150)));
    }
  }

  Board board = fixture_board(o.grid_type, o.cols, o.rows);
  // The board is written with the set's name, so loading it finds the set written above.
  write_bytes(files.board_path, encode_board(board, o.set_name));

  // Each base-map sheet is drawn 4 x 3 cells at each zoom.
  if (o.base_maps) {
    files.sml_path = folder + o.board_name + ".SML";
    auto list = fixture_base_maps(folder);
    write_bytes(files.sml_path, encode_base_map_list(list));
    for (const char* sheet : {"SHEETA", "SHEETB"})
      for (int z = 0; z < 3; ++z)
        write_bitmap(folder + sheet + "-L" + static_cast<char>('1' + z) + ".BMP",
                     draw_picture(4 * fixture_cell[z], 3 * fixture_cell[z], gdi::rgb(120, 160, 120),
                                  gdi::rgb(160, 200, 160)));
  }
  return files;
}

bool load_fixture(const FixtureFiles& files) {
  // load_map_file reads these globals, so they are set first; the result is load_map_file's
  // success.
  map_file_path = files.board_path;
  file_resolved = 1;
  return load_map_file();
}

}  // namespace kvr_test
