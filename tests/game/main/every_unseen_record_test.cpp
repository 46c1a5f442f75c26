// Every kind of record the replay knows that can be written while a watcher sees nothing of what it names
// leaves that watcher's views as they would be had it named another piece. Each row plays two games on the
// demo that differ only in which piece one record of Blue's names (which of two hidden pieces that look alike
// to Red, or a new piece or an old one), followed by Red's ordinary play beside Blue's pieces: a new piece
// made and placed, a move next to Blue's, an attack and a Sort. Everything Red and the Visitor are shown, as
// each opens the game, reads the same in both games. The rows are taken from the replay's own list of kinds:
// a kind with no row fails by name, unless it is one that never names a piece a watcher does not see.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/random.h"
#include "game/players/rules/player_table.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/location_names.h"
#include "tests/support/watcher_games.h"

namespace kvrgame::test {
namespace every_unseen_record_case {

// One row: the kind of record it plays, the staging before play (`first` the one game, not `first` the
// other), and Blue's play of the record in each game.
struct Row {
  int kind;
  const char* name;
  std::function<void(WatcherViews&, bool first)> stage;
  std::function<void(WatcherViews&, bool first)> play;
  // The demo with its deck of cards.
  bool deck = false;
};

TEST_F(WatcherViews, EveryKindOfUnseenRecordLeavesAWatchersViewsAlike) {
  using T = WatcherViews;
  // A location by its column and row on the board, from 0.
  const auto at = [](int column, int row) { return row * map_cols + column; };
  // Red's ordinary play after Blue's: a new Red Infantry made in his pool, placed and moved onto his
  // armour's stack, next to where Blue's pieces stand; his attack from B 0611, where his infantry stands, on
  // Blue 1. Inf, which stands open beside it on B 0610 in every game; and a Sort of his armour's stack, his
  // new piece put on top.
  const auto reds_play = [](T& t) {
    ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
    ASSERT_NO_FATAL_FAILURE(t.reds_new_piece_to(t.here));
    ASSERT_NO_FATAL_FAILURE(t.attack(sheet_location_to_hex(1, "0611"), sheet_location_to_hex(1, "0610")));
    const int mine = unnamed(red_infantry);
    ASSERT_GE(mine, 0);
    ASSERT_NO_FATAL_FAILURE(t.sort_at(t.here, {mine}));
  };
  const auto staged = [](T&) {
    unit_info_struct& u = piece(named("Blue 1. Inf"));
    u.location = sheet_location_to_hex(1, "0610");
    u.hidden = 0;
  };
  const auto nothing = [](T&, bool) {};
  const auto two_hidden_beside = [](T& t, bool) {
    stage_hidden("Blue 6. Inf", t.beside);
    stage_hidden("Blue 7. Inf", t.beside);
  };
  const auto two_hidden_here = [](T& t, bool) {
    stage_hidden("Blue 6. Inf", t.here);
    stage_hidden("Blue 7. Inf", t.here);
  };
  const auto hidden_gun_beside = [](T& t, bool) { stage_hidden("Blue 2. Art", t.beside); };
  // Blue's new gun placed from his pool beside Red's armour, where Blue 2. Art stands hidden: his guns show
  // the others no symbol.
  const auto new_gun_beside = [](T& t) {
    int gun = -1;
    EXPECT_NO_FATAL_FAILURE(gun = t.add_new_piece(blue_pool, "Blue Artillery"));
    EXPECT_NO_FATAL_FAILURE(t.place_from_pool(gun, t.beside));
    return gun;
  };
  const auto blues_turn = [](T& t) { ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue)); };
  // Blue's turn, and then `act`, in both games of a pair.
  const auto on_blues_turn = [blues_turn](std::function<void(T&)> act) {
    return [blues_turn, act](T& t, bool) {
      ASSERT_NO_FATAL_FAILURE(blues_turn(t));
      ASSERT_NO_FATAL_FAILURE(act(t));
    };
  };

  // The demo's cards: Ambush lies face down on the board, played by Blue; Fresh Supplies is in Blue's hand;
  // Heavy Rain and Forced March in the deck, hidden to all. In the other game of a card's pair two of them
  // trade places (`a` lies where `b` lay), which no player but Blue (of his hand and his card on the board)
  // is shown.
  const auto cards_traded = [](const char* a, const char* b) {
    return [a, b](T&, bool first) {
      if (first) return;
      unit_info_struct& x = piece(named(a));
      unit_info_struct& y = piece(named(b));
      std::swap(x.class_index, y.class_index);
      std::swap(x.name, y.name);
    };
  };
  const auto face_down_card = [] {
    for (int p = 0; p < unit_count; ++p)
      if (live(p) && is_card_piece(p) && !(piece(p).flags & unit_in_pool)) return piece(p).location;
    ADD_FAILURE() << "no card lies on the board";
    return -1;
  };
  const std::vector<Row> rows = {
      {replay_kind_move, "Blue moves his new gun or Blue 2. Art, both hidden, onto Red's armour",
       hidden_gun_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int gun = -1;
         ASSERT_NO_FATAL_FAILURE(gun = new_gun_beside(t));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? gun : named("Blue 2. Art"), {t.here}));
       }},
      {replay_kind_combat, "Blue attacks Red's armour with Blue 6. Inf or Blue 7. Inf, both hidden",
       two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.attack_with({named(first ? "Blue 6. Inf" : "Blue 7. Inf")}, t.here));
       }},
      {replay_kind_combat, "Blue attacks Red's armour with his new gun or Blue 2. Art, both hidden",
       hidden_gun_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int gun = -1;
         ASSERT_NO_FATAL_FAILURE(gun = new_gun_beside(t));
         ASSERT_NO_FATAL_FAILURE(t.attack_with({first ? gun : named("Blue 2. Art")}, t.here));
       }},
      {replay_kind_unit_placed, "Blue places from his pool a new Blue Infantry or Blue 5. Arm", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         int placed = first ? b : named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(placed, t.beside));
       }},
      {replay_kind_unit_placed, "Blue places Blue 7. Inf or Blue 5. Arm picked at random from his pool",
       nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         // The seed that makes the pick take the first of the two pieces the pool lists, or the second.
         std::uint32_t seed = 1;
         for (;; ++seed) {
           seed_random(seed);
           if (random_below(2) == (first ? 0 : 1)) break;
         }
         seed_random(seed);
         int placed = -1;
         ASSERT_NO_FATAL_FAILURE(placed = t.random_pick_placed(blue_pool, t.beside));
         ASSERT_EQ(placed, named(first ? "Blue 7. Inf" : "Blue 5. Arm"));
       }},
      {replay_kind_unit_placed, "Blue makes a Blue Infantry or a Blue Armour on the spot", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.add_at(t.beside, first ? "Blue Infantry" : "Blue Armour", 1));
       }},
      {replay_kind_multi_placed,
       "Blue makes two Blue Infantry, or a Blue Infantry and a Blue Armour, together", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.add_group_at(t.beside, {{"Blue Infantry", 2}}));
         } else {
           ASSERT_NO_FATAL_FAILURE(t.add_group_at(t.beside, {{"Blue Infantry", 1}, {"Blue Armour", 1}}));
         }
       }},
      {replay_kind_class_change, "Blue flips Blue 1. Arm or Blue 2. Arm, both hidden, into infantry",
       [](T& t, bool) {
         stage_hidden("Blue 1. Arm", t.beside);
         stage_hidden("Blue 2. Arm", t.beside);
       },
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.flip(named(first ? "Blue 1. Arm" : "Blue 2. Arm")));
       }},
      {replay_kind_class_change, "Blue changes Blue 6. Inf or Blue 7. Inf, both hidden, into artillery",
       two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(
             t.change_class(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), "Blue Artillery"));
       }},
      {replay_kind_value_change, "Blue edits a value of Blue 6. Inf or Blue 7. Inf, both hidden",
       two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.edit_piece(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), 0, "3"));
       }},
      {replay_kind_value_change, "Blue edits a value of Blue 7. Inf or Blue 5. Arm in his pool", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.edit_piece(named(first ? "Blue 7. Inf" : "Blue 5. Arm"), 0, "3"));
       }},
      {replay_kind_class_deleted, "Blue deletes Blue Artillery, Blue 2. Art hidden on A 1104 or beside Red's",
       [](T& t, bool first) { stage_hidden("Blue 2. Art", first ? t.a1104 : t.beside); },
       on_blues_turn([&](T& t) { t.delete_class("Blue Artillery"); })},
      {replay_kind_move_reveal,
       "Blue moves Blue 6. Inf or Blue 7. Inf, both hidden, where it reveals Red's hidden pieces",
       [at](T&, bool) {
         auto_reveal_moving_range = 1;
         player_array[T::red].reveal_range = 0;
         for (const char* name : {"Blue 6. Inf", "Blue 7. Inf"}) stage_hidden(name, at(17, 18));
       },
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         const int moved = named(first ? "Blue 6. Inf" : "Blue 7. Inf");
         ASSERT_NO_FATAL_FAILURE(t.move_piece(moved, {at(18, 18)}));
         EXPECT_EQ(piece(named("Red 2. Art")).hidden, 0) << "nothing was revealed";
         EXPECT_NE(piece(moved).hidden, 0) << "the moving piece was found";
       }},
      {replay_kind_hidden_change, "Blue shows Red the class of Blue 6. Inf or Blue 7. Inf", two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.set_hidden_state(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), 1));
       }},
      {replay_kind_hidden_change, "Blue hides the class of Blue 7. Inf or Blue 5. Arm in his pool", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.edit_piece(named(first ? "Blue 7. Inf" : "Blue 5. Arm"), 0, "", 1));
       }},
      {replay_kind_pool_deleted, "Blue deletes his second pool, holding a new Blue Infantry or Blue 5. Arm",
       [](T&, bool) { ASSERT_GE(add_pool("Blue Reserve", pool_type_force_pool, T::blue), 0); },
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         const int reserve = pool_named("Blue Reserve");
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.add_new_piece(reserve, "Blue Infantry"));
         } else {
           int armour = named("Blue 5. Arm");
           ASSERT_NO_FATAL_FAILURE(t.transfer_piece(armour, reserve));
         }
         ASSERT_NO_FATAL_FAILURE(t.delete_pool(reserve, true));
       }},
      {replay_kind_pool_deleted, "Blue moves up his second pool, holding a new Blue Infantry or Blue 5. Arm",
       [](T&, bool) { ASSERT_GE(add_pool("Blue Reserve", pool_type_force_pool, T::blue), 0); },
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         const int reserve = pool_named("Blue Reserve");
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.add_new_piece(reserve, "Blue Infantry"));
         } else {
           int armour = named("Blue 5. Arm");
           ASSERT_NO_FATAL_FAILURE(t.transfer_piece(armour, reserve));
         }
         ASSERT_NO_FATAL_FAILURE(t.move_pool_up(reserve));
       }},
      {replay_kind_stack_order,
       "Blue moves Blue 6. Inf or Blue 7. Inf, both hidden, to the top of their stack", two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.move_to_top(t.beside, named(first ? "Blue 6. Inf" : "Blue 7. Inf")));
       }},
      // A re-stack where Red's armours stand with two hidden pieces of Blue's that look alike to him: Red's
      // armours keep their table places among themselves whichever of the two Blue puts on top, so that Red's
      // own Sort after it and every list of his pieces in table order (Find, cycling, the printed lists) read
      // the same.
      {replay_kind_stack_order, "Blue moves Blue 6. Inf or Blue 7. Inf to the top of Red's armour's stack",
       two_hidden_here,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.move_to_top(t.here, named(first ? "Blue 6. Inf" : "Blue 7. Inf")));
       }},
      {replay_kind_stack_order, "Blue sorts Red's armour's stack, Blue 6. Inf or Blue 7. Inf on top",
       two_hidden_here,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.sort_at(t.here, {named(first ? "Blue 6. Inf" : "Blue 7. Inf")}));
       }},
      {replay_kind_los_reveal,
       "Blue places a new Blue Infantry or Blue 5. Arm out of sight and runs the LOS reveal", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         int placed = first ? b : named("Blue 5. Arm");
         // On the Grey Hills, where Blue 6. Inf stands out of every Red piece's sight.
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(placed, piece(named("Blue 6. Inf")).location));
         ASSERT_NO_FATAL_FAILURE(t.auto_reveal(true));
       }},
      {replay_kind_range_reveal,
       "Blue places a new Blue Infantry or Blue 5. Arm far off and runs the range reveal", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         int placed = first ? b : named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(placed, t.a1104));
         ASSERT_NO_FATAL_FAILURE(t.auto_reveal(false));
       }},
      // Every route of a piece out of the board or out of a pool.
      {replay_kind_unit_removed, "Blue removes his new gun or Blue 2. Art, both hidden, from the game",
       hidden_gun_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int gun = -1;
         ASSERT_NO_FATAL_FAILURE(gun = new_gun_beside(t));
         ASSERT_NO_FATAL_FAILURE(t.remove_from_game(first ? gun : named("Blue 2. Art")));
       }},
      {replay_kind_unit_removed, "Blue removes Blue 6. Inf or Blue 7. Inf, both hidden, into his pool",
       two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.remove_to_pool(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), blue_pool));
       }},
      {replay_kind_unit_removed, "Blue removes Blue 6. Inf or Blue 7. Inf, both hidden, into Red's pool",
       two_hidden_beside,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         ASSERT_NO_FATAL_FAILURE(t.remove_to_pool(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), red_pool));
       }},
      {replay_kind_unit_removed, "Blue deletes a new Blue Infantry or Blue 5. Arm from his pool", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.delete_from_pool(first ? b : named("Blue 5. Arm")));
       }},
      {replay_kind_unit_removed, "Blue gives Red a new Blue Infantry or Blue 5. Arm", nothing,
       [&](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         int given = first ? b : named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.transfer_piece(given, red_pool));
       }},
      // Blue gave Red one of his hidden guns in an earlier turn: Red deletes the pool that holds it, which
      // sends it back to Blue's.
      {replay_kind_unit_removed, "Red deletes his second pool, holding Blue 1. Art or Blue 2. Art unseen",
       [](T& t, bool first) {
         const int reserve = add_pool("Red Reserve", pool_type_force_pool, T::red);
         ASSERT_GE(reserve, 0);
         unit_info_struct& given = piece(named(first ? "Blue 1. Art" : "Blue 2. Art"));
         given.location = reserve;
         given.flags = unit_in_pool;
         given.hidden = 2;
         ++pool_array[static_cast<std::size_t>(reserve)].count;
         stage_hidden(first ? "Blue 2. Art" : "Blue 1. Art", t.a1104);
       },
       [&](T& t, bool) { ASSERT_NO_FATAL_FAILURE(t.delete_pool(pool_named("Red Reserve"), false)); }},
      // Cards: which card Blue plays, deals, takes or gives, where no other player sees its face.
      {replay_kind_deck, "Blue plays the deck's top card face down: Heavy Rain or Forced March",
       cards_traded("Heavy Rain", "Forced March"), on_blues_turn([&](T& t) { t.play_top_card(t.b0807); }),
       true},
      {replay_kind_deck,
       "Blue shuffles the deck and plays its top card face down: Heavy Rain or Forced March",
       cards_traded("Heavy Rain", "Forced March"),
       [&](T& t, bool) {
         ASSERT_NO_FATAL_FAILURE(blues_turn(t));
         seed_random(7);
         ASSERT_NO_FATAL_FAILURE(t.shuffle_first_deck());
         ASSERT_NO_FATAL_FAILURE(t.play_top_card(t.b0807));
       },
       true},
      {replay_kind_deck, "Blue deals a card into his hand: Heavy Rain or Forced March",
       cards_traded("Heavy Rain", "Forced March"), on_blues_turn([&](T& t) { t.deal_one_card(); }), true},
      {replay_kind_hand, "Blue takes the deck's top card into his hand: Heavy Rain or Forced March",
       cards_traded("Heavy Rain", "Forced March"), on_blues_turn([&](T& t) { t.take_from_deck(0); }), true},
      {replay_kind_hand, "Blue plays from his hand face down Fresh Supplies or Heavy Rain",
       cards_traded("Fresh Supplies", "Heavy Rain"),
       on_blues_turn([&](T& t) { t.play_from_hand(0, t.b0807); }), true},
      {replay_kind_hand, "Blue returns from his hand to the deck Fresh Supplies or Heavy Rain",
       cards_traded("Fresh Supplies", "Heavy Rain"), on_blues_turn([&](T& t) { t.return_to_deck(0); }), true},
      {replay_kind_board_card,
       "Blue returns his card face down on the board to the deck: Ambush or Heavy Rain",
       cards_traded("Ambush", "Heavy Rain"),
       on_blues_turn([&](T& t) { t.card_menu_item(face_down_card(), 10002); }), true},
      {replay_kind_board_card,
       "Blue puts his card face down on the board into his hand: Ambush or Heavy Rain",
       cards_traded("Ambush", "Heavy Rain"),
       on_blues_turn([&](T& t) { t.card_menu_item(face_down_card(), 10003); }), true},
      {replay_kind_unit_removed,
       "Blue removes his card face down on the board from the game: Ambush or Heavy Rain",
       cards_traded("Ambush", "Heavy Rain"),
       on_blues_turn([&](T& t) { t.card_menu_item(face_down_card(), 10007, {"Confirm Deletion"}); }), true},
  };

  // Every kind of record the replay knows has a row above, or never names a piece that a watcher was shown
  // nothing of:
  const std::map<int, const char*> kinds_without_rows = {
      // written only by the conversion of a version-1 game's history, never by a command;
      {replay_kind_v1_unit_removed, "the version-1 removal"},
      {replay_kind_multiple_combats, "the version-1 groups of combats"},
      // written by no writer at all: read from older games only;
      {replay_kind_multiple_combats_end, "the end of a group of combats"},
      {replay_kind_range_reveal_old, "the older reveal by range"},
      {replay_kind_pool_pick, "the pool's pick"},
      {replay_kind_pool_return, "the pool's return"},
      // naming no piece: a roll and a comment (a player's words, or the game's own record, which names the
      // keepers only of what every player sees), the game saved.
      {replay_kind_die_roll, "the die roll"},
      {replay_kind_comment, "the comment"},
      {replay_kind_game_saved, "the game saved"},
  };
  std::set<int> covered;
  for (const Row& r : rows) covered.insert(r.kind);
  for (int kind = 0; kind <= replay_kind_range_reveal; ++kind)
    EXPECT_TRUE(covered.count(kind) || kinds_without_rows.count(kind))
        << "no row for the records of kind " << kind;
  for (const auto& [kind, what] : kinds_without_rows)
    EXPECT_FALSE(covered.count(kind)) << what << " (kind " << kind << ") has rows: it is not passed over";

  const char* const games[2] = {"the one game", "the other game"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    parts.deck = row.deck;
    // Where pieces stand in either game of the pair: each watcher looks at them all in both games.
    std::vector<int> locations;
    for (const bool first : {true, false}) {
      SCOPED_TRACE(games[first ? 0 : 1]);
      ASSERT_NO_FATAL_FAILURE(start([&](T& t) {
        staged(t);
        if (row.stage) row.stage(t, first);
      }));
      ASSERT_NO_FATAL_FAILURE(row.play(*this, first));
      ASSERT_NO_FATAL_FAILURE(reds_play(*this));
      for (int n : locations_with_pieces()) locations.push_back(n);
      ASSERT_NO_FATAL_FAILURE(keep(first ? "first" : "second"));
    }
    std::sort(locations.begin(), locations.end());
    locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
    for (const int watcher : {red, visitor}) {
      const std::string who = watcher < 0 ? "the Visitor" : player_name(watcher);
      SCOPED_TRACE("watched by " + who);
      ViewParts parts_read;
      if (watcher == red) parts_read.new_piece_class = "Red Infantry";
      std::string views[2];
      for (const bool first : {true, false}) {
        SCOPED_TRACE(games[first ? 0 : 1]);
        ASSERT_NO_FATAL_FAILURE(open_kept(first ? "first" : "second", watcher));
        ASSERT_NO_FATAL_FAILURE(watcher_views(locations, parts_read, views[first ? 0 : 1]));
      }
      expect_views_alike(views, games, "every unseen record",
                         "kind " + std::to_string(row.kind) + ", " + row.name + ", " + who + ", ");
    }
  }
  parts.deck = false;
}

}  // namespace every_unseen_record_case
}  // namespace kvrgame::test
