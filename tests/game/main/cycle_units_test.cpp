// "Cycle Through On-Map Pieces": which pieces its list holds and in what order, its four limits and how the
// player and class limits give way to each other, the remembered options, the 5,000 entries of the cycle
// list, and what OK, Cancel and the close box leave for the cycle buttons.
#include "game/main/cycle_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/players/rules/alliances.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

std::vector<int> listed() {
  std::vector<int> out;
  for (int i = 0; i < cycle_list_room && cycle_list[i] >= 0; ++i) out.push_back(cycle_list[i]);
  return out;
}

// Gamemaster (0), Blue (1), Red (2, uses hidden pieces). Classes: Blue's (0), Red's (1), everyone's (2).
class CycleUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    make_small_game({"Gamemaster", "Blue", "Red"});
    player_array[2].flags = 1;
    new_alliance_matrix(3);
    unit_sym_dat.assign(2, symbol_struct{});
    unit_sym_count = 2;
    sort_classes = 0;
    blue = add_test_class("Blue's");
    red = add_test_class("Red's");
    all = add_test_class("Everyone's");
    class_array[static_cast<std::size_t>(blue)].owner = 1;
    class_array[static_cast<std::size_t>(red)].owner = 2;
    class_array[static_cast<std::size_t>(all)].owner = owner_all_players;
    b1 = add_test_piece(blue, 4);
    r1 = add_test_piece(red, 5);
    moved = add_test_piece(blue, 6);
    unit_info[static_cast<std::size_t>(moved)].flags = unit_moved;
    fought = add_test_piece(all, 7);
    unit_info[static_cast<std::size_t>(fought)].flags = unit_defended;
    add_test_piece(blue, 2, false, true);  // in a pool
    add_test_piece(blue, unit_free_location);
    hidden = add_test_piece(red, 8);
    unit_info[static_cast<std::size_t>(hidden)].hidden = 1;  // Blue sees its symbol only
    logged_on_player = 1;
  }
  void TearDown() override {
    unit_sym_dat.clear();
    unit_sym_count = 0;
    clear_small_game();
  }
  void run(std::function<void(Form&)> drive) {
    s.on_open("ID_cycle_units_form", std::move(drive));
    cycle_units_form dialog;
    dialog.create(nullptr);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  Script s;
  int blue = -1, red = -1, all = -1;
  int b1 = -1, r1 = -1, moved = -1, fought = -1, hidden = -1;
};

TEST_F(CycleUnits, ListsTheFullySeenBoardPiecesInTableOrderByTheFilters) {
  struct Case {
    const char* what;
    std::function<void(Form&)> set;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"no limits", [](Form&) {}, {b1, r1, moved, fought}},
      {"not moved", [](Form& f) { f.check("not_moved"); }, {b1, r1, fought}},
      {"not in combat", [](Form& f) { f.check("not_combat"); }, {b1, r1, moved}},
      {"Red's pieces", [](Form& f) { f.select("player_list", 2); }, {r1}},
      {"everyone's class", [](Form& f) { f.select("classbox", 2); }, {fought}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_cycle_options();
    run([&](Form& f) {
      c.set(f);
      EXPECT_EQ(f.count("unit_list"), static_cast<int>(c.expected.size()));
      EXPECT_EQ(f.selected("unit_list"), 0);
      f.click("ok");
    });
    EXPECT_EQ(listed(), c.expected);
    EXPECT_EQ(cycle_list[c.expected.size()], -1);
    EXPECT_EQ(cycle_position, 0);
  }
}

TEST_F(CycleUnits, ThePlayerAndClassLimitsGiveWayToTheOneTouchedLast) {
  run([](Form& f) {
    f.select("player_list", 1);  // Blue
    EXPECT_TRUE(f.checked("only_player"));
    f.select("classbox", 1);  // Red's class: the player limit goes
    EXPECT_TRUE(f.checked("only_class"));
    EXPECT_FALSE(f.checked("only_player"));
    f.select("player_list", 1);  // Blue again: the class limit goes
    EXPECT_FALSE(f.checked("only_class"));
    f.select("classbox", 2);  // everyone's class never matches a player
    EXPECT_FALSE(f.checked("only_player"));
    f.click("cancel");
  });
  EXPECT_EQ(cycle_position, -1);
  EXPECT_EQ(cycle_list[0], -1);
  // The options come back as they were left; a remembered class past the list selects the first entry.
  EXPECT_EQ(cycle_only_class, 1);
  cycle_class_position = 40;
  run([](Form& f) {
    EXPECT_TRUE(f.checked("only_class"));
    EXPECT_EQ(f.selected("classbox"), 0);
    EXPECT_EQ(f.selected("player_list"), 1);
    f.click("ok");
  });
}

TEST_F(CycleUnits, TheCloseBoxActsAsCancel) {
  cycle_position = 3;
  run([](Form& f) { f.close(); });
  EXPECT_EQ(cycle_position, -1);
  EXPECT_EQ(cycle_list[0], -1);
}

TEST_F(CycleUnits, MoreThan5000PiecesFillTheListWithNoEndMarkAndTheStartStaysInIt) {
  for (int i = 0; i < cycle_list_room; ++i) add_test_piece(all, 9);
  run([](Form& f) {
    EXPECT_EQ(f.count("unit_list"), cycle_list_room + 4);
    f.select("unit_list", cycle_list_room + 2).click("ok");
  });
  EXPECT_EQ(cycle_position, cycle_list_room - 1);
  for (int i = 0; i < cycle_list_room; ++i) ASSERT_GE(cycle_list[i], 0) << i;
}

TEST_F(CycleUnits, NoPiecePassingLeavesNothingToStart) {
  for (int p : {b1, r1, fought}) unit_info[static_cast<std::size_t>(p)].flags |= unit_moved;
  cycle_not_moved = 1;
  run([](Form& f) {
    EXPECT_EQ(f.count("unit_list"), 0);
    f.click("ok");
  });
  EXPECT_EQ(cycle_position, -1);
}

}  // namespace
}  // namespace kvrgame::test
