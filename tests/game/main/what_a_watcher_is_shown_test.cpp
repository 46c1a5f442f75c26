// What a watcher is shown depends only on what he saw. Each row plays two games on the demo that differ only
// in one action of Blue's that Red and the Visitor are not shown (Blue's pieces are hidden when placed and
// his pools always hidden), with Red's ordinary play around it: a new Red Infantry made in his pool, placed
// and moved beside Blue's. Each row is played with and without the gamemaster's Move to Top of Stack where
// both sides stand. Every view Red and the Visitor have of the game, as each opens it (the pieces' form and
// the piece box of every location, the pools, cycling, the totals, the printed lists, the replay and a new
// piece's first values), reads the same in both games; Blue's and the gamemaster's views name each piece of
// theirs once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/view/location_names.h"
#include "platform/testing/script.h"
#include "tests/support/watcher_games.h"

namespace kvrgame::test {
namespace what_a_watcher_is_shown_case {

// One row: the staging before play, and the play of its two games (`first` the one, not `first` the other).
struct Row {
  const char* name;
  std::function<void(WatcherViews&)> stage;
  std::function<void(WatcherViews&, bool first)> play;
  // The gamemaster re-stacks in the sitting, between the players' turns, rather than after the play.
  bool restack_in_the_sitting = false;
};

// The demo's symbol that a class's hidden pieces may show the others.
constexpr int hidden_unit_symbol = 7;

TEST_F(WatcherViews, WhatAWatcherIsShownDependsOnlyOnWhatHeSaw) {
  using T = WatcherViews;
  const auto reds_new = [] { return unnamed(red_infantry); };
  const auto two_hidden_beside = [](T& t) {
    stage_hidden("Blue 6. Inf", t.beside);
    stage_hidden("Blue 7. Inf", t.beside);
  };
  const auto both_sides_at_here = [](T& t) {
    for (const char* name : {"Blue 2. Art", "Red 2. Art"}) piece(named(name)).location = t.here;
  };
  // Red fills his pool unrecorded; Blue, logged on, makes ready the piece he then places on A 1104
  // (`blues_piece` gives it); the gamemaster re-stacks at B 0711; Red places his new piece on B 0807.
  const auto in_one_sitting = [reds_new](std::function<int(T&, bool)> blues_piece) {
    return [reds_new, blues_piece](T& t, bool first) {
      int r = -1;
      ASSERT_NO_FATAL_FAILURE(r = t.add_new_piece(red_pool, "Red Infantry"));
      ASSERT_GE(r, 0);
      ASSERT_NO_FATAL_FAILURE(t.log_on(T::blue));
      int placed = -1;
      ASSERT_NO_FATAL_FAILURE(placed = blues_piece(t, first));
      ASSERT_GE(placed, 0);
      ASSERT_NO_FATAL_FAILURE(t.place_from_pool(placed, t.a1104));
      ASSERT_NO_FATAL_FAILURE(t.restack(
          t.here, [] { return named("Red 2. Art"); }, true));
      ASSERT_NO_FATAL_FAILURE(t.log_on(T::red));
      int mine = reds_new();
      ASSERT_NO_FATAL_FAILURE(t.place_from_pool(mine, t.b0807));
    };
  };
  // Red fills his pool unrecorded; Blue makes a Blue Infantry into his pool and gives, by Transfer Pieces,
  // it or Blue 5. Arm into the pool `to` gives (Red's, or a third keeper's); Red then makes a Red Armour and
  // places it, then his Red Infantry, on B 0807.
  const auto gift_into = [reds_new](std::function<int()> to) {
    return [reds_new, to](T& t, bool first) {
      int r = -1;
      ASSERT_NO_FATAL_FAILURE(r = t.add_new_piece(red_pool, "Red Infantry"));
      ASSERT_GE(r, 0);
      ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
      int b = -1;
      ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
      ASSERT_GE(b, 0);
      int given = first ? b : named("Blue 5. Arm");
      ASSERT_NO_FATAL_FAILURE(t.transfer_piece(given, to()));
      ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
      int armour = -1;
      ASSERT_NO_FATAL_FAILURE(armour = t.add_new_piece(red_pool, "Red Armour"));
      ASSERT_GE(armour, 0);
      ASSERT_NO_FATAL_FAILURE(t.place_from_pool(armour, t.b0807));
      int mine = reds_new();
      ASSERT_NO_FATAL_FAILURE(t.place_from_pool(mine, t.b0807));
      ASSERT_NO_FATAL_FAILURE(t.restack(t.b0807, reds_new));
    };
  };
  // New > Class: a class named `name` of `owner`'s, saved.
  const auto new_class = [this](const char* name, int owner) {
    ASSERT_NO_FATAL_FAILURE(make_class(name, owner));
    bool made = false;
    for (std::size_t k = 0; k < class_end_index(); ++k)
      made = made || (std::string(class_array[k].name) == name && class_array[k].symbol != class_free_symbol);
    ASSERT_TRUE(made) << name;
  };
  // Edit > Classes: the class named `name` given the hidden symbol `symbol`.
  const auto give_hidden_symbol = [this](const char* name, int symbol) {
    ASSERT_NO_FATAL_FAILURE(set_class_hidden_symbol(name, symbol));
    bool given = false;
    for (std::size_t k = 0; k < class_end_index(); ++k)
      given = given || (std::string(class_array[k].name) == name && class_array[k].hidden_symbol == symbol);
    ASSERT_TRUE(given) << name;
  };
  // The gamemaster keeps a force pool of his own.
  const auto gamemaster_keeps_a_pool = [](T&) {
    ASSERT_GE(add_pool("Umpire's Reserve", pool_type_force_pool, T::gamemaster), 0);
  };
  const auto gamemasters_pool = [] {
    for (int pool = 0; pool < pool_end_index(); ++pool)
      if (is_force_pool(pool) && pool_array[static_cast<std::size_t>(pool)].owner == T::gamemaster)
        return pool;
    ADD_FAILURE() << "the gamemaster keeps no pool";
    return -1;
  };
  // A way from `from` to `to` over the board, each step a neighbour of the one before, `from` left out.
  const auto way = [](int from, int to) {
    std::vector<int> came(static_cast<std::size_t>(hex_count), -1);
    std::vector<int> queue{from};
    came[static_cast<std::size_t>(from)] = from;
    for (std::size_t i = 0; i < queue.size() && came[static_cast<std::size_t>(to)] < 0; ++i)
      for (const int direction : {1, 2, 3, 4, 6, 7, 8, 9}) {
        const int n = neighbour_hex(queue[i], direction);
        if (!on_board(n) || came[static_cast<std::size_t>(n)] >= 0) continue;
        came[static_cast<std::size_t>(n)] = queue[i];
        queue.push_back(n);
      }
    std::vector<int> path;
    for (int n = to; n != from && n >= 0; n = came[static_cast<std::size_t>(n)]) path.insert(path.begin(), n);
    return path;
  };
  // Blue's marked Blue 7. Inf and a new Blue Infantry placed hidden beside it on A `at`, both then shown to
  // Red by their class ("Unit Info Hidden"); one of the two moved onto Red's armour. `mark` gives Blue 7. Inf
  // its mark, where it stands.
  const auto one_of_two_onto_reds_armour = [way](const char* at, std::function<void(T&, int inf7)> mark) {
    return [way, at, mark](T& t, bool first) {
      const int from = sheet_location_to_hex(0, at);
      ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
      const int inf7 = named("Blue 7. Inf");
      ASSERT_NO_FATAL_FAILURE(mark(t, inf7));
      ASSERT_EQ(piece(inf7).location, from);
      int b = -1;
      ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
      ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, from));
      for (int p : {inf7, b}) ASSERT_NO_FATAL_FAILURE(t.set_hidden_state(p, 1));
      ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? inf7 : b, way(from, t.here)));
      ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
    };
  };
  // Blue 7. Inf out of Blue's pool onto A 1313, in the open.
  const auto inf7_on_a1313 = [](T&) {
    stage_hidden("Blue 7. Inf", sheet_location_to_hex(0, "1313"));
    piece(named("Blue 7. Inf")).hidden = 0;
  };
  const std::vector<Row> rows = {
      {"Blue places beside Red's new piece a new Blue Infantry or Blue 5. Arm",
       {},
       [reds_new](T& t, bool first) {
         int r = -1, b = -1;
         ASSERT_NO_FATAL_FAILURE(r = t.add_new_piece(red_pool, "Red Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(r, t.here));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, t.beside));
         int arm = named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(arm, t.beside));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? b : arm, {t.here}));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, reds_new));
       }},
      {"Blue moves Blue 6. Inf or Blue 7. Inf, both hidden, beside Red's armour", two_hidden_beside,
       [reds_new](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(named(first ? "Blue 6. Inf" : "Blue 7. Inf"), {t.here}));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.reds_new_piece_to(t.here));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, reds_new));
       }},
      {"Blue removes Blue 6. Inf or Blue 7. Inf, hidden together, from the game", two_hidden_beside,
       [reds_new](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(t.remove_from_game(named(first ? "Blue 6. Inf" : "Blue 7. Inf")));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.reds_new_piece_to(t.beside));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.beside, reds_new));
       }},
      {"Blue deletes Blue 7. Inf from his pool or not; Red adds a Red Infantry to his",
       [](T& t) { stage_hidden("Blue 6. Inf", t.here); },
       [](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.delete_from_pool(named("Blue 7. Inf")));
         }
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         int r = -1;
         ASSERT_NO_FATAL_FAILURE(r = t.add_new_piece(red_pool, "Red Infantry"));
         ASSERT_GE(r, 0);
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
      {"Blue deletes Blue Armour with one more Blue Armour in his pool or not",
       [](T& t) { stage_hidden("Blue 6. Inf", t.beside); },
       [reds_new](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.add_new_piece(blue_pool, "Blue Armour"));
         }
         ASSERT_NO_FATAL_FAILURE(t.delete_class("Blue Armour"));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.reds_new_piece_to(t.beside));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.beside, reds_new));
       }},
      // In one sitting, the players logging on in turn: Red fills his pool unrecorded, Blue places on A 1104
      // a Blue Infantry he has just made or Blue 5. Arm, the gamemaster re-stacks where Red's armour and
      // guns stand with Blue's gun, and Red then places his new piece on B 0807.
      {"Blue places on A 1104 a new Blue Infantry or Blue 5. Arm; Red then places from his pool",
       both_sides_at_here, in_one_sitting([](T& t, bool first) {
         int b = -1;
         if (first) {
           EXPECT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         }
         return first ? b : named("Blue 5. Arm");
       }),
       true},
      // The same sitting, Blue's placed piece a new one either way: in the one game he first made a Blue
      // Infantry into his pool and deleted it again, which his pool, hidden from the others, tells nobody.
      {"Blue makes a Blue Infantry and deletes it, or not, then places a new one on A 1104; Red then places "
       "from his pool",
       both_sides_at_here, in_one_sitting([](T& t, bool first) {
         if (first) {
           int gone = -1;
           EXPECT_NO_FATAL_FAILURE(gone = t.add_new_piece(blue_pool, "Blue Infantry"));
           EXPECT_NO_FATAL_FAILURE(t.delete_from_pool(gone));
         }
         int b = -1;
         EXPECT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         return b;
       }),
       true},
      // A class deletion that takes a piece the watcher is shown nothing of, from the board or from a pool.
      // Blue's infantry, like his artillery, has no hidden symbol: hidden on the board, neither shows the
      // others anything. Blue makes a Blue Artillery and a Blue Infantry into his pool and places one of them
      // hidden on A 1104; the gamemaster then deletes Blue Artillery, which takes the new gun off the board
      // in the one game and out of Blue's pool in the other.
      {"Blue places on A 1104 a new Blue Artillery or a new Blue Infantry; the gamemaster deletes Blue "
       "Artillery",
       [](T& t) {
         stage_hidden("Blue 6. Inf", t.beside);
         for (std::size_t k = 0; k < class_array.size(); ++k)
           if (std::string(class_array[k].name) == "Blue Infantry") class_array[k].hidden_symbol = no_symbol;
       },
       [reds_new](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         int gun = -1, infantry = -1;
         ASSERT_NO_FATAL_FAILURE(gun = t.add_new_piece(blue_pool, "Blue Artillery"));
         ASSERT_NO_FATAL_FAILURE(infantry = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_GE(gun, 0);
         ASSERT_GE(infantry, 0);
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(first ? gun : infantry, t.a1104));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::gamemaster));
         ASSERT_NO_FATAL_FAILURE(t.delete_class("Blue Artillery"));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.reds_new_piece_to(t.beside));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.beside, reds_new));
       }},
      // The gift's record names the piece given: a new one, which no replay held, joins the records every
      // replay holds as it is named, so that Red's new armour goes to the same place behind them either way.
      {"Blue gives Red a new Blue Infantry or Blue 5. Arm; Red then places a new armour and his infantry",
       {},
       gift_into([] { return red_pool; })},
      {"Blue gives the gamemaster a new Blue Infantry or Blue 5. Arm; Red then places a new armour and his "
       "infantry",
       gamemaster_keeps_a_pool, gift_into(gamemasters_pool)},
      // ---- What a player is shown of the pieces at one place: the combat information, the Sort window and
      // the drawn stack ----
      // Blue places a new Blue Infantry on B 0710 and shows it (Not Hidden); he places another and Blue 5.
      // Arm hidden beside Red's armour, moves one of them onto the open one and attacks Red's armour from
      // there: Red's attack on B 0710 and his replay of Blue's attack list the pieces of that stack.
      {"Blue moves a new Blue Infantry or Blue 5. Arm onto his open new piece and attacks from there",
       {},
       [](T& t, bool first) {
         const int b0710 = sheet_location_to_hex(1, "0710");
         int open = -1, b = -1;
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(open = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(open, b0710));
         ASSERT_NO_FATAL_FAILURE(t.set_hidden_state(open, 0));
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, t.beside));
         int arm = named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(arm, t.beside));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? b : arm, {b0710}));
         ASSERT_NO_FATAL_FAILURE(t.attack(b0710, t.here));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
      // Red's new Red Infantry beside his armour; Blue's new Blue Infantry placed where Blue 7. Inf stands,
      // both shown by their class ("Unit Info Hidden"), and one of them moved onto Red's stack.
      {"Blue moves a new Blue Infantry or Blue 7. Inf, both Unit Info Hidden, onto Red's new piece",
       [](T& t) { stage_hidden("Blue 7. Inf", t.beside); },
       [reds_new](T& t, bool first) {
         int r = -1, b = -1;
         ASSERT_NO_FATAL_FAILURE(r = t.add_new_piece(red_pool, "Red Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(r, t.here));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, t.beside));
         const int inf7 = named("Blue 7. Inf");
         for (int p : {b, inf7}) ASSERT_NO_FATAL_FAILURE(t.set_hidden_state(p, 1));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? b : inf7, {t.here}));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, reds_new));
       }},
      // Blue puts his class Blue Infantry on top, his hidden new piece among it, and moves it or Blue 5. Arm
      // onto Red's armour.
      {"Blue moves his new Blue Infantry, put on top, or Blue 5. Arm onto Red's armour",
       {},
       [](T& t, bool first) {
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, t.beside));
         int arm = named("Blue 5. Arm");
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(arm, t.beside));
         ASSERT_NO_FATAL_FAILURE(t.put_class_on_top("Blue Infantry"));
         ASSERT_TRUE(piece(b).flags & unit_on_top);
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? b : arm, {t.here}));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
      // ---- A record is shown as the game stood when it was made ----
      // Blue's gun in Kingswood is hidden, and its class shows the others no symbol: Red and the Visitor are
      // shown nothing of its move. The gamemaster then deletes Blue Artillery and Red makes a class of his
      // own, which must not take the deleted class's place in the table, where the move's record names it.
      {"Blue moves his hidden Blue 2. Art or not; the gamemaster deletes Blue Artillery; Red makes Red "
       "Engineers",
       [](T& t) { stage_hidden("Blue 6. Inf", t.here); },
       [new_class](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.move_piece(named("Blue 2. Art"), {sheet_location_to_hex(0, "0408")}));
         }
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::gamemaster));
         ASSERT_NO_FATAL_FAILURE(t.delete_class("Blue Artillery"));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(new_class("Red Engineers", T::red));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
      // The same move, or none; Blue then takes the gun out of the game (which Red is shown nothing of
      // either) and gives Blue Artillery the hidden symbol "Hidden Unit", which shows its hidden pieces from
      // then on.
      {"Blue moves his hidden Blue 2. Art or not, takes it out of the game, then gives its class a hidden "
       "symbol",
       [](T& t) { stage_hidden("Blue 6. Inf", t.here); },
       [give_hidden_symbol](T& t, bool first) {
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         const int gun = named("Blue 2. Art");
         if (first) {
           ASSERT_NO_FATAL_FAILURE(t.move_piece(gun, {sheet_location_to_hex(0, "0408")}));
         }
         ASSERT_NO_FATAL_FAILURE(t.remove_from_game(gun));
         ASSERT_NO_FATAL_FAILURE(give_hidden_symbol("Blue Artillery", hidden_unit_symbol));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
      // ---- The marks of a piece Red is shown only by its class: none, as of every piece shown alike ----
      // Blue 7. Inf moves openly from A 1313 to A 1413 and attacks Red's armour from there: the piece left
      // on A 1413 shows Red no moved or combat mark, whichever it is.
      {"Blue moves Blue 7. Inf, moved and in combat, or a new Blue Infantry beside it onto Red's armour",
       inf7_on_a1313,
       one_of_two_onto_reds_armour("1413",
                                   [](T& t, int inf7) {
                                     const int a1413 = sheet_location_to_hex(0, "1413");
                                     ASSERT_NO_FATAL_FAILURE(t.move_piece(inf7, {a1413}));
                                     ASSERT_NO_FATAL_FAILURE(t.attack(a1413, t.here));
                                     ASSERT_EQ(piece(inf7).flags & (unit_moved | unit_attacked),
                                               unit_moved | unit_attacked);
                                   })},
      // Blue puts his class Blue Infantry on top where it stands, Blue 7. Inf on A 1313 among it: on Red's
      // armour the piece moved there shows Red's Sort window no on-top mark, whichever it is.
      {"Blue moves Blue 7. Inf, put on top, or a new Blue Infantry beside it onto Red's armour",
       inf7_on_a1313,
       one_of_two_onto_reds_armour("1313",
                                   [](T& t, int inf7) {
                                     ASSERT_NO_FATAL_FAILURE(t.put_class_on_top("Blue Infantry"));
                                     ASSERT_TRUE(piece(inf7).flags & unit_on_top);
                                   })},
      // ---- A class deletion's removals, one record for each piece, in an order no hidden choice sets ----
      // Blue's new Blue Infantry placed where Blue 7. Inf stands, both shown by their class, and one of them
      // moved onto Red's armour; the gamemaster then deletes Blue Infantry, which takes both off the board.
      // The new piece stands after Blue 7. Inf in the table: Red's steps may not follow it.
      {"Blue moves Blue 7. Inf or a new Blue Infantry, both Unit Info Hidden; the gamemaster deletes Blue "
       "Infantry",
       [](T& t) { stage_hidden("Blue 7. Inf", t.beside); },
       [](T& t, bool first) {
         int b = -1;
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::blue));
         ASSERT_NO_FATAL_FAILURE(b = t.add_new_piece(blue_pool, "Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.place_from_pool(b, t.beside));
         const int inf7 = named("Blue 7. Inf");
         for (int p : {b, inf7}) ASSERT_NO_FATAL_FAILURE(t.set_hidden_state(p, 1));
         ASSERT_NO_FATAL_FAILURE(t.move_piece(first ? inf7 : b, {t.here}));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::gamemaster));
         ASSERT_NO_FATAL_FAILURE(t.delete_class("Blue Infantry"));
         ASSERT_NO_FATAL_FAILURE(t.hand_over(T::red));
         ASSERT_NO_FATAL_FAILURE(t.restack(t.here, [] { return named("Red 4. Arm"); }));
       }},
  };

  const char* const games[2] = {"the one game", "the other game"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Where pieces stand in either game of a pair, without and with the re-stack: each watcher clicks them
    // all in both games.
    std::vector<int> locations[2];
    const auto keep_as = [&](bool first, bool restacked) {
      for (int n : locations_with_pieces()) locations[restacked].push_back(n);
      return keep(std::string(first ? "first" : "second") + (restacked ? " restacked" : ""));
    };
    for (const bool first : {true, false}) {
      SCOPED_TRACE(games[first ? 0 : 1]);
      for (const bool restacked : {false, true}) {
        if (restacked && !row.restack_in_the_sitting) {
          ASSERT_NO_FATAL_FAILURE(restack_after_play());
        } else {
          with_restack = restacked;
          restack_after = {};
          ASSERT_NO_FATAL_FAILURE(start(row.stage));
          ASSERT_NO_FATAL_FAILURE(row.play(*this, first));
        }
        ASSERT_NO_FATAL_FAILURE(keep_as(first, restacked));
      }
    }
    for (const bool restacked : {false, true}) {
      SCOPED_TRACE(restacked ? "with the gamemaster's Move to Top of Stack" : "without a re-stack");
      std::vector<int>& at = locations[restacked];
      std::sort(at.begin(), at.end());
      at.erase(std::unique(at.begin(), at.end()), at.end());
      for (const int watcher : {red, visitor, blue, gamemaster}) {
        const std::string who = watcher < 0 ? "the Visitor" : player_name(watcher);
        SCOPED_TRACE("watched by " + who);
        // Red and the Visitor are read whole; of Blue's and the gamemaster's views, those that list pieces.
        const bool compared = watcher == red || watcher == visitor;
        ViewParts parts;
        if (!compared) parts.cycling = parts.totals = parts.replay = parts.printed_parts = false;
        if (!compared) parts.sorting = parts.drawn = parts.finding = parts.combats = false;
        if (watcher == red) parts.new_piece_class = "Red Infantry";
        std::string views[2];
        for (const bool first : {true, false}) {
          SCOPED_TRACE(games[first ? 0 : 1]);
          ASSERT_NO_FATAL_FAILURE(
              open_kept(std::string(first ? "first" : "second") + (restacked ? " restacked" : ""), watcher));
          std::string& text = views[first ? 0 : 1];
          ASSERT_NO_FATAL_FAILURE(watcher_views(at, parts, text));
          if (!compared) expect_his_pieces_named_once(watcher, text);
        }
        if (!compared) continue;
        expect_views_alike(views, games, "what a watcher is shown",
                           std::string(row.name) + (restacked ? ", re-stacked" : "") + ", " + who + ", ");
      }
    }
  }
}

}  // namespace what_a_watcher_is_shown_case
}  // namespace kvrgame::test
