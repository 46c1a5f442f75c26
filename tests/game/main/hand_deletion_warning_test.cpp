// Deleting a hand clears the replay: its warning names what goes with it, the turn the other player sent
// that the one who deletes may not have watched yet. Red plays a turn and saves; Blue opens the game and,
// before watching it, deletes his own hand: the warning names Red's turn, Cancel keeps it, OK takes it.
// Replay > Clear Replay names it in the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/players/rules/player_table.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/support/demo_window.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

class HandDeletionWarning : public test::DemoWindow {
 protected:
  static constexpr int gamemaster = 0, blue = 1, red = 2;

  void SetUp() override {
    parts.deck = true;
    ASSERT_NO_FATAL_FAILURE(open_demo({}, red));
    // Red's turn, saved for Blue.
    replay_record_comment(comment_text_kind, "Red's turn");
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }
  int blues_hand() {
    for (int h : hand_pools())
      if (pool_array[static_cast<std::size_t>(h)].owner == blue) return h;
    return -1;
  }
  bool replay_holds_reds_turn() {
    for (int opener : replay_action_openers())
      if (replay_action_recorder(opener) == red) return true;
    return false;
  }
  // The first warning's text; the deletion answered `answer` there (OK goes on to the second question).
  std::string delete_blues_hand(int answer) {
    const int hand = blues_hand();
    EXPECT_GE(hand, 0);
    if (hand < 0) return {};
    open_hand_window(hand, hand_number_of_pool(hand));
    Script s;
    s.answer_box(answer, "Confirm Deletion");
    if (answer == wfc::id_ok) s.answer_box(wfc::id_ok, "Confirm Deletion Again");
    Form(*hand_forms[hand_number_of_pool(hand)]).click("delete_hand");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    s.deliver_posted();
    return s.boxes().empty() ? std::string() : s.boxes().front().text;
  }

  Script script;
};

TEST_F(HandDeletionWarning, NamesTheOtherPlayersTurnNotYetWatched) {
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(blue));
  ASSERT_TRUE(replay_holds_reds_turn());
  const std::string warning = delete_blues_hand(wfc::id_cancel);
  EXPECT_NE(warning.find("the turn of Red that it holds goes with it"), std::string::npos) << warning;
  EXPECT_NE(warning.find("whether or not you have watched it"), std::string::npos) << warning;
  EXPECT_NE(warning.find("but your own"), std::string::npos) << warning;
  // Cancel: the hand and Red's turn stay.
  EXPECT_GE(blues_hand(), 0);
  EXPECT_TRUE(replay_holds_reds_turn());
  // OK: as the warning said, Red's turn goes with the hand.
  delete_blues_hand(wfc::id_ok);
  EXPECT_LT(blues_hand(), 0);
  EXPECT_FALSE(replay_holds_reds_turn());
}

// Who logged on without a password could be any player: his clear keeps their turns, and his warning says so.
TEST_F(HandDeletionWarning, WithoutAPasswordTheOtherPlayersTurnStays) {
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(blue));
  player_array[blue].password[0] = 0;
  const std::string warning = delete_blues_hand(wfc::id_ok);
  EXPECT_NE(warning.find("what the other players recorded with theirs stays in it"), std::string::npos)
      << warning;
  EXPECT_LT(blues_hand(), 0);
  EXPECT_TRUE(replay_holds_reds_turn());
}

TEST_F(HandDeletionWarning, TheGamemastersClearTakesEveryPlayersTurn) {
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(gamemaster));
  const std::string warning = delete_blues_hand(wfc::id_cancel);
  EXPECT_NE(warning.find("every player's turn not yet watched"), std::string::npos) << warning;
  EXPECT_TRUE(replay_holds_reds_turn());
}

// Replay > Clear Replay before watching: the options window's note names what the clear takes in the words
// of the hand deletion's warning, Red's turn for Blue, the turns that stay for Blue without a password and
// every turn for the gamemaster; its OK takes what the note said.
TEST_F(HandDeletionWarning, ClearReplayNamesTheTurnInTheSameWords) {
  struct Row {
    const char* name;
    int who;
    bool without_password;
    const char* names;
    bool takes_reds_turn;
  };
  const Row rows[] = {
      {"Blue", blue, false, "the turn of Red that it holds goes with it", true},
      {"Blue without a password", blue, true, "what the other players recorded with theirs stays in it", false},
      {"the gamemaster", gamemaster, false, "every player's turn not yet watched among them", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(row.who));
    if (row.without_password) player_array[static_cast<std::size_t>(row.who)].password[0] = 0;
    ASSERT_TRUE(replay_holds_reds_turn());
    // The hand deletion's words, from "Secondly, " to its question, its line breaks joined, for a clear.
    std::string words = delete_blues_hand(wfc::id_cancel);
    const std::size_t from = words.find("Secondly, "), to = words.find("  \n\r\n\rAre you sure");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    words = words.substr(from + 10, to - from - 10);
    for (std::size_t at; (at = words.find(" \n\r")) != std::string::npos;) words.erase(at + 1, 2);
    for (std::size_t at; (at = words.find("\n\r")) != std::string::npos;) words.replace(at, 2, " ");
    words.replace(words.find("this deletion"), 13, "this clear");
    std::string note;
    std::vector<std::string> cut;
    script.on_open("ID_advance_turn_form", [&note, &cut](Form& f) {
      note = f.text("clear_note");
      cut = wfc::testing::cut_captions(f.form());
      f.click("ok");
    });
    window().pick_menu(1030);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(note, "With Clear REPLAY ticked, " + words);
    EXPECT_NE(note.find(row.names), std::string::npos) << note;
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_EQ(replay_holds_reds_turn(), !row.takes_reds_turn);
  }
}

}  // namespace
}  // namespace kvrgame
