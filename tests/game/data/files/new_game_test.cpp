/*
 * Tests that new_empty_game leaves every table holding only its end record, puts view and rule
 * settings back to fixed defaults, clears piece selections and closes the game windows through the
 * installed ProgramServices, while leaving the board, status dots and LOS mode alone. Also tests
 * that free_game_data empties every table so that adding starts again from index 0. The fixture
 * installs a WindowClosings counter for each test, then frees the game data and uninstalls it at
 * the end.
 */
#include "game/data/files/new_game.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"

namespace kvrgame {
namespace {

// Counts the times the game's windows were asked to close.
struct WindowClosings : ProgramServices {
  // Number of close_game_windows calls since it was last reset.
  int closed = 0;
  void close_game_windows() override { ++closed; }
};

class NewGame : public ::testing::Test {
 protected:
  void SetUp() override { install_services(&services_); }
  void TearDown() override {
    // Freeing before uninstalling lets free_game_data's window-closing call reach services_ while
    // it is still installed.
    free_game_data();
    install_services(nullptr);
  }
  WindowClosings services_;
};

TEST_F(NewGame, NewEmptyGameGivesEveryTableOnlyItsEndRecordAndResetsTheSettings) {
  // Leave traces of an earlier game everywhere the new game must reset.
  ASSERT_TRUE(new_empty_game());
  add_class();
  add_unit();
  ASSERT_TRUE(card_set_symbols[4].allocate(3));
  // Reset here so that only the second new_empty_game's closing is counted, which must be exactly
  // one.
  services_.closed = 0;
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
  game_turn = 0;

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

  // -1 marks no piece in these lists.
  EXPECT_EQ(hex_draw_list[0].piece, -1);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_EQ(current_piece, -1);

  // The replay header for the end record alone: count 1, class 0, location 63000, hidden 0, turn 0, 254.
  ASSERT_EQ(replay_array.size(), 10u);
  // The location bytes 252 and 0 give 63000 as 252*250+0, and the count bytes 0 and 1 give 1.
  const std::uint8_t header[10] = {0, 1, 0, 0, 252, 0, 0, 0, 0, 254};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(replay_array[i], header[i]) << i;

  // "Set-up" plus an end entry with an empty name.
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
  // A zeroed array of the same shape, so memcmp checks every name byte is cleared.
  char zeros[value_count][value_name_size] = {};
  EXPECT_EQ(0, std::memcmp(class_value_names, zeros, sizeof zeros));
  EXPECT_EQ(0, std::memcmp(piece_value_names, zeros, sizeof zeros));

  EXPECT_EQ(services_.closed, 1);
  // The card symbols allocated earlier are released; the table converts to false when empty.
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

TEST_F(NewGame, NewEmptyGameLeavesTheBoardSetAndStatusDotsAlone) {
  // Board, map size, status dots and LOS mode are set before the new game to show they survive it.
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
  // Put back by hand, since new_empty_game does not reset them.
  status_dot_defs[2].kind = 0;
  current_board = Board{};
  free_game_data();
}

TEST_F(NewGame, FreeGameDataEmptiesEveryTable) {
  ASSERT_TRUE(new_empty_game());
  services_.closed = 0;
  free_game_data();
  // Each table converts to false once its storage has been freed.
  EXPECT_FALSE(class_array);
  EXPECT_FALSE(unit_info);
  EXPECT_FALSE(facing_array);
  EXPECT_FALSE(player_array);
  EXPECT_FALSE(flip_def_array);
  EXPECT_FALSE(pool_array);
  EXPECT_FALSE(stack_array);
  EXPECT_FALSE(replay_array);
  EXPECT_FALSE(turn_name_array);
  EXPECT_EQ(services_.closed, 1);
  // A freed game starts again from nothing.
  EXPECT_EQ(add_class(), 0);
  EXPECT_EQ(add_unit(), 0);
  EXPECT_EQ(unit_count, 1);
  free_game_data();
}

}  // namespace
}  // namespace kvrgame
