// The history and the turns on the demo game, as written by the demo's own writer.
#include <gtest/gtest.h>

#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/game_model.h"
#include "game/data/files/new_game.h"
#include "game/pieces/rules/unit_table.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "game/main/program_state.h"
#include "game/replay/advance_turn_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"

namespace kvrgame::test {
namespace {

class DemoGame : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path(), files_));
    ask_remove_to_pool = 0;
    game_changed = 0;
  }
  void TearDown() override { reset_program_state(); }
  // Piece records before the end record.
  static int pieces() {
    int n = 0;
    while (unit_info[static_cast<std::size_t>(n)].location != unit_end_location) ++n;
    return n;
  }
  kvr_test::TempFolder dir_;
  kvr_demo::DemoFiles files_;
};

TEST_F(DemoGame, ANewHistoryHoldsEveryPieceRecordAndTheTurn) {
  int removed = 3;
  remove_unit_from_map(removed);
  ASSERT_EQ(unit_info[static_cast<std::size_t>(removed)].location, unit_free_location);
  ASSERT_TRUE(replay_start_new());

  const int n = pieces() + 1;
  ASSERT_EQ(replay_array.size(), static_cast<std::size_t>(5 * n + 5));
  EXPECT_EQ(replay_pair_at(0), n);
  int in_pools = 0;
  for (int i = 0; i < n; ++i) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    int at = 2 + 5 * i;
    EXPECT_EQ(replay_pair_at(at), u.class_index) << i;
    int location = (u.flags & unit_in_pool) ? in_pool_replay_location : u.location;
    EXPECT_EQ(replay_pair_at(at + 2), location) << i;
    EXPECT_EQ(replay_array[static_cast<std::size_t>(at) + 4], u.hidden) << i;
    if (u.flags & unit_in_pool) ++in_pools;
  }
  EXPECT_GT(in_pools, 0);
  // The removed piece keeps its place with 63001, the end record closes the list with 63000.
  EXPECT_EQ(replay_array[static_cast<std::size_t>(2 + 5 * removed + 2)], 252);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(2 + 5 * removed + 3)], 1);
  EXPECT_EQ(replay_pair_at(2 + 5 * (n - 1) + 2), unit_end_location);
  EXPECT_EQ(replay_pair_at(2 + 5 * n), game_turn);
  EXPECT_EQ(replay_array[replay_array.size() - 1], 254);
  EXPECT_EQ(replay_last_action(), -1);
}

TEST_F(DemoGame, NextTurnClearsTheHistoryAndTheFlagsAndNamesTheTurn) {
  for (int i : {0, 4, 13, 25}) unit_info[static_cast<std::size_t>(i)].flags |= unit_moved | unit_attacked;
  unit_info[14].flags |= unit_defended;
  moving_piece_list[0] = 0;
  moving_piece_list[1] = -1;
  // The demo's replay holds Blue's first turn: two moves, an attack and a placement.
  ASSERT_EQ(replay_action_openers().size(), 4u);
  int path[] = {unit_info[0].location, unit_info[0].location + 1, 63000};
  replay_record_move(0, moving_piece_list, path);
  ASSERT_EQ(replay_action_openers().size(), 5u);
  int header = replay_header_end();

  // The gamemaster, who had his password when the game was opened, clears the whole history.
  replay_begin_sitting();
  logged_on_player = 0;
  logged_on = 1;
  wfc::testing::Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("cur_turn"), "1  (Turn 1 - Dawn)");
    EXPECT_EQ(f.text("textb_1"), "2");
    EXPECT_EQ(f.text("textb_2"), "Turn 2 - Morning");
    f.type("textb_2", "Turn 2 - Rain").click("ok");
  });
  dialog_param = 0;
  advance_turn_form form;
  form.create();
  EXPECT_TRUE(s.all_answers_used());

  EXPECT_EQ(game_turn, 2);
  EXPECT_EQ(turn_name(2).bytes(), "Turn 2 - Rain");
  EXPECT_EQ(turn_name(3).bytes(), "Turn 3 - Noon");
  for (int i = 0; i < pieces(); ++i)
    EXPECT_EQ(unit_info[static_cast<std::size_t>(i)].flags & (unit_moved | unit_attacked | unit_defended), 0) << i;
  // The new replay holds only the gamemaster's new name for the turn, the game's, told to every player.
  ASSERT_EQ(replay_action_openers(), std::vector<int>{header});
  EXPECT_TRUE(replay_action_is_rule_change(header));
  EXPECT_EQ(replay_pair_at(header - 2), 2);
  EXPECT_EQ(game_changed, 1);
  moving_piece_list[0] = -1;
}

}  // namespace
}  // namespace kvrgame::test
