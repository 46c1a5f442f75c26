/*
 * Builds the small, fully known world that the view tests draw and then check pixel by pixel.
 * install_set begins by resetting program state and then fills a symbol set and strip canvases for
 * each of the three zoom levels with terrain, mask and piece pictures of fixed colours and shapes,
 * so a test can predict every pixel. install_board sizes the board, zeroes the per-location piece
 * counts and derives the cell steps. reset_game and add_piece fill the class, piece, stack and
 * player tables, each ending in an end record, and add_piece recounts every location after each
 * piece. Because install_set starts with a full reset, the tests call it before install_board and
 * reset_view.
 */
#include "tests/game/view/view_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/data/model/color_palette.h"
#include "game/data/model/game_settings.h"
#include "game/data/files/symbol_set.h"
#include "game/main/program_state.h"
#include "game/players/rules/player_table.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "tests/support/test_output.h"

namespace view_test {

using namespace kvrgame;

// One colour per terrain symbol; the index must lie between 0 and terrain_count - 1, because the
// array is read without a check.
gdi::Color terrain_colour(int i) {
  static const gdi::Color c[terrain_count] = {gdi::rgb(40, 160, 40),  gdi::rgb(200, 180, 90),
                                              gdi::rgb(30, 60, 200),  gdi::rgb(200, 40, 40),
                                              gdi::rgb(120, 60, 160), gdi::rgb(0, 0, 0)};
  return c[i];
}

gdi::Color piece_colour(int i) {
  static const gdi::Color c[piece_symbol_count] = {gdi::rgb(250, 250, 0), gdi::rgb(0, 250, 250),
                                                   gdi::rgb(250, 0, 250), gdi::rgb(255, 128, 0),
                                                   gdi::rgb(255, 255, 255)};
  return c[i];
}

// Three fifths of the cell width, rounded down by integer division: a 40-pixel cell gives 24.
int piece_size(int zoom) {
  return cell_sizes[zoom] * 3 / 5;
}

namespace {

// Inside a hexagon of a w × w cell: flat top for hex columns, pointed top for hex rows.
bool in_hexagon(int px, int py, int w, bool columns) {
  // Each pixel is tested at its centre, and swapping x and y turns the flat-topped hexagon into
  // the pointed-top one used for hex rows.
  double x = px + 0.5, y = py + 0.5;
  if (!columns) std::swap(x, y);
  // The slanted sides sit f = w / 5 in from each side at the top and bottom rows and reach the
  // sides at mid-height, where dy is 0; with w = 40, f is 8, the top row has dy 0.975, and that
  // row keeps pixels 8 to 31.
  double f = w / 5.0;
  double dy = std::fabs(y - w / 2.0) / (w / 2.0);
  double dx = std::min(x, w - x);
  return dx >= f * dy;
}

bool in_diamond(int px, int py, int w) {
  // A diamond around the cell centre whose half-diagonal is w / 4, which is 10 pixels in a
  // 40-pixel cell.
  double x = px + 0.5 - w / 2.0, y = py + 0.5 - w / 2.0;
  return std::fabs(x) + std::fabs(y) <= w / 4.0;
}

bool in_piece(int px, int py, int s) {
  bool corner = (px < 2 || px >= s - 2) && (py < 2 || py >= s - 2);
  return !corner;
}

void set_rect(symbol_struct& s, int z, int left, int top, int width, int height) {
  s.left[z] = left;
  s.top[z] = top;
  s.right[z] = left + width - 1;
  s.bottom[z] = top + height - 1;
}

}  // namespace

void install_set(bool hexagon) {
  reset_program_state();
  SymbolSet set;
  set.sym_set_flag1 = hexagon ? 1 : 0;
  set.sym_set_flag2 = 0;
  set.hex_sym_dat.resize(terrain_count);
  set.unit_sym_dat.resize(piece_symbol_count);
  set.mask_sym_dat.resize(3);
  for (int i = 0; i < terrain_count; ++i) set.hex_sym_dat[i].value = i < 2 ? 1 : 2;
  for (int i = 0; i < piece_symbol_count; ++i) set.unit_sym_dat[i].value = i == 3 ? 0 : 3;
  set.sym_set_sizes.terrain.count = terrain_count;
  set.sym_set_sizes.units.count = piece_symbol_count;
  set.sym_set_sizes.masks.count = 3;
  current_strips = SymbolStrips{};
  for (int z = 0; z < 3; ++z) {
    int w = cell_sizes[z];
    int s = piece_size(z);
    set.sym_set_sizes.hex_width_by_zoom[z] = w;
    // Terrain symbols sit side by side along one w-high strip per zoom level, and pieces do the
    // same in s-square slots.
    for (int i = 0; i < terrain_count; ++i) set_rect(set.hex_sym_dat[i], z, i * w, 0, w, w);
    for (int i = 0; i < piece_symbol_count; ++i) set_rect(set.unit_sym_dat[i], z, i * s, 0, s, s);
    // Mask 0 is the cell shape, mask 1 the diamond and mask 2 the piece shape, placed at x 0, w
    // and 2w in a strip 2w + s wide.
    set_rect(set.mask_sym_dat[0], z, 0, 0, w, w);
    set_rect(set.mask_sym_dat[1], z, w, 0, w, w);
    set_rect(set.mask_sym_dat[2], z, 2 * w, 0, s, s);
    set.max_unit_sym_width[z] = s - 1;
    set.max_unit_sym_height[z] = s - 1;

    gdi::Canvas& terrain = current_strips.terrain_strip_canvases[z];
    terrain.create(terrain_count * w, w, 24);
    gdi::Canvas& masks = current_strips.mask_strip_canvases[z];
    masks.create(2 * w + s, w, 24);
    masks.fill_rect(gdi::Rect{0, 0, 2 * w + s, w}, gdi::white);
    gdi::Canvas& units = current_strips.unit_strip_canvases[z];
    units.create(piece_symbol_count * s, s, 24);
    for (int py = 0; py < w; ++py) {
      for (int px = 0; px < w; ++px) {
        bool cell = !hexagon || in_hexagon(px, py, w, true);
        bool diamond = in_diamond(px, py, w);
        if (cell) masks.set_pixel(px, py, gdi::black);
        if (diamond) masks.set_pixel(w + px, py, gdi::black);
        // Terrain 0 and 1 fill the cell shape and the other terrains fill only the diamond; every
        // terrain is black outside its shape.
        for (int i = 0; i < terrain_count; ++i)
          terrain.set_pixel(i * w + px, py, (i < 2 ? cell : diamond) ? terrain_colour(i) : gdi::black);
      }
    }
    for (int py = 0; py < s; ++py) {
      for (int px = 0; px < s; ++px) {
        bool in = in_piece(px, py, s);
        if (in) masks.set_pixel(2 * w + px, py, gdi::black);
        // Piece symbol 3 fills its whole square, corners included, while the other pieces leave
        // their corners black.
        for (int i = 0; i < piece_symbol_count; ++i)
          units.set_pixel(i * s + px, py, in || i == 3 ? piece_colour(i) : gdi::black);
      }
    }
  }
  current_set = std::move(set);
}

void install_board(int grid, int cols, int rows, bool pre208) {
  free_map_data();
  current_board = Board{};
  map_cols = cols;
  map_rows = rows;
  hex_count = cols * rows;
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
  for (auto& h : hex_array) h.secondary_symbol = end_location;
  grid_type = static_cast<std::uint8_t>(grid);
  pre208_hexes = pre208 ? 1 : 0;
  table_color = 13;
  ensure_end_records(current_board);
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  // The cell steps are derived last, once the dimensions and grid type above have been set.
  derive_cell_steps();
}

void checker_terrain() {
  // Symbols 0 and 1 alternate with the parity of column plus row: column 1, row 0 gets 1, and
  // column 1, row 1 gets 0.
  for (int i = 0; i < hex_count; ++i) hex_array[i].primary_symbol = ((i % map_cols) + (i / map_cols)) % 2;
}

void reset_game(int classes, int owner) {
  // The table gets one more class than asked for, and that extra entry holds the end marker
  // written after the loop.
  class_array.allocate(static_cast<std::size_t>(classes) + 1);
  for (int i = 0; i < classes; ++i) {
    class_struct& c = class_array[i];
    std::memset(&c, 0, sizeof c);
    c.symbol = i % piece_symbol_count;
    std::snprintf(c.name, sizeof c.name, "Class %d", i);
    c.owner = static_cast<std::uint8_t>(owner);
    c.hidden_symbol = player_default_symbol;
  }
  class_array[classes].symbol = class_end_symbol;
  unit_info.allocate(1);
  unit_info[0].location = unit_end_location;
  unit_count = 0;
  stack_array.allocate(1);
  stack_array[0].symbol = stack_end_symbol;
  player_array.allocate(1);
  logged_on_player = -2;
  for (auto& d : status_dot_defs) d = status_dot_struct{};
  hex_draw_list[0].piece = -1;
  moving_piece_list[0] = -1;
}

int add_piece(int class_index, int location, std::uint8_t flags) {
  int n = unit_count;
  // The table grows by one, and slot n + 1 then receives the end record, so the table stays
  // end-marked after each piece is added.
  unit_info.resize(static_cast<std::size_t>(n) + 1, static_cast<std::size_t>(n) + 2);
  unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
  std::memset(&u, 0, sizeof u);
  std::snprintf(u.name, sizeof u.name, "Piece %d", n);
  u.class_index = class_index;
  u.location = location;
  u.flags = flags;
  unit_info[static_cast<std::size_t>(n) + 1].location = unit_end_location;
  unit_count = n + 1;
  rebuild_piece_counts();
  return n;
}

void rebuild_piece_counts() {
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  for (int i = 0; i < unit_count; ++i) {
    const unit_info_struct& u = unit_info[i];
    // A piece adds to no count if it is in a pool or its location lies outside 0 to hex_count - 1.
    if (u.location >= 0 && u.location < hex_count && !(u.flags & unit_in_pool)) ++hex_piece_count[u.location];
  }
}

void set_stacks(const std::vector<stack_struct>& defs) {
  stack_array.allocate(defs.size() + 1);
  for (std::size_t i = 0; i < defs.size(); ++i) stack_array[i] = defs[i];
  // The entry after the copied definitions gets the end symbol, so an empty list gives a table
  // holding only that entry.
  stack_array[defs.size()].symbol = stack_end_symbol;
}

void reset_view(int width, int height) {
  reset_view_state();
  map_view_width = width;
  map_view_height = height;
  moving_piece_list[0] = -1;
  los_spotter_hex = los_target_hex = -1;
  view_top_left_hex = 0;
  zoom_level = 0;
  for (auto& s : stack_display_by_zoom) s = 1;
  show_pieces_flags = 1;
  show_hexsides = show_hexlines = show_placenames = 1;
  draw_facing_marker = nullptr;
}

// Reports the first pixel that differs, in row order, or that the sizes differ; where may be null.
bool same_pixels(const gdi::Bitmap& a, const gdi::Bitmap& b, std::string* where) {
  if (a.width() != b.width() || a.height() != b.height()) {
    if (where) *where = "sizes differ";
    return false;
  }
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (where) *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
      }
  return true;
}

void save_render(const gdi::Bitmap& b, const std::string& name) {
  gdi::save_png(b, (kvr_test::output_dir() / name).string());
}

}  // namespace view_test
