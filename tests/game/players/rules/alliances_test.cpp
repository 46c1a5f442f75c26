/*
 * Tests for the alliance matrix: one row per player, each holding an allies vector and an
 * ally_count. It checks creation, setting and reading pairs, adding a row, and removing a player
 * with renumbering. After each change, expect_invariants re-derives the rules that every operation
 * must keep.
 */
#include "game/players/rules/alliances.h"

#include <gtest/gtest.h>

namespace {

using namespace kvrgame;

// The rules are: every row is as long as the matrix, nobody is his own ally, the entries are
// symmetric, and ally_count equals the number of nonzero entries in the row.
void expect_invariants() {
  for (std::size_t a = 0; a < alliance_array.size(); ++a) {
    ASSERT_EQ(alliance_array[a].allies.size(), alliance_array.size());
    EXPECT_EQ(alliance_array[a].allies[a], 0);
    int count = 0;
    for (std::size_t b = 0; b < alliance_array.size(); ++b) {
      EXPECT_EQ(alliance_array[a].allies[b], alliance_array[b].allies[a]);
      count += alliance_array[a].allies[b] != 0;
    }
    EXPECT_EQ(alliance_array[a].ally_count, count);
  }
}

TEST(Alliances, ANewMatrixHasAtLeastOneRowAndNoAllies) {
  // Counts of -3 and 0 still give one row; counts of 1 and 4 give exactly that many rows.
  for (int players : {-3, 0, 1, 4}) {
    new_alliance_matrix(players);
    EXPECT_EQ(alliance_array.size(), static_cast<std::size_t>(players < 1 ? 1 : players));
    expect_invariants();
  }
}

TEST(Alliances, AlliancesAreMutualAndNobodyIsHisOwnAlly) {
  new_alliance_matrix(3);
  set_players_allied(0, 2, true);
  // Allying 1 with itself, and allying 0 with index 7 in a 3-row matrix, are both ignored, and the
  // invariants still hold.
  set_players_allied(1, 1, true);
  set_players_allied(0, 7, true);
  EXPECT_TRUE(players_allied(2, 0));
  EXPECT_FALSE(players_allied(1, 1));
  EXPECT_FALSE(players_allied(0, 7));
  expect_invariants();
  set_players_allied(2, 0, false);
  EXPECT_FALSE(players_allied(0, 2));
  expect_invariants();
}

TEST(Alliances, AddingAPlayerKeepsTheAlliancesAndGivesHimNone) {
  alliance_array.clear();
  // On an empty matrix, growing for index 0 gives one row. Later, growing a 3-row matrix for index
  // 3 gives four rows, so in both cases the size ends one past the argument.
  grow_alliance_matrix(0);
  EXPECT_EQ(alliance_array.size(), 1u);
  new_alliance_matrix(3);
  set_players_allied(0, 1, true);
  grow_alliance_matrix(3);
  ASSERT_EQ(alliance_array.size(), 4u);
  EXPECT_TRUE(players_allied(1, 0));
  EXPECT_EQ(alliance_array[3].ally_count, 0);
  expect_invariants();
}

TEST(Alliances, RemovingAPlayerRenumbersTheOthers) {
  new_alliance_matrix(4);
  set_players_allied(0, 3, true);
  set_players_allied(1, 2, true);
  // Removing row 1 of 4 turns pair 0-3 into 0-2. The former player 2 becomes 1 and loses his only
  // ally.
  remove_alliance_player(1);
  ASSERT_EQ(alliance_array.size(), 3u);
  EXPECT_TRUE(players_allied(0, 2));  // the former player 3
  EXPECT_EQ(alliance_array[1].ally_count, 0);  // the former player 2 lost his ally
  expect_invariants();
}

}  // namespace
