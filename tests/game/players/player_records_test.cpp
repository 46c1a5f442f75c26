// The player table's operations without their dialogs: names, and renumbering when a player goes.
#include "game/players/player_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

// The fixture only clears the small game afterwards, so each test builds its own player, class and
// stack tables and leaves none behind for the next test.
class PlayerRecords : public ::testing::Test {
 protected:
  void TearDown() override { test::clear_small_game(); }
};

// Indices 0 and 1 name the two players, and the 25-letter name comes back whole. Index 2 (past the
// count), -1 and 199 all read "Unknown", while 255 reads "Visitor".
TEST_F(PlayerRecords, NamesOfPlayersTheVisitorAndNobody) {
  test::make_small_game({"Blue", "Twenty-five letters long!"});
  struct Case {
    int player;
    const char* name;
  };
  const Case cases[] = {{0, "Blue"},      {1, "Twenty-five letters long!"},
                        {2, "Unknown"},   {-1, "Unknown"},
                        {255, "Visitor"}, {199, "Unknown"}};
  for (const Case& c : cases) EXPECT_EQ(player_name(c.player), c.name) << c.player;
  // With the player table released, even index 0 names nobody, so player_name checks each index
  // against the table it finds.
  player_array.release();
  EXPECT_EQ(player_name(0), "Unknown");
}

TEST_F(PlayerRecords, RemovingPlayer2Of5RenumbersLaterOwnersAndFreesHisOwn) {
  test::make_small_game({"P0", "P1", "P2", "P3", "P4"});
  // The matrix has one row more than the players. The pairs 3-4 and 1-2 are set so that one
  // alliance survives the removal renumbered (as 2-3) and the other loses its partner.
  new_alliance_matrix(6);
  set_players_allied(3, 4, true);
  set_players_allied(1, 2, true);
  const int k3 = test::add_test_class("Three");
  const int k4 = test::add_test_class("Four");
  const int free_slot = test::add_test_class("Gone");
  const int open_class = test::add_test_class("Open");
  class_array[static_cast<std::size_t>(k3)].owner = 3;
  class_array[static_cast<std::size_t>(k4)].owner = 4;
  // The slot owned by the removed player is marked deleted, so it must end with no owner rather
  // than being renumbered or blocking the removal.
  class_array[static_cast<std::size_t>(free_slot)].owner = 2;
  class_array[static_cast<std::size_t>(free_slot)].symbol = class_free_symbol;
  class_array[static_cast<std::size_t>(open_class)].owner = owner_no_player;
  stack_array.allocate(3);
  // The stack owned by 3 must follow its owner down to 2, while the owner_all_players stack must
  // stay as it is.
  stack_array[0] = stack_struct{1, owner_default_stack, {1, 1, 1}, 3};
  stack_array[1] = stack_struct{2, owner_default_stack, {1, 1, 1}, owner_all_players};
  stack_array[2].symbol = stack_end_symbol;
  logged_on_player = 4;
  // game_changed is cleared after the replay starts, so the later check sees only what the removal
  // set.
  replay_start_new();
  game_changed = 0;

  // A free class slot of his does not hold him back.
  wfc::testing::Script s;
  // The script queues no answers, and its empty box list afterwards shows that no message box was
  // raised.
  ASSERT_TRUE(player_may_be_deleted(2));
  remove_player(2);
  EXPECT_TRUE(s.boxes().empty());

  ASSERT_EQ(player_count(), 4);
  EXPECT_STREQ(player_array[2].name, "P3");
  EXPECT_STREQ(player_array[3].name, "P4");
  EXPECT_EQ(class_array[static_cast<std::size_t>(k3)].owner, 2);
  EXPECT_EQ(class_array[static_cast<std::size_t>(k4)].owner, 3);
  EXPECT_EQ(class_array[static_cast<std::size_t>(free_slot)].owner, owner_no_player);
  EXPECT_EQ(class_array[static_cast<std::size_t>(open_class)].owner, owner_no_player);
  EXPECT_EQ(stack_array[0].owner, 2);
  EXPECT_EQ(stack_array[1].owner, owner_all_players);
  EXPECT_EQ(logged_on_player, 3);
  EXPECT_TRUE(players_allied(2, 3));
  EXPECT_FALSE(players_allied(1, 2));
  EXPECT_EQ(alliance_array[1].ally_count, 0);
  EXPECT_EQ(game_changed, 1);

  // An index that names no player changes nothing.
  game_changed = 0;
  // After the removal only four players remain, so indices 4 and -1 name no one and must leave
  // both the count and game_changed untouched.
  remove_player(4);
  remove_player(-1);
  EXPECT_EQ(player_count(), 4);
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame
