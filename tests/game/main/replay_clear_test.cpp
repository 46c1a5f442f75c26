// A clear of the replay leaves a replay that, played from its start, ends where the game is; and a show of
// the replay ends only as the player chose, its replay as it was unless he answered Yes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/random.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/flip_units.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/advance_turn_form.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"
#include "platform/wfc/user_input.h"
#include "tests/support/board_steps.h"
#include "tests/support/demo_window.h"
#include "tests/support/played_back.h"

namespace kvrgame::test {
namespace replay_clear_case {

using wfc::testing::Form;
using wfc::testing::Script;

constexpr int gamemaster = 0, blue = 1, red = 2;

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
bool is_card(int p) {
  const class_struct* c = class_at(piece(p).class_index);
  return c && c->value_types[0] == card_value_type;
}
bool pooled(int p) {
  return (piece(p).flags & unit_in_pool) != 0;
}
bool standing(int p) {
  return !pooled(p) && on_board(piece(p).location);
}

class ClearedReplay : public DemoWindow {
 public:
  using DemoWindow::window;
  wfc::Form& main_window() { return *form; }
  // Game > Log-In as Another Player, with the player's password.
  void switch_to(int player) {
    script.on_open("ID_log_on_form", [player](Form& d) {
      d.select("playerbox", player);
      d.click("log_in");
    });
    script.on_open("ID_password_form", [player](Form& d) {
      d.type("textbox", demo_password(player));
      d.click("ok_button");
    });
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, player);
  }
  // Replay > Clear Replay, its options as they come.
  void clear_replay() {
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1030);
  }
  // Replay > Show All with no pause, every window it opens closed as it comes, then Yes to the question
  // after it and OK to its options as they come: the turn routine's watch and clear.
  void show_all_and_clear() {
    script.on_open("ID_set_replay_delay_form",
                   [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    script.on_every_open("ID_comment_text_form", [](Form& f) { f.click("cb_1"); });
    script.on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    script.on_every_open("ID_RollDiceForm", [](Form& f) { f.click("done_button"); });
    script.on_open("ID_control_replay_form", [this](Form& f) {
      for (int i = 0; i < 2000 && f.is_open(); ++i) script.advance(10);
      EXPECT_FALSE(f.is_open());
    });
    script.answer_box(wfc::id_yes, "Further Actions");
    script.on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
    window().pick_menu(1028);
    script.on_every_open("ID_comment_text_form", nullptr);
    script.on_every_open("ID_combat_summary_form", nullptr);
    script.on_every_open("ID_RollDiceForm", nullptr);
  }
  // File > Save.
  void save() {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  Script script;
};

using action_bytes = std::vector<std::uint8_t>;
action_bytes bytes_of(int opener) {
  return action_bytes(replay_array.get() + opener, replay_array.get() + replay_action_end(opener));
}
std::vector<action_bytes> actions() {
  std::vector<action_bytes> out;
  for (int o : replay_action_openers()) out.push_back(bytes_of(o));
  return out;
}
bool holds(const action_bytes& a) {
  const std::vector<action_bytes> all = actions();
  return std::find(all.begin(), all.end(), a) != all.end();
}
int owner_of(int p) {
  const class_struct* c = class_at(piece(p).class_index);
  return c ? c->owner : -1;
}

// Seeded draws, the same on every machine.
struct draws {
  unsigned seed;
  int below(int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  }
  // A piece for which `fits` holds, -1 when there is none.
  template <class Fits>
  int piece_where(Fits fits) {
    std::vector<int> found;
    for (int p = 0; p < unit_count; ++p)
      if (fits(p)) found.push_back(p);
    return found.empty() ? -1 : found[static_cast<std::size_t>(below(static_cast<int>(found.size())))];
  }
};

// One action of play by the logged-on player, recorded as the commands record it: a move, a removal, a
// flip or change of class, a hidden state changed, a piece placed from its pool, a card played, flipped
// or put back.
void plays_one(draws& d, Script& script) {
  const int to = d.below(hex_count);
  switch (d.below(8)) {
    case 0: {
      // A player plays with the pieces he sees.
      const int p = d.piece_where([](int q) { return standing(q) && unit_visibility(q) == 3; });
      if (p < 0 || piece(p).location == to) return;
      kvr_test::move_one_step(p, piece(p).location, to);
      return;
    }
    case 1: {
      const int p = d.piece_where([](int q) { return standing(q) && !is_card(q); });
      if (p < 0) return;
      script.on_open("ID_remove_unit_to_form", [](Form& f) {
        f.click("remove_button");
        f.click("cb_2");
      });
      remove_unit_from_map(p);
      return;
    }
    case 2: {
      const int p = d.piece_where([](int q) { return standing(q) && !is_card(q); });
      if (p < 0 || flip_unit(p)) return;
      const int old_class = piece(p).class_index;
      const int new_class = piece(d.piece_where([](int q) { return !is_card(q); })).class_index;
      if (new_class == old_class) return;
      piece(p).class_index = new_class;
      replay_record_class_change(p, old_class, new_class);
      return;
    }
    case 3: {
      const int p = d.piece_where([](int q) { return !is_card(q) && (standing(q) || pooled(q)); });
      if (p < 0) return;
      const int old_state = piece(p).hidden, new_state = (old_state + 1 + d.below(2)) % 3;
      piece(p).hidden = static_cast<std::uint8_t>(new_state);
      replay_record_hidden_change(logged_on_player, p, old_state, new_state);
      return;
    }
    case 4: {
      const int p = d.piece_where([](int q) { return pooled(q) && !is_card(q); });
      if (p < 0) return;
      const int pool = piece(p).location;
      piece(p).location = to;
      piece(p).flags &= static_cast<std::uint8_t>(~unit_in_pool);
      ++hex_piece_count[static_cast<std::size_t>(to)];
      --pool_array[static_cast<std::size_t>(pool)].count;
      replay_record_unit_placed(p, piece(p).class_index, 1, pool, to);
      return;
    }
    case 5: {
      const int card = d.piece_where([](int q) { return pooled(q) && is_card(q); });
      if (card < 0) return;
      const int pool = piece(card).location, face_up = d.below(2);
      piece(card).location = to;
      piece(card).hidden = face_up ? 0 : 1;
      piece(card).flags &= static_cast<std::uint8_t>(~unit_in_pool);
      ++hex_piece_count[static_cast<std::size_t>(to)];
      --pool_array[static_cast<std::size_t>(pool)].count;
      if (pool_array[static_cast<std::size_t>(pool)].type == pool_type_deck)
        replay_record_deck_card_played(pool, card, to, face_up);
      else
        replay_record_hand_card_played(pool, card, to, face_up);
      return;
    }
    case 6: {
      const int card = d.piece_where([](int q) { return standing(q) && is_card(q); });
      if (card < 0) return;
      const int old_state = piece(card).hidden, new_state = old_state ? 0 : 1;
      piece(card).hidden = static_cast<std::uint8_t>(new_state);
      replay_record_card_flipped(card, old_state, new_state);
      return;
    }
    default: {
      const int card = d.piece_where([](int q) { return standing(q) && is_card(q); });
      int deck = -1;
      for (int i = 0; i < pool_end_index(); ++i)
        if (pool_exists(i) && pool_array[static_cast<std::size_t>(i)].type == pool_type_deck) deck = i;
      if (card < 0 || deck < 0) return;
      const int from = piece(card).location;
      replay_record_card_removed_from_map(deck, card, from, piece(card).hidden);
      --hex_piece_count[static_cast<std::size_t>(from)];
      piece(card).location = deck;
      piece(card).flags |= unit_in_pool;
      ++pool_array[static_cast<std::size_t>(deck)].count;
      return;
    }
  }
}

// Seeded sittings of moves, removals, flips, hidden states, placements and card plays by Blue, Red and the
// gamemaster in turn, then a clear by each of the three in turn (the clear keeps what the clearer and the
// gamemaster did, and drops what the other player did): each time the replay, played from its start, ends
// on the pieces and cards of the game. Row 0 is the case as it was found: Red moves a piece, Blue takes it
// out of the game, Red clears.
TEST_F(ClearedReplay, AClearedReplayEndsWhereTheGameIs) {
  // The kinds the sittings recorded, all told: each the test means to try comes at least once.
  std::vector<int> kinds;
  for (unsigned seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    parts.deck = true;
    parts.first_turn = true;
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    draws d{seed};
    if (seed == 0) {
      const int p = d.piece_where([](int q) { return standing(q) && !is_card(q) && q >= 0; });
      ASSERT_GE(p, 0);
      const int from = piece(p).location;
      kvr_test::move_one_step(p, from, from == 0 ? 1 : from - 1);
      ASSERT_NO_FATAL_FAILURE(switch_to(blue));
      script.on_open("ID_remove_unit_to_form", [](Form& f) {
        f.click("remove_button");
        f.click("cb_2");
      });
      remove_unit_from_map(p);
      ASSERT_EQ(piece(p).location, unit_free_location);
    } else {
      for (int step = 0; step < 40; ++step) {
        const int actor = d.below(3);
        logged_on_player = actor;
        plays_one(d, script);
      }
    }
    for (int opener : replay_action_openers())
      kinds.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    for (int clearer : {red, blue, gamemaster}) {
      SCOPED_TRACE("cleared by " + player_name(clearer));
      ASSERT_NO_FATAL_FAILURE(switch_to(clearer));
      clear_replay();
      EXPECT_EQ(played_back(), live_pieces());
    }
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
  for (int kind :
       {replay_kind_move, replay_kind_unit_removed, replay_kind_class_change, replay_kind_hidden_change,
        replay_kind_unit_placed, replay_kind_deck, replay_kind_board_card})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
}

// A player's clear keeps what he did in every sitting. Red removes a piece, runs the auto-reveal by range,
// adds a player and saves; each later sitting opens that save. Red's own clear keeps all of it, in every
// sitting he opens the game again, and undo then names the save it kept; a newcomer (logged on without a
// password of his own) keeps it too, since he may be Red; Blue's clear and the gamemaster's take it. Two
// players following the turn routine over three mails still clear each turn they watched. After every
// clear the replay, played from its start, ends on the game.
TEST_F(ClearedReplay, APlayersClearKeepsHisOwnFromEverySitting) {
  parts.first_turn = true;
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  const std::size_t shipped = replay_action_openers().size();
  ASSERT_GT(shipped, 0u);
  int removed = -1;
  for (int p = 0; p < unit_count && removed < 0; ++p)
    if (owner_of(p) == red && standing(p) && !is_card(p) && unit_visibility(p) == 3) removed = p;
  ASSERT_GE(removed, 0);
  script.on_open("ID_remove_unit_to_form", [](Form& f) {
    f.click("remove_button");
    f.click("cb_2");
  });
  remove_unit_from_map(removed);
  window().pick_menu(1117);
  script.on_open("ID_player_info_form", [](Form& d) {
    d.type("name", "Spy");
    d.click("cb_2");
  });
  window().pick_menu(1022);
  ASSERT_EQ(player_name(3), "Spy");
  ASSERT_NO_FATAL_FAILURE(save());
  std::vector<action_bytes> reds = actions();
  reds.erase(reds.begin(), reds.begin() + static_cast<long>(shipped));
  std::vector<int> kinds;
  for (const action_bytes& a : reds) kinds.push_back(a[1]);
  for (int kind :
       {replay_kind_unit_removed, replay_kind_range_reveal, replay_kind_comment, replay_kind_game_saved})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
  auto ends_on_the_game = [] { EXPECT_EQ(played_back(), live_pieces()); };

  // Red, twice in sittings of their own: his record stays whole, and only what came with Blue's turn goes.
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
  clear_replay();
  EXPECT_EQ(actions(), reds);
  ends_on_the_game();
  ASSERT_NO_FATAL_FAILURE(save());
  const std::vector<action_bytes> saved_twice = actions();
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
  clear_replay();
  EXPECT_EQ(actions(), saved_twice);
  ends_on_the_game();
  // The last action kept is his save's mark, which undo names as what it is.
  script.answer_box(wfc::id_ok, "Last Action Information",
                    "The last action was a Game Saved record. The action can not be un-done.");
  update_tool_buttons(*form);
  window().click("undo_button");
  EXPECT_EQ(actions(), saved_twice);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  struct Row {
    const char* name;
    int player;  // logged on as the sitting opens; 3 is Spy, who has no password
    bool keeps;  // Red's actions stay after the clear
  };
  const Row rows[] = {
      {"a newcomer logged on as Spy", 3, true},
      {"Blue", blue, false},
      {"the gamemaster", gamemaster, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(row.player));
    clear_replay();
    for (const action_bytes& a : saved_twice) EXPECT_EQ(holds(a), row.keeps);
    if (!row.keeps) {
      EXPECT_TRUE(actions().empty());
    }
    ends_on_the_game();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }

  // The routine, from the demo as shipped: Red watches Blue's turn, clears, moves and saves; Blue, then Red
  // again, do the same with the game they are sent. Each clear takes the turn that was watched.
  const int movers[] = {red, blue, red};
  for (int mail = 0; mail < 3; ++mail) {
    const int mover = movers[mail];
    SCOPED_TRACE("mail " + std::to_string(mail + 1));
    if (mail == 0) {
      ASSERT_NO_FATAL_FAILURE(reopen_as(mover));
    } else {
      ASSERT_NO_FATAL_FAILURE(reopen_saved_as(mover));
    }
    ASSERT_FALSE(actions().empty());
    show_all_and_clear();
    EXPECT_TRUE(actions().empty());
    ends_on_the_game();
    int p = -1;
    for (int q = 0; q < unit_count && p < 0; ++q)
      if (owner_of(q) == mover && standing(q) && !is_card(q) && unit_visibility(q) == 3) p = q;
    ASSERT_GE(p, 0);
    const int from = piece(p).location;
    kvr_test::move_one_step(p, from, from == 0 ? 1 : from - 1);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

// A player stands by his record, not by his name. Red rolls the dice and moves in a sitting of his own and
// saves. In a later sitting Red renames himself "Redx", makes a new player "Red" with a new password and
// logs on as him; or Blue renames himself. Either is a newcomer until the game is opened again: what he
// does is recorded with a newcomer's standing, and his clear keeps Red's earlier sitting, the roll
// included, as a newcomer's clear keeps earlier sittings. Blue as he was opened with is the control: he
// stands by his own password, and his clear takes Red's sitting.
TEST_F(ClearedReplay, StandingGoesWithTheRecordNotTheName) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  const auto shipped = static_cast<long>(actions().size());
  seed_random(7);
  script.on_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").click("done_button"); });
  window().key('D', 0, "redraw_button");
  auto fully_seen = [] {
    for (int q = 0; q < unit_count; ++q)
      if (standing(q) && !is_card(q) && unit_visibility(q) == 3) return q;
    return -1;
  };
  auto move_one = [&fully_seen] {
    const int p = fully_seen();
    ASSERT_GE(p, 0);
    const int from = piece(p).location;
    kvr_test::move_one_step(p, from, from == 0 ? 1 : from - 1);
  };
  ASSERT_NO_FATAL_FAILURE(move_one());
  ASSERT_NO_FATAL_FAILURE(save());
  std::vector<action_bytes> reds = actions();
  reds.erase(reds.begin(), reds.begin() + shipped);
  ASSERT_TRUE(std::any_of(reds.begin(), reds.end(),
                          [](const action_bytes& a) { return a[1] == replay_kind_die_roll; }));

  // Edit > Players, the player's record edited to `name` and saved with his password.
  auto rename = [this](int player, const char* name) {
    script.on_open("ID_select_player_form", [player](Form& d) {
      d.select("playerbox", player);
      d.click("cb_1");
      d.click("cancel");
    });
    script.on_open("ID_player_info_form", [name](Form& d) {
      d.type("name", name);
      d.click("cb_2");
    });
    script.on_open("ID_password_form", [player](Form& d) {
      d.type("textbox", demo_password(player));
      d.click("ok_button");
    });
    window().pick_menu(1016);
    EXPECT_EQ(player_name(player), name);
  };
  struct Row {
    const char* name;
    std::function<void()> sitting;  // after the game is opened again
    int clearer;
    replay_standing stands;
    bool keeps;  // Red's earlier sitting stays after the clear
  };
  const int newcomer = 3;
  const Row rows[] = {
      {"Red renamed Redx, and a new Red logged on",
       [&] {
         ASSERT_NO_FATAL_FAILURE(reopen_saved_as(red));
         rename(red, "Redx");
         script.on_open("ID_player_info_form", [](Form& d) {
           d.type("name", "Red");
           d.click("use_pass");
           d.click("cb_2");
         });
         script.on_open("ID_password_form", [](Form& d) {
           d.type("textbox", "another");
           d.click("ok_button");
         });
         window().pick_menu(1022);
         ASSERT_EQ(player_name(newcomer), "Red");
         script.on_open("ID_log_on_form", [newcomer](Form& d) {
           d.select("playerbox", newcomer);
           d.click("log_in");
         });
         script.on_open("ID_password_form", [](Form& d) {
           d.type("textbox", "another");
           d.click("ok_button");
         });
         window().pick_menu(1079);
         ASSERT_EQ(logged_on_player, newcomer);
       },
       newcomer, replay_standing::new_password, true},
      {"Blue renamed",
       [&] {
         ASSERT_NO_FATAL_FAILURE(reopen_saved_as(blue));
         rename(blue, "Bluex");
       },
       blue, replay_standing::new_password, true},
      {"Blue as he was", [&] { ASSERT_NO_FATAL_FAILURE(reopen_saved_as(blue)); }, blue,
       replay_standing::own_password, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(row.sitting());
    ASSERT_NO_FATAL_FAILURE(move_one());
    const replay_maker maker = replay_action_maker(replay_last_action());
    EXPECT_EQ(maker.player, row.clearer);
    EXPECT_EQ(maker.standing, row.stands);
    clear_replay();
    for (const action_bytes& a : reds) EXPECT_EQ(holds(a), row.keeps) << static_cast<int>(a[1]);
    EXPECT_EQ(played_back(), live_pieces());
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

// A gamemaster without a password stands as a player without one: whoever opens the game may log on as him.
// Red rolls the dice and moves in a sitting of his own and saves. In a later sitting the gamemaster unticks
// his password: the form asks, saying what that means, and No leaves it open; Yes saves it. In the sitting
// after, the log-on says so to whoever opens the game, the clear's option says it keeps his own actions, and
// his clear keeps Red's earlier sitting, the roll included, as a player's without a password keeps it. With a
// password, the log-on says nothing of it.
class AGamemasterWithoutAPassword : public ClearedReplay {};

TEST_F(AGamemasterWithoutAPassword, ClearsAsAPlayerWithoutOneAndTheGameSaysSo) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  const auto shipped = static_cast<long>(actions().size());
  seed_random(7);
  script.on_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").click("done_button"); });
  window().key('D', 0, "redraw_button");
  int p = -1;
  for (int q = 0; q < unit_count && p < 0; ++q)
    if (owner_of(q) == red && standing(q) && !is_card(q) && unit_visibility(q) == 3) p = q;
  ASSERT_GE(p, 0);
  const int from = piece(p).location;
  kvr_test::move_one_step(p, from, from == 0 ? 1 : from - 1);
  ASSERT_NO_FATAL_FAILURE(save());
  std::vector<action_bytes> reds = actions();
  reds.erase(reds.begin(), reds.begin() + shipped);
  ASSERT_TRUE(std::any_of(reds.begin(), reds.end(),
                          [](const action_bytes& a) { return a[1] == replay_kind_die_roll; }));

  // What the log-on shows of the gamemaster's password as the saved game opens, the gamemaster logging on
  // with `password`, and whether it fits its window.
  struct LogOn {
    bool shown = false;
    std::string note;
    std::vector<std::string> cut;
  };
  const auto open_as_gamemaster = [this](const std::string& password) {
    LogOn seen;
    reset_program_state();
    form = nullptr;
    Script log_on;
    log_on.on_open("ID_log_on_form", [&seen](Form& f) {
      seen.shown = f.visible("gamemaster_note");
      seen.note = f.text("gamemaster_note");
      seen.cut = wfc::testing::cut_captions(f.form());
      f.select("playerbox", gamemaster);
      f.click("log_in");
    });
    if (!password.empty())
      log_on.on_open("ID_password_form", [password](Form& d) {
        d.type("textbox", password);
        d.click("ok_button");
      });
    EXPECT_NO_FATAL_FAILURE(start_with_recent_game());
    EXPECT_EQ(logged_on_player, gamemaster);
    EXPECT_TRUE(log_on.all_answers_used()) << log_on.unused_answers();
    return seen;
  };
  EXPECT_FALSE(open_as_gamemaster(demo_password(gamemaster)).shown);

  // Edit > Players: the gamemaster's password unticked. The form asks; No keeps it open, Yes saves.
  std::vector<bool> open_after;
  script.on_open("ID_select_player_form", [](Form& d) {
    d.select("playerbox", gamemaster);
    d.click("cb_1");
    d.click("cancel");
  });
  script.on_open("ID_player_info_form", [this, &open_after](Form& d) {
    d.check("use_pass", false);
    script.answer_box(wfc::id_no, "Gamemaster Without a Password");
    d.click("cb_2");
    open_after.push_back(d.is_open());
    script.answer_box(wfc::id_yes, "Gamemaster Without a Password");
    d.click("cb_2");
    open_after.push_back(d.is_open());
  });
  window().pick_menu(1016);
  EXPECT_EQ(open_after, (std::vector<bool>{true, false}));
  EXPECT_EQ(player_array[gamemaster].password[0], 0);
  const std::string told =
      "The gamemaster, " + player_name(gamemaster) +
      ", has no password: anyone who opens this game\n\rcan log on as him.  His clear of the replay keeps "
      "what was done in\n\rearlier sittings, as the clear of a player without a password does.\n\r\n\r"
      "Save the gamemaster without a password?";
  ASSERT_GE(script.boxes().size(), 2u);
  EXPECT_EQ(script.boxes().back().text, told);
  for (const wfc::BoxRecord& b : script.boxes())
    if (b.caption == "Gamemaster Without a Password") {
      EXPECT_TRUE(wfc::testing::rebroken_box_lines(b).empty());
    }
  ASSERT_NO_FATAL_FAILURE(save());
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();

  // The next sitting: whoever opens the game is told, and logs on as the gamemaster without a word.
  const LogOn seen = open_as_gamemaster("");
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.note,
            "The gamemaster, " + player_name(gamemaster) +
                ", has no password: anyone who opens this game can log on as him.  His clear of the "
                "replay keeps what was done in earlier sittings, as the clear of a player without a "
                "password does.");
  EXPECT_TRUE(seen.cut.empty()) << seen.cut.front();
  std::string option;
  script.on_open("ID_advance_turn_form", [&option](Form& f) {
    option = f.text("clear_replay");
    f.click("ok");
  });
  window().pick_menu(1030);
  EXPECT_EQ(option, "Clear REPLAY (keeps your own actions)");
  for (const action_bytes& a : reds) EXPECT_TRUE(holds(a)) << static_cast<int>(a[1]);
  EXPECT_EQ(played_back(), live_pieces());
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A password given in this sitting proves nothing for the clear, the gamemaster's too: he clears as a player
// without one did when the sitting began. Red rolls the dice and moves in a sitting of his own and saves,
// the gamemaster (or Blue) saved without a password. In the next sitting whoever opens the game logs on as
// him without a word, gives him a password with Edit > Players, "Use a Password", and clears: the option says
// that it keeps his own actions, its note that the others' stay, and Red's sitting stays, the roll included.
// With the password he had when the game was opened, his clear takes Red's sitting.
TEST_F(AGamemasterWithoutAPassword, APasswordGivenInThisSittingCountsAsNew) {
  // Edit > Players: `who`'s record, its password given through `button` ("Use a Password" or "Change
  // Password") and typed, saved.
  const auto give_password = [this](int who, const char* button, const char* password) {
    script.on_open("ID_select_player_form", [who](Form& d) {
      d.select("playerbox", who);
      d.click("cb_1");
      d.click("cancel");
    });
    script.on_open("ID_player_info_form", [this, button, password](Form& d) {
      script.on_open("ID_password_form", [password](Form& w) {
        w.type("textbox", password);
        w.click("ok_button");
      });
      d.click(button);
      d.click("cb_2");
    });
    window().pick_menu(1016);
  };
  struct Row {
    const char* name;
    int who;
    bool given_in_this_sitting;
    const char* option;
  };
  const Row rows[] = {
      {"the gamemaster given a password in this sitting", gamemaster, true, player_clear_replay_label},
      {"Blue given a password in this sitting", blue, true, player_clear_replay_label},
      {"the gamemaster with his password from the opening", gamemaster, false,
       "Clear REPLAY (all actions and UNDO) "},
      {"Blue with his password from the opening", blue, false, player_clear_replay_label},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    const auto shipped = static_cast<long>(actions().size());
    seed_random(7);
    script.on_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").click("done_button"); });
    window().key('D', 0, "redraw_button");
    int p = -1;
    for (int q = 0; q < unit_count && p < 0; ++q)
      if (owner_of(q) == red && standing(q) && !is_card(q) && unit_visibility(q) == 3) p = q;
    ASSERT_GE(p, 0);
    const int from = piece(p).location;
    kvr_test::move_one_step(p, from, from == 0 ? 1 : from - 1);
    if (row.given_in_this_sitting)
      std::memset(player_array[static_cast<std::size_t>(row.who)].password, 0, sizeof player_array[0].password);
    ASSERT_NO_FATAL_FAILURE(save());
    std::vector<action_bytes> reds = actions();
    reds.erase(reds.begin(), reds.begin() + shipped);
    ASSERT_TRUE(std::any_of(reds.begin(), reds.end(),
                            [](const action_bytes& a) { return a[1] == replay_kind_die_roll; }));

    // The next sitting: logged on as him, without a password when he has none.
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(row.who));
    if (row.given_in_this_sitting) {
      // Edit > Players: his record, "Use a Password" ticked and a password typed, saved.
      give_password(row.who, "use_pass", "given");
      ASSERT_EQ(std::string(player_array[static_cast<std::size_t>(row.who)].password), "GIVEN");
    }
    std::string option, note;
    script.on_open("ID_advance_turn_form", [&option, &note](Form& f) {
      option = f.text("clear_replay");
      note = f.text("clear_note");
      f.click("ok");
    });
    window().pick_menu(1030);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(option, row.option);
    EXPECT_EQ(note.find("as your record has not held its name and password since the game was opened, what "
                        "the other players recorded with theirs stays in it for you to watch") != std::string::npos,
              row.given_in_this_sitting)
        << note;
    for (const action_bytes& a : reds) EXPECT_EQ(holds(a), row.given_in_this_sitting) << static_cast<int>(a[1]);
    EXPECT_EQ(played_back(), live_pieces());
  }

  // Nor does another password given to a record in this sitting: whoever logs on as the gamemaster without a
  // password changes Blue's (he needs not Blue's own to do it) and logs on as Blue with it. Blue's clear then
  // keeps Red's sitting as well.
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  const auto shipped = static_cast<long>(actions().size());
  seed_random(7);
  script.on_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").click("done_button"); });
  window().key('D', 0, "redraw_button");
  std::memset(player_array[gamemaster].password, 0, sizeof player_array[gamemaster].password);
  ASSERT_NO_FATAL_FAILURE(save());
  std::vector<action_bytes> reds = actions();
  reds.erase(reds.begin(), reds.begin() + shipped);
  ASSERT_FALSE(reds.empty());
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(gamemaster));
  give_password(blue, "change_pass", "changed");
  ASSERT_EQ(std::string(player_array[blue].password), "CHANGED");
  log_in_as(script, blue, "changed");
  window().pick_menu(1079);
  ASSERT_EQ(logged_on_player, blue);
  clear_replay();
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  for (const action_bytes& a : reds) EXPECT_TRUE(holds(a)) << static_cast<int>(a[1]);
  EXPECT_EQ(played_back(), live_pieces());
}

// The window a key typed to the form goes to: its focused control, or the form itself.
QWidget* key_target(Form& f) {
  auto* w = static_cast<QWidget*>(f.form().native());
  return w && w->focusWidget() ? w->focusWidget() : w;
}
QKeyEvent* key_event(QEvent::Type type, int key, bool repeat) {
  const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(key));
  return new QKeyEvent(type, key, Qt::NoModifier, text, repeat);
}
// A key event sent straight to the form's window, as a script or another program sends it.
void send_key(Form& f, int key, bool repeat = false) {
  QWidget* target = key_target(f);
  if (!target) return;
  std::unique_ptr<QKeyEvent> press(key_event(QEvent::KeyPress, key, repeat));
  QApplication::sendEvent(target, press.get());
}
// Key events queued for the form's window: a press held down (its repeats), as typed ahead.
void queue_keys(Form& f, int key) {
  if (QWidget* target = key_target(f))
    for (bool repeat : {false, true, true})
      QCoreApplication::postEvent(target, key_event(QEvent::KeyPress, key, repeat));
}

// Replay > Show All on the demo as Red, Blue's first turn in the replay (a move, a combat, a placement),
// while every way a replay window can be closed or sent keys is tried. The replay ends or goes on as the
// player chose, and it holds what it held unless he answered Yes and then OK: the player window closed by
// Escape, its close box or Stop; the Combat Information window by Return, Escape or its close box; keys sent
// to the main window during the show (undo, comment, dice); keys queued for any of them; the focus taken
// away; Return held down through the pauses into the question after the show.
TEST_F(ClearedReplay, AShowEndsOnlyAsThePlayerChose) {
  struct Row {
    const char* name;
    bool pause_window;                                  // a pause window after each action, else no pause
    std::function<void(ClearedReplay&, Form&)> player;  // on the player window, at its third step
    std::function<void(ClearedReplay&, Form&)> combat;  // on the Combat Information window
    std::function<void(ClearedReplay&, Form&)> paused;  // on each pause window
    bool yes;  // "Further Actions" answered Yes; the options window is then left with Cancel
  };
  auto main_keys = [](ClearedReplay& t, Form&) {
    for (int key : {'U', 'C', 'D', 'O', 'N'}) t.window().key(key);
    Form main = t.window();
    send_key(main, Qt::Key_Return);
  };
  auto ok = [](ClearedReplay&, Form& f) { f.click("cb_1"); };
  const Row rows[] = {
      {"Return to the Combat Information window",
       false,
       {},
       [](ClearedReplay&, Form& f) { f.press_enter(); },
       {},
       false},
      {"Escape to the Combat Information window",
       false,
       {},
       [](ClearedReplay&, Form& f) { f.press_escape(); },
       {},
       false},
      {"the Combat Information window's close box",
       false,
       {},
       [](ClearedReplay&, Form& f) { f.close(); },
       {},
       false},
      {"a key event sent to the Combat Information window",
       false,
       {},
       [](ClearedReplay& t, Form& f) {
         send_key(f, Qt::Key_Return);
         queue_keys(f, Qt::Key_Return);
         Form main = t.window();
         queue_keys(main, 'U');
         queue_keys(main, Qt::Key_Return);
         if (f.is_open()) f.click("cb_1");
       },
       {},
       true},
      {"keys to the main window during the show", false, main_keys, ok, {}, false},
      {"keys to the main window while Combat Information shows",
       false,
       {},
       [main_keys](ClearedReplay& t, Form& f) {
         main_keys(t, f);
         f.click("cb_1");
       },
       {},
       false},
      {"Escape to the player window",
       false,
       [](ClearedReplay&, Form& f) { f.press_escape(); },
       ok,
       {},
       false},
      {"the player window's close box", false, [](ClearedReplay&, Form& f) { f.close(); }, ok, {}, false},
      {"Stop", false, [](ClearedReplay&, Form& f) { f.click("pictbttn_1"); }, ok, {}, false},
      {"the focus taken to the main window",
       false,
       [](ClearedReplay& t, Form&) {
         auto* main = static_cast<QWidget*>(t.main_window().native());
         main->activateWindow();
         main->setFocus(Qt::OtherFocusReason);
       },
       ok,
       {},
       false},
      {"Return held down through the pauses",
       true,
       {},
       ok,
       [](ClearedReplay& t, Form& f) {
         // The held key repeats into the pause window and, queued, into the main window behind it.
         send_key(f, Qt::Key_Return, true);
         Form main = t.window();
         queue_keys(main, Qt::Key_Return);
         queue_keys(main, 'U');
         if (f.is_open()) f.click("cb_1");
       },
       true},
      {"Quit in a pause window", true, {}, ok, [](ClearedReplay&, Form& f) { f.click("cb_2"); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    parts.first_turn = true;
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    auto stream = [] {
      return std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_array.size());
    };
    const std::vector<std::uint8_t> held = stream();
    ASSERT_GT(replay_action_openers().size(), 2u);
    const bool changed = game_changed != 0;
    script.on_open("ID_set_replay_delay_form", [&row](Form& f) {
      f.click(row.pause_window ? "stop_button" : "no_delay_button").check("blink", false).click("ok_button");
    });
    script.on_every_open("ID_combat_summary_form", [&](Form& f) { row.combat(*this, f); });
    script.on_every_open("ID_replay_paused_form", [&](Form& f) {
      if (row.paused)
        row.paused(*this, f);
      else
        f.click("cb_1");
    });
    script.on_open("ID_control_replay_form", [&](Form& f) {
      for (int i = 0; i < 2000 && f.is_open(); ++i) {
        script.advance(10);
        if (i == 2 && row.player && f.is_open()) row.player(*this, f);
      }
      EXPECT_FALSE(f.is_open());
    });
    script.answer_box(row.yes ? wfc::id_yes : wfc::id_no, "Further Actions");
    bool options_left_open = false;
    if (row.yes)
      script.on_open("ID_advance_turn_form", [&options_left_open](Form& f) {
        // Return, held since before the window showed, answers nothing; nor do the keys queued during the
        // show, delivered now.
        send_key(f, Qt::Key_Return, true);
        wfc::process_pending();
        options_left_open = f.is_open();
        if (f.is_open()) f.click("cancel");
      });
    window().pick_menu(1028);
    wfc::process_pending();
    script.on_every_open("ID_combat_summary_form", nullptr);
    script.on_every_open("ID_replay_paused_form", nullptr);
    EXPECT_TRUE(stream() == held);
    EXPECT_EQ(game_changed != 0, changed);
    EXPECT_TRUE(window().enabled("mapscreen_frame"));
    if (row.yes) {
      EXPECT_TRUE(options_left_open);
    }
    for (const wfc::BoxRecord& b : script.boxes()) EXPECT_NE(b.caption, "Replay is Empty");
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  }
}

}  // namespace replay_clear_case
}  // namespace kvrgame::test
