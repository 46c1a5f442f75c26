// What the game keeps asks every other player in a game without a gamemaster, by whatever command changes it,
// and is recorded; a change that changes nothing asks nobody. And every piece or card a deletion takes leaves
// on record, one by one, so that played back each watcher sees of it what he may: its keeper and the
// gamemaster which went, the others what they may see of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace games_things_case {

using kvr_test::piece_named;

using wfc::testing::Form;
using wfc::testing::Script;

// The demo's players; without a gamemaster the first record is Green's.
constexpr int gamemaster = 0, green = 0, blue = 1, red = 2, visitor = -1;
constexpr int blue_infantry = 0, red_artillery = 5;
constexpr int blue_pool = 0, red_pool = 1;

std::vector<int> kinds() {
  std::vector<int> out;
  for (int o : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
  return out;
}
int count_of(int kind) {
  const std::vector<int> all = kinds();
  return static_cast<int>(std::count(all.begin(), all.end(), kind));
}
// The texts of the comment actions: the game's records among them.
std::vector<std::string> comments() {
  std::vector<std::string> out;
  for (int opener : replay_action_openers()) {
    if (replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_comment) continue;
    out.emplace_back(reinterpret_cast<const char*>(replay_array.get()) + opener + 6,
                     static_cast<std::size_t>(replay_pair_at(opener + 4)));
  }
  return out;
}
bool said(const std::string& text) {
  const std::vector<std::string> all = comments();
  return std::find(all.begin(), all.end(), text) != all.end();
}
unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}
int class_named(const char* name) {
  for (std::size_t c = 0; c < class_end_index(); ++c)
    if (std::strncmp(class_array[c].name, name, 25) == 0) return static_cast<int>(c);
  return -1;
}
int line_holding(Form& f, const char* list, const std::string& text) {
  for (int i = 0; i < f.count(list); ++i)
    if (f.item(list, i).find(text) != std::string::npos) return i;
  return -1;
}

class GamesThings : public DemoWindow {
 public:
  GamesThings() { parts.deck = true; }
  using DemoWindow::left_click;
  using DemoWindow::point_of;
  using DemoWindow::window;

  void TearDown() override {
    script.reset();
    DemoWindow::TearDown();
  }

  // The program reset and the saved game opened anew as `player` (-1 the Visitor), a fresh script after it.
  void open_saved_as(int player) {
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_saved_as(player));
    rmb_mode = 0;
    script.emplace();
  }
  void save() {
    window().pick_menu(1005);
    ASSERT_EQ(game_changed, 0);
  }

  // Every password asked for is given, but the one of `refuser` (empty: nobody), who cancels; who was asked,
  // and the change each question named.
  std::vector<std::string> asked, named;
  void answer_passwords(const std::string& refuser = "") {
    script->on_every_open("ID_password_form", [this, refuser](Form& f) {
      const std::string who = f.caption().substr(f.caption().find(": ") + 2);
      asked.push_back(who);
      named.push_back(f.text("label_1"));
      if (who == refuser) {
        f.click("cancel_button");
        return;
      }
      for (int p = 0; p < player_count(); ++p)
        if (player_name(p) == who) f.type("textbox", demo_password(p));
      f.click("ok_button");
    });
  }

  // Replay > Show All without a pause, as the logged-on player: every line the player was shown of a
  // piece or card leaving a pool.
  std::vector<std::string> shown_leaving() {
    std::vector<replay_description> shown;
    script->on_open("ID_set_replay_delay_form",
                    [](Form& f) { f.click("no_delay_button").check("blink", false).click("ok_button"); });
    script->on_every_open("ID_comment_text_form", [](Form& f) { f.click("cb_1"); });
    script->on_every_open("ID_combat_summary_form", [](Form& f) { f.click("cb_1"); });
    script->on_open("ID_control_replay_form", [&](Form& f) {
      auto* player_form = dynamic_cast<control_replay_form*>(&f.form());
      for (int i = 0; i < 4000 && f.is_open(); ++i) {
        script->advance(10);
        if (player_form) shown = player_form->descriptions;
      }
      EXPECT_FALSE(f.is_open());
    });
    script->answer_box(wfc::id_no, "Further Actions");
    window().pick_menu(1028);
    std::vector<std::string> lines;
    for (const replay_description& d : shown)
      if (d.title == " Piece Removed From Pool ") {
        std::string line;
        for (const std::string& l : d.lines) line += (line.empty() ? "" : " | ") + l;
        lines.push_back(line);
      }
    return lines;
  }

  std::optional<Script> script;
};

// The demo as a game of three without a gamemaster, made and saved as Blue: the gamemaster's record is
// Green's, a player's like the others' with the password it had, and a class "Objective" is open to all
// players. Each row opens the saved game as the player who acts.
class WithoutAGamemaster : public GamesThings {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GamesThings::SetUp());
    player_struct& g = player_array[green];
    std::memset(g.name, 0, sizeof g.name);
    std::memcpy(g.name, "Green", 5);
    g.flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
    const int k = add_class();
    ASSERT_GE(k, 0);
    class_array[static_cast<std::size_t>(k)] = class_array[blue_infantry];
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    std::memset(c.name, 0, sizeof c.name);
    std::memcpy(c.name, "Objective", 9);
    c.owner = owner_all_players;
    ASSERT_FALSE(game_has_gamemaster());
    ASSERT_FALSE(game_being_set_up());
    script.emplace();
    save();
  }
};

TEST_F(WithoutAGamemaster, WithoutAGamemasterTheGamesThingsAskEveryone) {
  using T = WithoutAGamemaster;
  struct Row {
    const char* name;
    int player;
    std::string refuser;             // who does not agree
    std::vector<std::string> asked;  // whose password was asked, in turn
    std::string named;               // a text the questions named
    std::function<void(T&)> run;
    std::function<void()> check;  // what was changed and recorded
  };
  const std::vector<Row> rows = {
      {"Cards > Remove Hands and Decks: the shared deck goes with Blue's own hand and cards",
       blue,
       "",
       {"Green", "Red"},
       "Every deck, hand and card removed from the game",
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Confirm Deletion");
         t.window().pick_menu(1134);
       },
       [] {
         EXPECT_TRUE(deck_pools().empty());
         EXPECT_TRUE(hand_pools().empty());
         EXPECT_TRUE(said("Rule changed: Every deck, hand and card removed from the game."));
         // The two cards of the deck and the one of Blue's hand leave their pools, the one on the board
         // leaves the board; then the two pools go.
         int from_pools = 0;
         for (int o : replay_action_openers()) from_pools += replay_action_took_from_pool(o) ? 1 : 0;
         EXPECT_EQ(from_pools, 3);
         EXPECT_EQ(count_of(replay_kind_unit_removed), 4);
         EXPECT_EQ(count_of(replay_kind_pool_deleted), 2);
       }},
      {"Cards > Remove Hands and Decks: Red does not agree, and nothing goes",
       blue,
       "Red",
       {"Green", "Red"},
       "Every deck, hand and card removed from the game",
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Confirm Deletion");
         t.script->answer_box(wfc::id_ok, "Remove Hands and Decks");
         t.window().pick_menu(1134);
       },
       [] {
         EXPECT_EQ(deck_pools().size(), 1u);
         EXPECT_EQ(hand_pools().size(), 1u);
         EXPECT_TRUE(kinds().empty());
       }},
      {"Advanced > Import Class/Unit Data (other Game): the class for all players comes with Red's",
       red,
       "",
       {"Green", "Blue"},
       "1 class for all players",
       [](T& t) {
         t.script->answer_file(game_file_path.path());
         t.script->answer_box(wfc::id_ok, "Pieces Not Imported");
         t.script->on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
         t.script->on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
         t.window().pick_menu(1114);
       },
       [] {
         int objectives = 0;
         for (std::size_t c = 0; c < class_end_index(); ++c)
           objectives += std::strncmp(class_array[c].name, "Objective", 25) == 0 ? 1 : 0;
         EXPECT_EQ(objectives, 2);
         const std::vector<std::string> all = comments();
         ASSERT_FALSE(all.empty());
         EXPECT_EQ(all.front().rfind("Rule changed: 1 class for all players", 0), 0u) << all.front();
       }},
      {"New > Pieces: an Objective placed by a click on the board",
       red,
       "",
       {"Green", "Blue"},
       "Pieces of the class \"Objective\" made",
       [](T& t) {
         t.script->on_open("ID_get_units_to_place_form", [](Form& f) {
           f.double_click("lb_1", line_holding(f, "lb_1", "Objective"));
           f.click("ok_button");
         });
         t.window().pick_menu(1024);
         ASSERT_EQ(click_mode, 4);
         int here = -1;
         for (int n = map_cols * 3 + 3; n < hex_count && here < 0; ++n)
           if (hex_piece_count[static_cast<std::size_t>(n)] == 0) {
             auto [x, y] = t.point_of(n);
             if (x > 20 && y > 20 && x < map_view_width - 40 && y < map_view_height - 40 &&
                 pixel_to_hex(x, y) == n)
               here = n;
           }
         ASSERT_GE(here, 0);
         t.left_click(here);
         t.script->on_open("ID_get_units_to_place_form", [](Form& f) { f.click("cancel_button"); });
         t.window().click("ok_button");
       },
       [] {
         EXPECT_TRUE(said("Rule changed: Pieces of the class \"Objective\" made."));
         const int placed = replay_last_action();
         ASSERT_GE(placed, 0);
         EXPECT_EQ(replay_array[static_cast<std::size_t>(placed) + 1], replay_kind_unit_placed);
         EXPECT_EQ(replay_pair_at(placed + 5), class_named("Objective"));
       }},
      {"Edit > Classes: Red gives his Red Artillery to All Players",
       red,
       "",
       {"Green", "Blue"},
       "given to all players",
       [](T& t) {
         t.script->on_open("ID_get_unit_class", [](Form& f) {
           f.type("textb_1", "Red Artillery");
           f.click("select_button");
         });
         t.script->on_open("ID_new_class_form", [](Form& f) {
           f.select("player_list", f.count("player_list") - 1);
           f.click("ok_button");
         });
         t.window().pick_menu(1017);
       },
       [] {
         EXPECT_EQ(class_array[red_artillery].owner, owner_all_players);
         EXPECT_TRUE(said("Rule changed: Class \"Red Artillery\" owned by All Players."));
       }},
      {"Cards > Hand: a hand open to all players",
       red,
       "",
       {"Green", "Blue"},
       "Hand \"Table\" open to all players made",
       [](T& t) {
         t.script->on_open("ID_hands_form", [](Form& f) {
           f.click("cb_2");
           f.click("cb_1");
         });
         t.script->on_open("ID_set_hand_owning_player_form", [](Form& f) {
           f.type("textb_1", "Table");
           f.select("combo_1", 0);
           f.click("ok");
         });
         t.window().pick_menu(1132);
       },
       [] {
         ASSERT_EQ(hand_pools().size(), 2u);
         EXPECT_EQ(pool_array[static_cast<std::size_t>(hand_pools().back())].owner, owner_all_players);
         const int added = replay_last_action();
         ASSERT_GE(added, 0);
         EXPECT_EQ(replay_array[static_cast<std::size_t>(added) + 1], replay_kind_hand);
       }},
      {"Cards > Hand: Red's own hand asks nobody",
       red,
       "",
       {},
       "",
       [](T& t) {
         t.script->on_open("ID_hands_form", [](Form& f) {
           f.click("cb_2");
           f.click("cb_1");
         });
         t.script->on_open("ID_set_hand_owning_player_form", [](Form& f) {
           f.type("textb_1", "Mine");
           f.select("combo_1", 2 + red);
           f.click("ok");
         });
         t.window().pick_menu(1132);
       },
       [] {
         ASSERT_EQ(hand_pools().size(), 2u);
         EXPECT_EQ(pool_array[static_cast<std::size_t>(hand_pools().back())].owner, red);
       }},
      {"Advanced > Resize Board/Playing Area: OK with nothing changed",
       red,
       "",
       {},
       "",
       [](T& t) {
         t.script->answer_box(wfc::id_ok, "Utility Warning");
         t.script->on_open("ID_adjust_map_size_form", [](Form& f) {
           f.click("ok_button");
           EXPECT_FALSE(f.is_open());
         });
         t.window().pick_menu(1115);
       },
       [] {
         EXPECT_EQ(map_cols, kvr_demo::demo_cols);
         EXPECT_TRUE(kinds().empty());
         EXPECT_EQ(game_changed, 0);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(open_saved_as(r.player));
    asked.clear();
    named.clear();
    answer_passwords(r.refuser);
    ASSERT_TRUE(replay_start_new());
    game_changed = 0;
    r.run(*this);
    EXPECT_EQ(asked, r.asked);
    for (const std::string& n : named) EXPECT_NE(n.find(r.named), std::string::npos) << n;
    r.check();
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  }
}

// With a gamemaster the game's things are his: Red is refused in the command's box, nobody is asked, and
// nothing changes or is recorded.
TEST_F(GamesThings, WithAGamemasterTheGamesThingsAreHis) {
  using T = GamesThings;
  struct Row {
    const char* name;
    const char* refusal;  // the caption of the box that refuses
    std::function<void(T&)> run;
    std::function<void()> check;
  };
  const std::vector<Row> rows = {
      {"Cards > Hand: a hand open to all players", "Select Name and Player for New Hand",
       [](T& t) {
         t.script->on_open("ID_hands_form", [](Form& f) {
           f.click("cb_2");
           f.click("cb_1");
         });
         t.script->on_open("ID_set_hand_owning_player_form", [](Form& f) {
           f.type("textb_1", "Table");
           f.select("combo_1", 0);
           f.click("ok");
           f.click("cancel");
         });
         t.window().pick_menu(1132);
       },
       [] { EXPECT_EQ(hand_pools().size(), 1u); }},
      {"Cards > Remove Hands and Decks: the shared deck is the gamemaster's", "Remove Hands and Decks",
       [](T& t) { t.window().pick_menu(1134); },
       [] {
         EXPECT_EQ(deck_pools().size(), 1u);
         EXPECT_EQ(hand_pools().size(), 1u);
       }},
      {"New > Pieces: pieces of the gamemaster's Objective", "Place Pieces",
       [](T& t) {
         t.script->on_open("ID_get_units_to_place_form", [](Form& f) {
           f.double_click("lb_1", line_holding(f, "lb_1", "Objective"));
           f.click("ok_button");
         });
         t.window().pick_menu(1024);
       },
       [] { EXPECT_EQ(click_mode, 0); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
    const int k = add_class();
    ASSERT_GE(k, 0);
    class_array[static_cast<std::size_t>(k)] = class_array[blue_infantry];
    std::memset(class_array[static_cast<std::size_t>(k)].name, 0, 25);
    std::memcpy(class_array[static_cast<std::size_t>(k)].name, "Objective", 9);
    class_array[static_cast<std::size_t>(k)].owner = owner_all_players;
    script.emplace();
    save();
    ASSERT_NO_FATAL_FAILURE(open_saved_as(red));
    asked.clear();
    answer_passwords();
    ASSERT_TRUE(replay_start_new());
    script->answer_box(wfc::id_ok, r.refusal);
    r.run(*this);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(kinds().empty());
    r.check();
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
  }
}

// Edit > Pools, Delete Pieces on the first two pieces of Blue's pool, from a replay begun afresh.
void blue_deletes_two_of_his_pool(GamesThings& t) {
  ASSERT_TRUE(replay_start_new());
  t.script->on_open("ID_edit_pool_form", [&t](Form& f) {
    f.select("pool_list", blue_pool);
    f.select("piece_list", 0);
    f.select("piece_list", 0);
    t.script->answer_box(wfc::id_ok, "Confirm Deletion");
    f.click("delete_selected_pieces_button");
    f.click("cancel");
  });
  t.window().pick_menu(1018);
}

// Each deletion as the row makes it on the demo (with its gamemaster), saved; then the saved game opened as
// the keeper, the gamemaster, another player and the Visitor, its replay shown: what each was shown of every
// piece or card leaving.
TEST_F(GamesThings, EveryCardAndPieceLeavesOnRecord) {
  using T = GamesThings;
  // What a watcher is told of a piece or card leaving `pool`: `what` it was, or that it was one he may not
  // know.
  auto left = [](const std::string& what, const std::string& pool) {
    return what + "  Removed from the game | From pool:  " + pool;
  };
  const std::string unknown = "Hidden/Unknown Piece ID  Unknown Class ";
  struct Row {
    const char* name;
    int player;
    std::function<void(T&)> run;
    std::map<int, std::vector<std::string>> shown;  // by watcher
  };
  // The card the demo dealt to Blue's hand, and the one he drew from the top of the shared deck; the hand
  // that held them is gone when the replay is watched, and named as it was.
  const std::string gone = "Blue Hand";
  const std::vector<std::string> hand_as_held = {left("Fresh Supplies Fresh Supplies", gone),
                                                 left("Heavy Rain Heavy Rain", gone)};
  const std::vector<std::string> hand_unknown = {left(unknown, gone), left(unknown, gone)};
  // Nobody knows the faces of the shared deck, which is hidden to all: the gamemaster neither.
  const std::vector<std::string> deck_unknown = {left(unknown, "Event Cards"), left(unknown, "Event Cards")};
  const std::string blues = "Blue Reinforcements";
  const std::vector<std::string> both_of_blues = {left("Blue 7. Inf Blue Infantry", blues),
                                                  left("Blue 5. Arm Blue Armour", blues)};
  const std::string ally_piece = left("Blue 6. Inf Blue Infantry", "Red Reinforcements");
  const std::vector<Row> rows = {
      {"Cards > Hand, DELETE CARDS: Blue's hand, holding a card he drew from the shared deck",
       blue,
       [](T& t) {
         t.script->on_open("ID_hands_form", [](Form& f) { f.double_click("handlist", 0); });
         t.window().pick_menu(1132);
         ASSERT_NE(hand_forms[0], nullptr);
         Form hand(*hand_forms[0]);
         t.script->on_open("ID_generic_list_form", [](Form& f) { f.double_click("lb", 0); });
         hand.click("take_card_from_deck");
         ASSERT_EQ(hand.count("cardlist"), 2);
         t.script->answer_box(wfc::id_ok, "Confirm Deletion");
         t.script->answer_box(wfc::id_ok, "Confirm Deletion Again");
         hand.click("delete_hand");
         wfc::process_pending();
       },
       {{blue, hand_as_held}, {gamemaster, hand_as_held}, {red, hand_unknown}, {visitor, hand_unknown}}},
      {"Cards > Decks, DELETE CARDS: the gamemaster empties the shared deck",
       gamemaster,
       [](T& t) {
         t.script->on_open("ID_card_deck_form", [](Form& f) { f.double_click("decklist", 0); });
         t.window().pick_menu(1131);
         ASSERT_NE(deck_forms[0], nullptr);
         t.script->answer_box(wfc::id_ok, "Confirm Deletion");
         Form(*deck_forms[0]).click("delete_cards");
       },
       {{blue, deck_unknown}, {gamemaster, deck_unknown}, {red, deck_unknown}, {visitor, deck_unknown}}},
      {"Edit > Pools, Delete Pieces: Blue deletes two of his pool, one hidden",
       blue,
       [](T& t) {
         piece(piece_named("Blue 7. Inf")).hidden = 2;
         blue_deletes_two_of_his_pool(t);
       },
       {{blue, both_of_blues},
        {gamemaster, both_of_blues},
        {red, {left(unknown, blues), both_of_blues[1]}},
        {visitor, {left(unknown, blues), both_of_blues[1]}}}},
      {"Edit > Pools, Delete Pieces: Blue deletes only hidden pieces",
       blue,
       [](T& t) {
         piece(piece_named("Blue 7. Inf")).hidden = 2;
         piece(piece_named("Blue 5. Arm")).hidden = 2;
         blue_deletes_two_of_his_pool(t);
       },
       {{blue, both_of_blues},
        {gamemaster, both_of_blues},
        {red, {left(unknown, blues), left(unknown, blues)}},
        {visitor, {left(unknown, blues), left(unknown, blues)}}}},
      {"Edit > Pools, Delete Pieces: Red deletes his ally Blue's hidden infantry from his own pool",
       red,
       [](T& t) {
         // Allied with Blue, Red took Blue's hidden infantry off the board into his pool.
         set_players_allied(red, blue, true);
         int taken = -1;
         for (int p = 0; p < unit_count && taken < 0; ++p)
           if (piece(p).class_index == blue_infantry && !(piece(p).flags & unit_in_pool) &&
               on_board(piece(p).location) && piece(p).hidden == 2)
             taken = p;
         ASSERT_GE(taken, 0);
         unit_info_struct& u = piece(taken);
         replay_record_unit_removed(taken, u.location, 1, red_pool);
         --hex_piece_count[static_cast<std::size_t>(u.location)];
         u.location = red_pool;
         u.flags = unit_in_pool;
         ++pool_array[red_pool].count;
         const std::string name(u.name, strnlen(u.name, 25));
         t.script->on_open("ID_edit_pool_form", [&t, name](Form& f) {
           f.select("pool_list", red_pool);
           f.select("piece_list", line_holding(f, "piece_list", name));
           t.script->answer_box(wfc::id_ok, "Confirm Deletion");
           f.click("delete_selected_pieces_button");
           f.click("cancel");
         });
         t.window().pick_menu(1018);
       },
       {{blue, {ally_piece}},
        {gamemaster, {ally_piece}},
        {red, {ally_piece}},
        {visitor, {left(unknown, "Red Reinforcements")}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    script.reset();
    ASSERT_NO_FATAL_FAILURE(reopen_as(r.player, [] { rmb_mode = 0; }));
    script.emplace();
    ASSERT_TRUE(replay_start_new());
    r.run(*this);
    // What left stays gone: undo takes back none of it.
    const std::vector<int> recorded = kinds();
    ASSERT_FALSE(recorded.empty());
    if (replay_action_took_from_pool(replay_last_action())) {
      script->answer_box(wfc::id_ok, "Last Action Deleted Pieces");
      update_tool_buttons(*form);
      window().click("undo_button");
      EXPECT_EQ(kinds(), recorded);
    }
    EXPECT_TRUE(script->all_answers_used()) << script->unused_answers();
    save();
    for (int watcher : {blue, gamemaster, red, visitor}) {
      SCOPED_TRACE(watcher);
      ASSERT_NO_FATAL_FAILURE(open_saved_as(watcher));
      EXPECT_EQ(shown_leaving(), r.shown.at(watcher));
    }
  }
}

}  // namespace games_things_case
}  // namespace kvrgame::test
