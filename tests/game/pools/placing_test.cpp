// New pieces placed on the demo's board as a player places them: the right button's Place Pieces, the
// placement dialog's list, a double click, the hammer menu's group placement at location after location;
// each placement recorded in the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/data/forms/status_line.h"
#include "game/data/model/hand_over.h"
#include "game/players/rules/player_table.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/place_units.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "tests/game/pools/pool_demo_fixture.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;

// Each test scripts its dialog answers before the click that opens the dialog, because the script
// runs an answer only when a form with that ID opens during a later call. all_answers_used() then
// shows whether every queued answer was consumed.
class Placing : public test::PoolDemo {
 protected:
  // The placement dialog's answer: (quantity, class row) entries, then Place Now.
  void answer_list(std::vector<std::pair<int, int>> entries, bool return_at_once = false,
                   const char* screenshot = nullptr) {
    // The lambda captures the entries by value because it runs after answer_list has returned,
    // when the click opens the dialog. Each entry selects its class row, types the quantity and
    // presses Add, so the list keeps the given order.
    script.on_open("ID_get_units_to_place_form", [this, entries, return_at_once, screenshot](Form& f) {
      for (auto [quantity, row] : entries) {
        f.select("lb_1", row);
        f.type("qty_to_place_box", std::to_string(quantity));
        f.click("add_to_list_button");
      }
      // When checked, the placing mode reopens the dialog after each location instead of reusing
      // the group; the ReturnAtOnce test relies on this.
      if (return_at_once) f.check("place_one_only");
      if (screenshot) shot(f, screenshot);
      f.click("ok_button");
    });
  }
  // A queued Cancel ends a run of placements, or checks that an opening of the dialog makes
  // nothing.
  void answer_cancel() {
    script.on_open("ID_get_units_to_place_form", [](Form& f) { f.click("cancel_button"); });
  }
  // Indices are scanned in ascending order, so the newest pieces come last. Pooled pieces are
  // skipped because their location field holds a pool number rather than a board location.
  std::vector<int> pieces_at(int location) {
    std::vector<int> found;
    for (int p = 0; p < unit_count; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == location && !(u.flags & unit_in_pool)) found.push_back(p);
    }
    return found;
  }
};

// Three pieces of row 0 and two of row 1 are expected to give one kind-24 summary followed by one
// kind-3 record per piece: 1 + 5 = 6 actions.
TEST_F(Placing, ThreeOfOneClassAndTwoOfAnotherGiveOneSummaryAndFivePlacements) {
  const int location = empty_location();
  ASSERT_GE(location, 0);
  const int before = unit_count;
  // This switches the right button to Place Pieces, so the right click below opens the placement
  // dialog.
  window().pick_menu(1085);  // Right Mouse Button Options > Place Pieces
  answer_list({{3, 0}, {2, 1}}, false, "get_units_to_place_form.png");
  right_click(location);
  EXPECT_TRUE(script.all_answers_used());

  EXPECT_EQ(action_kinds(), (std::vector<int>{24, 3, 3, 3, 3, 3}));
  const int summary = replay_action_openers()[0];
  // pair_at reads two replay slots as high * 250 + low, so a count of 5 is stored as 0 and 5.
  EXPECT_EQ(pair_at(summary + 2), 5);         // pieces
  EXPECT_EQ(pair_at(summary + 4), location);  // where
  EXPECT_EQ(pair_at(summary + 7), 2);         // entries
  // before is unit_count taken ahead of the click, so the first piece made takes the next free
  // index.
  EXPECT_EQ(pair_at(summary + 17), before);   // the first piece made
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(location)], 5);
  const std::vector<int> placed = pieces_at(location);
  ASSERT_EQ(placed.size(), 5u);
  // New indices ascend in list order, so the three row-0 pieces come before the two row-1 pieces.
  const std::vector<int> classes = {0, 0, 0, 1, 1};
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(unit_info[static_cast<std::size_t>(placed[k])].class_index, classes[k]);
  // listed_at_selected reads hex_piece_list up to its -1 end marker; every placed piece must be in
  // it.
  const std::vector<int> listed = listed_at_selected();
  for (int p : placed) EXPECT_NE(std::find(listed.begin(), listed.end(), p), listed.end());
  EXPECT_TRUE(placement_list.empty());
  EXPECT_EQ(game_changed, 1);
}

// Double-clicking row 2 places one piece with no Add or OK. A single piece gets only its kind-3
// record and no summary.
TEST_F(Placing, ADoubleClickPlacesOnePieceRecordedAloneAndCancelPlacesNothing) {
  const int location = empty_location();
  window().pick_menu(1085);
  script.on_open("ID_get_units_to_place_form", [](Form& f) {
    EXPECT_EQ(f.text("label_3"), "(double-click to place piece directly on the board)");
    f.double_click("lb_1", 2);
  });
  right_click(location);
  EXPECT_EQ(action_kinds(), std::vector<int>{3});
  ASSERT_EQ(pieces_at(location).size(), 1u);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(pieces_at(location)[0])].class_index, 2);

  // The count is taken after the first placement, so the cancelled run is checked against it
  // alone.
  const int count = unit_count;
  answer_cancel();
  // The first location now holds a piece, so empty_location returns a different one.
  right_click(empty_location());
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(action_kinds(), std::vector<int>{3});
  EXPECT_EQ(unit_count, count);
}

// Bit 2 is set on player 1 only. The hidden value follows the piece's side, not the logged-on
// player 0: the row-0 piece gets 2 and the row-3 piece gets 0.
TEST_F(Placing, APlayerWhoHidesPlacedPiecesGetsHiddenPieces) {
  player_array[1].flags |= 2;  // Blue hides what he places
  // Pieces of both sides in one group: the gamemaster's to make.
  logged_on_player = 0;
  const int location = empty_location();
  window().pick_menu(1085);
  answer_list({{1, 0}, {1, 3}});  // one of Blue's, one of Red's
  right_click(location);
  const std::vector<int> placed = pieces_at(location);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(placed[0])].hidden, 2);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(placed[1])].hidden, 0);
}

// Hammer entry 10007 enters click mode 4 with the placing status. The one answered group is placed
// again at each left click, recording 24, 3, 3 per location.
TEST_F(Placing, AGroupIsPlacedAtEveryClickedLocationUntilTheDialogIsCancelled) {
  const int a = empty_location(0), b = empty_location(1), c = empty_location(2);
  answer_list({{2, 0}});
  form->hammer_menu.choose(10007);
  EXPECT_EQ(click_mode, 4);
  EXPECT_TRUE(form->ok_button.enabled());
  EXPECT_EQ(form->status_mode, status::placing);
  for (int location : {a, b, c}) left_click(location);
  for (int location : {a, b, c}) EXPECT_EQ(pieces_at(location).size(), 2u);
  EXPECT_EQ(action_kinds(), (std::vector<int>{24, 3, 3, 24, 3, 3, 24, 3, 3}));
  // OK asks for the next group; Cancel ends the placing.
  answer_cancel();
  window().click("ok_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(form->status_mode, status::normal);
}

// The first answer is consumed by the menu, and each later click places the group and then reopens
// the dialog, so the next answer is queued before that click. One piece at a records only a 3. Two
// at b and three at c each get a summary. Cancel after c returns click mode to 0.
TEST_F(Placing, ReturnAtOnceAsksForTheNextGroupAfterEachLocation) {
  const int a = empty_location(0), b = empty_location(1), c = empty_location(2);
  answer_list({{1, 0}}, true);
  form->hammer_menu.choose(10007);
  answer_list({{2, 1}}, true);
  left_click(a);
  answer_list({{3, 2}}, true);
  left_click(b);
  answer_cancel();
  left_click(c);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pieces_at(a).size(), 1u);
  EXPECT_EQ(pieces_at(b).size(), 2u);
  EXPECT_EQ(pieces_at(c).size(), 3u);
  EXPECT_EQ(action_kinds(), (std::vector<int>{3, 24, 3, 3, 24, 3, 3, 3}));
  EXPECT_EQ(click_mode, 0);
}

// With the question on, Yes leads to the pool picker. Pool 0's two existing pieces, indices 24 and
// 25, are placed without a summary; the pool empties and the pick list is cleared.
TEST_F(Placing, AskedForAPoolThePlayerPicksItsPiecesAndTheyArePlacedFromIt) {
  const int location = empty_location();
  ask_place_from_pools = 1;
  window().pick_menu(1085);
  script.on_open("ID_new_units_from_pool_form", [](Form& f) { f.click("yes_button"); });
  script.on_open("ID_get_units_from_pool_form", [](Form& f) {
    EXPECT_EQ(f.item("pool_list", 0), "Blue Reinforcements  (2 pieces)");
    f.select("pool_list", 0).click("select_all_button").click("place_now_button");
  });
  right_click(location);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pieces_at(location), (std::vector<int>{24, 25}));
  EXPECT_EQ(action_kinds(), (std::vector<int>{3, 3}));
  EXPECT_EQ(replay_array[static_cast<std::size_t>(replay_action_openers()[0]) + 11], 1);
  EXPECT_EQ(pool_array[0].count, 0);
  EXPECT_FALSE(pool_pick_list);
  EXPECT_EQ(ask_place_from_pools, 1);
}

TEST_F(Placing, FromPoolsByDefaultWithNoPoolSaysSoAndMakesNewPieces) {
  // Per the line's comment, this count value means the game has no pool. The automatic pool choice
  // then shows the notice and falls back to the new-piece dialog.
  pool_array[0].count = pool_end_count;  // the game has no pool
  auto_place_from_pool = 1;
  const int location = empty_location();
  window().pick_menu(1085);
  script.answer_box(wfc::id_ok, "No Force Pools Defined");
  answer_list({{1, 0}});
  right_click(location);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pieces_at(location).size(), 1u);
  EXPECT_EQ(action_kinds(), std::vector<int>{3});
}

// The dialog alone: no more than 100 pieces in one list.
class PlacementList : public test::PoolDemo {
 protected:
  // The dialog is created directly on the form with these preset globals, with no board click. It
  // returns after the driver closes it, so quantities() reads the final list.
  void run(std::function<void(Form&)> driver) {
    script.on_open("ID_get_units_to_place_form", std::move(driver));
    place_location = 63000;
    dialog_param = -1;
    get_units_to_place_form dialog;
    dialog.create(form);
  }
  static void add(Form& f, int row, int quantity) {
    f.select("lb_1", row);
    f.type("qty_to_place_box", std::to_string(quantity));
    f.click("add_to_list_button");
  }
  static std::vector<int> quantities() {
    std::vector<int> q;
    for (const placement_entry& e : placement_list) q.push_back(e.quantity);
    return q;
  }
};

// The whole list is capped at 100 pieces. An entry that would exceed the cap is cut, and the limit
// notice is shown, which the queued OK answers.
TEST_F(PlacementList, AListNeverAsksForMoreThanAHundredPieces) {
  const char* limit = "Placement Piece Limit Exceeded";
  // 60 then 50: the second is cut to 40.
  script.answer_box(wfc::id_ok, limit);
  run([](Form& f) {
    add(f, 0, 60);
    add(f, 1, 50);
    // 60 + 50 exceeds 100 by 10, so the second entry becomes 50 - 10 = 40.
    EXPECT_EQ(f.item("units_selected_box", 1).substr(0, 10), "[ 40 ]    ");
    f.click("ok_button");
  });
  EXPECT_EQ(quantities(), (std::vector<int>{60, 40}));

  // The 60 entry changed to 50: it replaces itself, no notice.
  run([](Form& f) {
    add(f, 0, 60);
    add(f, 1, 40);
    f.select("units_selected_box", 0);
    EXPECT_EQ(f.text("qty_to_place_box"), "60");
    f.type("qty_to_place_box", "50");
    f.click("add_to_list_button");
    f.click("ok_button");
  });
  EXPECT_EQ(quantities(), (std::vector<int>{50, 40}));

  // A list already at 100: the notice, and an entry of 0.
  script.answer_box(wfc::id_ok, limit);
  run([](Form& f) {
    add(f, 0, 100);
    add(f, 1, 5);
    f.click("ok_button");
  });
  // The list already holds 100, so the entry of 5 is cut to 0 yet still kept.
  EXPECT_EQ(quantities(), (std::vector<int>{100, 0}));
  EXPECT_TRUE(script.all_answers_used());

  // Quantity 0 with an entry selected takes it out; Remove Last and Cancel empty the rest.
  run([](Form& f) {
    add(f, 0, 3);
    add(f, 1, 4);
    add(f, 2, 5);
    f.select("units_selected_box", 1);
    f.type("qty_to_place_box", "0");
    f.click("add_to_list_button");
    EXPECT_EQ(f.count("units_selected_box"), 2);
    f.click("remove_last_button");
    EXPECT_FALSE(f.enabled("clear_all_button"));
    f.click("ok_button");
  });
  // Quantity 0 removes the selected middle entry of 4, leaving 3 and 5; Remove Last drops the 5.
  EXPECT_EQ(quantities(), std::vector<int>{3});
  run([](Form& f) {
    add(f, 0, 3);
    f.click("cancel_button");
  });
  EXPECT_TRUE(placement_list.empty());
}

// The total skips negative entries; otherwise -1 + 2 would give 1. The -1 entry makes nothing, and
// the following entry of 2 is still placed under one summary.
TEST_F(PlacementList, ANegativeQuantityPlacesNothingAndEndsNoList) {
  const int location = empty_location();
  placement_list = {{-1, 0}, {2, 1}};
  EXPECT_EQ(placement_list_total(), 2);
  ASSERT_TRUE(create_units_at(location, 0, 1));
  int here = 0;
  for (int p = 0; p < unit_count; ++p) here += unit_info[static_cast<std::size_t>(p)].location == location;
  EXPECT_EQ(here, 2);
  EXPECT_EQ(action_kinds(), (std::vector<int>{24, 3, 3}));
  EXPECT_EQ(pair_at(replay_action_openers()[0] + 2), 2);
}

// "red a" finds a row starting "Red Arm" despite the case. "zzz" leaves no selection, so Add does
// nothing. After a click on row 1, the first typed character keeps that row; the second moves to a
// "Red" row.
TEST_F(PlacementList, TypingFindsAClassAndAClickedRowIsNotMovedByTheFirstCharacter) {
  run([](Form& f) {
    f.type("textb_1", "red a");
    EXPECT_EQ(f.item("lb_1", f.selected("lb_1")).substr(0, 7), "Red Arm");
    f.type("textb_1", "zzz");
    EXPECT_EQ(f.selected("lb_1"), -1);
    f.click("add_to_list_button");
    EXPECT_EQ(f.count("units_selected_box"), 0);
    f.select("lb_1", 1);
    f.type("textb_1", "r");
    EXPECT_EQ(f.selected("lb_1"), 1);
    f.type("textb_1", "re");
    EXPECT_EQ(f.item("lb_1", f.selected("lb_1")).substr(0, 3), "Red");
    f.click("cancel_button");
  });
}

}  // namespace
}  // namespace kvrgame
