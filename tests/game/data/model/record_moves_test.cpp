// The lists that name records by their place follow the records an operation moves: one record moved past
// others, pools taken out, and the replay player's copy of the tables, which the real lists never follow.
#include "game/data/model/record_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/model/game_settings.h"

namespace kvrgame {
namespace {

TEST(RecordMoves, ARecordMovedPastOthersTakesTheirPlacesAndTheyCloseUp) {
  struct Case {
    int from, to;
    std::vector<int> places;  // where records 0..5 stand afterwards
  };
  const Case cases[] = {
      {4, 1, {0, 2, 3, 4, 1, 5}},  // to the top of a stack lower in the table
      {1, 5, {0, 5, 1, 2, 3, 4}},  // to the end of the table, as a card played or a re-stacking does
      {2, 2, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(place_after_move(i, c.from, c.to), c.places[static_cast<std::size_t>(i)])
          << c.from << " -> " << c.to << ", record " << i;
}

TEST(RecordMoves, ListsFollowAndAPoolTakenOutLeavesThem) {
  int attackers_before[max_combat_list];
  std::copy(attacker_list, attacker_list + max_combat_list, attackers_before);
  attacker_list[0] = 2;
  attacker_list[1] = 4;
  attacker_list[2] = -1;
  std::vector<int> pools{0, 2, 3};
  follow_records follows(record_table::pools, [&pools](const record_map& where) {
    std::vector<int> kept;
    for (int p : pools)
      if (where(p) >= 0) kept.push_back(where(p));
    pools = kept;
  });
  records_moved(record_table::pieces, [](int i) { return place_after_move(i, 4, 1); });
  EXPECT_EQ(attacker_list[0], 3);
  EXPECT_EQ(attacker_list[1], 1);
  EXPECT_EQ(attacker_list[2], -1);
  EXPECT_EQ(pools, (std::vector<int>{0, 2, 3}));  // a piece move leaves the pool lists alone

  records_moved(record_table::pools, [](int i) { return i == 2 ? -1 : i > 2 ? i - 1 : i; });
  EXPECT_EQ(pools, (std::vector<int>{0, 2}));

  int list[5] = {7, 8, 9, -1, 5};
  follow_in_list(list, 5, -1, [](int i) { return i == 8 ? -1 : i; });
  EXPECT_EQ(std::vector<int>(list, list + 5), (std::vector<int>{7, 9, -1, -1, 5}));

  {
    records_borrowed replaying;
    records_moved(record_table::pieces, [](int i) { return i + 10; });
    records_moved(record_table::pools, [](int) { return -1; });
  }
  EXPECT_EQ(attacker_list[0], 3);
  EXPECT_EQ(pools, (std::vector<int>{0, 2}));
  std::copy(attackers_before, attackers_before + max_combat_list, attacker_list);
}

}  // namespace
}  // namespace kvrgame
