// The piece totals report: pieces of each class on the board and in pools, counted only where the
// logged-in player sees them fully.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/main/total_units_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;
using Lines = std::vector<std::string>;

const std::string both = "Board/Pools     Class Name";
const std::string board = "On Board        Class Name";
const std::string none = "No pieces found matching criteria";

class PieceTotals : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    test::make_small_game({"Blue", "Red"}, 20);
    player_array[0].flags = 1 | 4;  // Blue hides pieces, in pools too, from those who are not Blue
    logged_on_player = -1;
  }
  void TearDown() override { reset_program_state(); }
  int cls(const char* name, int owner, bool valued) {
    const int k = test::add_test_class(name);
    class_array[static_cast<std::size_t>(k)].owner = static_cast<std::uint8_t>(owner);
    class_array[static_cast<std::size_t>(k)].hidden_symbol = 0;
    if (valued) class_array[static_cast<std::size_t>(k)].value_types[3] = 1;
    return k;
  }
  void pieces(int k, int count, int where, bool in_pool = false, int hidden = 0) {
    for (int i = 0; i < count; ++i) {
      const int p = test::add_test_piece(k, where, false, in_pool);
      unit_info[static_cast<std::size_t>(p)].hidden = static_cast<std::uint8_t>(hidden);
    }
  }
};

// The example line, as their owner sees them: 12 on the board and 3 in pools, the names starting in column 16
// under "Class Name".
TEST_F(PieceTotals, LinesAreExactWithNamesInColumnSixteen) {
  logged_on_player = 0;
  const int inf = cls("Infantry", 0, true);
  pieces(inf, 12, 4);
  pieces(inf, 3, 0, true);
  EXPECT_EQ(build_piece_totals(0, true, false), (Lines{both, "  ", " 12 / 3         Infantry"}));
  EXPECT_EQ(build_piece_totals(0, true, true), (Lines{board, "  ", "   12           Infantry"}));
  EXPECT_EQ(std::string(" 12 / 3         Infantry").find("Infantry"), both.find("Class Name"));
}

// The edge cases, for the visitor, for Red and for the owner.
TEST_F(PieceTotals, TheEdgeCasesForTheVisitorAndTheOwner) {
  const int inf = cls("Infantry", 0, true);
  const int marker = cls("Smoke", 200, false);
  const int reserve = cls("Reserve", 0, true);
  const int red = cls("Red Guard", 1, true);
  const int gone = cls("Gone", 0, true);
  pieces(inf, 2, 5);
  pieces(inf, 1, 6, false, 1);  // values hidden from the visitor
  pieces(inf, 1, 7, false, 2);  // a hidden symbol to the visitor
  pieces(inf, 1, 0, true, 2);   // in a pool, hidden
  pieces(marker, 4, 8);
  pieces(reserve, 3, 0, true);
  pieces(red, 1, 9);
  pieces(gone, 2, unit_free_location);

  struct Row {
    int viewer;
    int filter;
    bool valued;
    bool board_only;
    Lines lines;
  };
  const std::vector<Row> rows = {
      // Blue keeps his pools from the others: the visitor's totals do not count his Reserve there at all.
      {-1, 0, true, false, {both, "  ", " 2 / 0          Infantry", " 1 / 0          Red Guard"}},
      {-1, 0, false, false,
       {both, "  ", " 2 / 0          Infantry", " 4 / 0          Smoke", " 1 / 0          Red Guard"}},
      {-1, 0, true, true, {board, "  ", "   2            Infantry", "   1            Red Guard"}},
      {1, 1, true, false, {both, "  ", " 2 / 0          Infantry"}},
      {0, 0, true, false, {both, "  ", " 4 / 1          Infantry", " 0 / 3          Reserve", " 1 / 0          Red Guard"}},
      {0, 1, false, false, {both, "  ", " 4 / 1          Infantry", " 0 / 3          Reserve"}},
      {0, 2, true, true, {board, "  ", "   1            Red Guard"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.viewer) + " " + std::to_string(r.filter) + (r.valued ? " valued" : "") +
                 (r.board_only ? " board" : ""));
    logged_on_player = r.viewer;
    EXPECT_EQ(build_piece_totals(r.filter, r.valued, r.board_only), r.lines);
  }
}

// Every piece in pools, board only: nothing to show.
TEST_F(PieceTotals, AllInPoolsOnTheBoardOnlyShowsNothingFound) {
  pieces(cls("Infantry", 0, true), 5, 0, true);
  EXPECT_EQ(build_piece_totals(0, true, true), (Lines{board, "  ", none}));
}

using PieceTotalsDemo = test::DemoWindow;

// Printouts > Total Pieces On-Board on the demo, as Blue: the player list, the boxes and the lines.
TEST_F(PieceTotalsDemo, ThroughThePrintoutsMenu) {
  Script s;
  s.on_open("ID_TotalOfUnitsOnMap", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.item("PlayerList", 0), "All Players");
    EXPECT_EQ(f.count("PlayerList"), 1 + player_count());
    EXPECT_EQ(f.selected("PlayerList"), 0);
    EXPECT_TRUE(f.checked("checkbox_1"));
    EXPECT_FALSE(f.checked("checkbox_2"));
    EXPECT_EQ(f.item("lb_1", 0), both);
    const Lines all = build_piece_totals(0, true, false);
    ASSERT_EQ(f.count("lb_1"), static_cast<int>(all.size()));
    EXPECT_GT(all.size(), 2u);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "total_units_on_map.png").string()));
    f.click("checkbox_2");
    EXPECT_EQ(f.item("lb_1", 0), board);
    f.select("PlayerList", 2);
    const Lines red = build_piece_totals(2, true, true);
    ASSERT_EQ(f.count("lb_1"), static_cast<int>(red.size()));
    for (int k = 0; k < f.count("lb_1"); ++k) EXPECT_EQ(f.item("lb_1", k), red[static_cast<std::size_t>(k)]);
    f.click("OK");
  });
  window().pick_menu(1111);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Blue fills his own pool with Add New Pieces: a Blue Infantry into Blue Reinforcements. Where Blue keeps
// the pieces in his pools from the others, Red's and the Visitor's totals read as before it, so that they
// learn neither the number nor the class of what he keeps there, nor when he makes it; where he does not,
// their pool column counts it as their pool lists do. Blue's and the gamemaster's totals count it either
// way.
TEST_F(PieceTotalsDemo, TotalsTellNoOneOfAHiddenPool) {
  constexpr int gamemaster = 0, blue = 1, red = 2, visitor = -1;
  constexpr std::uint8_t pools_hidden = 4;
  // What a watcher is shown: the totals (All Players, as the report opens) and his pool list's line of
  // Blue's pool.
  struct Shown {
    Lines totals;
    std::string blues_pool;
  };
  const auto shown_to = [this](int watcher) {
    Script s;
    switch_player(s, watcher);
    Shown shown;
    s.on_open("ID_TotalOfUnitsOnMap", [&shown](wfc::testing::Form& f) {
      for (int i = 0; i < f.count("lb_1"); ++i) shown.totals.push_back(f.item("lb_1", i));
      f.click("OK");
    });
    window().pick_menu(1111);
    s.on_open("ID_edit_pool_form", [&shown](wfc::testing::Form& f) {
      shown.blues_pool = f.item("pool_list", 0);
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    return shown;
  };
  // The pool column of a class's line, 0 when the class has no line.
  const auto pooled = [](const Lines& totals, const std::string& name) {
    for (const std::string& line : totals)
      if (line.size() > 16 && line.substr(16) == name) return std::stoi(line.substr(line.find('/') + 1));
    return 0;
  };
  // The number of pieces a pool's line names: "Blue Reinforcements  (3 pieces)", 0 for "(Empty)".
  const auto counted = [](const std::string& line) {
    const std::size_t open = line.rfind('(');
    return open == std::string::npos || line.compare(open, 7, "(Empty)") == 0
               ? 0
               : std::stoi(line.substr(open + 1));
  };
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "Blue's pools always hidden" : "Blue's pools open");
    ASSERT_NO_FATAL_FAILURE(reopen_as(blue));
    std::uint8_t& options = player_array[blue].flags;
    options = static_cast<std::uint8_t>(hidden ? options | pools_hidden : options & ~pools_hidden);
    std::map<int, Shown> before;
    for (int watcher : {gamemaster, blue, red, visitor}) before[watcher] = shown_to(watcher);

    Script s;
    switch_player(s, blue);
    s.on_open("ID_edit_pool_form", [](wfc::testing::Form& f) {
      f.select("pool_list", 0);
      f.click("add_new_pieces_button");
      f.click("cancel");
    });
    s.on_open("ID_get_units_to_place_form", [](wfc::testing::Form& f) {
      int row = -1;
      for (int i = 0; i < f.count("lb_1") && row < 0; ++i)
        if (f.item("lb_1", i).rfind("Blue Infantry   (", 0) == 0) row = i;
      ASSERT_GE(row, 0);
      f.select("lb_1", row).type("qty_to_place_box", "1").click("add_to_list_button").click("ok_button");
    });
    const int pieces = unit_count;
    window().pick_menu(1018);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(unit_count, pieces + 1) << "Add New Pieces made no piece";

    for (int watcher : {gamemaster, blue, red, visitor}) {
      SCOPED_TRACE("watcher " + std::to_string(watcher));
      const Shown after = shown_to(watcher);
      const Shown& was = before[watcher];
      const int more = pooled(after.totals, "Blue Infantry") - pooled(was.totals, "Blue Infantry");
      if (watcher == gamemaster || watcher == blue) {
        EXPECT_EQ(more, 1);
        continue;
      }
      // Counted as his pool list counts it: where the list keeps it from him, nothing of it shows.
      EXPECT_EQ(more, counted(after.blues_pool) - counted(was.blues_pool));
      if (hidden) {
        EXPECT_EQ(after.totals, was.totals);
        EXPECT_EQ(after.blues_pool, was.blues_pool);
      } else {
        EXPECT_EQ(more, 1);
      }
    }
  }
}

}  // namespace
}  // namespace kvrgame
