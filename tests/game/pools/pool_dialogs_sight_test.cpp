// What the pool dialogs show of pieces the player may not see, through the main window on the demo with Blue
// logged on: the removal question's piece taken off by the right button's Remove All, and the pool order
// opened from the pool editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/pools/tables/pool_table.h"
#include "tests/game/pools/pool_demo_fixture.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;

class PoolDialogsSight : public test::PoolDemo {
 protected:
  static int piece_named(const char* name) {
    for (int p = 0; p < unit_count; ++p)
      if (std::strcmp(unit_info[static_cast<std::size_t>(p)].name, name) == 0) return p;
    return -1;
  }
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

// Red keeps its pool pieces hidden from the others. Blue's pool order counts Blue's pool as it is, reads
// Red's as the pool editor reads it, and, once one of Blue's pieces lies in Red's pool too, counts only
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
            (std::vector<std::string>{"Blue Reinforcements (2  Pieces)", "Red Reinforcements (Unknown)"}));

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
