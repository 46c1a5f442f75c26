#include "game/replay/advance_turn_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/players/player_records.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Script;

// The game of the replay tests, with every piece marked moved, attacking and defending, and a replay
// holding a move and a comment.
class AdvanceTurnForm : public ReplayFixture {
 protected:
  void SetUp() override {
    ReplayFixture::SetUp();
    for (int p : all_pieces())
      unit_info[static_cast<std::size_t>(p)].flags |= unit_moved | unit_attacked | unit_defended;
    int moving[] = {a, -1};
    int path[] = {12, 13, 63000};
    replay_record_move(0, moving, path);
    replay_record_comment(comment_text_kind, "done");
    game_changed = 0;
  }
  std::vector<int> all_pieces() const { return {a, b, c, pooled, removed}; }
  int flags_of(int p) const {
    return unit_info[static_cast<std::size_t>(p)].flags & (unit_moved | unit_attacked | unit_defended);
  }
  static void run(int param) {
    dialog_param = param;
    advance_turn_form form;
    form.create();
  }
};

TEST_F(AdvanceTurnForm, NextTurnClearsTheReplayAndTheFlagsAndNamesTheNewTurn) {
  game_turn = 4;
  Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Advance Turn / Clear Replay Options");
    EXPECT_EQ(f.text("cur_turn"), "4  ");
    EXPECT_EQ(f.text("textb_1"), "5");
    EXPECT_EQ(f.text("textb_2"), "");
    EXPECT_TRUE(f.checked("clear_replay"));
    EXPECT_TRUE(f.checked("clear_move_flags"));
    EXPECT_TRUE(f.checked("clear_combat_flags"));
    f.screenshot((kvr_test::output_dir() / "advance_turn_form.png").string());
    f.type("textb_2", "Second day").click("ok");
  });
  run(0);
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(game_turn, 5);
  for (int p : all_pieces()) EXPECT_EQ(flags_of(p), 0) << p;
  // The new replay holds the name given, a change of the game's that every player is told of.
  ASSERT_EQ(replay_action_openers(), std::vector<int>{header});
  EXPECT_TRUE(replay_action_is_rule_change(header));
  EXPECT_EQ(replay_pair_at(header - 2), 5);
  EXPECT_EQ(turn_name(5).bytes(), "Second day");
  EXPECT_EQ(game_changed, 1);
}

// The clear option says what the clear of whoever is logged on takes: a player's keeps his own actions, and
// only the gamemaster's (or one in a game without players) clears all; a gamemaster without a password
// clears as a player without one, and so does one given his password since the game was opened. Either
// text shows whole.
TEST_F(AdvanceTurnForm, TheClearOptionSaysWhatTheClearTakes) {
  struct Row {
    const char* name;
    int players;  // in the table, the first the gamemaster
    int logged_on;
    const char* gamemasters_password;
    bool given_since_opening;  // the password given after the game was opened
    const char* label;
    bool made_here = false;  // the game made in this sitting, not read from a file
  };
  const Row rows[] = {
      {"a game without players", 0, -2, "", false, "Clear REPLAY (all actions and UNDO) "},
      {"the gamemaster", 2, 0, "UMPIRE", false, "Clear REPLAY (all actions and UNDO) "},
      {"a gamemaster without a password", 2, 0, "", false, player_clear_replay_label},
      {"a gamemaster given his password since the game was opened", 2, 0, "UMPIRE", true,
       player_clear_replay_label},
      {"a player", 2, 1, "UMPIRE", false, player_clear_replay_label},
      // No earlier sitting for a password given here to take: the maker of a new game clears all.
      {"the gamemaster of a game made in this sitting", 2, 0, "UMPIRE", true, "Clear REPLAY (all actions and UNDO) ",
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    while (player_count() < row.players) {
      const int p = add_player_record();
      ASSERT_GE(p, 0);
      player_array[static_cast<std::size_t>(p)].name[0] = static_cast<char>('A' + p);
    }
    if (row.players > 0) {
      player_array[0].flags = player_is_gamemaster;
      std::memset(player_array[0].password, 0, sizeof player_array[0].password);
      if (row.made_here) {
        free_replay();
        ASSERT_TRUE(replay_start_new());
      } else if (row.given_since_opening) {
        replay_begin_sitting();
      }
      std::memcpy(player_array[0].password, row.gamemasters_password, std::strlen(row.gamemasters_password));
      if (!row.given_since_opening && !row.made_here) replay_begin_sitting();
    }
    logged_on_player = row.logged_on;
    logged_on = row.logged_on >= 0 ? 1 : 0;
    Script s;
    s.on_open("ID_advance_turn_form", [&row](wfc::testing::Form& f) {
      EXPECT_EQ(f.text("clear_replay"), row.label);
      EXPECT_TRUE(wfc::testing::cut_captions(f.form()).empty());
      if (row.logged_on == 1)
        f.screenshot((kvr_test::output_dir() / "advance_turn_form_player.png").string());
      f.click("cancel");
    });
    run(1);
    EXPECT_TRUE(s.all_answers_used());
  }
}

TEST_F(AdvanceTurnForm, TheArrowsStepTheTurnAndShowItsName) {
  ASSERT_NE(grow_turn_name_array_to(3), 0);
  put_turn_name(3, wfc::WString("Crossing"));
  game_turn = 1;
  Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    f.type("textb_2", "typed over");
    f.spin("updown_1", +1);
    EXPECT_EQ(f.text("textb_1"), "3");
    EXPECT_EQ(f.text("textb_2"), "Crossing");
    f.spin("updown_1", -1).spin("updown_1", -1).spin("updown_1", -1).spin("updown_1", -1);
    EXPECT_EQ(f.text("textb_1"), "0");
    EXPECT_EQ(f.text("textb_2"), "Set-up");
    f.spin("updown_1", +1).spin("updown_1", +1).spin("updown_1", +1);
    f.check("clear_replay", false).check("clear_move_flags", false).check("clear_combat_flags", false);
    f.click("ok");
  });
  const std::vector<int> before = replay_action_openers();
  run(0);
  EXPECT_EQ(game_turn, 3);
  EXPECT_EQ(turn_name(3).bytes(), "Crossing");
  // A turn set to any but the next is the game's: recorded in the replay kept.
  const std::vector<int> after = replay_action_openers();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(replay_action_is_rule_change(after.back()));
  for (int p : all_pieces()) EXPECT_EQ(flags_of(p), unit_moved | unit_attacked | unit_defended);
  // The boxes as they were closed are the next opening's.
  EXPECT_FALSE(advance_turn_options.clear_replay);
  EXPECT_FALSE(advance_turn_options.clear_move_flags);
  EXPECT_FALSE(advance_turn_options.clear_combat_flags);
}

TEST_F(AdvanceTurnForm, ATypedTurnCountsAndShowsItsName) {
  ASSERT_NE(grow_turn_name_array_to(12), 0);
  put_turn_name(12, wfc::WString("Night"));
  game_turn = 2;
  Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    f.type("textb_1", "12");
    EXPECT_EQ(f.text("textb_2"), "Night");
    // And the arrows count on from it.
    f.spin("updown_1", +1);
    EXPECT_EQ(f.text("textb_1"), "13");
    f.type("textb_1", "7000").type("textb_2", "Far").click("ok");
  });
  run(0);
  EXPECT_EQ(game_turn, 7000);
  EXPECT_EQ(turn_name(7000).bytes(), "Far");
  EXPECT_EQ(turn_name(12).bytes(), "Night");
}

TEST_F(AdvanceTurnForm, ClearReplayProposesTheCurrentTurnEvenBeyondTheArrows) {
  game_turn = 7000;
  Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("textb_1"), "7000");
    f.click("ok");
  });
  run(1);
  EXPECT_EQ(game_turn, 7000);
  EXPECT_EQ(replay_stream_length(), header);
  EXPECT_EQ(replay_pair_at(header - 2), 7000);
}

TEST_F(AdvanceTurnForm, CancelAndTheCloseBoxChangeNothingButTheRememberedBoxes) {
  game_turn = 4;
  int length = replay_stream_length();
  Script s;
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    f.spin("updown_1", +1).type("textb_2", "Lost").check("clear_replay", false).click("cancel");
  });
  s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
    EXPECT_FALSE(f.checked("clear_replay"));
    f.check("clear_move_flags", false).close();
  });
  run(0);
  EXPECT_FALSE(advance_turn_options.clear_replay);
  run(0);
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_FALSE(advance_turn_options.clear_move_flags);
  EXPECT_TRUE(advance_turn_options.clear_combat_flags);
  EXPECT_EQ(game_turn, 4);
  EXPECT_EQ(replay_stream_length(), length);
  EXPECT_TRUE(turn_name(6).empty());
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame::test
