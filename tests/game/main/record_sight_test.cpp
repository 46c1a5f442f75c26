// What the replay shows each watcher of a card or piece leaving the game: what he could see of it when it
// left, by every route (a hand, a hand hidden to all, a card face down and face up on the board, a deck, a
// pool, Remove Hands and Decks, a deleted class), judged by the record alone after the pools were deleted
// and reordered, their cards' classes freed and a player deleted since, each pool named as it was; and a
// piece of another's that a player does not see in a pool of his he deletes, which goes back to its
// keeper's pool and is told to nobody else, not even as an action counted; nor is a piece taken out of the
// game from a pool where a watcher could not see it.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/main_fixture.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/played_back.h"
#include "tests/support/sight.h"
#include "tests/support/watcher_views.h"

namespace kvrgame::test {
namespace record_sight_case {

using kvr_test::piece_named;

using wfc::testing::Form;
using wfc::testing::Script;

constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;
constexpr int blue_pool = 0, red_pool = 1, event_cards = 2, blue_hand = 3;

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
int line_holding(Form& f, const char* list, const std::string& text) {
  for (int i = 0; i < f.count(list); ++i)
    if (f.item(list, i).find(text) != std::string::npos) return i;
  return -1;
}
// "Hidden/Unknown Piece ID  Unknown Class  ": what a watcher who saw a card's back or a hidden piece's
// symbol is told it was.
const std::string unknown = "Hidden/Unknown Piece ID  Unknown Class ";

// What a watcher was shown by Replay > Show All.
struct Watched {
  int actions = -1;                   // the count Replay Settings gave him
  std::vector<std::string> shown;     // each description: its title and lines, joined by " | "
  std::vector<std::string> captions;  // the player window's caption at each description
  std::vector<std::string> comments;
  bool operator==(const Watched&) const = default;
};
void PrintTo(const Watched& w, std::ostream* os) {
  *os << w.actions << " actions, shown " << ::testing::PrintToString(w.shown) << ", captions "
      << ::testing::PrintToString(w.captions) << ", comments " << ::testing::PrintToString(w.comments);
}

// Stages piece `p` into `pool`, from the board or from another pool, as the tables hold a pooled piece.
void stage_in_pool(int p, int pool) {
  unit_info_struct& u = piece(p);
  if (!(u.flags & unit_in_pool))
    --hex_piece_count[static_cast<std::size_t>(u.location)];
  else if (pool_exists(u.location))
    --pool_array[static_cast<std::size_t>(u.location)].count;
  u.location = pool;
  u.flags = unit_in_pool;
  ++pool_array[static_cast<std::size_t>(pool)].count;
}

// The descriptions of pieces and cards leaving the board or a pool.
std::vector<std::string> leaving(const Watched& w) {
  std::vector<std::string> out;
  for (const std::string& s : w.shown)
    if (s.rfind(" Piece Re", 0) == 0) out.push_back(s);
  return out;
}

class ARecordShowsEachWatcherWhatHeCouldSee : public DemoWindow {
 protected:
  ARecordShowsEachWatcherWhatHeCouldSee() { parts.deck = true; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoWindow::SetUp());
    script.emplace();
  }
  void TearDown() override {
    script.reset();
    DemoWindow::TearDown();
  }

  // The program reset and the saved game opened as `player` with his password (the demo's own for his
  // number when none is given), a fresh script after it.
  void open_saved_as(int player, const std::string& password = "") {
    script.reset();
    reset_program_state();
    form = nullptr;
    ASSERT_NO_FATAL_FAILURE(open_recent_game(player, password));
    script.emplace();
  }
  // The gamemaster's New > Pieces: the class Red Artillery deleted with its pieces.
  void delete_red_artillery() {
    script->answer_box(wfc::id_ok, "Confirm Class Deletion");
    delete_class_named("Red Artillery");
  }
  // New > Pieces: the class `name` deleted, its confirmation answered by the caller.
  void delete_class_named(const std::string& name) {
    script->on_open("ID_get_unit_class", [name](Form& f) {
      f.type("textb_1", name);
      f.click("select_button");
    });
    script->on_open("ID_new_class_form", [](Form& f) { f.click("delete_button"); });
    script->on_open("ID_get_unit_class", [](Form& f) { f.click("cancel_button"); });
    window().pick_menu(1017);
  }
  // The pool editor's Set Display Order: the second pool moved one place up.
  void move_second_pool_up() {
    script->on_open("ID_edit_pool_form", [this](Form& f) {
      script->on_open("ID_reorder_pools_form", [](Form& r) {
        r.select("symlist", 1);
        r.mouse_click("move_up_button", 5, 5);
        r.click("done_button");
      });
      f.click("cb_1");
      f.click("cancel");
    });
    window().pick_menu(1018);
  }
  // Edit > Players: the first player deleted, with the gamemaster's password.
  void delete_first_player() {
    script->answer_box(wfc::id_ok, "Confirm Player Deletion");
    script->on_open("ID_password_form", [](Form& f) {
      f.type("textbox", kvr_demo::gamemaster_password);
      f.click("ok_button");
    });
    script->on_open("ID_select_player_form", [](Form& f) {
      f.select("playerbox", 0);
      f.click("delete_player");
      f.click("cancel");
    });
    window().pick_menu(1016);
  }
  // Edit > Pools: Delete Pool on `pool`, the editor closed after it.
  void delete_pool_in_editor(int pool) {
    script->on_open("ID_edit_pool_form", [pool](Form& f) {
      f.select("pool_list", pool).click("delete_pool_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
  }
  // Edit > Pools: Delete Pieces on the piece listed as `name` in `pool`, confirmed.
  void delete_from_pool_in_editor(int pool, const std::string& name) {
    script->on_open("ID_edit_pool_form", [this, pool, name](Form& f) {
      f.select("pool_list", pool);
      f.select("piece_list", line_holding(f, "piece_list", name));
      script->answer_box(wfc::id_ok, "Confirm Deletion");
      f.click("delete_selected_pieces_button");
      f.click("cancel");
    });
    window().pick_menu(1018);
  }
  // Game > Log-In as Another Player.
  void log_on_as(int player) {
    log_in_as(*script, player, demo_password(player));
    window().pick_menu(1079);
    ASSERT_EQ(logged_on_player, player);
  }

  // Replay > Show All from the first action, without a pause; `during` is called at each step of the clock.
  Watched show_all(const std::function<void()>& during = {}) {
    Watched w;
    script->on_open("ID_set_replay_delay_form", [&w](Form& f) {
      const std::string label = f.text("label_12");
      std::size_t from = label.find("  Actions");
      const std::size_t to = from;
      while (from != std::string::npos && from > 0 &&
             std::isdigit(static_cast<unsigned char>(label[from - 1])))
        --from;
      if (from != to) w.actions = std::stoi(label.substr(from, to - from));
      f.click("no_delay_button").check("blink", false).click("ok_button");
    });
    script->on_every_open("ID_comment_text_form", [&w](Form& f) {
      w.comments.push_back(f.text("rtb_1"));
      f.click("cb_1");
    });
    script->on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    std::vector<replay_description> shown;
    script->on_open("ID_control_replay_form", [&](Form& f) {
      auto* player_form = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 4000 && f.is_open(); ++i) {
        script->advance(10);
        if (player_form) {
          shown = player_form->descriptions;
          w.captions = player_form->captions;
        }
        if (during && f.is_open()) during();
      }
      EXPECT_FALSE(f.is_open());
    });
    script->answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    for (const replay_description& d : shown) {
      std::string line = d.title;
      for (const std::string& l : d.lines) line += " | " + l;
      w.shown.push_back(line);
    }
    return w;
  }

  std::optional<Script> script;
};

// The gamemaster's game on the demo with its deck: beyond the demo's own cards (Ambush face down near
// Ashford, Fresh Supplies in Blue's hand, the shared deck hidden to all), Heavy Rain lies face up on the
// board, a copy of Forced March in a hand hidden to all, and Blue's hidden gun from Kingswood, given in an
// earlier turn, in Red's pool, where Red does not see it. Then, each through its command: Blue
// deletes his hidden reinforcement from his pool; Red deletes his pool; the gamemaster deletes Red's
// artillery, moves Blue's pool below the deck (Set Display Order) and removes every hand and deck. Saved,
// and watched by Blue, Red, the gamemaster and the Visitor.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, ByEveryRouteOutOfTheGame) {
  ASSERT_EQ(logged_on_player, blue);
  const int ambush = piece_named("Ambush"), supplies = piece_named("Fresh Supplies");
  const int rain = piece_named("Heavy Rain"), march = piece_named("Forced March");
  const int given = piece_named("Blue 2. Art"), reinforcement = piece_named("Blue 7. Inf");
  ASSERT_GE(ambush, 0);
  ASSERT_GE(supplies, 0);
  ASSERT_GE(rain, 0);
  ASSERT_GE(march, 0);
  ASSERT_GE(given, 0);
  ASSERT_GE(reinforcement, 0);
  ASSERT_EQ(pool_end_index(), 4);
  // Heavy Rain face up beside Ashford.
  const int ambush_at = piece(ambush).location, rain_at = ambush_at + 1;
  piece(rain).location = rain_at;
  piece(rain).flags = 0;
  piece(rain).hidden = 0;
  --pool_array[event_cards].count;
  ++hex_piece_count[static_cast<std::size_t>(rain_at)];
  // The hand hidden to all, holding a second Forced March.
  const int sealed = add_pool_slot();
  ASSERT_EQ(sealed, 4);
  pool_struct& orders = pool_array[static_cast<std::size_t>(sealed)];
  std::memcpy(orders.name, "Sealed Orders", 13);
  orders.type = pool_type_hand;
  orders.owner = owner_no_player;
  orders.count = 1;
  const int second_march = add_unit();
  ASSERT_GE(second_march, 0);
  piece(second_march) = piece(march);
  piece(second_march).location = sealed;
  // Blue's hidden gun in Red's pool, his reinforcement hidden in his.
  stage_in_pool(given, red_pool);
  piece(reinforcement).hidden = 2;
  const std::string ashford = hex_location_text(ambush_at), beside = hex_location_text(rain_at);
  ASSERT_TRUE(replay_start_new());

  // Blue: Edit > Pools, Delete Pieces on his hidden reinforcement.
  delete_from_pool_in_editor(blue_pool, "Blue 7. Inf");
  ASSERT_EQ(piece(reinforcement).location, unit_free_location);

  // Red: Edit > Pools, Delete Pool on his own pool, asked of his own three pieces only.
  ASSERT_NO_FATAL_FAILURE(log_on_as(red));
  script->answer_box(wfc::id_yes, "Pool is not Empty!");
  delete_pool_in_editor(red_pool);
  ASSERT_EQ(pool_end_index(), 4);
  // Blue's infantry stays in the game, in Blue's pool.
  EXPECT_TRUE(pool_holds(blue_pool, given));
  EXPECT_EQ(pool_array[blue_pool].count, 2);

  // The gamemaster: Red Artillery deleted with its guns, Red's hidden one among them.
  ASSERT_NO_FATAL_FAILURE(log_on_as(gamemaster));
  const int red_gun = piece_named("Red 1. Art"), hidden_gun = piece_named("Red 2. Art");
  const std::string gun_at = hex_location_text(piece(red_gun).location);
  const std::string hidden_gun_at = hex_location_text(piece(hidden_gun).location);
  delete_red_artillery();
  ASSERT_EQ(piece(hidden_gun).location, unit_free_location);
  // Set Display Order: Blue's pool one place down, below the deck.
  move_second_pool_up();
  ASSERT_EQ(std::string(pool_array[0].name), "Event Cards");
  // Cards > Remove Hands and Decks: the deck no one player owns is the game's, and said to be gone.
  script->answer_box(wfc::id_ok, "Confirm Deletion");
  window().pick_menu(1134);
  ASSERT_EQ(pool_end_index(), 1);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save
  ASSERT_EQ(game_changed, 0);
  // The records as the game's reader reads them back from the file: the piece that went back to Blue's
  // pool (from Red's, by Red, seen by the gamemaster and Blue only), Red's pool by its name, the order; who
  // recorded each follows.
  const kvr_test::KvrfileRun read =
      kvr_test::run_kvrfile(QStringList{"replay", QString::fromStdString(game_file_path.path())});
  ASSERT_EQ(read.exit_code, 0) << read.describe();
  for (const std::string& line : {"kind 23, piece " + std::to_string(given) +
                                      ", from pool 1, into pool 0, by 2, told only to those who saw it, seen "
                                      "0 by everyone else, 3 by 0, "
                                      "3 by 1, ",
                                  std::string("kind 14, pool 1 deleted: Red Reinforcements, by 2, "),
                                  std::string("kind 14, pools from 0 reordered: 1, 0, 2, 3, by 0, "),
                                  std::string("kind 14, pool 1 deleted: Sealed Orders, by 0, ")})
    EXPECT_NE(read.out.find(line), std::string::npos) << line << read.out;

  // What each watcher is told, in the order it was recorded.
  const std::string blues = "Blue Reinforcements", reds = "Red Reinforcements";
  auto from_pool = [](const std::string& what, const std::string& pool) {
    return " Piece Removed From Pool  | " + what + "  Removed from the game | From pool:  " + pool;
  };
  auto from_board = [](const std::string& what, const std::string& at) {
    return " Piece Removed From Board  | " + what + "  Removed from  [" + at + "]";
  };
  const std::string returned =
      " Piece Returned To Pool  | Blue 2. Art Blue Artillery | Red deleted the pool:  " + reds +
      " | Returned to pool:  " + blues;
  const std::vector<std::string> reds_pieces = {from_pool("Red 7. Inf Red Infantry", reds),
                                                from_pool("Red 5. Arm Red Armour", reds),
                                                from_pool("Red 3. Art Red Artillery", reds)};
  // The cards as every list gives them: those on the board in the order of their pieces, Ambush face down
  // and Heavy Rain face up, then each pool's in the pools' order: Forced March in the deck, Fresh Supplies in
  // Blue's hand, Forced March's copy in the hand hidden to all.
  auto cards = [&](bool sees_blues_hand) {
    return std::vector<std::string>{
        from_board(unknown, ashford), from_board("Heavy Rain Heavy Rain", beside),
        from_pool(unknown, "Event Cards"),
        from_pool(sees_blues_hand ? "Fresh Supplies Fresh Supplies" : unknown, "Blue Hand"),
        from_pool(unknown, "Sealed Orders")};
  };
  auto expected = [&](bool keeps_blues, bool keeps_reds) {
    std::vector<std::string> lines = {from_pool(keeps_blues ? "Blue 7. Inf Blue Infantry" : unknown, blues)};
    if (keeps_blues) lines.push_back(returned);
    lines.insert(lines.end(), reds_pieces.begin(), reds_pieces.end());
    lines.push_back(from_board("Red 1. Art Red Artillery", gun_at));
    // Red's gun out of sight left the board unseen by any other watcher: he is not told of it at all.
    if (keeps_reds) lines.push_back(from_board("Red 2. Art Red Artillery", hidden_gun_at));
    const std::vector<std::string> c = cards(keeps_blues);
    lines.insert(lines.end(), c.begin(), c.end());
    return lines;
  };
  struct Row {
    int watcher;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {blue, expected(true, false)},
      {red, expected(false, true)},
      {gamemaster, expected(true, true)},
      {visitor, expected(false, false)},
  };
  const int all_actions = static_cast<int>(replay_action_openers().size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(r.watcher));
    // While the replay plays, the cards on the board are cards, whose classes are gone: never drawn as
    // another class's pieces. The artillery deleted since has its symbol again.
    bool cards_as_cards = true, guns_drawn = true;
    const Watched w = show_all([&] {
      for (int card : {ambush, rain})
        cards_as_cards = cards_as_cards && piece(card).value_types[0] == card_value_type;
      guns_drawn = guns_drawn && class_array[static_cast<std::size_t>(piece(red_gun).class_index)].symbol !=
                                     class_free_symbol;
    });
    EXPECT_TRUE(cards_as_cards);
    EXPECT_TRUE(guns_drawn);
    EXPECT_EQ(leaving(w), r.shown);
    EXPECT_EQ(w.comments,
              std::vector<std::string>{"Rule changed: Every deck, hand and card removed from the game."});
    // The piece Red did not see went back to Blue without an action Red or the Visitor is shown, or counts;
    // Red's gun out of sight left the board without one that Blue or the Visitor is shown, or counts.
    const bool told_of_return = r.watcher == blue || r.watcher == gamemaster;
    const bool told_of_gun = r.watcher == red || r.watcher == gamemaster;
    EXPECT_EQ(w.actions, all_actions - (told_of_return ? 0 : 1) - (told_of_gun ? 0 : 1));
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  }
}

// A player leaves after the record was made: the others keep what each saw under their new numbers. In the
// demo without its deck, played without a gamemaster (the first record an ordinary player's), Blue deletes
// his hidden reinforcement from his pool, then the first record, which owns nothing, is deleted with its
// password: Blue and Red move down one place. Blue still sees his piece go, Red still does not.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, AfterAPlayerLeaves) {
  parts.deck = false;
  ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
  script.emplace();
  player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
  const int reinforcement = piece_named("Blue 7. Inf");
  piece(reinforcement).hidden = 2;
  ASSERT_TRUE(replay_start_new());
  delete_from_pool_in_editor(blue_pool, "Blue 7. Inf");
  ASSERT_EQ(piece(reinforcement).location, unit_free_location);
  // Edit > Players: the first record deleted.
  delete_first_player();
  ASSERT_EQ(player_count(), 2);
  ASSERT_EQ(player_name(0), "Blue");
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save

  struct Row {
    int watcher;
    const char* password;
    std::string shown;
  };
  const Row rows[] = {
      {0, kvr_demo::blue_password, "Blue 7. Inf Blue Infantry"},
      {1, kvr_demo::red_password, unknown},
      {visitor, "", unknown},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(r.watcher, r.password));
    const Watched w = show_all();
    EXPECT_EQ(leaving(w),
              std::vector<std::string>{" Piece Removed From Pool  | " + r.shown +
                                       "  Removed from the game | From pool:  Blue Reinforcements"});
    EXPECT_EQ(w.comments, std::vector<std::string>{"Player deleted: Gamemaster."});
  }
}

// The return of Blue's unseen gun to his pool, when Red deleted his own, is told to Blue alone after a player
// before them both leaves: in the demo played without a gamemaster, the first record, which owns nothing, is
// deleted after the return. Blue, Red and the Visitor watch the saved game: Blue is told of the return by
// Red's name, and the others are told nothing of it, not even as an action counted.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, AReturnAfterAPlayerLeaves) {
  parts.deck = false;
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  script.emplace();
  player_array[gamemaster].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
  const int gun = piece_named("Blue 2. Art");
  ASSERT_GE(gun, 0);
  stage_in_pool(gun, red_pool);
  ASSERT_TRUE(replay_start_new());
  script->answer_box(wfc::id_yes, "Pool is not Empty!");
  delete_pool_in_editor(red_pool);
  ASSERT_TRUE(pool_holds(blue_pool, gun));
  const int recorded = static_cast<int>(replay_action_openers().size());
  delete_first_player();
  ASSERT_EQ(player_count(), 2);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save

  struct Row {
    int watcher;
    const char* password;
    bool told;
  };
  const Row rows[] = {{0, kvr_demo::blue_password, true}, {1, kvr_demo::red_password, false}, {visitor, "", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(r.watcher, r.password));
    const Watched w = show_all();
    std::vector<std::string> returned;
    for (const std::string& line : w.shown)
      if (line.rfind(" Piece Returned To Pool ", 0) == 0) returned.push_back(line);
    EXPECT_EQ(returned, r.told ? std::vector<std::string>{" Piece Returned To Pool  | Blue 2. Art Blue Artillery | "
                                                          "Red deleted the pool:  Red Reinforcements | Returned "
                                                          "to pool:  Blue Reinforcements"}
                               : std::vector<std::string>{});
    // The actions counted: all recorded, the player's deletion among them, less the return for those not told.
    EXPECT_EQ(w.actions, recorded + 2 - (r.told ? 0 : 1));
  }
}

// Red deletes his pool on the demo and on a copy where a piece of Blue's that Red does not see lies in it (his
// hidden gun; his infantry, which Red is shown by the hidden-piece symbol, counts as seen and refuses the
// deletion as a seen piece does): everything Red is shown, then and in the replay he watches after saving, is the same on every
// copy; Blue's pieces stay in the game, in Blue's pool as hidden as they were, and Blue is told of each.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, APieceRedCannotSeeGoesBackToItsKeeper) {
  parts.deck = false;
  // What Red is shown: the pool editor's lines before and after, every box, and his replay.
  struct Shown {
    std::vector<std::string> pools_before, pools_after, boxes;
    Watched replay;
    bool operator==(const Shown&) const = default;
  };
  const std::vector<std::vector<const char*>> copies = {{}, {"Blue 2. Art"}};
  std::optional<Shown> on_the_demo;
  for (const std::vector<const char*>& unseen : copies) {
    SCOPED_TRACE(unseen.size());
    ASSERT_NO_FATAL_FAILURE(reopen_as(red));
    script.emplace();
    std::vector<int> blues;
    for (const char* name : unseen) {
      const int p = piece_named(name);
      ASSERT_GE(p, 0);
      ASSERT_EQ(piece(p).hidden, 2);
      stage_in_pool(p, red_pool);
      blues.push_back(p);
    }
    ASSERT_TRUE(replay_start_new());
    Shown red_was;
    auto lines = [](Form& f) {
      std::vector<std::string> out;
      for (int i = 0; i < f.count("pool_list"); ++i) out.push_back(f.item("pool_list", i));
      return out;
    };
    script->answer_box(wfc::id_yes, "Pool is not Empty!");
    script->on_open("ID_edit_pool_form", [&](Form& f) {
      red_was.pools_before = lines(f);
      f.select("pool_list", red_pool).click("delete_pool_button");
      red_was.pools_after = lines(f);
      f.click("cancel");
    });
    window().pick_menu(1018);
    for (const wfc::testing::BoxRecord& b : script->boxes())
      red_was.boxes.push_back(b.caption + " | " + b.text);
    window().pick_menu(1005);  // File > Save
    ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
    red_was.replay = show_all();
    if (!on_the_demo)
      on_the_demo = red_was;
    else
      EXPECT_EQ(red_was, *on_the_demo);

    // Blue finds his pieces in his pool, as hidden as they were, and watches each come back.
    ASSERT_NO_FATAL_FAILURE(open_saved_as(blue));
    for (int p : blues) {
      EXPECT_TRUE(pool_holds(blue_pool, p)) << piece(p).name;
      EXPECT_EQ(piece(p).hidden, 2);
    }
    const Watched w = show_all();
    int returned = 0;
    for (const std::string& line : w.shown)
      if (line.rfind(" Piece Returned To Pool  | Blue ", 0) == 0 &&
          line.find(
              " | Red deleted the pool:  Red Reinforcements | Returned to pool:  Blue Reinforcements") !=
              std::string::npos)
        ++returned;
    EXPECT_EQ(returned, static_cast<int>(blues.size()));
    EXPECT_EQ(w.actions, on_the_demo->replay.actions + static_cast<int>(blues.size()));
  }
}

// A clear keeps a player's own actions from an earlier sitting, and with them the pool deletions and
// reorders recorded behind them, which they need to name their pools as they were. Red takes his infantry
// into his pool, then Blue deletes his own pool, whose number Red's takes; saved, the game is opened by Red
// in a later sitting, who clears the replay: his removal still names his pool, not the pool that took its
// number, and undo goes no further back than Blue's deletion.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, PoolsNamedAsTheyWereAfterALaterSittingsClear) {
  parts.deck = false;
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  script.emplace();
  ASSERT_TRUE(replay_start_new());
  int infantry = -1;
  for (int p = 0; p < unit_count && infantry < 0; ++p)
    if (!(piece(p).flags & unit_in_pool) && on_board(piece(p).location) &&
        std::strncmp(class_at(piece(p).class_index)->name, "Red Infantry", 25) == 0)
      infantry = p;
  ASSERT_GE(infantry, 0);
  ask_remove_to_pool = 1;
  script->on_open("ID_remove_unit_to_form", [](Form& f) {
    f.click("place_to_pool_button");
    f.select("pool_list", red_pool);
    f.click("cb_2");
  });
  remove_unit_from_map(infantry);
  ASSERT_TRUE(pool_holds(red_pool, infantry));
  // Blue, in the same sitting, deletes his own pool: Red's takes its number.
  ASSERT_NO_FATAL_FAILURE(log_on_as(blue));
  script->answer_box(wfc::id_yes, "Pool is not Empty!");
  delete_pool_in_editor(blue_pool);
  ASSERT_EQ(std::string(pool_array[0].name), "Red Reinforcements");
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save

  ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
  script->on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
  window().pick_menu(1030);
  const Watched w = show_all();
  bool named = false;
  for (const std::string& s : w.shown)
    named = named || s.find("To pool:  Red Reinforcements") != std::string::npos;
  EXPECT_TRUE(named) << ::testing::PrintToString(w.shown);
  // The deletion behind it is Blue's: undo goes no further back.
  script->answer_box(wfc::id_ok, "Undo Last Action");
  update_tool_buttons(*form);
  window().click("undo_button");
  EXPECT_TRUE(pool_holds(0, infantry));
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
}

// Red's clear keeps his own actions, the return of a piece he did not see among them; it does not keep, for
// that record's sake, what its keeper did with the piece afterwards, which would tell Red of it. Blue's
// hidden gun lies in Blue's pool on the demo and in Red's on the copy; Red deletes his pool and saves; Blue,
// in his sitting, leaves the gun as it is, changes its hidden state or puts it on the board, and saves
// without clearing; Red clears in his next sitting. What Red then watches is the same on both copies, the
// replay played from its start ends where the game is, and Blue, watching what Red sends, is told of the
// return unless he has put the gun on the board since (the return would take it off again).
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, AClearKeepsNothingOfAnotherForAReturnHeDidNotSee) {
  parts.deck = false;
  enum class Then { nothing, hidden_changed, put_on_the_board };
  for (Then then : {Then::nothing, Then::hidden_changed, Then::put_on_the_board}) {
    SCOPED_TRACE(static_cast<int>(then));
    std::optional<Watched> on_the_demo;
    for (int gun_in : {blue_pool, red_pool}) {
      SCOPED_TRACE(gun_in == red_pool ? "the gun in Red's pool" : "the gun in Blue's pool");
      ASSERT_NO_FATAL_FAILURE(reopen_as(red));
      script.emplace();
      const int gun = piece_named("Blue 2. Art");
      ASSERT_GE(gun, 0);
      const int stood = piece(gun).location;
      stage_in_pool(gun, gun_in);
      ASSERT_TRUE(replay_start_new());
      window().pick_menu(1005);  // File > Save: the game as Blue sent it
      ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
      script->answer_box(wfc::id_yes, "Pool is not Empty!");
      delete_pool_in_editor(red_pool);
      ASSERT_TRUE(pool_holds(blue_pool, gun));
      window().pick_menu(1005);
      ASSERT_NO_FATAL_FAILURE(open_saved_as(blue));
      ASSERT_TRUE(pool_holds(blue_pool, gun));
      if (then == Then::hidden_changed) {
        piece(gun).hidden = 1;
        replay_record_hidden_change(blue, gun, 2, 1);
      } else if (then == Then::put_on_the_board) {
        piece(gun).location = stood;
        piece(gun).flags = 0;
        --pool_array[blue_pool].count;
        ++hex_piece_count[static_cast<std::size_t>(stood)];
        replay_record_unit_placed(gun, piece(gun).class_index, 1, blue_pool, stood);
      }
      window().pick_menu(1005);
      // Red clears and watches.
      ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
      script->on_open("ID_advance_turn_form", [](Form& f) { f.click("ok"); });
      window().pick_menu(1030);
      EXPECT_EQ(played_back(), live_pieces());
      const Watched w = show_all();
      if (!on_the_demo)
        on_the_demo = w;
      else
        EXPECT_EQ(w, *on_the_demo) << ::testing::PrintToString(w.shown) << "\n"
                                   << ::testing::PrintToString(on_the_demo->shown);
      EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
      window().pick_menu(1005);
      // Blue watches what Red sends.
      ASSERT_NO_FATAL_FAILURE(open_saved_as(blue));
      int returned = 0;
      for (const std::string& line : show_all().shown)
        if (line.rfind(" Piece Returned To Pool  | Blue 2. Art", 0) == 0) ++returned;
      EXPECT_EQ(returned, gun_in == red_pool && then != Then::put_on_the_board ? 1 : 0);
    }
  }
}

// What a record of a piece leaving a pool shows each watcher is what the game shows him of it there, by the
// rule its commands judge him by: a piece that is not hidden as the pool's lists show it (its owner may keep
// his pool pieces from the others), a hidden one as its hidden state shows it, the hidden-piece symbol with
// its owner named included. Blue keeps his pool pieces from the others and deletes his armour, not hidden
// itself, from his pool: Red and the Visitor are told nothing of it, not even as an action. Then Blue gives
// his infantry, hidden by its symbol, out of his pool into Red's: Red is told of it by its symbol and into
// which pool it went, as the refusal of his Delete Pool then tells him that a piece of Blue's lies there.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, ALeavingPieceIsToldAsItsPoolShowsIt) {
  parts.deck = false;
  ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
  script.emplace();
  player_array[blue].flags |= 4;  // Blue's pool pieces are always hidden from the others
  const int armour = piece_named("Blue 5. Arm"), infantry = piece_named("Blue 7. Inf");
  ASSERT_GE(armour, 0);
  ASSERT_GE(infantry, 0);
  ASSERT_TRUE(pool_holds(blue_pool, armour));
  ASSERT_EQ(piece(armour).hidden, 0);
  // The infantry back in Blue's pool, hidden.
  stage_in_pool(infantry, blue_pool);
  piece(infantry).hidden = 2;
  player_array[blue].flags &= static_cast<std::uint8_t>(~4);
  ASSERT_TRUE(replay_start_new());
  player_array[blue].flags |= 4;
  delete_from_pool_in_editor(blue_pool, "Blue 5. Arm");
  ASSERT_EQ(piece(armour).location, unit_free_location);
  // The infantry alone in the pool: every piece listed is given.
  player_array[blue].flags &= static_cast<std::uint8_t>(~4);
  script->on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", blue_pool).click("select_all_button").click("transfer_button");
    f.select("pool_list", red_pool).click("cancel");
  });
  window().pick_menu(1018);
  ASSERT_TRUE(pool_holds(red_pool, infantry));
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save

  const std::string armour_left = " Piece Removed From Pool  | Blue 5. Arm Blue Armour  Removed from the game | "
                                  "From pool:  Blue Reinforcements";
  const std::string infantry_given = " Piece Given To Pool  | Blue 7. Inf Blue Infantry | From pool:  Blue "
                                     "Reinforcements | To pool:  Red Reinforcements";
  const std::string symbol_given = " Piece Given To Pool  | Hidden/Unknown Piece ID Unknown Class | From pool:  "
                                   "Blue Reinforcements | To pool:  Red Reinforcements";
  struct Row {
    int watcher;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {blue, {armour_left, infantry_given}},
      {gamemaster, {armour_left, infantry_given}},
      {red, {symbol_given}},
      {visitor, {symbol_given}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.watcher);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(r.watcher));
    std::vector<std::string> shown;
    for (const std::string& line : show_all().shown)
      if (line.rfind(" Piece Re", 0) == 0 || line.rfind(" Piece Given", 0) == 0) shown.push_back(line);
    EXPECT_EQ(shown, r.shown);
  }
  // Red, told that Blue's piece went into his pool, is refused its deletion for it.
  ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
  script->answer_box(wfc::id_ok, "Delete Pool");
  delete_pool_in_editor(red_pool);
  ASSERT_EQ(script->boxes().size(), 1u);
  EXPECT_NE(script->boxes()[0].text.find("a piece of Blue's"), std::string::npos) << script->boxes()[0].text;
}

// A keeper without a force pool of his own gets one, named after him, so that his piece stays in the game.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, AKeeperWithoutAPoolGetsOne) {
  parts.deck = false;
  ASSERT_NO_FATAL_FAILURE(reopen_as(red));
  script.emplace();
  const int given = piece_named("Blue 2. Art");
  stage_in_pool(given, red_pool);
  // Blue's own pool is gone, with what it held.
  for (int p = 0; p < unit_count; ++p)
    if (pool_holds(blue_pool, p)) piece(p).location = unit_free_location;
  delete_pool_record(blue_pool);
  ASSERT_TRUE(replay_start_new());
  script->answer_box(wfc::id_yes, "Pool is not Empty!");
  delete_pool_in_editor(0);
  ASSERT_EQ(pool_end_index(), 1);
  EXPECT_EQ(std::string(pool_array[0].name), "Blue Pool");
  EXPECT_EQ(pool_array[0].owner, blue);
  EXPECT_EQ(pool_array[0].type, pool_type_force_pool);
  EXPECT_TRUE(pool_holds(0, given));
  EXPECT_EQ(pool_array[0].count, 1);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
}

// Blue plays the card of his hand face down, the card lying first, in the middle or last in the piece
// table: Red, watching, is shown the same count, lines and captions wherever it lay.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, ACardPlayedFaceDownTellsNothingOfItsPlaceInTheTable) {
  const std::vector<std::uint8_t> demo = [this] {
    wfc::ByteReader in;
    EXPECT_TRUE(in.open(files.game_path));
    return in.bytes();
  }();
  std::vector<Watched> watched;
  for (const char* place : {"first", "middle", "last"}) {
    SCOPED_TRACE(std::string("the card lay ") + place + " in the table");
    {
      std::ofstream out(files.game_path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(demo.data()), static_cast<std::streamsize>(demo.size()));
    }
    ASSERT_NO_FATAL_FAILURE(open_saved_as(blue));
    const int card = piece_named("Fresh Supplies");
    ASSERT_GE(card, 0);
    ASSERT_TRUE(pool_holds(blue_hand, card));
    const int to = place[0] == 'f' ? 0 : place[0] == 'm' ? unit_count / 2 : unit_count - 1;
    move_unit_in_array(card, to, false);
    ASSERT_EQ(piece_named("Fresh Supplies"), to);
    ASSERT_TRUE(replay_start_new());
    // Cards > Hand: Blue's hand, the card double-clicked face down and played onto an empty location.
    script->on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
    window().pick_menu(1132);
    ASSERT_NE(hand_forms[0], nullptr);
    Form hand(*hand_forms[0]);
    hand.check("faceup", false);
    const int line = line_holding(hand, "cardlist", "Fresh Supplies");
    ASSERT_GE(line, 0);
    hand.double_click("cardlist", line);
    script->deliver_posted();
    ASSERT_EQ(click_mode, 11);
    const int at = sight::free_location_in_view();
    ASSERT_GE(at, 0);
    ASSERT_NO_FATAL_FAILURE(left_click(at));
    const int played = piece_named("Fresh Supplies");
    ASSERT_EQ(played, unit_count - 1);
    EXPECT_EQ(piece(played).location, at);
    EXPECT_NE(piece(played).hidden, 0);
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
    watched.push_back(show_all());
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  }
  ASSERT_EQ(watched.size(), 3u);
  EXPECT_GT(watched[0].actions, 0);
  for (std::size_t i = 1; i < watched.size(); ++i) {
    EXPECT_EQ(watched[i].actions, watched[0].actions) << i;
    EXPECT_EQ(watched[i].shown, watched[0].shown) << i;
    EXPECT_EQ(watched[i].captions, watched[0].captions) << i;
  }
}

// Pieces taken out of the game from a pool that a watcher may not look into tell him nothing, not even how
// many went: Blue keeps his pool pieces from the others, plays his first turn and, in Edit > Pools, fills his
// pool unrecorded (Add New Pieces) and empties it again (Delete Pieces), or deletes a piece that lay there
// from the start, or deletes his class Blue Armour with one more of its pieces in his pool; then he takes a
// piece of his off the board. Each game is played with and without the removal from his pool (the added
// armour without it), and watched after saving: Red and the Visitor are shown the same count, lines and
// captions in both where Blue's pool was hidden when the piece left it, whatever Blue's option says when they
// watch; where it was open they are told of the piece leaving, as Blue and the gamemaster are every time.
TEST_F(ARecordShowsEachWatcherWhatHeCouldSee, ARemovalFromAPoolHeMayNotLookIntoIsNotCounted) {
  parts.deck = false;
  parts.first_turn = true;
  enum class Removal { a_new_piece, a_piece_of_the_start, with_a_class };
  struct Row {
    const char* name;
    Removal removal;
    bool hidden_then;  // Blue's pool pieces always hidden when the piece leaves
    bool hidden_when_watched;
  };
  const Row rows[] = {
      {"a new piece, pool hidden", Removal::a_new_piece, true, true},
      {"Blue 5. Arm, pool hidden", Removal::a_piece_of_the_start, true, true},
      {"Blue Armour's deletion, one more in the hidden pool", Removal::with_a_class, true, true},
      {"Blue Armour's deletion, one more in the open pool", Removal::with_a_class, false, false},
      {"Blue 5. Arm, pool hidden, then open", Removal::a_piece_of_the_start, true, false},
      {"Blue 5. Arm, pool open, then hidden", Removal::a_piece_of_the_start, false, true},
  };
  // Edit > Pools, Add New Pieces: one piece of `class_name` into Blue's pool; gives the piece.
  auto add_new_piece = [this](const std::string& class_name) {
    script->on_open("ID_edit_pool_form", [](Form& f) {
      f.select("pool_list", blue_pool).click("add_new_pieces_button");
      f.click("cancel");
    });
    script->on_open("ID_get_units_to_place_form", [class_name](Form& f) {
      const int row = line_holding(f, "lb_1", class_name + "   (");
      ASSERT_GE(row, 0) << class_name;
      f.select("lb_1", row).type("qty_to_place_box", "1").click("add_to_list_button").click("ok_button");
    });
    const int pieces = unit_count;
    window().pick_menu(1018);
    EXPECT_EQ(unit_count, pieces + 1) << "Add New Pieces made no piece";
    return unit_count - 1;
  };
  auto set_blues_option = [](bool hidden) {
    std::uint8_t& flags = player_array[blue].flags;
    flags = static_cast<std::uint8_t>(hidden ? flags | player_pool_always_hidden
                                             : flags & ~player_pool_always_hidden);
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::map<int, Watched> without;
    for (const bool removed : {false, true}) {
      SCOPED_TRACE(removed ? "with the removal" : "without it");
      ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
      script.emplace();
      set_blues_option(r.hidden_then);
      switch (r.removal) {
        case Removal::a_new_piece: {
          const int added = add_new_piece("Blue Infantry");
          ASSERT_TRUE(pool_holds(blue_pool, added));
          if (removed) {
            // Its line: Blue sees every piece of his pool, listed in table order.
            int row = 0;
            for (int q = 0; q < added; ++q)
              if (pool_holds(blue_pool, q)) ++row;
            script->on_open("ID_edit_pool_form", [this, row](Form& f) {
              f.select("pool_list", blue_pool).select("piece_list", row);
              script->answer_box(wfc::id_ok, "Confirm Deletion");
              f.click("delete_selected_pieces_button");
              f.click("cancel");
            });
            window().pick_menu(1018);
            ASSERT_EQ(piece(added).location, unit_free_location);
          }
          break;
        }
        case Removal::a_piece_of_the_start:
          if (removed) {
            delete_from_pool_in_editor(blue_pool, "Blue 5. Arm");
            ASSERT_EQ(piece(piece_named("Blue 5. Arm")).location, unit_free_location);
          }
          break;
        case Removal::with_a_class:
          if (removed) {
            ASSERT_TRUE(pool_holds(blue_pool, add_new_piece("Blue Armour")));
          }
          script->answer_box(wfc::id_ok, "Confirm Class Deletion");
          delete_class_named("Blue Armour");
          ASSERT_EQ(piece(piece_named("Blue 5. Arm")).location, unit_free_location);
          break;
      }
      // A piece of Blue's taken off the board, which every watcher is told of.
      const int infantry = piece_named("Blue 5. Inf");
      ASSERT_TRUE(on_board(piece(infantry).location));
      ask_remove_to_pool = auto_remove_to_pool = 0;
      remove_unit_from_map(infantry);
      ASSERT_EQ(piece(infantry).location, unit_free_location);
      EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
      set_blues_option(r.hidden_when_watched);
      window().pick_menu(1005);  // File > Save
      ASSERT_EQ(game_changed, 0);

      for (int watcher : {gamemaster, blue, red, visitor}) {
        SCOPED_TRACE(watcher);
        ASSERT_NO_FATAL_FAILURE(open_saved_as(watcher));
        const Watched w = show_all();
        EXPECT_GT(w.actions, 4);  // Blue's first turn and what followed
        if (!removed) {
          without[watcher] = w;
          continue;
        }
        const Watched& was = without[watcher];
        const bool told = watcher == gamemaster || watcher == blue || !r.hidden_then;
        if (!told) {
          EXPECT_EQ(w, was);
          continue;
        }
        // One action more; a piece that lay in the pool when the replay began is seen leaving it.
        EXPECT_EQ(w.actions, was.actions + 1);
        if (r.removal != Removal::a_piece_of_the_start) continue;
        std::vector<std::string> more = leaving(w), less = leaving(was);
        ASSERT_EQ(more.size(), less.size() + 1) << ::testing::PrintToString(more);
        int from_blues = 0;
        for (const std::string& line : more)
          if (line.rfind(" Piece Removed From Pool ", 0) == 0 &&
              line.find("From pool:  Blue Reinforcements") != std::string::npos)
            ++from_blues;
        for (const std::string& line : less)
          if (line.rfind(" Piece Removed From Pool ", 0) == 0 &&
              line.find("From pool:  Blue Reinforcements") != std::string::npos)
            --from_blues;
        EXPECT_EQ(from_blues, 1) << ::testing::PrintToString(more);
      }
    }
  }
}

// Every record the suite writes, as a reader that knows each kind only by the bytes it was first given
// walks them: what was added behind those bytes (a deleted pool's name, the pools' former numbers, what each
// watcher saw of a piece leaving, the parts of a move whose piece was found on the way) lies where it passes
// over it, so that it takes no byte of it for an action, and reaches the stream's end having met every
// action (each part of a move as an action of its own). The game is the demo with its deck and the
// routes out of the game above, recorded through their commands (a move on the board, a roll with its
// comment, pieces deleted from a pool, a pool deleted with a piece of another's in it, a class deleted, Set
// Display Order, Remove Hands and Decks, Save), with every other kind between them as its command records
// it; then saved and opened again.
class EveryRecord : public ARecordShowsEachWatcherWhatHeCouldSee {
 protected:
  // A location of one of Blue's pieces that Blue sees on the board, with a free location to its right.
  int blue_location() {
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = piece(p);
      if (u.location < 0 || u.location >= hex_count || (u.flags & unit_in_pool) || unit_visibility(p) == 0)
        continue;
      const class_struct* c = class_at(u.class_index);
      if (c == nullptr || c->owner != blue || u.location % map_cols + 2 >= map_cols) continue;
      if (hex_piece_count[static_cast<std::size_t>(u.location) + 1] != 0) continue;
      auto [x, y] = point_of(u.location);
      if (x >= map_view_width - 40 || y >= map_view_height - 40) continue;
      return u.location;
    }
    return -1;
  }
  // The kinds no command above reaches in this game, as their commands record them.
  static int pool_named(const std::string& name) {
    for (int p = 0; p < pool_end_index(); ++p)
      if (pool_name(p) == name) return p;
    return -1;
  }
  void record_the_other_kinds() {
    const int deck = pool_named("Event Cards"), hand = pool_named("Blue Hand");
    ASSERT_GE(deck, 0);
    ASSERT_GE(hand, 0);
    const int gun = piece_named("Blue 1. Art"), inf = piece_named("Blue 1. Inf");
    ASSERT_GE(gun, 0);
    ASSERT_GE(inf, 0);
    const int pieces[] = {gun, -1}, others[] = {inf, -1};
    replay_record_combat(pieces, others);
    // A move whose piece the enemy found on the way, at its last step.
    const int path[] = {piece(gun).location, piece(inf).location, end_location};
    replay_record_move(0, pieces, path, {{gun, 2, 1}});
    found_move = {2, {gun}, path[0], {path[0], path[1]}};
    const std::vector<placement_count> group = {{2, piece(inf).class_index}};
    replay_record_multi_placed(piece(inf).location, inf, group);
    replay_record_unit_placed(inf, piece(inf).class_index, 0, 0, piece(inf).location);
    replay_record_unit_placed(gun, piece(gun).class_index, 0, 0, piece(inf).location);
    replay_record_unit_placed(inf, piece(inf).class_index, 1, blue_pool, piece(inf).location);
    replay_record_class_change(gun, piece(gun).class_index, piece(inf).class_index);
    const std::uint8_t before[4] = {0, 0, 0, 3}, after[4] = {0, 0, 0, 4};
    replay_record_value_change('U', 0, before, 1, after, 1, gun);
    replay_record_value_change('C', 1, before, 1, after, 1, piece(gun).class_index);
    replay_record_comment(comment_text_kind, "Hold the bridge.");
    const std::uint8_t owners[] = {static_cast<std::uint8_t>(red)};
    const int revealed[] = {piece_named("Red 1. Inf")};
    replay_record_move_reveal(replay_kind_move_reveal, blue, 1, owners, revealed);
    replay_record_hidden_change(gamemaster, gun, 0, 2);
    replay_record_deck_added(deck, 4, 1);
    replay_record_deck_shuffled(deck);
    replay_record_deck_sorted(deck, 2, 4, 1);
    replay_record_cards_dealt(deck, 1, 0, 1);
    const int march = piece_named("Forced March"), supplies = piece_named("Fresh Supplies");
    replay_record_deck_card_played(deck, march, piece(inf).location, 1);
    replay_record_card_taken_from_deck(hand, march, 0, 1, deck);
    replay_record_card_returned_to_deck(hand, march, 2, 0, deck);
    replay_record_card_given_to_hand(hand, supplies, 1, 1, hand);
    replay_record_card_taken_from_hand(hand, supplies, 3, 0, hand);
    replay_record_hand_added(hand, blue);
    replay_record_hand_card_played(hand, supplies, piece(inf).location, 0);
    replay_record_card_removed_from_map(deck, march, piece(inf).location, 0);
    replay_record_card_removed_from_map(hand, supplies, piece(inf).location, 1);
    replay_record_card_flipped(piece_named("Ambush"), 1, 0);
    replay_record_stack_order(gun, inf);
    // A re-stack: the gun and the infantry exchange their places, in two records of one action.
    replay_record_stack_group(
        {{std::min(gun, inf), std::max(gun, inf)}, {std::max(gun, inf) - 1, std::min(gun, inf)}});
    replay_record_los_reveal();
    replay_record_range_reveal();
  }
  // That move as recorded: the gun hidden as before along its path.
  kvr_test::WalkedMove found_move;
};

TEST_F(EveryRecord, AnOlderReaderPassesOverWhatWasAdded) {
  ASSERT_EQ(logged_on_player, blue);
  const int given = piece_named("Blue 2. Art");
  ASSERT_GE(given, 0);
  stage_in_pool(given, red_pool);
  ASSERT_TRUE(replay_start_new());

  // Blue: a move of one location on the board, a roll closed with Done (its comment behind it), a piece of
  // his pool deleted.
  const int origin = blue_location();
  ASSERT_GE(origin, 0);
  window().pick_menu(1084);  // Game > Right Mouse Button Options > Move Pieces
  right_click(origin);
  left_click(origin + 1);
  window().click("ok_button");
  script->on_open("ID_RollDiceForm", [](Form& f) { f.click("roll_now_button").click("done_button"); });
  window().click("roll_die_button");
  delete_from_pool_in_editor(blue_pool, "Blue 7. Inf");
  // Red: his pool deleted, Blue's gun in it going back to Blue.
  ASSERT_NO_FATAL_FAILURE(log_on_as(red));
  script->answer_box(wfc::id_yes, "Pool is not Empty!");
  delete_pool_in_editor(red_pool);
  // The gamemaster: the other kinds, Red Artillery deleted, Set Display Order, Remove Hands and Decks.
  ASSERT_NO_FATAL_FAILURE(log_on_as(gamemaster));
  ASSERT_NO_FATAL_FAILURE(record_the_other_kinds());
  delete_red_artillery();
  move_second_pool_up();
  script->answer_box(wfc::id_ok, "Confirm Deletion");
  window().pick_menu(1134);
  EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  window().pick_menu(1005);  // File > Save
  ASSERT_EQ(game_changed, 0);

  ASSERT_NO_FATAL_FAILURE(open_saved_as(gamemaster));
  EXPECT_EQ(loaded_game_version, 209);
  const std::vector<int> openers = replay_action_openers();
  std::vector<int> written;
  bool named = false, listed = false, found_on_way = false;
  // A move found on the way is one action of the suite's, written as a movement action a part, and a
  // re-stack one written as a stack order a move: the reader meets each of them.
  int parts_behind = 0, restack_records_behind = 0;
  for (int opener : openers) {
    written.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    if (replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_stack_order)
      restack_records_behind += static_cast<int>(replay_stack_moves_at(opener).size()) - 1;
    replay_move m;
    if (replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_move && replay_move_at(opener, m)) {
      found_on_way = found_on_way || (!m.found.empty() && m.parts == 2);
      parts_behind += m.parts - 1;
    }
    replay_pool_renumbering r;
    if (replay_pool_renumbering_at(opener, r)) {
      named = named || (r.form == pool_deleted_named_form && r.name == "Red Reinforcements");
      listed = listed || (r.form == pools_reordered_listed_form && !r.moved_from.empty());
    }
  }
  EXPECT_TRUE(named);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(found_on_way);
  std::sort(written.begin(), written.end());
  written.erase(std::unique(written.begin(), written.end()), written.end());
  // Every kind the suite writes (8, 9, 12, 20 and 21 it only reads; 2 only its conversion writes).
  EXPECT_EQ(written,
            (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25}));

  const int length = replay_stream_length();
  const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + length + 1);
  const kvr_test::OlderReaderWalk walk = kvr_test::walk_as_an_older_reader(stream);
  EXPECT_EQ(walk.misreads, std::vector<int>{});
  EXPECT_EQ(walk.end, length);
  EXPECT_EQ(parts_behind, 1);
  EXPECT_EQ(restack_records_behind, 1);
  EXPECT_EQ(walk.actions + walk.taken_along,
            static_cast<int>(openers.size()) + parts_behind + restack_records_behind);
  // The reader plays the found move as a hidden move of the gun along its path, and then as an open move
  // from where it was found: it lays the gun down open at no step before.
  std::vector<kvr_test::WalkedMove> of_gun;
  for (const kvr_test::WalkedMove& m : walk.moves)
    if (m.pieces == found_move.pieces) of_gun.push_back(m);
  ASSERT_GE(of_gun.size(), 2u);
  const kvr_test::WalkedMove& hidden_part = of_gun[of_gun.size() - 2];
  const kvr_test::WalkedMove& open_part = of_gun.back();
  EXPECT_EQ(hidden_part.hidden, 2);
  EXPECT_EQ(hidden_part.start, found_move.start);
  EXPECT_EQ(hidden_part.path, found_move.path);
  EXPECT_EQ(open_part.hidden, 0);
  EXPECT_EQ(open_part.start, found_move.path.back());
  EXPECT_EQ(open_part.path, std::vector<int>{found_move.path.back()});
  std::vector<int> played = walk.kinds;
  std::sort(played.begin(), played.end());
  played.erase(std::unique(played.begin(), played.end()), played.end());
  EXPECT_EQ(played, written);
}

// Undo names what the last action was: after Set Display Order that the pools were reordered, not that one
// was deleted. Either stops undo there, as the actions before it name the pools by their former numbers: a
// second Undo says the same and the comment before it stays.
TEST_F(EveryRecord, UndoNamesAReorderAndGoesNoFurther) {
  struct Row {
    const char* what;
    std::function<void()> change;
    const char* caption;
  };
  const Row rows[] = {
      {"Set Display Order",
       [this] {
         move_second_pool_up();
       },
       "Last Action Reordered the Pools"},
      {"Delete Pool",
       [this] {
         script->answer_box(wfc::id_yes, "Pool is not Empty!");
         delete_pool_in_editor(red_pool);
       },
       "Last Action Deleted a Pool"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(gamemaster));
    ASSERT_TRUE(replay_start_new());
    replay_record_comment(comment_text_kind, "Before the pools changed.");
    row.change();
    const std::vector<int> openers = replay_action_openers();
    ASSERT_GE(openers.size(), 2u);
    ASSERT_EQ(replay_array[static_cast<std::size_t>(openers.back()) + 1], replay_kind_pool_deleted);
    const std::vector<std::uint8_t> before(replay_array.get(), replay_array.get() + replay_stream_length());
    for (int i = 0; i < 2; ++i) {
      script->answer_box(wfc::id_ok, row.caption);
      window().key('U', 0, "redraw_button");  // Undo
      EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
    }
    EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_stream_length()),
              before);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(openers.front()) + 1], replay_kind_comment);
  }
}

}  // namespace record_sight_case

// ---------------------------------------------------------------------------------------------------------
// A record of a piece a watcher was shown nothing of, where it lay and where it went, whatever its kind.
namespace unseen_record_case {

class UnseenRecords : public WatcherWindow {
 public:
  // The count of actions Replay Settings gave in the views, -1 when they hold none.
  static int actions_in(const std::string& views) {
    for (const std::string& line : text_lines(views)) {
      if (line.rfind("replay settings |", 0) != 0) continue;
      const std::size_t to = line.find("  Actions");
      std::size_t from = to;
      while (from != std::string::npos && from > 0 &&
             std::isdigit(static_cast<unsigned char>(line[from - 1])))
        --from;
      if (from != to) return std::stoi(line.substr(from, to - from));
    }
    return -1;
  }
  static int class_named(const char* name) {
    for (int k = 0; k < static_cast<int>(class_end_index()); ++k)
      if (std::string(class_array[static_cast<std::size_t>(k)].name) == name) return k;
    ADD_FAILURE() << name;
    return -1;
  }
  // A class whose hidden pieces show the others no symbol.
  static void without_hidden_symbol(const char* name) {
    class_array[static_cast<std::size_t>(class_named(name))].hidden_symbol = no_symbol;
  }
  // A piece of Blue's set hidden where it stands, or put hidden from his pool at `location`.
  static void hide(const char* name, int location = -1) {
    unit_info_struct& u = piece(kvr_test::piece_named(name));
    if (location >= 0) {
      if (u.flags & unit_in_pool) --pool_array[static_cast<std::size_t>(u.location)].count;
      u.location = location;
      u.flags = 0;
    }
    u.hidden = 2;
  }
  // A free location beside `location` in the view.
  int free_beside(int location) {
    for (int direction : {4, 6, 1, 2, 3, 7, 8, 9}) {
      const int n = neighbour_hex(location, direction);
      if (!on_board(n)) continue;
      bool free = true;
      for (int p = 0; p < unit_count && free; ++p)
        free = !(live(p) && !(piece(p).flags & unit_in_pool) && piece(p).location == n);
      auto [x, y] = point_of(n);
      if (free && x > 20 && y > 20 && x < map_view_width - 40 && y < map_view_height - 40 &&
          pixel_to_hex(x, y) == n)
        return n;
    }
    ADD_FAILURE() << "no free location beside " << hex_location_text(location);
    return -1;
  }
  // Replay > Clear Replay with its Clear Replay box unticked, the marks' boxes ticked: the turn stays, the
  // marks of every piece are cleared, and that is told in the replay.
  void clear_marks() {
    wfc::testing::Script s;
    s.on_open("ID_advance_turn_form", [](wfc::testing::Form& f) {
      f.check("clear_replay", false).check("clear_move_flags", true).check("clear_combat_flags", true);
      f.click("ok");
    });
    window().pick_menu(1030);
  }
  // Edit > Pools: piece `p` given from Blue's pool into Red's (Transfer Pieces).
  void give_to_red(int p) {
    wfc::testing::Script s;
    s.on_open("ID_edit_pool_form", [p](wfc::testing::Form& f) {
      f.select("pool_list", 0);
      f.select("piece_list", pool_row(f, 0, p));
      f.click("transfer_button");
      f.select("pool_list", 1);
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_TRUE((piece(p).flags & unit_in_pool) && piece(p).location == 1);
  }
};

// Blue hides his pieces when he places them, and his artillery shows the others no symbol. Each row plays a
// game with one record of Blue's that names a piece Red and the Visitor were shown nothing of, and the same
// game without it: a new gun placed from his pool and then deleted with its class (which takes it off the
// board), Blue 5. Arm given from his pool into Red's, his hidden gun in Kingswood moved, a hidden armoured
// company flipped into infantry (neither class showing a symbol), a group of new guns placed beside his open
// gun. Where Blue's pools are always hidden, Red and the Visitor are shown the same in both games (the pools,
// the printed list, and the replay: its count, each step and caption); where they are open, a piece that left
// one is told to them, by one action more. Blue is shown every action: more in the game with the record.
TEST_F(UnseenRecords, ARecordOfAPieceHeWasShownNothingOfIsNotCounted) {
  using T = UnseenRecords;
  struct Row {
    const char* name;
    bool pool_hidden;
    int told_to_others;  // the actions more that Red and the Visitor count in the game with the record
    std::function<void(T&)> stage;
    std::function<void(T&)> record;  // played only in the game with the record
    std::function<void(T&)> after;   // played in both games
    // Where the Visitor is told otherwise than Red: the actions more he counts (-1: as Red). And a line of
    // its step that Red's replay shows in the game with the record, when it names one.
    int told_to_visitor = -1;
    const char* red_is_shown = nullptr;
    // A line the file inspector's `replay` prints of the game with the record, when it names one.
    const char* read_back = nullptr;
  };
  const auto nothing = [](T&) {};
  const auto place_new_gun = [](T& t) {
    int gun = -1;
    ASSERT_NO_FATAL_FAILURE(gun = t.add_new_piece(0, "Blue Artillery"));
    ASSERT_GE(gun, 0);
    const int at = t.free_beside(piece(kvr_test::piece_named("Blue 1. Art")).location);
    ASSERT_GE(at, 0);
    ASSERT_NO_FATAL_FAILURE(t.place_from_pool(gun, at));
  };
  const auto delete_artillery = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.delete_class("Blue Artillery")); };
  const auto give_armour = [](T& t) {
    ASSERT_NO_FATAL_FAILURE(t.give_to_red(kvr_test::piece_named("Blue 5. Arm")));
  };
  const auto move_gun = [](T& t) {
    const int gun = kvr_test::piece_named("Blue 2. Art");
    const int to = t.free_beside(piece(gun).location);
    ASSERT_GE(to, 0);
    ASSERT_NO_FATAL_FAILURE(t.move_piece(gun, {to}));
  };
  const auto allied = [](T&) { set_players_allied(blue, red, true); };
  // As Advanced > Set Player Alliances ends it, on record.
  const auto end_alliance = [](T&) {
    set_players_allied(blue, red, false);
    replay_record_alliance_change(blue, red, false);
  };
  const auto clear_marks = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.clear_marks()); };
  const Row rows[] = {
      {"a new gun placed from the hidden pool, deleted with its class", true, 0, nothing, place_new_gun,
       delete_artillery},
      {"a new gun placed from the open pool, deleted with its class", false, 1, nothing, place_new_gun,
       delete_artillery},
      {"Blue 5. Arm given from the hidden pool into Red's", true, 0, nothing, give_armour, nothing},
      {"Blue 5. Arm given from the open pool into Red's", false, 1, nothing, give_armour, nothing},
      {"Blue 2. Art moved, hidden", true, 0, nothing,
       [](T& t) {
         const int gun = kvr_test::piece_named("Blue 2. Art");
         const int to = t.free_beside(piece(gun).location);
         ASSERT_GE(to, 0);
         ASSERT_NO_FATAL_FAILURE(t.move_piece(gun, {to}));
       },
       nothing},
      {"Blue 1. Arm flipped into infantry, hidden", true, 0,
       [](T&) {
         without_hidden_symbol("Blue Armour");
         without_hidden_symbol("Blue Infantry");
         hide("Blue 1. Arm");
       },
       [](T& t) {
         const int armour = kvr_test::piece_named("Blue 1. Arm");
         ASSERT_NO_FATAL_FAILURE(t.flip(armour));
         ASSERT_EQ(piece(armour).class_index, class_named("Blue Infantry"));
       },
       nothing},
      {"two new guns placed together beside Blue 1. Art", true, 0, nothing,
       [](T& t) {
         ASSERT_NO_FATAL_FAILURE(
             t.add_at(piece(kvr_test::piece_named("Blue 1. Art")).location, "Blue Artillery", 2));
       },
       nothing},
      // Red, Blue's ally, sees Blue's hidden pieces as Blue does: he is shown the move of the hidden gun,
      // whose class shows everyone else no symbol, whether or not the alliance lasts until he watches.
      {"Blue 2. Art moved, hidden, seen by his ally Red; the alliance ended after", true, 1, allied, move_gun,
       end_alliance, 0, "1 piece moving from",
       // The move keeps what each saw of the gun: the Visitor nothing, the gamemaster, Blue and Red all.
       "kind 0, as made: seen 0 by everyone else, 3 by 0, 3 by 1, 3 by 2, "},
      // Whether some piece had a mark to clear is no more than whether it moved: the clearing is told
      // alike whether or not Blue's hidden gun had moved.
      {"Blue 2. Art moved, hidden; the marks of every piece cleared after", true, 0, nothing, move_gun,
       clear_marks},
      {"Blue 2. Art moved, hidden, seen by his ally Red; the alliance kept", true, 1, allied, move_gun,
       nothing, 0, "1 piece moving from"},
  };
  ViewParts parts;
  parts.cycling = parts.totals = parts.printed_parts = false;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::map<int, std::string> without;
    for (const bool with : {false, true}) {
      SCOPED_TRACE(with ? "with the record" : "without it");
      ASSERT_NO_FATAL_FAILURE(open_fresh_demo_as(blue));
      player_array[blue].flags |= player_hides_when_placed;
      if (r.pool_hidden) player_array[blue].flags |= player_pool_always_hidden;
      ASSERT_NO_FATAL_FAILURE(r.stage(*this));
      rebuild_hex_piece_counts();
      ASSERT_TRUE(replay_start_new());
      ASSERT_NO_FATAL_FAILURE(save());
      if (with) {
        ASSERT_NO_FATAL_FAILURE(r.record(*this));
      }
      ASSERT_NO_FATAL_FAILURE(r.after(*this));
      ASSERT_NO_FATAL_FAILURE(save());
      if (with && r.read_back) {
        const kvr_test::KvrfileRun read =
            kvr_test::run_kvrfile(QStringList{"replay", QString::fromStdString(files.game_path)});
        ASSERT_EQ(read.exit_code, 0) << read.describe();
        EXPECT_NE(read.out.find(r.read_back), std::string::npos) << r.read_back << "\n" << read.out;
      }
      for (const int watcher : {red, visitor, blue}) {
        SCOPED_TRACE(watcher);
        ASSERT_NO_FATAL_FAILURE(reopen_saved_as(watcher));
        quiet_settings();
        std::string views;
        ASSERT_NO_FATAL_FAILURE(watcher_views({}, parts, views));
        ASSERT_GE(actions_in(views), 0) << views;
        if (!with) {
          without[watcher] = views;
          continue;
        }
        const std::string& was = without[watcher];
        const int told = watcher == visitor && r.told_to_visitor >= 0 ? r.told_to_visitor : r.told_to_others;
        if (watcher == blue) {
          EXPECT_GT(actions_in(views), actions_in(was));
        } else if (told == 0) {
          EXPECT_EQ(first_difference(was, views, "without the record", "with it"), "");
        } else {
          EXPECT_EQ(actions_in(views), actions_in(was) + told) << views;
        }
        if (watcher == red && r.red_is_shown) {
          EXPECT_NE(views.find(r.red_is_shown), std::string::npos) << views;
        }
      }
    }
  }
}

}  // namespace unseen_record_case
}  // namespace kvrgame::test
