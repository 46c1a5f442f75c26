/*
 * Wipes the loaded game and builds the empty one that loads and New start from. free_game_data
 * releases every game table, the pool pick list, placements and replay, then closes the game's
 * windows. new_empty_game frees first and then gives each table a single end-marker record, starts
 * a fresh replay at turn 0 with a "Set-up" turn name, and resets view, dice and reveal settings to
 * their defaults. forget_previous_game_files clears what the game before named on disk, card
 * tables and info pages and board links, and starts a new auto-save sitting.
 */
#include "game/data/files/new_game.h"

#include <cstring>

#include "game/data/files/auto_save.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/save_target.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"

namespace kvrgame {

namespace {

// The table gets exactly one record, which `mark` stamps as the table's end; when allocation fails
// `mark` is not called and false is returned.
template <class Record>
bool one_end_record(GameTable<Record>& table, void (*mark)(Record&)) {
  if (!table.allocate(1)) return false;
  mark(table[0]);
  return true;
}

}  // namespace

void free_game_data() {
  class_array.release();
  unit_info.release();
  unit_count = 0;
  facing_array.release();
  player_array.release();
  flip_def_array.release();
  pool_array.release();
  free_pool_pick_list();
  placement_list.clear();
  stack_array.release();
  free_replay();
  turn_name_array.release();
  services().close_game_windows();
}

bool new_empty_game() {
  free_game_data();

  // The && chain stops at the first table that cannot be allocated, so every table after it stays
  // as free_game_data released it and `made` is false.
  bool made =
      one_end_record<class_struct>(class_array, [](class_struct& c) { c.symbol = class_end_symbol; }) &&
      one_end_record<unit_info_struct>(unit_info,
                                       [](unit_info_struct& u) { u.location = unit_end_location; }) &&
      one_end_record<facing_struct>(facing_array, [](facing_struct& f) { f.direction = 0; }) &&
      one_end_record<player_struct>(player_array, [](player_struct& p) { p.name[0] = 0; }) &&
      one_end_record<flip_def_struct>(flip_def_array,
                                      [](flip_def_struct& f) { f.parent_class = flip_end_class; }) &&
      one_end_record<pool_struct>(pool_array, [](pool_struct& p) { p.count = pool_end_count; }) &&
      one_end_record<stack_struct>(stack_array, [](stack_struct& s) { s.symbol = stack_end_symbol; });
  // The unit end record just made is not a unit: the count stays 0.
  unit_count = 0;
  // Which of two files of one name the old game read is no answer for the new one, and the cut file it was
  // taken from none of the new one's.
  remembered_file_choices.clear();
  taken_from_cut_file = {};

  // A -1 in the first slot leaves the draw and moving lists empty, and no piece is current.
  hex_draw_list[0].piece = -1;
  moving_piece_list[0] = -1;
  current_piece = -1;

  // A new game starts at turn 0: the new stream's header records the turn, and the old game's turn must not
  // carry over into it.
  game_turn = 0;
  if (made) made = replay_start_new();

  // Two turn-name records are allocated and only the first is named; the 7 bytes copied are the
  // six letters plus the terminating zero.
  if (made && turn_name_array.allocate(2)) {
    std::memcpy(turn_name_array[0].name, "Set-up", 7);
  } else {
    made = false;
  }

  scroll_jump_size[0] = 10;
  scroll_jump_size[1] = 6;
  scroll_jump_size[2] = 2;
  stack_display_mode = 1;
  zoom_level = 0;
  view_top_left_hex = 0;
  selected_class = 0;
  fast_draw = 0;

  // Every class and piece value name becomes empty.
  std::memset(class_value_names, 0, sizeof class_value_names);
  std::memset(piece_value_names, 0, sizeof piece_value_names);

  for (auto& symbols : card_set_symbols) symbols.release();

  dice_count = 1;
  die_sides = 6;
  auto_reveal_moving_range = 0;
  die_section_reserved = 0;
  auto_reveal_moving_los = 0;
  combat_reveal = 0;
  use_elevations = 0;
  use_terrain_elevations = 0;
  rmb_mode = 0;
  info_page_index_path = wfc::WFilePath();

  show_hexsides = 1;
  show_hexlines = 1;
  show_placenames = 1;
  show_pieces_flags = 1;
  for (auto& mode : stack_display_by_zoom) mode = 1;
  return made;
}

void forget_previous_game_files() {
  reset_card_decks();
  forget_card_tables();
  card_files_missing = false;
  reset_info_pages();
  info_page_index_path = wfc::WFilePath();
  game_map_link_path = wfc::WFilePath();
  kept_board_link = KeptBoardLink{};
  pending_set_link = PendingSetLink{};
  autosave_new_sitting();
  forget_game_file();
}

}  // namespace kvrgame
