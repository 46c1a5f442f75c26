/*
 * Tests for the turn-name table, the turn-advance dialog's helpers and `advance_turn`. The table
 * is a run of slots whose first byte marks the end slot (0), an unnamed turn (1) or a named one.
 * The `TurnNames` tests start each case from the new empty game that `ModelFixture` builds. They
 * cover lookups, growth, the 50-byte name limit, the slot limit, the grid's round trip and a
 * failed allocation. The `AdvanceTurn` tests start from the `ReplayFixture` game with a recorded
 * move and comment, and check what each ticked option clears.
 */
#include "game/replay/record/turns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/table_allocation.h"

namespace kvrgame::test {
namespace {

using TurnNames = ModelFixture;

// The first bytes of every slot up to and including the end slot, as 'E' end, 'u' unnamed, 'n' named.
std::string slot_kinds() {
  std::string out;
  // The walk stops at the first end slot; a table with no end slot is read to its last element.
  for (std::size_t i = 0; i < turn_name_array.size(); ++i) {
    char first = turn_name_array[i].name[0];
    out += first == 0 ? 'E' : first == 1 ? 'u' : 'n';
    if (first == 0) break;
  }
  return out;
}

// A new game holds just two slots, named turn 0 and the end slot. Any other turn, negative ones
// included, reads as empty, and after a release even turn 0 does.
TEST_F(TurnNames, ANewGameNamesTurnZeroAndEveryOtherTurnIsUnnamed) {
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  for (int turn : {1, 2, 5000, -1}) EXPECT_TRUE(turn_name(turn).empty()) << turn;
  EXPECT_EQ(slot_kinds(), "nE");
  turn_name_array.release();
  EXPECT_TRUE(turn_name(0).empty());
}

TEST_F(TurnNames, GrowingMakesTheSlotsUpToTheTurnUnnamedAndMovesTheEnd) {
  // The return codes are pinned by the cases in this file. A turn that already has a slot gives 2,
  // growing an existing table gives 3, building one from nothing gives 1, and a full table gives
  // 0.
  EXPECT_EQ(grow_turn_name_array_to(0), 2);
  EXPECT_EQ(grow_turn_name_array_to(3), 3);
  EXPECT_EQ(slot_kinds(), "nuuuE");
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  put_turn_name(3, wfc::WString("Dawn"));
  EXPECT_EQ(turn_name(3).bytes(), "Dawn");
  EXPECT_TRUE(turn_name(2).empty());
  // Turn 4 is now the end slot, so it reads as empty, just as a turn past the end does.
  EXPECT_TRUE(turn_name(4).empty());

  turn_name_array.release();
  // A table rebuilt after a release has no "Set-up" name: slot 0 is unnamed like the rest.
  EXPECT_EQ(grow_turn_name_array_to(2), 1);
  EXPECT_EQ(slot_kinds(), "uuuE");
}

// A slot holds exactly 50 bytes, with no room kept for a terminator, which is why byte 49 still
// holds 'x'. The 58-byte name is cut to 50 without touching slot 2.
TEST_F(TurnNames, AFiftyCharacterNameFillsItsSlotAndLeavesTheNextAlone) {
  std::string fifty(50, 'x');
  fifty[0] = 'N';
  ASSERT_NE(grow_turn_name_array_to(2), 0);
  put_turn_name(2, wfc::WString("Next"));
  put_turn_name(1, wfc::WString(fifty + "overflow"));
  EXPECT_EQ(turn_name(1).bytes(), fifty);
  EXPECT_EQ(turn_name(2).bytes(), "Next");
  EXPECT_EQ(turn_name_array[1].name[49], 'x');
}

TEST_F(TurnNames, AFullTableTakesNoMoreNamesNotEvenForItsOwnSlots) {
  // With `max_turn_name_slots` slots in use, growing fails even to turn 5, which already has a
  // slot. `advance_turn` still moves to turn 5 but stores no name.
  ASSERT_TRUE(turn_name_array.allocate(max_turn_name_slots + 1));
  for (int i = 0; i < max_turn_name_slots; ++i) turn_name_array[static_cast<std::size_t>(i)].name[0] = 1;
  EXPECT_EQ(grow_turn_name_array_to(5), 0);
  EXPECT_EQ(grow_turn_name_array_to(max_turn_name_slots + 5), 0);
  advance_turn(5, wfc::WString("Too many"), {false, false, false});
  EXPECT_EQ(game_turn, 5);
  EXPECT_TRUE(turn_name(5).empty());
}

// With param 0 the proposal is the current turn plus one, capped at 32000, so both 31999 and 40000
// propose 32000. Any other param proposes the current turn unchanged, even above the cap.
TEST_F(TurnNames, TheProposalIsTheNextTurnUpTo32000OrTheCurrentOne) {
  struct Case {
    int current;
    int param;
    int proposed;
  } cases[] = {{0, 0, 1}, {31999, 0, 32000}, {32000, 0, 32000}, {40000, 0, 32000}, {7, 1, 7}, {40000, 1, 40000}};
  for (const Case& c : cases) {
    game_turn = c.current;
    EXPECT_EQ(proposed_turn(c.param), c.proposed) << c.current << " " << c.param;
  }
  game_turn = 0;
}

TEST_F(TurnNames, TheDialogsTurnTextsAndSteps) {
  game_turn = 0;
  // The turn number is followed by two spaces, then by the name in parentheses when the turn has
  // one.
  EXPECT_EQ(current_turn_text().bytes(), "0  (Set-up)");
  game_turn = 12;
  EXPECT_EQ(current_turn_text().bytes(), "12  ");
  game_turn = 0;

  // Arrow clicks step by one and stay within 0..5000, so 0 down stays 0 and 5000 up stays 5000.
  EXPECT_EQ(turn_after_arrow_click(0, -1), 0);
  EXPECT_EQ(turn_after_arrow_click(7, 1), 8);
  EXPECT_EQ(turn_after_arrow_click(7, -1), 6);
  EXPECT_EQ(turn_after_arrow_click(5000, 1), 5000);

  struct Typed {
    const char* text;
    int turn;
  } typed[] = {{"17", 17}, {" 250 ", 250}, {"7000", 7000}, {"99999", 32000}, {"", 3}, {"-4", 3}, {"x1", 3},
               {"12345678901", 3}};
  for (const Typed& t : typed) EXPECT_EQ(turn_from_typed_text(wfc::WString(t.text), 3), t.turn) << t.text;
}

// The grid's Save Changes.
TEST_F(TurnNames, SavingTheGridRebuildsTheTableFromItsRows) {
  std::vector<wfc::WString> rows = turn_names_for_grid();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(turn_name_grid_rows));
  EXPECT_EQ(rows[0].bytes(), "Set-up");
  // The 60-byte row is saved as its first 50 bytes, and the empty rows 1 and 3 become unnamed
  // slots.
  rows[2] = wfc::WString(std::string(60, 'L'));
  rows[4] = wfc::WString("Dusk");
  ASSERT_TRUE(save_turn_names_from_grid(rows));
  // The end slot sits right after the last named row, not after the last grid row.
  EXPECT_EQ(slot_kinds(), "nununE");
  EXPECT_EQ(turn_name(2).bytes(), std::string(50, 'L'));
  EXPECT_EQ(turn_name(4).bytes(), "Dusk");
  EXPECT_EQ(game_changed, 1);

  // Emptying the last rows ends the table after the last named one; unchanged rows change nothing.
  rows[4] = wfc::WString();
  game_changed = 0;
  ASSERT_TRUE(save_turn_names_from_grid(rows));
  // Clearing the last named row moves the end back to just after row 2.
  EXPECT_EQ(slot_kinds(), "nunE");
  EXPECT_EQ(game_changed, 1);
  game_changed = 0;
  ASSERT_TRUE(save_turn_names_from_grid(turn_names_for_grid()));
  EXPECT_EQ(game_changed, 0);

  // Every row empty: only the end slot is left.
  ASSERT_TRUE(save_turn_names_from_grid(std::vector<wfc::WString>(turn_name_grid_rows)));
  EXPECT_EQ(slot_kinds(), "E");
  EXPECT_TRUE(turn_name(0).empty());
}

TEST_F(TurnNames, NamesBeyondTheGridSurviveSavingIt) {
  // Given through the advance-turn dialog, which is not bound by the grid.
  advance_turn(6000, wfc::WString("Late"), {false, false, false});
  ASSERT_EQ(turn_name(6000).bytes(), "Late");
  std::vector<wfc::WString> rows = turn_names_for_grid();
  EXPECT_TRUE(rows[4999].empty());
  rows[1] = wfc::WString("First");
  ASSERT_TRUE(save_turn_names_from_grid(rows));
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  EXPECT_EQ(turn_name(1).bytes(), "First");
  EXPECT_EQ(turn_name(6000).bytes(), "Late");
  EXPECT_TRUE(turn_name(5999).empty());
  EXPECT_TRUE(turn_name(6001).empty());
  game_turn = 0;
}

TEST_F(TurnNames, ASaveWithoutMemoryTellsAndKeepsTheOldTable) {
  std::vector<wfc::WString> rows(turn_name_grid_rows);
  rows[100] = wfc::WString("Far");
  wfc::testing::Script script;
  // The script answers the expected box with OK. The refused allocation makes the save return
  // false and leaves the old "nE" table in place.
  script.answer_box(wfc::id_ok, "Turn Name Allocation Error",
                    "Can not allocate Turn Name array.  You should save your game now, and re-boot your computer.");
  refuse_next_table_allocation();
  EXPECT_FALSE(save_turn_names_from_grid(rows));
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(slot_kinds(), "nE");
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
}

// Advancing the turn on a game with pieces on the board, in a pool and removed.
class AdvanceTurn : public ReplayFixture {
 protected:
  // Every piece starts with its moved, attacked and defended flags set, and a move and a comment
  // are recorded. `game_changed` is then cleared so that each test sees only what `advance_turn`
  // changes.
  void SetUp() override {
    ReplayFixture::SetUp();
    for (int p : {a, b, c, pooled, removed})
      unit_info[static_cast<std::size_t>(p)].flags |= unit_moved | unit_attacked | unit_defended;
    int moving[] = {a, -1};
    int path[] = {12, 13, 63000};
    replay_record_move(0, moving, path);
    replay_record_comment(comment_text_kind, "done");
    game_changed = 0;
  }
  std::vector<int> all_pieces() const { return {a, b, c, pooled, removed}; }
};

TEST_F(AdvanceTurn, ClearsTheReplayAndTheFlagsOfEveryPieceAndNamesTheNewTurn) {
  game_turn = 4;
  int next = proposed_turn(0);
  ASSERT_EQ(next, 5);
  // With every option ticked, the replay is cut back to its header, the three flags are cleared
  // and the pool flag is kept.
  advance_turn(next, wfc::WString("Second day"), {true, true, true});
  EXPECT_EQ(game_turn, 5);
  for (int p : all_pieces())
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].flags & (unit_moved | unit_attacked | unit_defended), 0) << p;
  EXPECT_TRUE(unit_info[static_cast<std::size_t>(pooled)].flags & unit_in_pool);
  // Only the header is left, and it records the new turn.
  EXPECT_EQ(replay_stream_length(), header);
  EXPECT_EQ(replay_last_action(), -1);
  // The header's pair just before its end records the turn advanced to.
  EXPECT_EQ(replay_pair_at(header - 2), 5);
  EXPECT_EQ(turn_name(5).bytes(), "Second day");
  // Naming turn 5 grows the table, leaving turns 1 to 4 unnamed.
  EXPECT_EQ(slot_kinds(), "nuuuunE");
  EXPECT_EQ(game_changed, 1);
}

TEST_F(AdvanceTurn, DoesOnlyWhatIsTicked) {
  struct Case {
    const char* what;
    advance_turn_options_struct options;
    bool replay_kept;
    std::uint8_t flags_left;
  } cases[] = {
      {"nothing", {false, false, false}, true, unit_moved | unit_attacked | unit_defended},
      {"move flags", {false, true, false}, true, unit_attacked | unit_defended},
      {"combat flags", {false, false, true}, true, unit_moved},
      {"replay", {true, false, false}, false, unit_moved | unit_attacked | unit_defended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // `SetUp` and `TearDown` are run around each case to restore the game. The `SetUp` after the
    // loop gives the fixture's own `TearDown` a game to free.
    SetUp();
    game_turn = 4;
    int length = replay_stream_length();
    // `proposed_turn(1)` keeps turn 4, so only the ticked options take effect.
    advance_turn(proposed_turn(1), wfc::WString(), c.options);
    EXPECT_EQ(game_turn, 4);
    EXPECT_EQ(replay_stream_length(), c.replay_kept ? length : header);
    for (int p : all_pieces())
      EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].flags & (unit_moved | unit_attacked | unit_defended),
                c.flags_left);
    // Nothing changed, nothing to save.
    EXPECT_EQ(game_changed, c.replay_kept && c.flags_left == (unit_moved | unit_attacked | unit_defended) ? 0 : 1);
    TearDown();
  }
  SetUp();
}

TEST_F(AdvanceTurn, AnEmptyNameKeepsTheTurnsOldNameAndANewNameReplacesIt) {
  // An empty name leaves the turn's name as it was, while a non-empty one replaces it, even for
  // turn 0.
  advance_turn(0, wfc::WString(), {false, false, false});
  EXPECT_EQ(turn_name(0).bytes(), "Set-up");
  EXPECT_EQ(game_turn, 0);
  advance_turn(0, wfc::WString("Deployment"), {false, false, false});
  EXPECT_EQ(turn_name(0).bytes(), "Deployment");
  EXPECT_EQ(game_changed, 1);
}

TEST_F(AdvanceTurn, ATurnBeyondWhatAPairHoldsIsKeptWithinItInTheHeader) {
  // The game keeps 70000, but the header's pair stores `max_pair_value`. A negative turn is stored
  // as 0.
  advance_turn(70000, wfc::WString(), {true, false, false});
  EXPECT_EQ(game_turn, 70000);
  EXPECT_EQ(replay_pair_at(header - 2), max_pair_value);
  EXPECT_LT(replay_array[static_cast<std::size_t>(header) - 2], 253);
  advance_turn(-3, wfc::WString(), {true, false, false});
  EXPECT_EQ(replay_pair_at(header - 2), 0);
  game_turn = 0;
}

}  // namespace
}  // namespace kvrgame::test
