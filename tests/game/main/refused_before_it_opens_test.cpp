// A command whose form the logged-on player could fill in but never save is refused before the form opens,
// in a box that says who may: New > Class and the build menu's Add Class for the Visitor of a new game whose
// players were just added, New > Pieces (from the menu, the right button and a pool's Add New Pieces) for
// the Visitor and for a player who keeps no class in a game with a gamemaster, New > Force Pool for the
// Visitor, and the deck and hand lists for the Visitor of a game that has none. Once logged on as a player,
// the same new game's New > Class proposes his own class and saves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/demo_window.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

constexpr const char* visitor_refusal =
    "The Visitor changes nothing in a game with players: log on as a player to do this.";
constexpr const char* no_class_refusal =
    "No class of this game is yours to make pieces of: the pieces of a class are made only by the player who "
    "owns it or by the gamemaster.";

class AFormThePlayerCannotSaveIsRefusedBeforeItOpens : public DemoWindow {
 public:
  using DemoWindow::form;
  using DemoWindow::reopen_as;
  using DemoWindow::right_click;
  using DemoWindow::window;

  // New Game on the demo's board, then two players made with New > Player: the maker is still the Visitor.
  void new_game_with_players() {
    show_new_game_help = 0;
    game_changed = 0;
    Script s;
    s.on_open("ID_edit_text_form", [](Form& f) {
      f.type("textbox", "Fresh");
      f.click("ok_button");
    });
    s.answer_file(files.folder + "DEMO.MAP");
    window().pick_menu(1001);
    for (const char* name : {"North", "South"}) {
      if (player_count() == 0) s.answer_box(wfc::id_no, "First Player GAMEMASTER Option");
      s.on_open("ID_player_info_form", [name](Form& d) {
        d.type("name", name);
        d.click("cb_2");
      });
      window().pick_menu(1022);
    }
    ASSERT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(player_count(), 2);
    ASSERT_EQ(logged_on_player, -1);
    ASSERT_TRUE(game_being_set_up());
  }
  // The demo with its gamemaster logged on, a player "Green" made with New > Player (no password, no
  // class), and Green logged on through Game > Log-In as Another Player.
  void demo_as_a_player_without_classes() {
    ASSERT_NO_FATAL_FAILURE(reopen_as(0, [] { rmb_mode = 0; }));
    ask_place_from_pools = auto_place_from_pool = 0;
    Script s;
    s.on_open("ID_player_info_form", [](Form& d) {
      d.type("name", "Green");
      d.click("cb_2");
    });
    window().pick_menu(1022);
    const int green = player_count() - 1;
    s.on_open("ID_log_on_form", [green](Form& d) {
      d.select("playerbox", green);
      d.click("log_in");
    });
    window().pick_menu(1079);
    ASSERT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(logged_on_player, green);
    ASSERT_FALSE(logged_on_gamemaster());
    ASSERT_FALSE(game_being_set_up());
  }
  // A force pool of the logged-on player's, made in the table: the pools' window lists it.
  int own_pool() {
    const int slot = add_pool_slot();
    pool_struct& p = pool_array[static_cast<std::size_t>(slot)];
    std::memset(p.name, 0, sizeof p.name);
    std::memcpy(p.name, "Green Reserve", 13);
    p.type = pool_type_force_pool;
    p.count = 0;
    p.deck_flags = 63000;
    p.owner = static_cast<std::uint8_t>(logged_on_player);
    return slot;
  }
  int empty_location() {
    for (int h = view_top_left_hex; h < hex_count; ++h)
      if (hex_piece_count[static_cast<std::size_t>(h)] == 0 && h % map_cols + 2 < map_cols) return h;
    return -1;
  }
};

TEST_F(AFormThePlayerCannotSaveIsRefusedBeforeItOpens, ForTheVisitorAndForAPlayerWhereOnlyTheGamemasterMay) {
  struct Row {
    const char* what;
    std::function<void(AFormThePlayerCannotSaveIsRefusedBeforeItOpens&)> prepare;
    // Takes the command as the user does; `s` is the script in force.
    std::function<void(AFormThePlayerCannotSaveIsRefusedBeforeItOpens&, Script& s)> take;
    const char* caption;
    const char* refusal;
    const char* form_never_opened;
  };
  using T = AFormThePlayerCannotSaveIsRefusedBeforeItOpens;
  auto visitor = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.reopen_as(-1, [] { rmb_mode = 0; })); };
  auto new_game = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.new_game_with_players()); };
  auto green = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.demo_as_a_player_without_classes()); };
  const Row rows[] = {
      {"New > Class, the Visitor of a new game with players", new_game,
       [](T& t, Script&) { t.window().pick_menu(1023); }, "New Class", visitor_refusal, "ID_new_class_form"},
      {"the build menu's Add Class, the Visitor of a new game with players", new_game,
       [](T& t, Script&) { t.form->hammer_menu.choose(10004); }, "New Class", visitor_refusal,
       "ID_new_class_form"},
      {"New > Class, the Visitor of the demo", visitor, [](T& t, Script&) { t.window().pick_menu(1023); },
       "New Class", visitor_refusal, "ID_new_class_form"},
      {"New > Pieces, the Visitor", visitor, [](T& t, Script&) { t.window().pick_menu(1024); },
       "Place Pieces", visitor_refusal, "ID_get_units_to_place_form"},
      {"New > Pieces, a player who keeps no class", green, [](T& t, Script&) { t.window().pick_menu(1024); },
       "Place Pieces", no_class_refusal, "ID_get_units_to_place_form"},
      {"the right button's Add Pieces, a player who keeps no class", green,
       [](T& t, Script& s) {
         const int here = t.empty_location();
         ASSERT_GE(here, 0);
         s.answer_popup(10002);
         t.right_click(here);
       },
       "Place Pieces", no_class_refusal, "ID_get_units_to_place_form"},
      {"Add New Pieces into his own pool, a player who keeps no class", green,
       [](T& t, Script& s) {
         const int pool = t.own_pool();
         s.on_open("ID_edit_pool_form", [pool](Form& f) {
           f.select("pool_list", pool);
           f.click("add_new_pieces_button");
           f.click("cancel");
         });
         t.window().pick_menu(1018);
       },
       "Place Pieces", no_class_refusal, "ID_get_units_to_place_form"},
      {"New > Force Pool, the Visitor", visitor, [](T& t, Script&) { t.window().pick_menu(1025); },
       "Make New Pool", visitor_refusal, "ID_edit_pool_form"},
      {"Cards > Decks with no deck, the Visitor", visitor, [](T& t, Script&) { t.window().pick_menu(1131); },
       "Add New Deck", visitor_refusal, "ID_card_deck_form"},
      {"Cards > Hand with no hand, the Visitor", visitor, [](T& t, Script&) { t.window().pick_menu(1132); },
       "Add New Hand", visitor_refusal, "ID_hands_form"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
    const int classes = static_cast<int>(class_end_index());
    const int pieces = unit_count;
    Script s;
    s.answer_box(wfc::id_ok, row.caption, row.refusal);
    row.take(*this, s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    const std::vector<std::string>& opened = s.opened_forms();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), row.form_never_opened), 0) << row.form_never_opened;
    EXPECT_EQ(static_cast<int>(class_end_index()), classes);
    EXPECT_EQ(unit_count, pieces);
    EXPECT_EQ(click_mode, 0);
  }
}

// The new game's maker who logs on as one of its players first, as the tips say, makes his class: the
// editor proposes it as his own, and it is saved.
TEST_F(AFormThePlayerCannotSaveIsRefusedBeforeItOpens, LoggedOnFirstTheMakerSavesHisClass) {
  ASSERT_NO_FATAL_FAILURE(new_game_with_players());
  Script s;
  s.on_open("ID_log_on_form", [](Form& d) {
    d.select("playerbox", 1);
    d.click("log_in");
  });
  window().pick_menu(1079);
  ASSERT_EQ(logged_on_player, 1);
  std::string owner;
  s.on_open("ID_new_class_form", [&owner](Form& f) {
    owner = f.item("player_list", f.selected("player_list"));
    f.type("namebox", "South Foot");
    f.click("ok_button");
    f.click("cancel_button");
  });
  s.answer_box(wfc::id_ok, "Class Saved OK");
  window().pick_menu(1023);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(owner, "South");
  ASSERT_GE(class_end_index(), 1u);
  EXPECT_STREQ(class_array[0].name, "South Foot");
  EXPECT_EQ(class_array[0].owner, 1);
}

}  // namespace
}  // namespace kvrgame::test
