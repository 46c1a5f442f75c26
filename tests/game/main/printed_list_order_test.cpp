// Where a piece stands in the table against pieces that lie elsewhere can turn on what a player does not see:
// a re-stack to the table's end goes past the records a hidden placement named, not past pieces made into a
// pool unrecorded. Red fills his pool unrecorded; Blue, whose pools are always hidden and whose pieces are
// hidden when placed, places a piece from his pool, a new one or one that lay there from the start; the
// gamemaster re-stacks a location where both sides stand. Red's and the Visitor's printed piece lists, for
// every choice of where, read the same whichever piece Blue placed; Blue's and the gamemaster's name each
// piece of theirs once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/sight.h"
#include "tests/support/watcher_views.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace printed_list_order_case {

using wfc::testing::Script;

constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;
constexpr int blue_pool = 0, red_pool = 1;

class PrintedListOrder : public WatcherWindow {
 public:
  using DemoWindow::put_on_top;
  using DemoWindow::sort_stack;
  void SetUp() override {}

  // The location both sides stand at, where the gamemaster re-stacks, and the one Blue places on.
  int here = -1, placed_at = -1;

  // The demo with Red's armour and guns and Blue's gun together at one location, Blue's pieces hidden when
  // placed and his pools always hidden; the replay starts with the sitting.
  void stage() {
    ASSERT_NO_FATAL_FAILURE(reopen_as(red, [] {
      rmb_mode = 0;
      ask_place_from_pools = auto_place_from_pool = ask_remove_to_pool = auto_remove_to_pool = 0;
    }));
    here = sight::free_location_in_view();
    ASSERT_GE(here, 0);
    for (const char* name : {"Red 1. Arm", "Red 4. Arm", "Blue 2. Art", "Red 2. Art"})
      piece(kvr_test::piece_named(name)).location = here;
    rebuild_hex_piece_counts();
    placed_at = sight::free_location_in_view();
    ASSERT_GE(placed_at, 0);
    player_array[blue].flags |= player_hides_when_placed | player_pool_always_hidden;
  }
};

// Red's unrecorded fill, Blue's placement from his pool of a new piece or of Blue 5. Arm, then the
// gamemaster's re-stack, the game saved: each watcher's lists as he opens the game.
TEST_F(PrintedListOrder, APrintedListTellsNothingByItsOrder) {
  using T = PrintedListOrder;
  const auto named = [](const char* name) { return kvr_test::piece_named(name); };
  const auto to_top = [named](T& t) {
    Script s;
    t.put_on_top(s, t.here, named("Red 2. Art"));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  };
  const auto sorted = [named](T& t) {
    Script s;
    t.sort_stack(s, t.here,
                 {named("Red 4. Arm"), named("Blue 2. Art"), named("Red 2. Art"), named("Red 1. Arm")});
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  };
  struct Row {
    const char* name;
    std::function<void(T&)> restack;
  };
  const Row rows[] = {{"the gamemaster's Move to Top of Stack", to_top},
                      {"the gamemaster's Sort with Save New Order", sorted}};
  const char* const wheres[] = {"all_locs", "in_pool", "on_board"};
  for (const Row& row : rows)
    for (const bool red_places : {false, true}) {
      SCOPED_TRACE(row.name);
      SCOPED_TRACE(red_places ? "Red then places his new piece" : "Red's new piece stays in his pool");
      // Each watcher's lists, by where they list, with Blue's new piece placed and with Blue 5. Arm placed.
      std::map<int, std::vector<std::string>> lists[2];
      for (const bool new_piece : {true, false}) {
        SCOPED_TRACE(new_piece ? "Blue places a new piece" : "Blue places Blue 5. Arm");
        ASSERT_NO_FATAL_FAILURE(stage());
        ASSERT_NO_FATAL_FAILURE(add_new_piece(red_pool, "Red Infantry"));
        ASSERT_NO_FATAL_FAILURE(log_on(blue));
        int placed = named("Blue 5. Arm");
        if (new_piece) {
          ASSERT_NO_FATAL_FAILURE(add_new_piece(blue_pool, "Blue Infantry"));
          placed = unit_count - 1;
        }
        ASSERT_NO_FATAL_FAILURE(place_from_pool(placed, placed_at));
        ASSERT_NO_FATAL_FAILURE(log_on(gamemaster));
        ASSERT_NO_FATAL_FAILURE(row.restack(*this));
        if (red_places) {
          // Red places the piece he made into his pool, unrecorded, before Blue's placement.
          ASSERT_NO_FATAL_FAILURE(log_on(red));
          int his = -1;
          for (int p = 0; p < unit_count; ++p)
            if (pool_holds(red_pool, p)) his = p;
          ASSERT_GE(his, 0);
          const int there = sight::free_location_in_view();
          ASSERT_GE(there, 0);
          ASSERT_NO_FATAL_FAILURE(place_from_pool(his, there));
        }
        window().pick_menu(1005);
        ASSERT_EQ(game_changed, 0);
        for (const int watcher : {red, visitor, blue, gamemaster}) {
          SCOPED_TRACE("watched by player " + std::to_string(watcher));
          ASSERT_NO_FATAL_FAILURE(reopen_saved_as(watcher));
          for (const char* where : wheres) lists[new_piece][watcher].push_back(printed(where));
          if (watcher != blue && watcher != gamemaster) continue;
          // Every piece of his (of the gamemaster, every piece) named once in the list of all locations.
          std::map<std::string, int> listed, his;
          std::istringstream records(lists[new_piece][watcher][0]);
          bool first_line = false;
          for (std::string line; std::getline(records, line);) {
            if (first_line && !line.empty()) ++listed[line];
            first_line = line.empty();
          }
          for (int p = 0; p < unit_count; ++p) {
            const unit_info_struct& u = piece(p);
            const class_struct& k = class_array[static_cast<std::size_t>(u.class_index)];
            if (u.location == unit_free_location || (watcher == blue && k.owner != blue)) continue;
            ++his[std::string(u.name, strnlen(u.name, sizeof u.name)) + "  " +
                  std::string(k.name, strnlen(k.name, sizeof k.name)) + "  (" + player_name(k.owner) + ")"];
          }
          ASSERT_FALSE(his.empty());
          for (const auto& [line, count] : his) EXPECT_EQ(listed[line], count) << line;
        }
      }
      for (const int watcher : {red, visitor}) {
        SCOPED_TRACE("watched by player " + std::to_string(watcher));
        for (std::size_t i = 0; i < std::size(wheres); ++i)
          EXPECT_EQ(lists[true][watcher][i], lists[false][watcher][i]) << wheres[i];
      }
    }
}

}  // namespace printed_list_order_case
}  // namespace kvrgame::test
