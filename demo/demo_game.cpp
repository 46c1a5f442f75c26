#include "demo/demo_game.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/files/board_file.h"
#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/files/new_game.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/info_page.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/cards.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/replay_actions.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"

namespace kvr_demo {

using namespace kvrgame;

namespace {

constexpr int cell[3] = {20, 30, 40};
constexpr int piece[3] = {14, 22, 30};

enum Terrain { clear, woods, rough, town, water, terrain_count };
const char* const terrain_names[terrain_count] = {"Clear", "Woods", "Rough", "Town", "Water"};
const gdi::Color terrain_colours[terrain_count] = {gdi::rgb(214, 206, 160), gdi::rgb(40, 120, 50),
                                                   gdi::rgb(150, 120, 80), gdi::rgb(170, 80, 70),
                                                   gdi::rgb(60, 110, 210)};

enum Symbol {
  blue_infantry,
  blue_armour,
  blue_artillery,
  red_infantry,
  red_armour,
  red_artillery,
  stack_marker,
  hidden_piece,
  symbol_count
};
const char* const symbol_names[symbol_count] = {"Blue Infantry", "Blue Armour", "Blue Artillery",
                                                "Red Infantry",  "Red Armour",  "Red Artillery",
                                                "Stack",         "Hidden Unit"};

void set_text(char* dst, std::size_t n, const std::string& text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text.data(), std::min(n, text.size()));
}

std::vector<gdi::Point> hexagon(int x0, int w) {
  int q = w / 4;
  return {{x0 + q, 0}, {x0 + w - 1 - q, 0}, {x0 + w - 1, w / 2}, {x0 + w - 1 - q, w - 1}, {x0 + q, w - 1}, {x0, w / 2}};
}

// The hexagon one pixel inside the cell's edge.
std::vector<gdi::Point> inner_hexagon(int x0, int w) {
  int q = w / 4;
  return {{x0 + q + 1, 1},     {x0 + w - 2 - q, 1}, {x0 + w - 2, w / 2},
          {x0 + w - 2 - q, w - 2}, {x0 + q + 1, w - 2}, {x0 + 1, w / 2}};
}

gdi::Bitmap terrain_strip(int z) {
  const int w = cell[z];
  gdi::Canvas c;
  c.create(w * terrain_count, w, 24);
  c.fill_rect(gdi::Rect{0, 0, c.width(), c.height()}, gdi::black);
  // Each hexagon is drawn with its edge inside the cell's mask, so open ground shows every location's
  // whole outline and not only the gaps between columns.
  c.set_pen(gdi::null_pen());
  for (int i = 0; i < terrain_count; ++i) {
    c.set_brush(gdi::solid_brush(gdi::rgb(140, 130, 120)));
    c.polygon(hexagon(i * w, w));
    c.set_brush(gdi::solid_brush(terrain_colours[i]));
    c.polygon(inner_hexagon(i * w, w));
  }
  // Trees, rocks and houses, so the terrain tells apart without its colour.
  c.set_brush(gdi::solid_brush(gdi::rgb(20, 80, 30)));
  c.ellipse(woods * w + w / 4, w / 4, woods * w + w / 2, w / 2);
  c.ellipse(woods * w + w / 2, w / 2, woods * w + 3 * w / 4, 3 * w / 4);
  c.set_brush(gdi::solid_brush(gdi::rgb(110, 90, 60)));
  c.polygon({{rough * w + w / 4, 2 * w / 3}, {rough * w + w / 2, w / 4}, {rough * w + 3 * w / 4, 2 * w / 3}});
  c.fill_rect(gdi::Rect{town * w + w / 3, w / 3, town * w + 2 * w / 3, 2 * w / 3}, gdi::rgb(230, 220, 200));
  return c.bitmap()->clone();
}

gdi::Bitmap unit_strip(int z) {
  const int s = piece[z];
  gdi::Canvas c;
  c.create(s * symbol_count, s, 24);
  c.fill_rect(gdi::Rect{0, 0, c.width(), c.height()}, gdi::black);
  for (int j = 0; j < symbol_count; ++j) {
    const int x = j * s;
    gdi::Color face = j < 3 ? gdi::rgb(70, 110, 220) : j < 6 ? gdi::rgb(210, 60, 50)
                                                  : j == stack_marker ? gdi::rgb(230, 230, 230)
                                                                      : gdi::rgb(120, 120, 120);
    c.fill_rect(gdi::Rect{x + 1, 1, x + s - 1, s - 1}, face);
    c.set_pen(gdi::solid_pen(gdi::white));
    c.set_brush(gdi::solid_brush(gdi::white));
    switch (j % 3 + (j >= 6 ? 3 : 0)) {
      case 0:  // infantry: a crossed box
        c.fill_rect(gdi::Rect{x + s / 4, s / 3, x + 3 * s / 4, s / 3 + 2}, gdi::white);
        c.fill_rect(gdi::Rect{x + s / 4, 2 * s / 3 - 2, x + 3 * s / 4, 2 * s / 3}, gdi::white);
        c.fill_rect(gdi::Rect{x + s / 2 - 1, s / 3, x + s / 2 + 1, 2 * s / 3}, gdi::white);
        break;
      case 1:  // armour: an oval
        c.ellipse(x + s / 4, s / 3, x + 3 * s / 4, 2 * s / 3);
        break;
      case 2:  // artillery: a dot
        c.ellipse(x + 2 * s / 5, 2 * s / 5, x + 3 * s / 5, 3 * s / 5);
        break;
      case 3:  // stack: three edges
        for (int k = 0; k < 3; ++k)
          c.fill_rect(gdi::Rect{x + 3, 3 + k * s / 4, x + s - 3, 5 + k * s / 4}, gdi::rgb(60, 60, 60));
        break;
      default:  // hidden: a dark square
        c.fill_rect(gdi::Rect{x + s / 3, s / 3, x + 2 * s / 3, 2 * s / 3}, gdi::rgb(40, 40, 40));
        break;
    }
  }
  return c.bitmap()->clone();
}

// Black where a symbol covers, white where the board shows through: mask 1 the cell, mask 2 the piece.
gdi::Bitmap mask_strip(int z) {
  const int w = cell[z];
  const int s = piece[z];
  gdi::Bitmap bmp;
  bmp.create(w + s, w, 1);
  gdi::Canvas c(&bmp);
  c.fill_rect(gdi::Rect{0, 0, w + s, w}, gdi::white);
  c.set_pen(gdi::null_pen());
  c.set_brush(gdi::solid_brush(gdi::black));
  c.polygon(hexagon(0, w));
  c.fill_rect(gdi::Rect{w + 1, 1, w + s - 1, s - 1}, gdi::black);
  return bmp;
}

SymbolSet demo_set() {
  SymbolSet set = kvr_test::strip_symbol_set(cell, piece, {terrain_names, terrain_names + terrain_count},
                                             {symbol_names, symbol_names + symbol_count}, "Hex Mask");
  set.sym_set_flag1 = 1;
  set.sym_set_grid_byte = 1;
  for (int z = 0; z < 3; ++z) set.sym_set_sizes.hex_width_by_zoom[z] = cell[z] + 1;
  return set;
}

int at(int col, int row) { return row * demo_cols + col; }

// The demo is written as the programs' own saves write their files: over a game, board or set of the same
// names that a program has open too.
bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const wfc::OwnSave own({path});
  return wfc::write_file_safely(path, bytes);
}

bool write_bitmap(const std::string& path, const gdi::Bitmap& bitmap) {
  const wfc::OwnSave own({path});
  return gdi::write_bmp_file(path, bitmap);
}

int terrain_at(int col, int row) {
  // A lake in the north-east, woods in the west, hills in the south, towns on the road.
  int dc = col - 23, dr = row - 4;
  if (dc * dc + 2 * dr * dr <= 12) return water;
  if ((col >= 3 && col <= 7 && row >= 3 && row <= 8) || (col >= 16 && col <= 19 && row >= 13 && row <= 17))
    return woods;
  if (row >= 15 && col >= 5 && col <= 12) return rough;
  if ((col == 9 || col == 10) && (row == 9 || row == 10)) return town;
  if ((col == 22 || col == 23) && (row == 9 || row == 10)) return town;
  return clear;
}

Board demo_board() {
  Board b;
  b.map_cols = demo_cols;
  b.map_rows = demo_rows;
  b.hex_count = demo_cols * demo_rows;
  b.grid_type = 1;
  b.hex_array.resize(static_cast<std::size_t>(b.hex_count));
  for (int r = 0; r < demo_rows; ++r)
    for (int c = 0; c < demo_cols; ++c) {
      hex_struct& h = b.hex_array[static_cast<std::size_t>(at(c, r))];
      h.primary_symbol = terrain_at(c, r);
      h.secondary_symbol = end_location;
      h.elevation = terrain_at(c, r) == rough ? 20 : 0;
    }

  hexline_type_struct river;
  river.colour = 10;  // light blue
  river.width[0] = 2, river.width[1] = 3, river.width[2] = 4;
  set_text(river.name, 25, "River");
  river.pen_style = 1;
  hexline_type_struct road = river;
  road.colour = 13;  // brown
  road.width[0] = 1, road.width[1] = 2, road.width[2] = 3;
  set_text(road.name, 25, "Road");
  b.hexline_type_array = {river, road, hexline_type_struct{}};

  // The river runs from the lake to the southern edge along the western sides (upper and lower left) of
  // column 14.
  constexpr std::uint8_t lower_left = 1, upper_left = 2;
  for (int r = 6; r < demo_rows; ++r) {
    b.hexside_array.push_back({at(14, r), 0, static_cast<std::uint8_t>(lower_left | upper_left)});
    b.hex_array[static_cast<std::size_t>(at(14, r))].feature_flags |= 4;
  }
  b.hexside_array.push_back(hexside_struct{});
  b.hexside_count = static_cast<int>(b.hexside_array.size());

  // Two roads run north to south, each through its town.
  constexpr std::uint8_t north = 0x01;  // in the first direction byte
  constexpr std::uint8_t south = 0x80;  // in the second
  for (int c : {10, 22})
    for (int r = 0; r < demo_rows; ++r) {
      std::uint8_t d1 = r > 0 ? north : 0;
      std::uint8_t d2 = r < demo_rows - 1 ? south : 0;
      b.hexline_array.push_back({at(c, r), 1, d1, d2});
      b.hex_array[static_cast<std::size_t>(at(c, r))].feature_flags |= 1;
    }
  std::stable_sort(b.hexline_array.begin(), b.hexline_array.end(),
                   [](const hexline_struct& a, const hexline_struct& c) { return a.hex < c.hex; });
  b.hexline_array.push_back(hexline_struct{});
  b.hexline_count = static_cast<int>(b.hexline_array.size());

  struct Name {
    int hex;
    const char* text;
  };
  const Name names[] = {{at(9, 9), "Ashford"},        {at(22, 9), "Bridgeton"}, {at(23, 3), "Long Lake"},
                        {at(5, 2), "Kingswood"},      {at(8, 16), "Grey Hills"}, {at(14, 18), "River Wend"}};
  for (const Name& n : names) {
    placename_struct p;
    p.hex = n.hex;
    p.symbol = end_location;
    set_text(p.text, 25, n.text);
    p.text_colour = 0;
    p.text_size[0] = 7, p.text_size[1] = 9, p.text_size[2] = 11;
    p.text_position[0] = p.text_position[1] = p.text_position[2] = 2;
    p.font = 1;
    b.placename_array.push_back(p);
    b.hex_array[static_cast<std::size_t>(n.hex)].feature_flags |= 2;
  }
  std::sort(b.placename_array.begin(), b.placename_array.end(),
            [](const placename_struct& a, const placename_struct& c) { return a.hex < c.hex; });
  b.placename_array.push_back(placename_struct{});
  b.hex_attribute_array = {hex_attr_struct{}};
  // Two map sheets, A west of the river and B east of it, name the locations as a printed map does:
  // the sheet, then its column and row from 01 ("A 0309").
  for (int sheet = 0; sheet < demo_sheet_count; ++sheet) {
    mapsheet_struct m;
    m.first_col = sheet * demo_sheet_cols;
    m.last_col = std::min(demo_cols, (sheet + 1) * demo_sheet_cols) - 1;
    m.first_row = 0;
    m.last_row = demo_rows - 1;
    set_text(m.sheet_name, sizeof m.sheet_name, std::string(1, static_cast<char>('A' + sheet)));
    // Live, column first, both numbered, both counting up, numbered by the sheet's own stagger.
    m.style = 0x7F;
    m.first_col_label = 1;
    m.first_row_label = 1;
    m.col_chars = 2;
    m.row_chars = 2;
    b.mapsheet_array.push_back(m);
  }
  b.mapsheet_array.push_back(mapsheet_struct{});
  b.map_uses_mapsheets = 1;
  b.use_elevations = 1;
  for (int i = 0; i < 10; ++i) b.hexline_priorities[i] = b.hexside_priorities[i] = 255;
  b.hexline_priorities[0] = 1, b.hexline_priorities[1] = 0;
  b.hexside_priorities[0] = 0;
  return b;
}

void put_value(std::uint8_t (&slot)[4], std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) slot[i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
}

struct DemoClass {
  const char* name;
  int symbol;
  int owner;
  int attack, defence, movement;
};
const DemoClass demo_classes[] = {
    {"Blue Infantry", blue_infantry, 1, 4, 4, 4},   {"Blue Armour", blue_armour, 1, 8, 5, 8},
    {"Blue Artillery", blue_artillery, 1, 6, 2, 3}, {"Red Infantry", red_infantry, 2, 4, 5, 4},
    {"Red Armour", red_armour, 2, 9, 4, 7},         {"Red Artillery", red_artillery, 2, 7, 2, 3},
};

// The deck's cards: its back first, then the faces.
const char* const demo_cards[] = {"Card Back", "Ambush", "Fresh Supplies", "Heavy Rain", "Forced March"};
constexpr int card_width[3] = {12, 18, 24};
constexpr int card_height[3] = {16, 24, 32};

// The cards' set as the symbol editor makes a set of cards this size: a new square set with the cards added
// as game pieces, side by side in one row of the strips from x = 1.
SymbolSet card_set() {
  return kvr_test::card_symbol_set(cell, card_width, card_height,
                                   {std::begin(demo_cards), std::end(demo_cards)});
}

// The back a dark blue with a lighter diamond; each face pale with a coloured band and a mark of its own.
gdi::Bitmap card_strip(int z) {
  const int count = static_cast<int>(std::size(demo_cards));
  const int w = card_width[z], h = card_height[z];
  gdi::Canvas c;
  c.create(1 + w * count, h, 24);
  c.fill_rect(gdi::Rect{0, 0, c.width(), c.height()}, gdi::black);
  const gdi::Color bands[] = {gdi::rgb(30, 40, 110), gdi::rgb(170, 40, 40), gdi::rgb(40, 140, 60),
                              gdi::rgb(60, 90, 180), gdi::rgb(190, 140, 30)};
  c.set_pen(gdi::null_pen());
  for (int j = 0; j < count; ++j) {
    const int x = 1 + j * w;
    if (j == 0) {
      c.fill_rect(gdi::Rect{x + 1, 1, x + w - 1, h - 1}, bands[0]);
      c.set_brush(gdi::solid_brush(gdi::rgb(120, 140, 220)));
      c.polygon({{x + w / 2, h / 4}, {x + 3 * w / 4, h / 2}, {x + w / 2, 3 * h / 4}, {x + w / 4, h / 2}});
      continue;
    }
    c.fill_rect(gdi::Rect{x + 1, 1, x + w - 1, h - 1}, gdi::rgb(245, 240, 225));
    c.fill_rect(gdi::Rect{x + 1, 1, x + w - 1, h / 4}, bands[j]);
    c.set_brush(gdi::solid_brush(bands[j]));
    for (int k = 0; k < j; ++k)
      c.ellipse(x + w / 4, h / 3 + k * h / 7, x + 3 * w / 4, h / 3 + k * h / 7 + h / 8);
  }
  return c.bitmap()->clone();
}

// Deck 1's files beside the game, named as the game's decks are: the set, its display order and a strip
// per zoom level.
bool write_card_files(const std::string& game_path) {
  const std::string base = game_path.substr(0, game_path.size() - 4) + "-C1";
  const SymbolSet set = card_set();
  if (!write_bytes(base + ".SET", encode_set_252(set, kvr_test::card_set_grid_byte))) return false;
  std::vector<int> unit_order;
  for (int j = 1; j <= static_cast<int>(std::size(demo_cards)); ++j) unit_order.push_back(j);
  const std::string sdx = encode_sdx({1}, unit_order);
  if (!write_bytes(base + ".SDX", std::vector<std::uint8_t>(sdx.begin(), sdx.end()))) return false;
  for (int z = 0; z < 3; ++z)
    if (!write_bitmap(base + std::to_string(z + 1) + ".BMP", card_strip(z))) return false;
  return true;
}

// A deck of event cards (pool 2) with one card in Blue's hand (pool 3) and one that Blue played face down
// near Ashford; the other two stay in the deck. The card classes follow the demo's classes, the back first.
void build_cards(const DemoFiles& files) {
  card_set_path = wfc::WFilePath(files.game_path);
  read_card_symbol_set(card_deck_set_path(card_set_path, 1), 1);
  pool_struct& deck = pool_array[2];
  set_text(deck.name, 25, "Event Cards");
  deck.type = pool_type_deck;
  deck.deck_flags = 63000;
  deck.owner = owner_hidden_to_all;
  pool_struct& hand = pool_array[3];
  set_text(hand.name, 25, "Blue Hand");
  hand.type = pool_type_hand;
  hand.deck_flags = 63000;
  hand.owner = 1;

  const int first_class = static_cast<int>(std::size(demo_classes));
  const int cards = static_cast<int>(std::size(demo_cards));
  for (int j = 0; j < cards; ++j) make_card_class(first_class + j, 0, j, deck.owner);
  card_back_class[0] = first_class;
  for (int j = 1; j < cards; ++j) {
    ++unit_count;
    unit_info[static_cast<std::size_t>(unit_count)].location = unit_end_location;
    make_card_piece(unit_count - 1, first_class + j, 2, owner_hidden_to_all, 2);
  }
  const int ambush = unit_count - 4, supplies = unit_count - 3;
  transfer_card(supplies, 2, 3);
  --deck.count;
  unit_info_struct& face_down = unit_info[static_cast<std::size_t>(ambush)];
  face_down.location = at(13, 8);
  face_down.flags = 0;
  face_down.hidden = 1;
  face_down.value_types[1] = 1;  // Blue played it: his to turn or take
}

int piece_named(const std::string& name) {
  for (int p = 0; p < unit_count; ++p)
    if (std::string(unit_info[static_cast<std::size_t>(p)].name) == name) return p;
  return -1;
}

// Blue's first turn, recorded for Red to watch (Replay > Show All): infantry marches south, armour drives
// east to the Red line and attacks it, and infantry comes out of Blue's pool to take the armour's place.
void record_blues_turn() {
  replay_start_new();
  const int saved_player = logged_on_player;
  logged_on_player = 1;
  auto move = [](const std::string& name, std::vector<int> path) {
    const int p = piece_named(name);
    const int movers[] = {p, -1};
    path.push_back(63000);
    replay_record_move(0, movers, path.data());
    unit_info[static_cast<std::size_t>(p)].location = path[path.size() - 2];
  };
  move("Blue 5. Inf", {at(12, 5), at(12, 6), at(12, 7)});
  std::vector<int> drive;
  for (int c = 12; c <= 18; ++c) drive.push_back(at(c, 12));
  move("Blue 3. Arm", drive);
  const int attackers[] = {piece_named("Blue 3. Arm"), -1};
  const int defenders[] = {piece_named("Red 4. Inf"), -1};
  replay_record_combat(attackers, defenders);
  const int reserve = piece_named("Blue 7. Inf");
  unit_info_struct& r = unit_info[static_cast<std::size_t>(reserve)];
  replay_record_unit_placed(reserve, r.class_index, 1, 0, at(12, 12));
  r.location = at(12, 12);
  r.flags = 0;
  --pool_array[0].count;
  logged_on_player = saved_player;
}

void build_game(const DemoFiles& files, const DemoParts& parts) {
  new_empty_game();
  reset_los_values();
  game_file_path = files.game_path;
  map_file_path = files.board_path;
  map_format = 2;
  game_turn = 1;

  const int classes = static_cast<int>(std::size(demo_classes));
  const int card_classes = parts.deck ? static_cast<int>(std::size(demo_cards)) : 0;
  class_array.allocate(static_cast<std::size_t>(classes + card_classes) + 1);
  for (int k = 0; k < classes; ++k) {
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    const DemoClass& d = demo_classes[k];
    c.symbol = d.symbol;
    set_text(c.name, sizeof c.name, d.name);
    put_value(c.values[0], d.attack);
    put_value(c.values[1], d.defence);
    put_value(c.values[2], d.movement);
    c.value_types[0] = c.value_types[1] = c.value_types[2] = 1;
    c.owner = static_cast<std::uint8_t>(d.owner);
    c.hidden_symbol = hidden_piece;
    c.facing_style = 0;
  }
  class_array[static_cast<std::size_t>(classes + card_classes)].symbol = class_end_symbol;
  set_text(class_value_names[0], value_name_size, "Attack");
  set_text(class_value_names[1], value_name_size, "Defence");
  set_text(class_value_names[2], value_name_size, "Movement");
  set_text(piece_value_names[0], value_name_size, "Steps");

  // Each side's artillery has no hidden symbol: a hidden gun is out of the other side's sight altogether,
  // while hidden infantry shows the hidden-piece symbol and nothing more.
  class_array[2].hidden_symbol = no_symbol;
  class_array[5].hidden_symbol = no_symbol;

  struct DemoPiece {
    int class_index;
    int col, row;  // col -1: in the side's force pool
    bool hidden = false;
  };
  const DemoPiece pieces[] = {
      // Blue holds the west bank, a gun and a company of infantry hidden from Red: the gun in Kingswood, the
      // infantry on the Grey Hills, both where no Red piece has a line of sight to them.
      {0, 8, 9}, {0, 9, 10}, {0, 10, 11}, {0, 6, 12}, {1, 9, 10}, {1, 11, 8}, {1, 12, 12}, {2, 7, 10},
      {2, 3, 6, true}, {0, 12, 5}, {0, 8, 17, true}, {1, 10, 10},
      // Red comes from the east, with its own hidden gun and infantry, in and behind the southern woods
      // where no Blue piece sees them.
      {3, 20, 9}, {3, 21, 10}, {3, 22, 11}, {3, 19, 12}, {4, 22, 10}, {4, 24, 8}, {4, 23, 13}, {5, 25, 10},
      {5, 20, 18, true}, {3, 18, 5}, {3, 19, 17, true}, {4, 22, 10},
      // Reinforcements.
      {0, -1, 0}, {1, -1, 0}, {3, -1, 1}, {4, -1, 1}, {5, -1, 1}};
  const int count = static_cast<int>(std::size(pieces));
  const int cards = parts.deck ? static_cast<int>(std::size(demo_cards)) - 1 : 0;
  unit_info.allocate(static_cast<std::size_t>(count + cards) + 1);
  int numbers[6] = {};
  for (int i = 0; i < count; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    const DemoPiece& p = pieces[i];
    std::string side = p.class_index < 3 ? "Blue" : "Red";
    const char* kind[3] = {"Inf", "Arm", "Art"};
    set_text(u.name, sizeof u.name,
             side + " " + std::to_string(++numbers[p.class_index]) + ". " + kind[p.class_index % 3]);
    u.class_index = p.class_index;
    put_value(u.values[0], p.class_index % 3 == 0 ? 2 : 1);
    u.value_types[0] = 1;
    u.hidden = p.hidden ? 2 : 0;
    u.home_deck = 63000;
    if (p.col < 0) {
      u.location = p.row;
      u.flags = unit_in_pool;
    } else {
      u.location = at(p.col, p.row);
    }
  }
  unit_info[static_cast<std::size_t>(count)].location = unit_end_location;
  unit_count = count;

  // Armour that loses its vehicles fights on as infantry: Edit > Flip Definitions lists the two flips, and
  // the pieces' form flips an armoured piece.
  flip_def_array.allocate(3);
  flip_def_array[0] = {1, 0};
  flip_def_array[1] = {4, 3};
  flip_def_array[2] = {flip_end_class, 0};

  player_array.allocate(4);
  struct DemoPlayer {
    const char* name;
    const char* password;
    std::uint8_t flags;
  };
  const DemoPlayer players[3] = {
      {"Gamemaster", gamemaster_password, 8}, {"Blue", blue_password, 1}, {"Red", red_password, 1}};
  for (int p = 0; p < 3; ++p) {
    player_struct& pl = player_array[static_cast<std::size_t>(p)];
    set_text(pl.name, sizeof pl.name, players[p].name);
    set_text(pl.password, sizeof pl.password, players[p].password);
    pl.flags = players[p].flags;
    pl.default_hidden_symbol = hidden_piece;
    pl.reveal_range = 2;
    pl.saved_view_hex = 0;
  }
  new_alliance_matrix(4);

  const int pools = parts.deck ? 4 : 2;
  pool_array.allocate(static_cast<std::size_t>(pools) + 1);
  set_text(pool_array[0].name, 25, "Blue Reinforcements");
  set_text(pool_array[1].name, 25, "Red Reinforcements");
  for (int p = 0; p < 2; ++p) {
    pool_array[static_cast<std::size_t>(p)].type = pool_type_force_pool;
    pool_array[static_cast<std::size_t>(p)].deck_flags = 63000;
    pool_array[static_cast<std::size_t>(p)].owner = static_cast<std::uint8_t>(p + 1);
  }
  pool_array[0].count = 2;
  pool_array[1].count = 3;
  pool_array[static_cast<std::size_t>(pools)].count = pool_end_count;
  card_set_path = wfc::WFilePath();
  if (parts.deck) build_cards(files);

  stack_array.allocate(2);
  stack_array[0] = stack_struct{stack_marker, owner_default_stack, {3, 3, 3}, owner_all_players};
  stack_array[1].symbol = stack_end_symbol;

  const char* turns[] = {"Set-up", "Turn 1 - Dawn", "Turn 2 - Morning", "Turn 3 - Noon", "Turn 4 - Afternoon",
                         "Turn 5 - Dusk"};
  const int turn_count = static_cast<int>(std::size(turns));
  turn_name_array.allocate(static_cast<std::size_t>(turn_count) + 1);
  for (int t = 0; t < turn_count; ++t)
    set_text(turn_name_array[static_cast<std::size_t>(t)].name, turn_name_size, turns[t]);

  // Rough ground stands higher and blocks sight.
  if (los_vals_array.size() > rough) {
    los_vals_array[woods].block_points = 50;
    los_vals_array[woods].height = 10;
    los_vals_array[rough].base_elevation = 20;
    los_vals_array[town].block_points = 30;
    los_vals_array[town].height = 5;
    // The line-of-sight profile draws each terrain in the colour the board gives it.
    for (int t : {woods, rough, town}) {
      const gdi::Color c = terrain_colours[t];
      los_vals_array[static_cast<std::size_t>(t)].colour[0] = static_cast<std::uint8_t>(gdi::red(c));
      los_vals_array[static_cast<std::size_t>(t)].colour[1] = static_cast<std::uint8_t>(gdi::green(c));
      los_vals_array[static_cast<std::size_t>(t)].colour[2] = static_cast<std::uint8_t>(gdi::blue(c));
    }
  }
  use_elevations = 1;
  dice_count = 2;
  die_sides = 6;
  combat_class_value_mask = 0x03;
  info_box_height = info_box_width = -1;
  wfc::WFilePath index(files.info_index_path);
  info_page_index_path = index;
  if (parts.first_turn)
    record_blues_turn();
  else
    replay_start_new();
  game_changed = 1;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return write_bytes(path, bytes);
}

bool write(const std::string& path, const std::string& text) {
  return write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

const char* const rules_text =
    "Welcome to the demo game.\r\n"
    "\r\n"
    "Blue holds Ashford on the west bank of the River Wend; Red attacks from Bridgeton in the east. Each "
    "side has reinforcements waiting in its force pool.\r\n"
    "\r\n"
    "Attack, Defence and Movement are class values; Steps is a piece value. Woods and towns block sight; "
    "the Grey Hills stand 20 higher than the plain.\r\n"
    "\r\n"
    "Log in as Blue, Red or the Gamemaster. Whoever holds the most towns after Turn 5 wins.";

}  // namespace

bool write_demo_game(const std::string& folder_in, DemoFiles& files, const DemoParts& parts) {
  std::string folder = folder_in;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  files.folder = folder;
  files.set_path = folder + "DEMO.SET";
  files.board_path = folder + "DEMO.MAP";
  files.game_path = folder + "DEMO.OPS";
  files.info_index_path = folder + "DEMO.IPX";

  SymbolSet set = demo_set();
  if (!write(files.set_path, encode_set(set, 1))) return false;
  std::vector<int> terrain_order, unit_order;
  for (int i = 1; i <= terrain_count; ++i) terrain_order.push_back(i);
  for (int j = 1; j <= symbol_count; ++j) unit_order.push_back(j);
  if (!write(folder + "DEMO.SDX", encode_sdx(terrain_order, unit_order))) return false;
  for (int z = 0; z < 3; ++z) {
    std::string digit(1, static_cast<char>('1' + z));
    if (!write_bitmap(folder + "DEMO-T" + digit + ".BMP", terrain_strip(z)) ||
        !write_bitmap(folder + "DEMO-U" + digit + ".BMP", unit_strip(z)) ||
        !write_bitmap(folder + "DEMO-M" + digit + ".BMP", mask_strip(z)))
      return false;
  }
  if (!write(files.board_path, encode_board(demo_board(), "DEMO"))) return false;

  // The game is written against the set's terrain, as it is when the board is open.
  current_set = set;
  if (parts.deck && !write_card_files(files.game_path)) return false;
  build_game(files, parts);
  if (!write_game_file()) return false;

  info_index_record page;
  page.page = 0;
  page.left = 60;
  page.top = 60;
  page.width = 420;
  page.height = 320;
  page.name = "Demo Rules";
  if (!write(files.info_index_path, encode_info_index_record(page))) return false;
  return write(folder + "DEMO.T0", std::string(rules_text));
}

}  // namespace kvr_demo
