#include "game/data/files/kept_game.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/remembered_file_choices.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"

namespace kvrgame {

namespace {

template <class Record>
void exchange_parts(GameTable<Record>& a, GameTable<Record>& b) {
  a.swap(b);
}

template <class T>
void exchange_parts(T& a, T& b) {
  using std::swap;
  swap(a, b);
}

}  // namespace

// A part whose bytes or objects are large (tables, the board, bitmaps): moved out, the global left empty.
template <class T>
void KeptGame::swap_out(T& global) {
  if constexpr (std::is_array_v<T>) {
    for (auto& part : global) swap_out(part);
  } else {
    auto kept = std::make_shared<T>();
    exchange_parts(global, *kept);
    back_.push_back([&global, kept] { exchange_parts(global, *kept); });
  }
}

// A setting: copied, so that a game read over it starts from it as it would without the copy.
template <class T>
void KeptGame::copy_of(T& global) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    auto kept = std::make_shared<std::vector<unsigned char>>(sizeof(T));
    std::memcpy(kept->data(), &global, sizeof(T));
    back_.push_back([&global, kept] { std::memcpy(&global, kept->data(), sizeof(T)); });
  } else {
    auto kept = std::make_shared<T>(global);
    back_.push_back([&global, kept] { global = *kept; });
  }
}

void KeptGame::take() {
  if (taken_) return;
  taken_ = true;

  // The board, its base maps and what is derived from it.
  swap_out(current_board);
  swap_out(hex_piece_count);
  swap_out(base_maps_array);
  copy_of(base_map_list_board);
  copy_of(map_format);
  copy_of(map_relinked);
  // A set link waiting for the game's save is the game's: it comes back with it, and no other game takes it.
  swap_out(pending_set_link);
  copy_of(hex_x_step);
  copy_of(hex_y_step);

  // The symbol set, its strips and the digital maps.
  swap_out(current_set);
  swap_out(current_strips);
  swap_out(base_board_bitmaps);
  copy_of(sym_set_format);
  copy_of(last_sym_set_path);

  // The game's tables and replay.
  swap_out(class_array);
  swap_out(unit_info);
  copy_of(unit_count);
  swap_out(stack_array);
  swap_out(facing_array);
  swap_out(los_vals_array);
  copy_of(status_dot_defs);
  copy_of(class_value_names);
  copy_of(piece_value_names);
  swap_out(player_array);
  copy_of(logged_on);
  swap_out(alliance_array);
  swap_out(pool_array);
  swap_out(pool_pick_list);
  swap_out(placement_list);
  swap_out(flip_def_array);
  swap_out(turn_name_array);
  copy_of(game_turn);
  swap_out(remembered_file_choices);
  replay_set_aside();

  // The card decks and the files the game names.
  swap_out(card_set_symbols);
  swap_out(card_strip_bitmaps);
  copy_of(card_back_class);
  copy_of(card_set_path);
  copy_of(card_set_path_stored);
  copy_of(card_files_read);
  swap_out(reloaded_decks);
  copy_of(info_page_index_path);
  swap_out(ip_array);

  // What the reader learnt of the file.
  copy_of(loaded_game_version);
  copy_of(card_files_missing);
  copy_of(saved_board_cols);
  copy_of(saved_board_rows);
  copy_of(taken_from_cut_file);

  // The settings the saved game keeps, and the lists a new game resets.
  copy_of(current_piece);
  copy_of(selected_class);
  copy_of(moving_piece_list);
  copy_of(hex_draw_list);
  copy_of(scroll_jump_size);
  copy_of(stack_display_mode);
  copy_of(stack_display_by_zoom);
  copy_of(show_hexsides);
  copy_of(show_hexlines);
  copy_of(show_placenames);
  copy_of(show_pieces_flags);
  copy_of(combat_class_value_mask);
  copy_of(combat_piece_value_mask);
  copy_of(info_box_height);
  copy_of(info_box_width);
  copy_of(dice_count);
  copy_of(die_sides);
  copy_of(auto_reveal_moving_range);
  copy_of(die_section_reserved);
  copy_of(auto_reveal_moving_los);
  copy_of(combat_reveal);
  copy_of(use_terrain_elevations);
  copy_of(los_check_mode);
  copy_of(los_area_direction);
  copy_of(los_spotter_hex);
  copy_of(los_target_hex);
  copy_of(los_area_radius);
  copy_of(los_max_range);
  copy_of(los_degrade);
  copy_of(los_points_to_block);
  copy_of(los_elev_text);
  copy_of(los_smoothing);
  copy_of(los_cliff_elevation);
  copy_of(los_hex_size);
  copy_of(los_hex_units);
  copy_of(sound_on);
  copy_of(rmb_mode);
}

void KeptGame::put_back() {
  if (!taken_) return;
  for (auto& back : back_) back();
  back_.clear();
  replay_take_back();
  taken_ = false;
}

KeptGame::~KeptGame() {
  if (taken_) replay_drop_set_aside();
}

}  // namespace kvrgame
