#include "game/data/model/game_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/files/info_page.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/symbol_set.h"
#include "game/main/new_game_help_form.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"

namespace kvrgame {
namespace {

// Counts the windows the model deletes.
int windows_deleted = 0;
struct CountedInfoPage : info_page {
  ~CountedInfoPage() override { ++windows_deleted; }
};
struct CountedHelp : new_game_help_form {
  ~CountedHelp() override { ++windows_deleted; }
};
struct CountedDeck : deck_form {
  ~CountedDeck() override { ++windows_deleted; }
};
struct CountedHand : card_hand_form {
  ~CountedHand() override { ++windows_deleted; }
};

TEST(GameModel, NewEmptyGameGivesEveryTableOnlyItsEndRecordAndResetsTheSettings) {
  // Leave traces of an earlier game everywhere the new game must reset.
  ASSERT_TRUE(new_empty_game());
  add_class();
  add_unit();
  info_page_forms[3] = new CountedInfoPage;
  new_game_help_window = new CountedHelp;
  deck_forms[0] = new CountedDeck;
  hand_forms[19] = new CountedHand;
  ASSERT_TRUE(card_set_symbols[4].allocate(3));
  windows_deleted = 0;
  scroll_jump_size[1] = 20;
  stack_display_mode = 4;
  zoom_level = 2;
  view_top_left_hex = 77;
  selected_class = 9;
  fast_draw = 1;
  std::strcpy(class_value_names[2], "Attack");
  std::strcpy(piece_value_names[7], "Strength");
  dice_count = 3;
  die_sides = 10;
  auto_reveal_moving_range = auto_reveal_moving_los = combat_reveal = die_section_reserved = 1;
  use_elevations = use_terrain_elevations = 1;
  rmb_mode = 4;
  info_page_index_path = wfc::WFilePath("/games/pages.ipx");
  show_hexsides = show_hexlines = show_placenames = show_pieces_flags = 0;
  stack_display_by_zoom[2] = 4;
  hex_draw_list[0].piece = 7;
  moving_piece_list[0] = 7;
  current_piece = 7;
  game_turn = 12;  // the old game's turn must not reach the new game's history

  ASSERT_TRUE(new_empty_game());

  EXPECT_EQ(class_array.size(), 1u);
  EXPECT_EQ(class_array[0].symbol, class_end_symbol);
  EXPECT_EQ(unit_info.size(), 1u);
  EXPECT_EQ(unit_info[0].location, unit_end_location);
  EXPECT_EQ(unit_count, 0);
  EXPECT_EQ(facing_array.size(), 1u);
  EXPECT_EQ(facing_array[0].direction, 0);
  EXPECT_EQ(player_array.size(), 1u);
  EXPECT_EQ(player_array[0].name[0], 0);
  EXPECT_EQ(flip_def_array.size(), 1u);
  EXPECT_EQ(flip_def_array[0].parent_class, flip_end_class);
  EXPECT_EQ(pool_array.size(), 1u);
  EXPECT_EQ(pool_array[0].count, pool_end_count);
  EXPECT_EQ(stack_array.size(), 1u);
  EXPECT_EQ(stack_array[0].symbol, stack_end_symbol);

  EXPECT_EQ(hex_draw_list[0].piece, -1);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_EQ(current_piece, -1);

  // The replay header for the end record alone: count 1, class 0, location 63000, hidden 0, turn 0, 254.
  ASSERT_EQ(replay_array.size(), 10u);
  const std::uint8_t header[10] = {0, 1, 0, 0, 252, 0, 0, 0, 0, 254};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(replay_array[i], header[i]) << i;
  EXPECT_EQ(game_turn, 0);

  ASSERT_EQ(turn_name_array.size(), 2u);
  EXPECT_STREQ(turn_name_array[0].name, "Set-up");
  EXPECT_EQ(turn_name_array[1].name[0], 0);

  EXPECT_EQ(scroll_jump_size[0], 10);
  EXPECT_EQ(scroll_jump_size[1], 6);
  EXPECT_EQ(scroll_jump_size[2], 2);
  EXPECT_EQ(stack_display_mode, 1);
  EXPECT_EQ(zoom_level, 0);
  EXPECT_EQ(view_top_left_hex, 0);
  EXPECT_EQ(selected_class, 0);
  EXPECT_EQ(fast_draw, 0);
  char zeros[value_count][value_name_size] = {};
  EXPECT_EQ(0, std::memcmp(class_value_names, zeros, sizeof zeros));
  EXPECT_EQ(0, std::memcmp(piece_value_names, zeros, sizeof zeros));

  EXPECT_EQ(windows_deleted, 4);
  for (auto* w : info_page_forms) EXPECT_EQ(w, nullptr);
  EXPECT_EQ(new_game_help_window, nullptr);
  for (auto* w : deck_forms) EXPECT_EQ(w, nullptr);
  for (auto* w : hand_forms) EXPECT_EQ(w, nullptr);
  EXPECT_FALSE(card_set_symbols[4]);

  EXPECT_EQ(dice_count, 1);
  EXPECT_EQ(die_sides, 6);
  EXPECT_EQ(auto_reveal_moving_range + auto_reveal_moving_los + combat_reveal + die_section_reserved, 0);
  EXPECT_EQ(use_elevations, 0);
  EXPECT_EQ(use_terrain_elevations, 0);
  EXPECT_EQ(rmb_mode, 0);
  EXPECT_TRUE(info_page_index_path.empty());
  EXPECT_EQ(show_hexsides + show_hexlines + show_placenames + show_pieces_flags, 4);
  for (auto mode : stack_display_by_zoom) EXPECT_EQ(mode, 1);
  free_game_data();
}

TEST(GameModel, NewEmptyGameLeavesTheBoardSetAndStatusDotsAlone) {
  current_board = Board{};
  map_cols = 4;
  map_rows = 5;
  hex_count = 20;
  status_dot_defs[2].kind = 5;
  los_check_mode = 3;
  ASSERT_TRUE(new_empty_game());
  EXPECT_EQ(hex_count, 20);
  EXPECT_EQ(status_dot_defs[2].kind, 5);
  EXPECT_EQ(los_check_mode, 3);
  status_dot_defs[2].kind = 0;
  current_board = Board{};
  free_game_data();
}

TEST(GameModel, FreeGameDataEmptiesEveryTable) {
  ASSERT_TRUE(new_empty_game());
  info_page_forms[0] = new CountedInfoPage;
  windows_deleted = 0;
  free_game_data();
  EXPECT_FALSE(class_array);
  EXPECT_FALSE(unit_info);
  EXPECT_FALSE(facing_array);
  EXPECT_FALSE(player_array);
  EXPECT_FALSE(flip_def_array);
  EXPECT_FALSE(pool_array);
  EXPECT_FALSE(stack_array);
  EXPECT_FALSE(replay_array);
  EXPECT_FALSE(turn_name_array);
  EXPECT_EQ(info_page_forms[0], nullptr);
  EXPECT_EQ(windows_deleted, 1);
  // A freed game starts again from nothing.
  EXPECT_EQ(add_class(), 0);
  EXPECT_EQ(add_unit(), 0);
  EXPECT_EQ(unit_count, 1);
  free_game_data();
}

TEST(GameModel, ResetLosValuesGivesEveryTerrainSymbolItsRecord) {
  los_max_range = 12;
  los_spotter_hex = 4;
  std::strcpy(los_elev_text, "feet");
  los_hex_size = 250;
  terrain_sym_count = 3;
  ASSERT_TRUE(reset_los_values());
  EXPECT_EQ(los_check_mode, 1);
  EXPECT_EQ(los_area_direction, 5);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(los_area_radius, 10);
  EXPECT_EQ(los_max_range, -1);
  EXPECT_EQ(los_degrade, 1);
  EXPECT_EQ(los_points_to_block, 100);
  EXPECT_EQ(los_spotter_agl, 0);
  EXPECT_EQ(los_target_agl, 0);
  EXPECT_STREQ(los_elev_text, "5 meters");
  EXPECT_EQ(los_cliff_elevation, 2);
  EXPECT_EQ(los_smoothing, 1);
  EXPECT_EQ(los_hex_size, 250);  // not a setting of a new game
  ASSERT_EQ(los_vals_array.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const los_vals_struct& v = los_vals_array[i];
    EXPECT_EQ(v.block_points + v.base_elevation + v.height, 0);
    EXPECT_EQ(v.spot_percent, 30);
    EXPECT_EQ(v.target_percent, 60);
    EXPECT_EQ(v.colour[0] + v.colour[1] + v.colour[2], 0);
  }
  terrain_sym_count = 0;
  ASSERT_TRUE(reset_los_values());
  EXPECT_FALSE(los_vals_array);
}

TEST(GameTableTest, GrowsIntoSpareRoomAndKeepsItsRecordsWhenMemoryFails) {
  GameTable<std::int32_t> t;
  ASSERT_TRUE(t.allocate(1));
  t[0] = 41;
  std::size_t reallocations = 0;
  const std::int32_t* where = t.get();
  for (std::size_t n = 2; n <= 1000; ++n) {
    ASSERT_TRUE(t.resize(n - 1, n));
    EXPECT_EQ(t[n - 1], 0);
    t[n - 1] = static_cast<std::int32_t>(n);
    if (t.get() != where) {
      ++reallocations;
      where = t.get();
    }
  }
  EXPECT_LE(reallocations, 10u);
  EXPECT_EQ(t[0], 41);
  EXPECT_EQ(t[999], 1000);

  // Shrinking and growing again within the room zeroes what comes back.
  ASSERT_TRUE(t.resize(10, 20));
  EXPECT_EQ(t[9], 10);
  EXPECT_EQ(t[10], 0);

  while (t.size() < t.capacity()) ASSERT_TRUE(t.resize(t.size(), t.size() + 1));
  std::size_t size = t.size();
  fail_next_table_allocation = true;
  EXPECT_FALSE(t.resize(size, size + 1));
  EXPECT_EQ(t.size(), size);
  EXPECT_EQ(t[0], 41);
  fail_next_table_allocation = true;
  EXPECT_FALSE(t.allocate(5));
  EXPECT_EQ(t.size(), size);
  EXPECT_EQ(t[9], 10);
}

}  // namespace
}  // namespace kvrgame
