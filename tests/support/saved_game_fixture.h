/*
 * Builds in memory a game whose every saved section holds something, for file tests and a
 * benchmark. fill_saved_game first resets the program and makes an empty game, then fills each
 * table and setting in turn with values that vary by index, so entries stay distinct after a save
 * and reload. Tables are allocated one record past their count, and that last record gets the
 * table's end marker. put_text writes every fixed-size text field, and SavedGameSizes sets how
 * many classes, pieces, players, terrains and replay rolls there are.
 */
#pragma once
// A game with something in every section of the saved game, built in memory for the file tests and the
// benchmark. Sizes are parameters so that the benchmark can make it large.

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/sounds.h"
#include "game/data/files/symbol_set.h"
#include "game/main/program_state.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"

namespace kvr_test {

// Zeros the whole field, then copies at most `n` bytes, so a shorter text ends in zero padding and
// a text of `n` or more bytes fills the field with no closing zero, as the 25-character names
// below do in their 25-byte fields.
inline void put_text(char* dst, std::size_t n, const std::string& text) {
  std::memset(dst, 0, n);
  std::memcpy(dst, text.data(), std::min(n, text.size()));
}

// The defaults make a small game; the benchmark raises them to make a large one.
struct SavedGameSizes {
  int classes = 4;
  int pieces = 6;
  int players = 3;
  int terrains = 5;
  int replay_actions = 3;
};

// Fills the model of a program just started; game_file_path names `game_path`.
inline void fill_saved_game(const std::string& game_path, SavedGameSizes z = {}) {
  using namespace kvrgame;
  // The reset and the new game come before any field is set, so the values below are what the
  // saved game holds.
  reset_program_state();
  terrain_sym_count = z.terrains;
  unit_sym_count = 10;
  new_empty_game();
  reset_los_values();
  game_file_path = game_path;
  // The board map and the card set are named in the game's own folder.
  map_file_path = wfc::WFilePath(wfc::WFilePath(game_path).folder() + "BOARD.MAP");
  map_format = 2;
  game_turn = 7;

  // Class k gets symbol k % 10 and, in value v, the byte k + v; for example class 3, value 2 holds
  // 5. Record z.classes gets class_end_symbol below.
  class_array.allocate(static_cast<std::size_t>(z.classes) + 1);
  for (int k = 0; k < z.classes; ++k) {
    class_struct& c = class_array[k];
    c.symbol = k % 10;
    put_text(c.name, sizeof c.name, k == 0 ? "Twenty-five letters long!" : "Class " + std::to_string(k));
    for (int v = 0; v < value_count; ++v) {
      c.values[v][3] = static_cast<std::uint8_t>(k + v);
      c.values[v][0] = static_cast<std::uint8_t>(v == 2 ? 0xFF : 0);  // a negative number
      c.value_types[v] = static_cast<std::uint8_t>(v % 4);
    }
    // Even classes belong to player 0, odd ones to all players.
    c.owner = static_cast<std::uint8_t>(k % 2 == 0 ? 0 : owner_all_players);
    c.hidden_symbol = k == 1 ? no_symbol : player_default_symbol;
    c.facing_style = 1;
  }
  // Class 2 becomes a free slot when there are more than two classes.
  if (z.classes > 2) class_array[2].symbol = class_free_symbol;
  class_array[z.classes].symbol = class_end_symbol;
  put_text(class_value_names[0], value_name_size, "Attack");
  put_text(class_value_names[1], value_name_size, "Defence");
  put_text(class_value_names[2], value_name_size, "Movement");
  put_text(class_value_names[7], value_name_size, "Fifteen letters");
  put_text(piece_value_names[0], value_name_size, "Strength");
  put_text(piece_value_names[5], value_name_size, "Steps;lost");

  // Piece classes alternate 0 and 1, hidden cycles 0, 1, 2, and location is (i * 7) % 600, so
  // piece 5 stands at 35; pieces 0, 5, 10 and so on carry unit_moved.
  unit_info.allocate(static_cast<std::size_t>(z.pieces) + 1);
  for (int i = 0; i < z.pieces; ++i) {
    unit_info_struct& u = unit_info[i];
    put_text(u.name, sizeof u.name, i == 1 ? "A piece with a long name!" : "Piece " + std::to_string(i));
    u.class_index = i % 2;
    for (int v = 0; v < value_count; ++v) u.values[v][3] = static_cast<std::uint8_t>(i * 3 + v);
    u.value_types[0] = 1;
    u.hidden = static_cast<std::uint8_t>(i % 3);
    u.home_deck = 63000;
    u.location = (i * 7) % 600;
    u.flags = static_cast<std::uint8_t>(i % 5 == 0 ? unit_moved : 0);
    u.facing = static_cast<std::uint8_t>(i % 6);
  }
  if (z.pieces > 2) unit_info[2].location = unit_free_location;  // removed: kept as a free slot
  if (z.pieces > 3) {
    unit_info[3].location = 0;  // waiting in pool 0
    unit_info[3].flags = unit_in_pool;
  }
  unit_info[z.pieces].location = unit_end_location;
  unit_count = z.pieces;

  // Player 0 gets flags 8 and every other player 1 | 2, which is 3; player 2 saves view hex 20.
  player_array.allocate(static_cast<std::size_t>(z.players) + 1);
  for (int p = 0; p < z.players; ++p) {
    player_struct& pl = player_array[p];
    put_text(pl.name, sizeof pl.name, p == 0 ? "GAMEMASTER" : "Player " + std::to_string(p));
    pl.saved_zoom = static_cast<std::uint8_t>(p % 3);
    pl.saved_view_hex = 10 * p;
    pl.default_hidden_symbol = p;
    pl.reveal_range = static_cast<std::uint8_t>(p + 1);
    put_text(pl.picture, sizeof pl.picture, "player" + std::to_string(p) + ".bmp");
    pl.flags = static_cast<std::uint8_t>(p == 0 ? 8 : 1 | 2);
    pl.replay_pause = static_cast<std::uint8_t>(p);
  }
  // No password, a full 20 characters (blank and digits included), and a short one.
  if (z.players > 1) std::memcpy(player_array[1].password, "OPEN SESAME 12345678", 20);
  // Player 2's short password is zero-padded by put_text, while player 1's is copied as exactly 20
  // bytes with no closing zero.
  if (z.players > 2) put_text(player_array[2].password, 20, "X-RAY");
  if (z.players > 2) put_text(player_array[2].name, 25, "Twenty-five letters name!");

  replay_start_new();
  for (int a = 0; a < z.replay_actions; ++a) {
    // Each roll uses two six-sided dice with results a % 6 + 1 and 3, so the fourth roll (a = 3)
    // records 4 and 3.
    int results[2] = {a % 6 + 1, 3};
    replay_record_die_roll(2, 6, results);
  }
  // Payload bytes 253 and 254 must not cut the history.
  if (z.replay_actions > 0) replay_record_comment(1, "a comment with \xFD and \xFE inside");

  // Two pools and the end record. Pool 0's count of 1 matches piece 3, which waits in it.
  pool_array.allocate(3);
  put_text(pool_array[0].name, 25, "Reinforcements");
  pool_array[0].type = pool_type_force_pool;
  pool_array[0].deck_flags = 63000;
  pool_array[0].count = 1;
  pool_array[0].owner = 1;
  put_text(pool_array[1].name, 25, "Replacements");
  pool_array[1].type = pool_type_force_pool;
  pool_array[1].deck_flags = 63000;
  pool_array[1].count = 0;
  pool_array[1].owner = owner_all_players;
  pool_array[2].count = pool_end_count;

  // One stack and the record that closes the table.
  stack_array.allocate(2);
  stack_array[0] = stack_struct{3, owner_default_stack, {2, 3, 4}, 1};
  stack_array[1].symbol = stack_end_symbol;

  stack_display_mode = 2;
  combat_class_value_mask = 0x05;
  combat_piece_value_mask = 0x80;
  fast_draw = 1;

  facing_array.allocate(2);
  put_text(facing_array[0].name, 25, "Main: Yellow w/Red Edge");
  facing_array[0].direction = 1;
  facing_array[0].display = 1;
  facing_array[0].fill_colour = 17;
  facing_array[0].outline_colour = 16;
  facing_array[0].size[1] = 4;
  facing_array[0].size[2] = 8;
  facing_array[1].direction = 0;

  scroll_jump_size[0] = 12;
  zoom_level = 2;
  view_top_left_hex = 345;
  sound_on = 0;
  logged_on = 1;

  flip_def_array.allocate(2);
  flip_def_array[0] = flip_def_struct{0, 1};
  flip_def_array[1].parent_class = flip_end_class;

  // Every field of dot d comes from d: dot 2 gets 2, 6, 3, 2.
  for (int d = 0; d < status_dot_count; ++d)
    status_dot_defs[d] = status_dot_struct{static_cast<std::uint8_t>(d), 3 * d, static_cast<std::uint8_t>(d + 1),
                                           static_cast<std::uint8_t>(d % 10), {2, 3, 4}};

  auto_reveal_moving_range = 1;
  die_section_reserved = 0;
  dice_count = 2;
  die_sides = 10;

  turn_name_array.allocate(5);
  put_text(turn_name_array[0].name, turn_name_size, "Set-up");
  put_text(turn_name_array[1].name, turn_name_size, "Turn 1: June 6th, 1944 (Day 1)");
  turn_name_array[2].name[0] = 1;  // a turn without a name
  // Turn name 3 is all 'x' to its full size, with no closing zero; record 4 is left as allocated.
  std::memset(turn_name_array[3].name, 'x', turn_name_size);

  los_check_mode = -2;
  los_area_direction = 3;
  los_spotter_hex = 17;
  los_target_hex = -1;
  los_area_radius = 12;
  los_max_range = -1;
  los_degrade = 0;
  los_points_to_block = 250;
  put_text(los_elev_text, sizeof los_elev_text, "10 feet");
  los_smoothing = 2;
  los_cliff_elevation = 4;
  los_hex_size = 200;
  put_text(los_hex_units, sizeof los_hex_units, "yards");
  // Terrain t gets t * 10, t, 2t, 30 + t and 60 - t, so terrain 4 gets 40, 4, 8, 34, 56.
  // z.terrains must stay within los_vals_array.
  for (int t = 0; t < z.terrains; ++t)
    los_vals_array[t] = los_vals_struct{t * 10, t, 2 * t, 30 + t, 60 - t, {static_cast<std::uint8_t>(t), 1, 2}};

  use_elevations = 1;
  rmb_mode = 3;
  card_set_path = wfc::WFilePath(wfc::WFilePath(game_path).folder() + "CARDS");
  auto_reveal_moving_los = 1;
  combat_reveal = 1;
  // The game's path with only its file name changed to NOTES.IPX.
  wfc::WFilePath index(game_path);
  index.set_file_name("NOTES.IPX");
  info_page_index_path = index;
  info_box_height = 120;
  info_box_width = 210;

  // The matrix has one more entry than there are players; players 0 and 2 are allied when there
  // are at least three players.
  new_alliance_matrix(z.players + 1);
  if (z.players > 2) set_players_allied(0, 2, true);

  show_hexsides = 0;
  show_hexlines = 1;
  show_placenames = 0;
  show_pieces_flags = 3;
  stack_display_by_zoom[0] = 2;
  stack_display_by_zoom[2] = 0;
  grid_display = 1;
  game_changed = 1;
}

}  // namespace kvr_test
