// The pieces found at a location against a reading of the whole table, after the moves the program makes:
// counts kept as a move keeps them, pieces that change places, pools, free records and a new table.
#include "game/view/pieces_by_location.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "tests/game/view/view_fixture.h"

namespace {

using namespace kvrgame;

std::vector<int> read_from_table(int n) {
  std::vector<int> found;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == n && !(u.flags & unit_in_pool)) found.push_back(p);
  }
  return found;
}

// The pieces of the index that are not in a pool; the index may keep pool pieces under their pool index.
std::vector<int> on_board_at(int n) {
  std::vector<int> found;
  for (int p : pieces_at(n))
    if (!(unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool)) found.push_back(p);
  return found;
}

std::string differences() {
  std::string out;
  for (int n = 0; n < hex_count; ++n) {
    const std::vector<int>& all = pieces_at(n);
    for (std::size_t k = 1; k < all.size(); ++k)
      if (all[k - 1] >= all[k]) out += "location " + std::to_string(n) + " out of table order; ";
    if (on_board_at(n) != read_from_table(n)) out += "location " + std::to_string(n) + " differs; ";
  }
  return out;
}

// Moves as the program does: the location written, and the counts of both locations kept.
void move(int p, int to) {
  unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  if (!(u.flags & unit_in_pool) && u.location >= 0 && u.location < hex_count) --hex_piece_count[u.location];
  u.location = to;
  if (!(u.flags & unit_in_pool) && to >= 0 && to < hex_count) ++hex_piece_count[to];
}

void to_pool(int p, int pool) {
  move(p, pool);
  if (pool >= 0 && pool < hex_count) --hex_piece_count[pool];
  unit_info[static_cast<std::size_t>(p)].flags |= unit_in_pool;
}

void from_pool(int p, int to) {
  unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  u.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  u.location = to;
  ++hex_piece_count[to];
}

struct TwelvePieceBoard {
  TwelvePieceBoard() {
    view_test::install_board(3, 8, 6);
    view_test::reset_game(4, 0);
    for (int p = 0; p < 12; ++p) view_test::add_piece(p % 4, (p * 7) % 20);
    EXPECT_EQ(differences(), "");
  }
};

TEST(PiecesByLocation, FollowMovesWhoseCountsAreKept) {
  TwelvePieceBoard b;
  struct Step {
    const char* what;
    void (*act)();
  } steps[] = {
      {"one piece to an empty location", [] { move(0, 30); }},
      {"three pieces onto a location with pieces", [] { move(1, 7), move(5, 7), move(9, 7); }},
      {"a whole location emptied",
       [] {
         for (int p : read_from_table(7)) move(p, 40);
       }},
      {"two pieces change places",
       [] {
         int a = unit_info[2].location, c = unit_info[3].location;
         move(2, c), move(3, a);
       }},
      {"out and back before anything is drawn", [] { move(4, 47), move(4, 0), move(4, 28); }},
      {"a cycle of three",
       [] {
         int a = unit_info[6].location, c = unit_info[8].location, d = unit_info[10].location;
         move(6, c), move(8, d), move(10, a);
       }},
      {"into a pool whose index is a location", [] { to_pool(11, 1); }},
      {"out of the pool", [] { from_pool(11, 33); }},
      {"freed and placed again", [] { move(0, unit_free_location), move(1, unit_free_location); }},
      {"placed from the free records", [] { move(0, 12), move(1, 13); }},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(differences(), "") << s.what;
  }
}

// Moves between the looks at single locations: only the locations looked at are asked for, as a redraw
// of a move asks.
TEST(PiecesByLocation, OnlyTheLocationsRedrawnAreAskedFor) {
  TwelvePieceBoard b;
  std::uint32_t seed = 7;
  for (int k = 0; k < 200; ++k) {
    seed = seed * 1103515245u + 12345u;
    int p = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(unit_count));
    int to = static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(hex_count));
    int from = unit_info[static_cast<std::size_t>(p)].location;
    move(p, to);
    ASSERT_EQ(on_board_at(from), read_from_table(from)) << "step " << k;
    ASSERT_EQ(on_board_at(to), read_from_table(to)) << "step " << k;
  }
  EXPECT_EQ(differences(), "");
}

TEST(PiecesByLocation, ANewTableOrBoardIsReadAfresh) {
  TwelvePieceBoard b;
  pieces_at(0);
  view_test::add_piece(1, 5);
  EXPECT_EQ(differences(), "") << "a piece added";
  view_test::reset_game(4, 0);
  view_test::add_piece(0, 5);
  EXPECT_EQ(differences(), "") << "a new game";
  view_test::install_board(3, 5, 5);
  view_test::reset_game(4, 0);
  view_test::add_piece(0, 24);
  EXPECT_EQ(differences(), "") << "a smaller board";
  EXPECT_TRUE(pieces_at(25).empty());
  EXPECT_TRUE(pieces_at(-1).empty());
}

TEST(PiecesByLocation, WithoutCountsTheTableIsRead) {
  TwelvePieceBoard b;
  pieces_at(0);
  hex_piece_count.clear();
  unit_info[0].location = 3;
  unit_info[1].location = 3;
  EXPECT_EQ(pieces_at(3), read_from_table(3));
}

}  // namespace
