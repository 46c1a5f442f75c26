// Edit > Players on the demo game: the player list, and deleting a player with every reference to players
// renumbered.
#include "game/players/select_player_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <functional>
#include <tuple>

#include "game/players/log_on_form.h"
#include "game/players/player_records.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// Fixture over the demo players: helpers log on and open the demo, and add_cards adds pools and
// cards whose owners must be renumbered; the five indices stay -1 until add_cards runs.
class SelectPlayer : public test::DemoPlayers {
 protected:
  // The ASSERT here returns only from this helper, so a failed log-on does not stop the calling
  // test.
  void open_as(int player, const char* password) {
    Script s;
    test::log_in_as(s, player, password);
    open_demo(s);
    ASSERT_EQ(logged_on_player, player);
  }
  void open_as_blue() { open_as(1, "blue"); }
  // A deck open to all, a hand of Red's and three cards: seen by Red, by the gamemaster and by all.
  void add_cards() {
    // Finds the pool record whose count is pool_end_count and grows the table by three. With the
    // end marker at k, the deck takes k, the hand k+1, and the marker moves to k+2.
    std::size_t end = 0;
    while (pool_array[end].count != pool_end_count) ++end;
    ASSERT_TRUE(pool_array.resize(end, end + 3));
    deck_ = static_cast<int>(end);
    hand_ = deck_ + 1;
    pool_array[end] = pool_struct{"Deck", pool_type_deck, 63000, 1, owner_all_players};
    pool_array[end + 1] = pool_struct{"Red Hand", pool_type_hand, 63000, 2, 2};
    pool_array[end + 2].count = pool_end_count;
    const int card_class = test::add_test_class("Card", true);
    // Each card is a piece of the new class in `pool`, with `seen_by` stored in value_types[1];
    // the deletion test checks that slot after renumbering.
    auto card = [&](int pool, std::uint8_t seen_by) {
      int p = test::add_test_piece(card_class, pool, true, true);
      unit_info[static_cast<std::size_t>(p)].value_types[1] = seen_by;
      return p;
    };
    red_card_ = card(hand_, 2);
    // Seen by 0: once player 0 is deleted, this value must become owner_no_player, while Red's 2
    // becomes 1.
    umpire_card_ = card(hand_, 0);
    open_card_ = card(deck_, owner_all_players);
  }
  int deck_ = -1, hand_ = -1, red_card_ = -1, umpire_card_ = -1, open_card_ = -1;
};

// A player's record is his own and the gamemaster's: the gamemaster deletes the first player, without that
// player's password.
TEST_F(SelectPlayer, DeletingTheFirstPlayerRenumbersEveryReference) {
  open_as_blue();
  // The first player an ordinary one, Blue the gamemaster.
  player_array[0].flags = 0;
  player_array[1].flags |= player_is_gamemaster;
  add_cards();
  set_players_allied(1, 2, true);
  ASSERT_GE(replay_append(0, 22), 0);  // a "Game Saved" in the history
  ASSERT_NE(replay_last_action(), -1);
  // Cleared so that the final check proves the deletion itself set game_changed.
  game_changed = 0;
  // Classes owned by Blue (1) and Red (2) are counted beforehand, so the test can show they all
  // move down one number.
  std::size_t blue_classes = 0, red_classes = 0;
  for (std::size_t c = 0; c < class_end_index(); ++c) {
    blue_classes += class_array[c].owner == 1;
    red_classes += class_array[c].owner == 2;
  }

  Script s;
  // Three players are listed with the first selected; a delete leaves two, with Blue on the first
  // line.
  s.on_open("ID_select_player_form", [](Form& d) {
    EXPECT_EQ(d.count("playerbox"), 3);
    EXPECT_EQ(d.selected("playerbox"), 0);
    EXPECT_TRUE(d.screenshot((kvr_test::output_dir() / "select_player_form.png").string()));
    d.click("delete_player");
    EXPECT_EQ(d.count("playerbox"), 2);
    EXPECT_EQ(d.item("playerbox", 0), "Blue");
    d.click("cancel");
  });
  // The answer is queued before the menu is picked: the confirmation box gets OK.
  s.answer_box(wfc::id_ok, "Confirm Player Deletion");
  Form(window()).pick_menu(1016);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // A second opened form would be a password dialog.
  EXPECT_TRUE(s.opened_forms().size() == 1) << "no password asked";

  // Renumbering traced: Blue 1→0, Red 2→1, slot 2 emptied, and the logged-on player 1→0.
  ASSERT_EQ(player_count(), 2);
  EXPECT_STREQ(player_array[0].name, "Blue");
  EXPECT_STREQ(player_array[1].name, "Red");
  EXPECT_EQ(player_array[2].name[0], 0);
  EXPECT_EQ(logged_on_player, 0);
  std::size_t now_blue = 0, now_red = 0;
  for (std::size_t c = 0; c < class_end_index(); ++c) {
    now_blue += class_array[c].owner == 0;
    now_red += class_array[c].owner == 1;
    // No class may keep 2, the old highest number, which now names no player.
    EXPECT_NE(class_array[c].owner, 2);
  }
  EXPECT_EQ(now_blue, blue_classes);
  EXPECT_EQ(now_red, red_classes);
  EXPECT_EQ(pool_array[0].owner, 0);  // Blue Reinforcements
  EXPECT_EQ(pool_array[1].owner, 1);  // Red Reinforcements
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck_)].owner, owner_all_players);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(hand_)].owner, 1);
  // Shared owners such as owner_all_players are left alone; only player numbers shift.
  EXPECT_EQ(stack_array[0].owner, owner_all_players);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(red_card_)].value_types[1], 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(umpire_card_)].value_types[1], owner_no_player);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(open_card_)].value_types[1], owner_all_players);
  // The 1–2 alliance becomes 0–1 in both directions, with no self-alliance and one ally.
  EXPECT_TRUE(players_allied(0, 1));
  EXPECT_TRUE(players_allied(1, 0));
  EXPECT_FALSE(players_allied(0, 0));
  EXPECT_EQ(alliance_array[0].ally_count, 1);
  // The history keeps what was recorded before, and tells that the player went: Blue told it, under his
  // new number.
  const std::vector<int> openers = replay_action_openers();
  // One opener for the saved game recorded before, and one appended by the deletion; the value
  // after each opener is its action code.
  ASSERT_EQ(openers.size(), 2u);
  EXPECT_EQ(replay_array[static_cast<std::size_t>(openers[0]) + 1], 22);
  const int told = openers[1];
  EXPECT_EQ(replay_array[static_cast<std::size_t>(told) + 1], 7);
  EXPECT_TRUE(replay_action_is_game_record(told));
  EXPECT_EQ(replay_action_recorder(told), 0);
  // The text starts 6 places after the opener, and its length is the pair stored at opener + 4.
  const std::string text(reinterpret_cast<const char*>(replay_array.get()) + told + 6,
                         static_cast<std::size_t>(replay_pair_at(told + 4)));
  EXPECT_EQ(text, "Player deleted: Gamemaster.");
  EXPECT_EQ(game_changed, 1);
}

// Each refusal must leave three players and game_changed at 0, and the check is repeated for
// several owners.
TEST_F(SelectPlayer, EachRefusalShowsItsBoxAndChangesNothing) {
  open_as_blue();
  add_cards();
  ASSERT_GE(replay_append(0, 22), 0);
  struct Case {
    int player;
    const char* caption;
    std::function<void()> arrange;
  };
  // Blue is the one logged on; Red owns piece classes; for player 0, arrange gives it the first
  // stack or the deck.
  const Case cases[] = {
      {1, "Can Not Delete Logged In Player", [] {}},
      {2, "Piece Class Condition Found", [] {}},
      {0, "Stack Symbol Condition Found", [] { stack_array[0].owner = 0; }},
      {0, "Force Pool Condition Found", [this] { pool_array[static_cast<std::size_t>(deck_)].owner = 0; }},
  };
  // What a record owns is looked at only once who may delete it is settled: the gamemaster meets each.
  player_array[1].flags |= player_is_gamemaster;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    c.arrange();
    game_changed = 0;
    Script s;
    // c is captured by reference, which works because the handler runs during this same iteration.
    s.on_open("ID_select_player_form", [&](Form& d) {
      d.select("playerbox", c.player);
      d.click("delete_player");
      EXPECT_EQ(d.count("playerbox"), 3);
      d.click("cancel");
    });
    s.answer_box(wfc::id_ok, c.caption);
    Form(window()).pick_menu(1016);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(player_count(), 3);
    EXPECT_EQ(game_changed, 0);
    // Both owners are restored after every case, so each arrange starts from the shared state.
    stack_array[0].owner = owner_all_players;
    pool_array[static_cast<std::size_t>(deck_)].owner = owner_all_players;
  }
  // Blue becomes ordinary again, to test a record owned by someone else.
  player_array[1].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
  // Another player's record is not Blue's to delete, even with its owner's password; nobody is asked for it.
  {
    Script s;
    s.on_open("ID_select_player_form", [](Form& d) {
      d.select("playerbox", 0);
      d.click("delete_player");
      d.click("cancel");
    });
    s.answer_box(wfc::id_ok, "Delete Player",
                 "This player's record belongs to Gamemaster: only Gamemaster or the gamemaster can change it.");
    Form(window()).pick_menu(1016);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(s.opened_forms().size(), 1u);
    EXPECT_EQ(player_count(), 3);
  }
  // The gamemaster, refused at the confirmation: nothing changes either.
  player_array[1].flags |= player_is_gamemaster;
  Script s;
  s.on_open("ID_select_player_form", [](Form& d) {
    d.select("playerbox", 0);
    d.click("delete_player");
    d.click("cancel");
  });
  // Cancelling the confirmation must leave the players and the earlier history as they were.
  s.answer_box(wfc::id_cancel, "Confirm Player Deletion");
  Form(window()).pick_menu(1016);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(player_count(), 3);
  EXPECT_NE(replay_last_action(), -1);
}

// Red edits his own record (with his own password) and adds a player.
TEST_F(SelectPlayer, TheHammerMenuOpensTheListEditsAndAdds) {
  // Red logs on, so editing his own record asks for his own password.
  open_as(2, "red");
  Script s;
  // Picking Red, editing him and adding a player all happen inside the list; the two player-info
  // handlers answer, in order, the edit and then the add.
  s.on_open("ID_select_player_form", [](Form& d) {
    d.select("playerbox", 2);
    EXPECT_TRUE(d.visible("no_pic_label"));
    d.click("cb_1");
    EXPECT_EQ(d.item("playerbox", 2), "Crimson");
    d.click("add_player");
    EXPECT_EQ(d.count("playerbox"), 4);
    d.click("cancel");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    EXPECT_EQ(d.text("name"), "Red");
    d.type("name", "Crimson");
    d.click("cb_2");
  });
  s.on_open("ID_password_form", [](Form& d) {
    // The password asked for is the edited record's own, Red's.
    EXPECT_EQ(d.caption(), "Password Verification: Red");
    d.type("textbox", "red");
    d.click("ok_button");
  });
  s.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "Green");
    d.click("cb_2");
  });
  // The hammer menu's item opens the same list as the Edit menu.
  window().hammer_menu.choose(10002);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // The added player is appended after the three demo players.
  EXPECT_STREQ(player_array[3].name, "Green");
}

TEST_F(SelectPlayer, NoPlayersDefinedNamesNobodyToLogInOrEdit) {
  // A game with no players at all.
  test::make_small_game({});
  Script s;
  s.on_open("ID_select_player_form", [](Form& d) {
    // The list shows a single placeholder line instead of names.
    EXPECT_EQ(d.count("playerbox"), 1);
    EXPECT_EQ(d.item("playerbox", 0), "No Players Defined");
    // Edit and delete on the placeholder line are expected to open nothing further, because only
    // the log-on form is scripted next.
    d.click("cb_1");
    d.click("delete_player");
    d.click("cancel");
  });
  s.on_open("ID_log_on_form", [](Form& d) {
    // With no players, logging in must leave the form open.
    d.click("log_in");
    EXPECT_TRUE(d.is_open());
    d.click("cancel");
  });
  run_select_player_form();
  run_log_on_form();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // Nobody is logged on, and no player was created along the way.
  EXPECT_EQ(logged_on, 0);
  EXPECT_EQ(player_count(), 0);
}

}  // namespace
}  // namespace kvrgame
