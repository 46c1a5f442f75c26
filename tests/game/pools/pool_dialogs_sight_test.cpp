// What the pool dialogs show of pieces the player may not see, through the main window on the demo with Blue
// logged on: the removal question's piece taken off by the right button's Remove All, and the pool order
// opened from the pool editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/preferences.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "tests/game/pools/pool_demo_fixture.h"
#include "tests/support/pieces_by_name.h"

namespace kvrgame {
namespace {

using kvr_test::piece_named;

using wfc::testing::Form;

class PoolDialogsSight : public test::PoolDemo {
 protected:
};

// Blue takes three pieces off one location: its own, a Red piece whose values alone are hidden and a Red
// piece it sees only under its hidden symbol. The question names each as the pieces' form names it.
TEST_F(PoolDialogsSight, TheRemovalQuestionNamesAPieceAsThePiecesFormDoes) {
  const int here = empty_location();
  ASSERT_GE(here, 0);
  const int own = piece_named("Blue 1. Inf"), info_hidden = piece_named("Red 1. Inf"),
            hidden = piece_named("Red 2. Inf");
  for (int p : {own, info_hidden, hidden}) {
    ASSERT_GE(p, 0);
    unit_info[static_cast<std::size_t>(p)].location = here;
  }
  unit_info[static_cast<std::size_t>(info_hidden)].hidden = 1;
  unit_info[static_cast<std::size_t>(hidden)].hidden = 2;
  rebuild_hex_piece_counts();
  ASSERT_EQ(unit_visibility(info_hidden), 2);
  ASSERT_EQ(unit_visibility(hidden), 1);
  ask_remove_to_pool = 1;
  std::vector<std::string> named;
  script.on_every_open("ID_remove_unit_to_form", [&named](Form& f) {
    named.push_back(f.text("unit_text"));
    f.click("cb_1");
  });
  script.answer_popup(10001);  // Remove All
  right_click(here);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"Blue 1. Inf  Blue Infantry", "Unknown  Red Infantry",
                                             "Unknown  Unknown/Hidden"}));
}

// Red takes Blue's hidden infantry, which he sees only under its hidden symbol, off the board into his own
// pool: the removal is play, done and recorded, but the piece keeps its hidden state there. Red's pool lists
// it as the board shows it, a piece of Blue's and nothing more, and his pool's line counts it; the totals,
// which count by class, leave it out, and placing it again does not show it; the gamemaster sees it named.
TEST_F(PoolDialogsSight, APieceRemovedIntoAPoolIsSeenThereNoBetterThanOnTheBoard) {
  constexpr int red = 2, red_pool = 1;
  ASSERT_NO_FATAL_FAILURE(reopen_as(red, [] { rmb_mode = 0; }));
  ask_place_from_pools = auto_place_from_pool = auto_remove_to_pool = 0;
  ask_remove_to_pool = 1;
  const int rifles = piece_named("Blue 6. Inf");
  ASSERT_GE(rifles, 0);
  const int at = unit_info[static_cast<std::size_t>(rifles)].location;
  ASSERT_EQ(unit_visibility(rifles), 1);
  // What Red's totals count of Blue's infantry in the pools: Blue's one open company in his own pool.
  auto pooled_infantry = [this] {
    int pooled = -1;
    script.on_open("ID_TotalOfUnitsOnMap", [&pooled](Form& f) {
      for (int i = 0; i < f.count("lb_1"); ++i)
        if (f.item("lb_1", i).find("Blue Infantry") != std::string::npos)
          pooled = std::stoi(f.item("lb_1", i).substr(f.item("lb_1", i).find('/') + 1));
      f.click("OK");
    });
    window().pick_menu(1111);
    return pooled;
  };
  EXPECT_EQ(pooled_infantry(), 1);
  script.on_open("ID_remove_unit_to_form", [](Form& f) {
    f.select("pool_list", red_pool);
    f.click("cb_2");
  });
  script.answer_popup(10001);  // Remove All
  right_click(at);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_TRUE(pool_holds(red_pool, rifles));
  EXPECT_EQ(action_kinds().back(), replay_kind_unit_removed);
  EXPECT_EQ(unit_visibility(rifles), 1);
  EXPECT_EQ(pool_unit_visibility(rifles), 0);

  auto pool_lists = [this] {
    std::vector<std::string> lines;
    script.on_open("ID_edit_pool_form", [&lines](Form& f) {
      f.select("pool_list", red_pool);
      lines.push_back(f.item("pool_list", red_pool));
      for (int i = 0; i < f.count("piece_list"); ++i) lines.push_back(f.item("piece_list", i));
      f.click("cancel");
    });
    window().pick_menu(1018);
    return lines;
  };
  const std::vector<std::string> red_sees = pool_lists();
  ASSERT_EQ(red_sees.size(), 5u);
  EXPECT_EQ(red_sees[0], "Red Reinforcements  (4 pieces)");
  EXPECT_EQ(std::count(red_sees.begin(), red_sees.end(), std::string("Unknown (Blue)")), 1);
  for (const std::string& line : red_sees) {
    EXPECT_EQ(line.find("Blue 6"), std::string::npos) << line;
    EXPECT_EQ(line.find("Blue Infantry"), std::string::npos) << line;
  }
  EXPECT_EQ(pooled_infantry(), 1);

  // The gamemaster sees it named in Red's pool, and places it again from there: Blue does not hide what he
  // places, yet its hidden state holds, so Red sees it on the board as before.
  window().pick_menu(1005);
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(0));
  ASSERT_EQ(player_array[1].flags & 2, 0);
  const int there = empty_location();
  ASSERT_GE(there, 0);
  std::vector<std::string> named;
  script.on_open("ID_edit_pool_form", [&named](Form& f) {
    f.select("pool_list", red_pool);
    for (int i = 0; i < f.count("piece_list"); ++i) named.push_back(f.item("piece_list", i));
    const auto row = std::find_if(named.begin(), named.end(),
                                  [](const std::string& l) { return l.rfind("Blue 6. Inf  Blue Infantry", 0) == 0; });
    ASSERT_NE(row, named.end());
    f.select("piece_list", static_cast<int>(row - named.begin()));
    f.click("ok_button");
  });
  window().pick_menu(1018);
  EXPECT_EQ(click_mode, 6);
  script.on_open("ID_edit_pool_form", [](Form& f) { f.click("cancel"); });
  left_click(there);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(rifles)].location, there);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(rifles)].hidden, 2);
  logged_on_player = red;
  EXPECT_EQ(unit_visibility(rifles), 1);
  logged_on_player = 0;
}

// Red keeps its pool pieces hidden from the others. Blue's pool order counts Blue's pool as it is, reads
// Red's as an empty pool, and, once one of Blue's pieces lies in Red's pool too, counts only
// that one there.
TEST_F(PoolDialogsSight, ThePoolOrderCountsOnlyPiecesThePlayerMaySee) {
  player_array[2].flags |= 4;
  std::vector<std::string> lines;
  auto open_order = [this, &lines] {
    lines.clear();
    script.on_open("ID_edit_pool_form", [this, &lines](Form& f) {
      script.on_open("ID_reorder_pools_form", [&lines](Form& r) {
        for (int i = 0; i < r.count("symlist"); ++i) lines.push_back(r.item("symlist", i));
        r.click("done_button");
      });
      f.click("cb_1");
      f.click("cancel");
    });
    window().pick_menu(1018);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  };
  open_order();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Blue Reinforcements (2  Pieces)", "Red Reinforcements (0  Pieces)"}));

  const int blue = piece_named("Blue 1. Inf");
  ASSERT_GE(blue, 0);
  unit_info[static_cast<std::size_t>(blue)].location = 1;
  unit_info[static_cast<std::size_t>(blue)].flags |= unit_in_pool;
  pool_array[1].count = 4;
  rebuild_hex_piece_counts();
  open_order();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Blue Reinforcements (2  Pieces)", "Red Reinforcements (1  Pieces)"}));
}

}  // namespace
}  // namespace kvrgame
