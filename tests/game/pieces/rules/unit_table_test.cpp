#include "game/pieces/rules/unit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_stream.h"
#include "tests/support/model_fixture.h"
#include "tests/support/table_allocation.h"
#include "platform/testing/script.h"

namespace kvrgame::test {
namespace {

using UnitTable = ModelFixture;

std::string name_of(int p) {
  return unit_info[static_cast<std::size_t>(p)].name;
}

void name_piece(int p, const char* name) {
  unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  std::memset(u.name, 0, sizeof u.name);
  std::strncpy(u.name, name, 25);
}

// The last `n` bytes of the replay stream.
std::vector<int> replay_tail(std::size_t n) {
  std::vector<int> out;
  for (std::size_t i = replay_array.size() - n; i < replay_array.size(); ++i) out.push_back(replay_array[i]);
  return out;
}

TEST_F(UnitTable, ANewPieceTakesTheValuesOfTheLastLiveOrdinaryPiece) {
  int c = make_class("Foot", 1);
  int a = place_piece(c, 1);
  unit_info[static_cast<std::size_t>(a)].value_types[0] = 1;
  std::memcpy(unit_info[static_cast<std::size_t>(a)].values[0], "\x00\x00\x00\x07", 4);
  name_piece(a, "First");
  int card = place_piece(c, 2);
  unit_info[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
  game_changed = 0;

  int p = add_unit();
  ASSERT_EQ(p, 2);
  const unit_info_struct& u = unit_info[2];
  EXPECT_EQ(name_of(p), "");
  EXPECT_EQ(u.class_index, 0);
  EXPECT_EQ(u.value_types[0], 1);
  EXPECT_EQ(u.values[0][3], 7);
  EXPECT_EQ(u.location, unit_free_location);
  EXPECT_EQ(u.hidden, 0);
  EXPECT_EQ(u.flags, 0);
  EXPECT_EQ(unit_info[3].location, unit_end_location);
  EXPECT_EQ(unit_count, 3);
  EXPECT_EQ(game_changed, 1);
}

// The piece whose values a new piece takes is one its maker sees fully, chosen as every list orders pieces:
// the last on the board in table order, else the last in the pools. Red makes it; Blue hides his gun.
TEST_F(UnitTable, ANewPieceTakesNoValuesItsMakerMayNotSeeNorByTheTablesOrderOfBoardAndPools) {
  constexpr int blue = 1, red = 2;
  struct Row {
    const char* name;
    // The pieces in table order: their values (the first byte) and where they lie: a location, or a pool
    // (-1 the first, -2 the second); Blue's hidden gun is the one of value 9.
    std::vector<std::pair<int, int>> pieces;
    int taken;
  };
  const Row rows[] = {
      {"Blue's hidden gun last", {{3, 5}, {9, 6}}, 3},
      {"Red's pool piece after his board piece", {{3, 5}, {4, -1}}, 3},
      {"Red's pool piece before his board piece", {{4, -1}, {3, 5}}, 3},
      {"nothing of Red's on the board: the last in the last pool", {{9, 6}, {5, -2}, {4, -1}, {6, -2}}, 6},
      {"nothing Red sees fully", {{9, 6}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    free_game_data();
    ASSERT_TRUE(new_empty_game());
    player_array.allocate(4);
    std::strcpy(player_array[0].name, "Gamemaster");
    std::strcpy(player_array[blue].name, "Blue");
    std::strcpy(player_array[red].name, "Red");
    player_array[0].flags = player_is_gamemaster;
    player_array[blue].flags = player_array[red].flags = 1;  // hidden pieces
    new_alliance_matrix(3);
    const int gun = make_class("Gun", 1), foot = make_class("Foot", 2);
    class_array[static_cast<std::size_t>(gun)].owner = blue;
    class_array[static_cast<std::size_t>(gun)].hidden_symbol = no_symbol;
    class_array[static_cast<std::size_t>(foot)].owner = red;
    const int pools[] = {make_pool("Red's First", 0), make_pool("Red's Second", 0)};
    for (int k : pools) pool_array[static_cast<std::size_t>(k)].owner = red;
    for (const auto& [value, where] : row.pieces) {
      const int p =
          where >= 0 ? place_piece(value == 9 ? gun : foot, where) : piece_in_pool(foot, pools[-where - 1]);
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      u.value_types[0] = 1;
      u.values[0][3] = static_cast<std::uint8_t>(value);
      if (value == 9) u.hidden = 2;
    }
    logged_on_player = red;
    const int p = add_unit();
    ASSERT_GE(p, 0);
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].values[0][3], row.taken);
    logged_on_player = -2;
  }
}

// Who freed a slot is not shown to every player (a piece deleted from a pool its owner keeps from the others),
// and where a new piece lands among the pieces a player sees would tell him: new pieces go to the table's end.
TEST_F(UnitTable, ANewPieceGoesToTheTablesEndPastEveryFreedSlot) {
  int c = make_class("Foot", 1);
  for (int i = 0; i < 8; ++i) place_piece(c, i);
  // Freed in place by other code, behind the table operations' back, and by the table's own removal.
  unit_info[5].location = unit_free_location;
  EXPECT_EQ(add_unit(), 8);
  unit_info[8].location = 8;
  unit_info[2].location = unit_free_location;
  unit_info[6].location = unit_free_location;
  EXPECT_EQ(add_unit(), 9);
  unit_info[9].location = 9;
  EXPECT_EQ(add_unit(), 10);
  EXPECT_EQ(unit_count, 11);
  EXPECT_EQ(unit_info[11].location, unit_end_location);
  for (int i : {2, 5, 6}) EXPECT_EQ(unit_info[static_cast<std::size_t>(i)].location, unit_free_location) << i;
}

TEST_F(UnitTable, The32001stPieceIsRefusedWithTheUnitCreationBox) {
  ASSERT_EQ(grow_unit_array_to(max_units - 1), 2);
  for (int i = 0; i < max_units; ++i) unit_info[static_cast<std::size_t>(i)].location = 0;
  EXPECT_EQ(unit_count, max_units);
  game_changed = 0;

  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Unit Creation Error", "Error Code: Max 32000 Units Already Defined");
  EXPECT_EQ(add_unit(), -1);
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(unit_count, max_units);
  EXPECT_EQ(unit_info[max_units].location, unit_end_location);
  EXPECT_EQ(game_changed, 0);

  // A full table, and only that, takes its first free slot.
  unit_info[31999].location = unit_free_location;
  unit_info[17].location = unit_free_location;
  EXPECT_EQ(add_unit(), 17);
  unit_info[17].location = 0;
  EXPECT_EQ(add_unit(), 31999);
}

TEST_F(UnitTable, APieceTableThatCannotGrowIsKeptAndTheCallerIsTold) {
  int c = make_class("Foot", 1);
  while (unit_info.size() < unit_info.capacity() || unit_info.size() < 4) place_piece(c, unit_count);
  std::size_t size = unit_info.size();
  int count = unit_count;
  name_piece(0, "Keep me");

  refuse_next_table_allocation();
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Unit Creation Error", "Error Code: Can't Add Unit");
  EXPECT_EQ(add_unit(), -1);
  EXPECT_EQ(unit_info.size(), size);
  EXPECT_EQ(unit_count, count);
  EXPECT_EQ(name_of(0), "Keep me");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(count)].location, unit_end_location);
  EXPECT_EQ(add_unit(), count);
}

TEST_F(UnitTable, GrowToMakesFreeSlotsAndMovesTheEnd) {
  int c = make_class("Foot", 1);
  place_piece(c, 3);
  EXPECT_EQ(grow_unit_array_to(0), 1);
  EXPECT_EQ(grow_unit_array_to(3), 2);
  EXPECT_EQ(unit_count, 4);
  EXPECT_EQ(unit_info[0].location, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(unit_info[static_cast<std::size_t>(i)].location, unit_free_location);
  EXPECT_EQ(unit_info[4].location, unit_end_location);
  EXPECT_TRUE(extend_unit_array_to(6));
  EXPECT_EQ(unit_count, 7);
  EXPECT_EQ(unit_info[7].location, unit_end_location);
  EXPECT_EQ(grow_unit_array_to(max_units), 0);
  EXPECT_EQ(grow_unit_array_to(-3), 0);

  // Without memory the table stays as it was and the caller hears of it.
  refuse_next_table_allocation();
  EXPECT_FALSE(extend_unit_array_to(20000));
  EXPECT_EQ(unit_count, 7);
  EXPECT_EQ(unit_info[0].location, 3);
  EXPECT_EQ(unit_info[7].location, unit_end_location);
}

class MoveUnit : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    int c = make_class("Foot", 1);
    for (int i = 0; i < 8; ++i) name_piece(place_piece(c, 20), ("P" + std::to_string(i)).c_str());
    game_changed = 0;
  }
  static std::string order() {
    std::string s;
    for (int i = 0; i < unit_count; ++i) s += name_of(i).substr(1);
    return s;
  }
};

TEST_F(MoveUnit, ReordersAsTheStackingOrderAsks) {
  struct Case {
    int from, to;
    const char* order;
  };
  const Case cases[] = {
      {5, 2, "01523467"},  // the pieces between move one place towards `from`
      {2, 5, "01345267"}, {0, 7, "12345670"}, {7, 0, "70123456"}, {3, 4, "01243567"},
  };
  for (const Case& c : cases) {
    SetUp();
    move_unit_in_array(c.from, c.to, false);
    EXPECT_EQ(order(), c.order) << c.from << " -> " << c.to;
    EXPECT_EQ(game_changed, 1);
    TearDown();
  }
}

TEST_F(MoveUnit, IndicesOutsideThePiecesChangeNothing) {
  const int bad[][2] = {{5, -1}, {5, 8}, {-1, 2}, {8, 2}, {3, 3}, {40000, 0}};
  for (auto [from, to] : bad) {
    move_unit_in_array(from, to, true);
    EXPECT_EQ(order(), "01234567") << from << " -> " << to;
  }
  EXPECT_EQ(unit_info[8].location, unit_end_location);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(MoveUnit, ARecordedMoveAppendsTheStackOrderAction) {
  ASSERT_TRUE(replay_start_new());
  move_unit_in_array(5, 2, true);
  EXPECT_EQ(replay_tail(7), (std::vector<int>{253, 18, 0, 5, 0, 2, 254}));
}

TEST_F(MoveUnit, AFullLengthNameIsTerminatedInTheTable) {
  std::memset(unit_info[1].name, 'N', sizeof unit_info[1].name);
  move_unit_in_array(1, 0, false);
  EXPECT_EQ(name_of(0), std::string(25, 'N'));
}

// The moves of a re-stack, played in turn as every reader plays them (each record from its place to its new
// one, those between closing up), put the records of the new order in the re-stacked places and leave every
// other record where it was; how many there are depends on the new order alone, whatever lies between the
// places. Every order of up to four places, over places side by side and apart.
TEST(RestackMoves, PlayedInTurnTheyReorderThePlacesAloneAndCountByTheOrder) {
  const std::vector<std::vector<int>> layouts = {{0, 1, 2, 3}, {0, 2, 5, 9}, {3, 4, 8, 9}, {1, 6, 7, 11}};
  for (std::size_t k = 1; k <= 4; ++k) {
    std::vector<int> perm(k);
    for (std::size_t i = 0; i < k; ++i) perm[i] = static_cast<int>(i);
    do {
      std::size_t count = 0;
      for (std::size_t l = 0; l < layouts.size(); ++l) {
        const std::vector<int> places(layouts[l].begin(),
                                      layouts[l].begin() + static_cast<std::ptrdiff_t>(k));
        std::vector<int> order;
        for (int i : perm) order.push_back(places[static_cast<std::size_t>(i)]);
        const std::vector<std::pair<int, int>> moves = restack_moves(places, order);
        std::vector<int> table(12);
        for (int i = 0; i < 12; ++i) table[static_cast<std::size_t>(i)] = i;
        for (const auto& [from, to] : moves) {
          ASSERT_TRUE(from >= 0 && from < 12 && to >= 0 && to < 12);
          const auto f = table.begin() + from, t = table.begin() + to;
          if (to > from)
            std::rotate(f, f + 1, t + 1);
          else if (to < from)
            std::rotate(t, f, f + 1);
        }
        std::vector<int> expected(table.size());
        for (int i = 0; i < 12; ++i) expected[static_cast<std::size_t>(i)] = i;
        for (std::size_t i = 0; i < k; ++i) expected[static_cast<std::size_t>(places[i])] = order[i];
        EXPECT_EQ(table, expected) << "order " << ::testing::PrintToString(order);
        if (l == 0) count = moves.size();
        EXPECT_EQ(moves.size(), count) << "order " << ::testing::PrintToString(order);
      }
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
  // An order that changes nothing is one move of the first place to itself.
  EXPECT_EQ(restack_moves({2, 5}, {2, 5}), (std::vector<std::pair<int, int>>{{2, 2}}));
}

// The records `table` holds, as digits.
std::string digits(const std::vector<int>& table) {
  std::string s;
  for (int r : table) s += static_cast<char>('0' + r);
  return s;
}

// A re-stack where the other watchers who see some of the re-stacked records but not all see the same ones:
// those trade places among themselves and the others move past them, so every such watcher's list of what
// he sees changes only in the order of those, and one who sees none of them sees no change. Where two such
// watchers see different ones (a gamemaster's re-stack over both sides' hidden pieces, three sides), the
// re-stacked records go to the table's end in their new order, so that what each watcher sees of them ends
// his list in that order and nothing else he sees moves. Where nobody sees only some, the re-stack is the
// plain one of the places. The re-stacked records stand in their new order, and the moves, played in turn on
// the old table, give the new one, moving only re-stacked records: as few as can, or at the end one a record.
// Records 0 to 9, those of `places` at the location; `seen` holds what each other watcher sees of them, the
// others he sees all.
TEST(RestackOrder, KeepsTheOrderOfWhatTheOtherWatchersSee) {
  struct Case {
    const char* name;
    std::vector<int> places, order;
    std::vector<std::vector<int>> seen;
    const char* table;
    std::size_t moves;
  };
  const Case cases[] = {
      {"the seen one moved to the top over the unseen one, a record between",
       {0, 2},
       {2, 0},
       {{2}, {2}, {0, 2}},
       "1203456789",
       1},
      {"the unseen one kept on top", {0, 2}, {0, 2}, {{2}, {0, 2}}, "0123456789", 1},
      {"one who sees none and one who sees all beside one who sees some",
       {0, 2},
       {2, 0},
       {{}, {0, 2}, {2}},
       "1203456789",
       1},
      {"the seen ones trade places, the unseen one stays in its gap between them",
       {1, 3, 4, 6},
       {6, 3, 1, 4},
       {{1, 4, 6}, {}, {1, 3, 4, 6}},
       "0623154789",
       3},
      {"unseen ones put above every seen one go above them in the new order",
       {0, 1, 2, 3},
       {2, 1, 0, 3},
       {{0, 3}},
       "2103456789",
       2},
      {"an unseen one put below every seen one goes below them, past a record between",
       {2, 5, 7},
       {5, 7, 2},
       {{5, 7}},
       "0134567289",
       1},
      {"two watchers see different ones: to the end", {0, 2}, {2, 0}, {{0}, {2}}, "1345678920", 2},
      {"the gamemaster's re-stack over each side's hidden gun: each side sees the open ones and its own gun",
       {1, 3, 4, 6},
       {6, 4, 3, 1},
       {{1, 3, 6}, {1, 4, 6}},
       "0257896431",
       4},
      {"an order that changes nothing still goes to the end",
       {7, 8, 9},
       {7, 8, 9},
       {{7, 8}, {8, 9}},
       "0123456789",
       3},
      {"three sides, the third seeing none", {2, 5, 6}, {6, 2, 5}, {{2, 6}, {5, 6}, {}}, "0134789625", 3},
      {"nobody sees only some: the plain re-stack", {0, 2, 4}, {4, 0, 2}, {{0, 2, 4}, {}}, "4103256789", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> old(10);
    for (int i = 0; i < 10; ++i) old[static_cast<std::size_t>(i)] = i;
    const std::vector<int> watched = restack_watched(c.places, c.seen);
    const bool to_end = watched.empty();
    const std::vector<int> span =
        to_end ? restack_to_end(c.places, c.order, 10) : restack_order(c.places, c.order, watched);
    ASSERT_EQ(span.size(), static_cast<std::size_t>((to_end ? 10 : c.places.back() + 1) - c.places.front()));
    std::vector<int> table = old;
    std::copy(span.begin(), span.end(), table.begin() + c.places.front());
    EXPECT_EQ(digits(table), c.table);

    const auto restacked = [&c](int r) { return std::count(c.places.begin(), c.places.end(), r) != 0; };
    std::vector<int> here;
    for (int r : table)
      if (restacked(r)) here.push_back(r);
    EXPECT_EQ(here, c.order) << "the location's order";
    // What a watcher sees: every record but the re-stacked ones he does not see. At the end, every other
    // record he sees in its order, then those he sees of the re-stacked ones in their new order.
    for (const std::vector<int>& s : c.seen) {
      const auto sees = [&](int r) { return !restacked(r) || std::count(s.begin(), s.end(), r) != 0; };
      if (!to_end && (s.size() == c.places.size() || (watched.size() == c.places.size() && !s.empty())))
        continue;
      std::vector<int> in_new_order;
      for (int r : c.order)
        if (sees(r) && restacked(r)) in_new_order.push_back(r);
      std::vector<int> before, after;
      auto next = in_new_order.begin();
      for (int r : old)
        if (sees(r) && !(to_end && restacked(r))) before.push_back(restacked(r) ? *next++ : r);
      if (to_end) before.insert(before.end(), in_new_order.begin(), in_new_order.end());
      for (int r : table)
        if (sees(r)) after.push_back(r);
      EXPECT_EQ(digits(after), digits(before)) << "what a watcher sees of " << ::testing::PrintToString(s);
    }

    const std::vector<std::pair<int, int>> moves =
        to_end ? restack_to_end_moves(c.places, c.order, 10) : restack_moves(c.places, c.order, watched);
    if (watched.size() == c.places.size()) {
      EXPECT_EQ(moves, restack_moves(c.places, c.order));
    }
    EXPECT_EQ(moves.size(), c.moves);
    std::vector<int> played = old;
    for (const auto& [from, to] : moves) {
      ASSERT_TRUE(from >= 0 && from < 10 && to >= 0 && to < 10);
      EXPECT_TRUE(restacked(played[static_cast<std::size_t>(from)])) << "a move of another record";
      if (to_end) {
        EXPECT_EQ(to, 9) << "a move to the end";
      }
      const auto f = played.begin() + from, t = played.begin() + to;
      if (to > from)
        std::rotate(f, f + 1, t + 1);
      else if (to < from)
        std::rotate(t, f, f + 1);
    }
    EXPECT_EQ(digits(played), c.table) << "the moves played in turn";
  }
}

// The table takes the new order in the re-stacked places; every other record and every list naming pieces by
// place follow, and the moves are one action of the stream, each record with its mark and how many follow.
TEST_F(MoveUnit, ARestackIsOneActionAndLeavesTheOtherRecordsWhereTheyAre) {
  ASSERT_TRUE(replay_start_new());
  moving_piece_list[0] = 1;
  moving_piece_list[1] = 4;
  moving_piece_list[2] = 3;
  moving_piece_list[3] = -1;
  restack_units({1, 4, 6}, {6, 1, 4}, true);
  EXPECT_EQ(order(), "06231547");
  EXPECT_EQ((std::vector<int>{moving_piece_list[0], moving_piece_list[1], moving_piece_list[2]}),
            (std::vector<int>{4, 6, 3}));
  EXPECT_EQ(game_changed, 1);
  // (1, 6), (5, 1): 6 and 1 exchanged; (4, 6), (5, 4): then 1 and 4.
  EXPECT_EQ(replay_tail(37), (std::vector<int>{253, 18, 0, 1, 0, 6, 'S', 26, 29,  //
                                               253, 18, 0, 5, 0, 1, 'S', 26, 28,  //
                                               253, 18, 0, 4, 0, 6, 'S', 26, 27,  //
                                               253, 18, 0, 5, 0, 4, 'S', 26, 26, 254}));
  EXPECT_EQ(replay_action_openers().size(), 1u);
  // Records that are not the places' own, or a place twice, change nothing.
  game_changed = 0;
  const std::size_t length = replay_array.size();
  for (const auto& [places, new_order] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
           {{1, 4}, {4, 2}}, {{1, 1}, {1, 1}}, {{4, 1}, {1, 4}}, {{1, 8}, {8, 1}}, {{}, {}}}) {
    restack_units(places, new_order, true);
    EXPECT_EQ(order(), "06231547");
  }
  EXPECT_EQ(replay_array.size(), length);
  EXPECT_EQ(game_changed, 0);
  moving_piece_list[0] = -1;
}

// Which form a re-stack takes follows the rules of sight alone, never what lies at the location: where every
// watcher who may miss some kind of piece the orderer sees misses the same kinds, the pieces they see trade
// places; where two may miss different kinds (the gamemaster's re-stack over two sides' hidden pieces, a
// third side allied with both), the re-stacked pieces go to the table's end, with the other side's hidden
// piece there or elsewhere. Blue's gun and Red's gun are hidden from all but their own side and allies; Red's
// two armour are open; a record of another location lies between them.
TEST_F(MoveUnit, ARestackGoesToTheEndWhereTwoWatchersMayMissDifferentKinds) {
  struct Case {
    const char* name;
    int orderer;
    std::vector<std::pair<int, int>> allies;
    bool to_end;
  };
  constexpr int gamemaster = 0, blue = 1, red = 2, green = 3;
  const Case cases[] = {
      {"Blue's re-stack: Red, Green and the Visitor miss his gun alike", blue, {}, false},
      {"Blue's re-stack, Green his ally: Green misses nothing", blue, {{blue, green}}, false},
      {"the gamemaster's re-stack: Blue and Red miss each other's gun", gamemaster, {}, true},
      {"Green's re-stack, allied with Blue and with Red", green, {{green, blue}, {green, red}}, true},
      {"Red's re-stack, allied with Blue: Green and the Visitor miss both guns alike", red, {{red, blue}}, false},
  };
  for (const Case& c : cases) {
    for (bool blues_gun_here : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (blues_gun_here ? ", Blue's gun there" : ", Blue's gun elsewhere"));
      free_game_data();
      ASSERT_TRUE(new_empty_game());
      player_array.allocate(5);
      const char* const names[] = {"Gamemaster", "Blue", "Red", "Green"};
      for (int p = 0; p < 4; ++p) std::strcpy(player_array[static_cast<std::size_t>(p)].name, names[p]);
      player_array[gamemaster].flags = player_is_gamemaster;
      player_array[blue].flags = player_array[red].flags = player_array[green].flags = 1;  // hidden pieces
      new_alliance_matrix(4);
      for (const auto& [a, b] : c.allies) set_players_allied(a, b, true);
      const int gun = make_class("Gun", 1), reds_gun = make_class("Red Gun", 2), armour = make_class("Armour", 3);
      class_array[static_cast<std::size_t>(gun)].owner = blue;
      class_array[static_cast<std::size_t>(reds_gun)].owner = red;
      class_array[static_cast<std::size_t>(armour)].owner = red;
      for (int k : {gun, reds_gun}) class_array[static_cast<std::size_t>(k)].hidden_symbol = no_symbol;
      const int here = 20;
      const int b = place_piece(gun, blues_gun_here ? here : 40);
      const int a1 = place_piece(armour, here);
      place_piece(armour, 30);
      const int r = place_piece(reds_gun, here);
      const int a2 = place_piece(armour, here);
      place_piece(armour, 30);
      for (int p : {b, r}) unit_info[static_cast<std::size_t>(p)].hidden = 2;
      for (int p = 0; p < unit_count; ++p) name_piece(p, ("P" + std::to_string(p)).c_str());
      logged_on_player = c.orderer;
      // What the orderer sees there, the second armour put on top.
      std::vector<int> places;
      for (int p : {b, a1, r, a2})
        if (unit_info[static_cast<std::size_t>(p)].location == here && unit_visibility(p) > 0) places.push_back(p);
      std::vector<int> order{a2};
      for (int p : places)
        if (p != a2) order.push_back(p);
      const std::vector<unit_info_struct> before(unit_info.get(), unit_info.get() + unit_count);
      restack_units(places, order, false);
      // The re-stacked records end the table in their new order, or hold the places of the first ones.
      std::vector<std::string> tail;
      for (std::size_t i = unit_count - order.size(); i < static_cast<std::size_t>(unit_count); ++i)
        tail.push_back(name_of(static_cast<int>(i)));
      std::vector<std::string> ordered;
      for (int p : order) ordered.push_back(before[static_cast<std::size_t>(p)].name);
      EXPECT_EQ(tail == ordered, c.to_end) << ::testing::PrintToString(tail);
      logged_on_player = -2;
    }
  }
}

// The program's services with the remove-from-board question answered by the test.
struct RemoveQuestion : ProgramServices {
  std::function<void()> answer;
  void remove_unit_to_form() override { answer ? answer() : ProgramServices::remove_unit_to_form(); }
};

class RemoveUnit : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    install_services(&services_);
    cls = make_class("Foot", 7);
    pool = make_pool("Reserve", 2);
    a = place_piece(cls, 33);
    b = place_piece(cls, 33);
    c = place_piece(cls, 33);
    name_piece(b, "Bravo");
    hex_piece_list[0] = a;
    hex_piece_list[1] = b;
    hex_piece_list[2] = c;
    hex_piece_list[3] = -1;
    ASSERT_TRUE(replay_start_new());
    game_changed = 0;
  }
  int cls = 0, pool = 0, a = 0, b = 0, c = 0;
  RemoveQuestion services_;
};

TEST_F(RemoveUnit, ToAPoolKeepsTheRecordAndRecordsTheRemoval) {
  ask_remove_to_pool = 1;
  services_.answer = [this] {
    EXPECT_EQ(current_piece, b);
    remove_choice = 1;
    remove_pool = pool;
  };
  remove_unit_from_map(b);
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(b)];
  EXPECT_EQ(u.location, pool);
  EXPECT_EQ(u.flags & unit_in_pool, unit_in_pool);
  EXPECT_EQ(name_of(b), "Bravo");
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].count, 3);
  EXPECT_EQ(hex_piece_count[33], 2);
  EXPECT_EQ(hex_piece_list[0], a);
  EXPECT_EQ(hex_piece_list[1], c);
  EXPECT_EQ(hex_piece_list[2], -1);
  EXPECT_EQ(game_changed, 1);
  // Kind 23: hidden, piece, class, symbol, location, choice, pool, the names, then what each watcher saw:
  // by nobody logged on (250), from the board (63000), seen fully by everyone.
  std::vector<int> expected = {253, 23, 0, 0, 1, 0, 0, 0, 7, 0, 33, 1, 0, 0};
  for (char ch : std::string("Bravo")) expected.push_back(ch);
  expected.push_back(0);
  for (char ch : std::string("Foot")) expected.push_back(ch);
  expected.push_back(0);
  for (int b : {int{'S'}, 0, 250, 252, 0, 3, 0}) expected.push_back(b);
  expected.push_back(254);
  EXPECT_EQ(replay_tail(expected.size()), expected);
}

TEST_F(RemoveUnit, OutOfTheGameFreesTheSlotAndTheNextAddGoesToTheTablesEnd) {
  remove_unit_from_map(a);  // neither asked nor automatic: out of the game without a question
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].location, unit_free_location);
  EXPECT_EQ(hex_piece_count[33], 2);
  EXPECT_EQ(hex_piece_list[0], b);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].count, 2);
  const int end = unit_count;
  EXPECT_EQ(add_unit(), end);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].location, unit_free_location);
}

TEST_F(RemoveUnit, AutomaticRemovalPresetsThePoolChoice) {
  auto_remove_to_pool = 1;
  int seen = -1;
  services_.answer = [&] {
    seen = remove_choice;
    remove_pool = pool;
  };
  remove_unit_from_map(c);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].location, pool);
}

TEST_F(RemoveUnit, CancelChangesNothingButTheChangedFlag) {
  ask_remove_to_pool = 1;
  install_services(nullptr);  // the question is not built yet: by default it answers as a cancel
  std::size_t replay_size = replay_array.size();
  remove_unit_from_map(b);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].location, 33);
  EXPECT_EQ(hex_piece_count[33], 3);
  EXPECT_EQ(hex_piece_list[1], b);
  EXPECT_EQ(replay_array.size(), replay_size);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(RemoveUnit, ALocationHoldingHundredsOfPiecesCountsEveryOne) {
  for (int i = 0; i < 297; ++i) place_piece(cls, 33);
  ASSERT_EQ(hex_piece_count[33], 300);
  remove_unit_from_map(a);
  EXPECT_EQ(hex_piece_count[33], 299);
}

TEST_F(RemoveUnit, ThePieceCountOfALocationNeverGoesBelowZero) {
  hex_piece_count[33] = 0;
  remove_unit_from_map(a);
  EXPECT_EQ(hex_piece_count[33], 0);
}

}  // namespace
}  // namespace kvrgame::test
