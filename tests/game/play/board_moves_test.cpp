// The play lists of moves and combats at their edges: full lists stop with a message, steps taken back,
// a move onto its own origin, a combat after another. A small game in memory, with nobody logged on who
// could be refused a piece.
#include "game/play/board_moves.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class BoardMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_small_game({"Blue", "Red"}, 12);
    logged_on_player = 0;
    blue = test::add_test_class("Blue");
    class_array[static_cast<std::size_t>(blue)].owner = 0;
    replay_start_new();
    clear_play_lists();
    click_mode = 0;
  }
  void TearDown() override {
    clear_play_lists();
    click_mode = 0;
    current_piece = -1;
    combat_side = 0;
    test::clear_small_game();
  }
  void pieces_at(int location, int count) {
    for (int i = 0; i < count; ++i) test::add_test_piece(blue, location);
    hex_piece_count[static_cast<std::size_t>(location)] += count;
  }
  int blue = 0;
  Script script;
};

TEST_F(BoardMoves, FullListsTakeWhatFitsAndSaySo) {
  pieces_at(3, max_moving_pieces + 5);
  script.answer_box(wfc::id_ok, "List Full");
  EXPECT_EQ(move_all_pieces_at(3), max_moving_pieces - 1);
  EXPECT_EQ(moving_piece_list[max_moving_pieces - 1], -1);
  EXPECT_EQ(click_mode, 2);
  EXPECT_TRUE(script.all_answers_used());

  clear_play_lists();
  script.answer_box(wfc::id_ok, "List Full");
  EXPECT_EQ(combat_step_at(3, 'A'), max_combat_list - 1);
  EXPECT_EQ(attacker_list[max_combat_list - 1], -1);
  EXPECT_EQ(current_piece, max_combat_list - 1);
  // The defenders' list has its own room, the moving list what is left of its own.
  script.answer_box(wfc::id_ok, "List Full");
  EXPECT_EQ(combat_step_at(3, 'D'), max_combat_list - 1);
  EXPECT_EQ(list_length(moving_piece_list, max_moving_pieces, -1), 2 * (max_combat_list - 1));
  EXPECT_TRUE(script.all_answers_used());
}

TEST_F(BoardMoves, AMoveOntoItsOwnOriginKeepsTheCountsAndMarksThePiecesMoved) {
  pieces_at(4, 2);
  ASSERT_EQ(move_all_pieces_at(4), 2);
  ASSERT_TRUE(add_move_step(4));
  commit_move();
  EXPECT_EQ(hex_piece_count[4], 2);
  for (int p : {0, 1}) {
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, 4);
    EXPECT_TRUE(unit_info[static_cast<std::size_t>(p)].flags & unit_moved);
  }
  EXPECT_EQ(click_mode, 2);  // the move mode stays until OK ends it
}

TEST_F(BoardMoves, UndoEmptiesThePathStepByStepAndTheNextClickStartsAfresh) {
  pieces_at(1, 1);
  move_all_pieces_at(1);
  add_move_step(2);
  add_move_step(3);
  move_reveal_count = 5;  // as a step that revealed something leaves it, without refusing Undo
  undo_move_step();
  undo_move_step();
  undo_move_step();  // nothing left to take
  EXPECT_EQ(move_path[0], end_location);
  EXPECT_EQ(moving_piece_list[0], 0);  // the pieces stay listed
  add_move_step(5);
  EXPECT_EQ(move_path_length(), 1);
  EXPECT_EQ(move_reveal_count, 0);
}

TEST_F(BoardMoves, AStepThatAppendedNothingLetsUndoClearTheWholeSelection) {
  pieces_at(1, 2);
  pieces_at(6, 3);
  combat_step_at(1, 'A');
  combat_step_at(6, 'D');
  EXPECT_EQ(combat_step_at(8, 'D'), 0);  // an empty location
  EXPECT_EQ(current_piece, 0);
  undo_combat_step();
  EXPECT_EQ(attacker_list[0], -1);
  EXPECT_EQ(defender_list[0], -1);
  EXPECT_EQ(moving_piece_list[0], -1);
  EXPECT_EQ(combat_side, 0);

  // A piece already picked is not picked twice.
  combat_step_at(1, 'A');
  EXPECT_EQ(combat_step_at(1, 'D'), 0);
  // With no pieces at all the completion records nothing.
  clear_play_lists();
  commit_combat();
  EXPECT_LT(replay_last_action(), 0);
}

TEST_F(BoardMoves, ACombatTakesEveryPiecePickedInThePickedOrderWhateverTheLastCombatLeft) {
  pieces_at(1, 3);
  pieces_at(5, 1);
  const std::uint8_t flags = combat_flags;
  combat_flags &= static_cast<std::uint8_t>(~2);  // no roll of the dice
  const int all_three[] = {0, 1, 2, -1};
  EXPECT_EQ(combat_step_at(1, 'A', all_three), 3);
  EXPECT_EQ(combat_step_at(5, 'D'), 1);
  commit_combat();
  // The same pieces attack again, picked as the pieces' window lists them, which is not the table's order:
  // every one is taken, in that order, none taken for one the last combat listed.
  const int picked[] = {2, 0, 1, -1};
  EXPECT_EQ(combat_step_at(1, 'A', picked), 3);
  EXPECT_EQ(combat_step_at(5, 'D'), 1);
  combat_flags = flags;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(attacker_list[i], picked[i]);
  }
  EXPECT_EQ(defender_list[0], 3);
  EXPECT_EQ(defender_list[1], -1);
  const int moving[] = {2, 0, 1, 3, -1};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moving_piece_list[i], moving[i]);
  }
}

}  // namespace
}  // namespace kvrgame
