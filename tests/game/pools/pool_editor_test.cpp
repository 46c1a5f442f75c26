// The force pools of the demo worked on as a player works on them: a new pool, new pieces made into it,
// picks by hand and at random, Place Now and the click that places them, a transfer, a piece removed from
// the board into a pool, a pool deleted; then saved and opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/random.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "tests/game/pools/pool_demo_fixture.h"
#include "tests/support/kvrfile_summary.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;

class PoolEditor : public test::PoolDemo {
 protected:
  void type_name(const std::string& name) {
    script.on_open("ID_edit_text_form", [name](Form& f) {
      f.type("textbox", name);
      f.click("ok_button");
    });
  }
  static int source_of(int opener) { return replay_array[static_cast<std::size_t>(opener) + 11]; }
  static int placed_piece(int opener) { return pair_at(opener + 3); }
  static std::string pool_name(int p) {
    return std::string(pool_array[static_cast<std::size_t>(p)].name,
                       strnlen(pool_array[static_cast<std::size_t>(p)].name, 25));
  }
};

// The gamemaster, who may change every pool: the editor's commands across both sides' pools.
class GamemastersPoolEditor : public PoolEditor {
 protected:
  GamemastersPoolEditor() { log_on_as = 0; }
};

TEST_F(GamemastersPoolEditor, ANewPoolIsFilledPickedFromPlacedTransferredAndDeleted) {
  const int blue_pool_pieces[] = {24, 25};
  ASSERT_EQ(pool_end_index(), 2);
  // A new pool: the same name exactly is refused, the same name in other letters taken; three new pieces.
  type_name("Blue Reinforcements");
  script.answer_box(wfc::id_retry, "New Pool Name Error!");
  type_name("blue reinforcements");
  script.on_open("ID_get_units_to_place_form", [](Form& f) {
    f.select("lb_1", 0).type("qty_to_place_box", "3").click("add_to_list_button").click("ok_button");
  });
  seed_random(7);
  script.on_open("ID_edit_pool_form", [this](Form& f) {
    shot(f, "edit_pool_form.png");
    EXPECT_FALSE(f.enabled("ok_button"));
    f.click("newpool_button");
    ASSERT_EQ(f.count("pool_list"), 3);
    EXPECT_EQ(f.selected("pool_list"), 2);
    EXPECT_EQ(f.item("pool_list", 2), "blue reinforcements  (Empty)");
    f.click("add_new_pieces_button");
    EXPECT_EQ(f.item("pool_list", 2), "blue reinforcements  (3 pieces)");
    EXPECT_EQ(f.count("piece_list"), 3);
    // Two picks from Blue's pool: one at random, one by hand.
    f.select("pool_list", 0);
    EXPECT_EQ(f.count("piece_list"), 2);
    EXPECT_TRUE(f.enabled("random_button"));
    f.click("random_button");
    EXPECT_EQ(f.count("piece_list"), 1);
    EXPECT_FALSE(f.enabled("random_button"));
    EXPECT_TRUE(f.enabled("select_all_button"));
    f.select("piece_list", 0);
    EXPECT_EQ(f.count("selected_list"), 2);
    EXPECT_EQ(f.item("pool_list", 0), "Blue Reinforcements  (Empty)");
    shot(f, "edit_pool_form_picked.png");
    f.click("ok_button");
  });
  window().pick_menu(1025);  // New > Force Pool
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(action_kinds(), std::vector<int>{});  // nothing made into a pool is recorded
  EXPECT_EQ(click_mode, 6);
  EXPECT_EQ(pool_array[2].count, 3);
  EXPECT_EQ(pool_array[2].owner, 0);  // a new pool is its maker's
  ASSERT_EQ(pick_list_size(), 2);
  EXPECT_EQ(pool_pick_list[0].random, 1);
  EXPECT_EQ(pool_pick_list[1].random, 0);
  const int random_piece = pool_pick_list[0].piece;

  // The click places both; the editor comes back on the same pool, where the transfer is made.
  const int target = empty_location();
  script.on_open("ID_edit_pool_form", [](Form& f) {
    EXPECT_EQ(f.selected("pool_list"), 0);
    EXPECT_EQ(f.count("selected_list"), 0);
    f.select("pool_list", 2).click("select_all_button").click("transfer_button");
    EXPECT_EQ(f.text("cancel"), "Cancel");
    EXPECT_FALSE(f.enabled("ok_button"));
    f.select("pool_list", 1);
    EXPECT_EQ(f.item("pool_list", 1), "Red Reinforcements  (6 pieces)");
    EXPECT_EQ(f.item("pool_list", 2), "blue reinforcements  (Empty)");
    EXPECT_EQ(f.text("cancel"), "Done/Cancel");
    f.click("cancel");
  });
  left_click(target);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(click_mode, 0);
  EXPECT_FALSE(pool_pick_list);
  // The two placements, then the transfer out of the gamemaster's new pool into Red's, which is recorded
  // piece by piece as a gift into another's pool is.
  ASSERT_EQ(action_kinds(), (std::vector<int>{3, 3, replay_kind_unit_removed, replay_kind_unit_removed,
                                              replay_kind_unit_removed}));
  for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(replay_action_gave_from_pool(replay_action_openers()[i]));
  const std::vector<int> openers = replay_action_openers();
  EXPECT_EQ(placed_piece(openers[0]), random_piece);
  EXPECT_EQ(source_of(openers[0]), 2);
  EXPECT_EQ(source_of(openers[1]), 1);
  for (int p : blue_pool_pieces) {
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, target);
    EXPECT_FALSE(unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool);
  }
  EXPECT_EQ(hex_piece_count[static_cast<std::size_t>(target)], 2);
  EXPECT_EQ(pool_array[0].count, 0);
  EXPECT_EQ(pool_array[1].count, 6);
  EXPECT_EQ(pool_array[2].count, 0);

  // One of the placed pieces goes back off the board into Red's pool.
  ask_remove_to_pool = 1;
  script.on_open("ID_remove_unit_to_form", [](Form& f) {
    EXPECT_TRUE(f.checked("remove_button"));
    EXPECT_EQ(f.selected("pool_list"), -1);
    shot(f, "remove_unit_to_form.png");
    f.select("pool_list", 1);
    EXPECT_TRUE(f.checked("place_to_pool_button"));
    EXPECT_EQ(f.count("piece_list"), 6);
    f.click("cb_2");
  });
  remove_unit_from_map(24);
  const std::vector<int> given(3, replay_kind_unit_removed);
  auto after_gift = [&given](std::initializer_list<int> rest) {
    std::vector<int> k{3, 3};
    k.insert(k.end(), given.begin(), given.end());
    k.insert(k.end(), rest);
    return k;
  };
  EXPECT_EQ(action_kinds(), after_gift({23}));
  EXPECT_EQ(unit_info[24].location, 1);
  EXPECT_TRUE(unit_info[24].flags & unit_in_pool);
  EXPECT_EQ(pool_array[1].count, 7);

  // The first of the three pools deleted: the others keep their pieces under their new numbers.
  script.on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", 0).click("delete_pool_button");
    EXPECT_EQ(f.count("pool_list"), 2);
    EXPECT_EQ(f.item("pool_list", 0), "Red Reinforcements  (7 pieces)");
    EXPECT_EQ(f.selected("pool_list"), 0);
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_EQ(action_kinds(), after_gift({23, 14}));
  EXPECT_EQ(pool_end_index(), 2);
  EXPECT_EQ(pool_name(0), "Red Reinforcements");
  EXPECT_EQ(pool_name(1), "blue reinforcements");
  EXPECT_EQ(unit_info[24].location, 0);
  EXPECT_EQ(pool_array[0].count, 7);

  // Saved and opened again: the pools and pieces come back, and the game reads back the same.
  window().click("save_button");
  EXPECT_EQ(game_changed, 0);
  const std::vector<std::string> saved = kvr_test::kvrfile_summary(files.game_path);
  script.answer_file(files.game_path);
  test::log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pool_end_index(), 2);
  EXPECT_EQ(pool_name(1), "blue reinforcements");
  EXPECT_EQ(pool_array[0].count, 7);
  EXPECT_EQ(unit_info[24].location, 0);
  EXPECT_EQ(action_kinds(), after_gift({23, 14, 22}));
  const std::string copy = dir.file("game/COPY.OPS");
  script.answer_file(copy);
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used());
  // The copy is the game as saved, its replay ended by Save As's own "Game Saved".
  EXPECT_EQ(kvr_test::kvrfile_summary(copy), kvr_test::with_one_more_save(saved, "Blue (own password)"));
}

// A pick updates the lists it last showed instead of walking the pieces again: after every pick, by hand or
// at random, and after the commands between them, the editor shows what a fresh walk over the pieces lists.
// Red hides its pool pieces; one of Blue's pieces lies in Red's pool among them.
TEST_F(PoolEditor, PicksShowWhatAFreshWalkLists) {
  player_array[2].flags |= 4;
  std::vector<int> blue;
  for (int p = 0; p < unit_count && blue.size() < 4; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) && std::string(u.name).rfind("Blue", 0) == 0) blue.push_back(p);
  }
  ASSERT_EQ(blue.size(), 4u);
  for (std::size_t k = 0; k < blue.size(); ++k) {
    const int pool = k == 2 ? 1 : 0;
    unit_info[static_cast<std::size_t>(blue[k])].location = pool;
    unit_info[static_cast<std::size_t>(blue[k])].flags |= unit_in_pool;
    ++pool_array[static_cast<std::size_t>(pool)].count;
  }
  rebuild_hex_piece_counts();
  auto shows_a_fresh_walk = [](Form& f, const char* after) {
    SCOPED_TRACE(after);
    const pool_listing walk = list_pools(f.selected("pool_list"));
    const std::vector<std::string> lines = pool_list_lines(walk, pool_line_rule::editor);
    ASSERT_EQ(f.count("pool_list"), static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(f.item("pool_list", static_cast<int>(i)), lines[i]);
    ASSERT_EQ(f.count("piece_list"), static_cast<int>(walk.rows.size()));
    for (std::size_t i = 0; i < walk.rows.size(); ++i)
      EXPECT_EQ(f.item("piece_list", static_cast<int>(i)), pool_piece_line(walk.rows[i]));
    ASSERT_EQ(f.count("selected_list"), pick_list_size());
    for (int i = 0; i < pick_list_size(); ++i)
      EXPECT_EQ(f.item("selected_list", i), picked_piece_line(pool_pick_list[i].piece));
    EXPECT_EQ(f.enabled("random_button"), walk.rows.size() >= 2);
  };
  seed_random(3);
  script.on_open("ID_edit_pool_form", [&shows_a_fresh_walk](Form& f) {
    f.select("pool_list", 0);
    shows_a_fresh_walk(f, "opening");
    ASSERT_EQ(f.count("piece_list"), 5);
    f.select("piece_list", 3);
    shows_a_fresh_walk(f, "a pick");
    f.select("piece_list", 0);
    shows_a_fresh_walk(f, "a second pick");
    f.click("random_button");
    shows_a_fresh_walk(f, "a random pick");
    f.select("pool_list", 1);
    EXPECT_EQ(f.count("piece_list"), 1);
    f.select("piece_list", 0);
    shows_a_fresh_walk(f, "a pick from the hidden pieces' pool");
    f.select("selected_list", 0);
    shows_a_fresh_walk(f, "an entry dropped");
    f.select("pool_list", 0).select("piece_list", 0);
    shows_a_fresh_walk(f, "a pick after the drop");
    EXPECT_EQ(pick_list_size(), 4);
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

TEST_F(PoolEditor, PicksLeftByTheCloseBoxAreDroppedWhenAGameIsOpened) {
  script.on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", 1).click("select_all_button");
    EXPECT_EQ(f.count("selected_list"), 3);
    f.close();
  });
  window().pick_menu(1018);
  EXPECT_EQ(pick_list_size(), 3);
  // Opened again: the picks stay out of the piece list and show again after the next pick.
  script.on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", 1);
    EXPECT_EQ(f.count("piece_list"), 0);
    EXPECT_EQ(f.count("selected_list"), 0);
    f.select("pool_list", 0).select("piece_list", 0);
    EXPECT_EQ(f.count("selected_list"), 4);
    f.close();
  });
  window().pick_menu(1018);
  EXPECT_EQ(pick_list_size(), 4);
  script.answer_file(files.game_path);
  test::log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pick_list_size(), 0);
}

TEST_F(PoolEditor, StalePicksAreNeitherPlacedNorTransferred) {
  // Both of Blue's pool pieces picked; one of them then leaves the game behind the pick list's back.
  ASSERT_TRUE(pick_list_add(24, 0));
  ASSERT_TRUE(pick_list_add(25, 0));
  unit_info[25].location = unit_free_location;
  click_mode = 6;
  const int target = empty_location();
  script.on_open("ID_edit_pool_form", [](Form& f) { f.click("cancel"); });
  left_click(target);
  EXPECT_EQ(unit_info[24].location, target);
  EXPECT_EQ(unit_info[25].location, unit_free_location);
  EXPECT_EQ(action_kinds(), std::vector<int>{3});
}

TEST_F(PoolEditor, PicksOfADeletedPoolLeaveTheListWithItsPieces) {
  script.answer_box(wfc::id_yes, "Pool is not Empty!");
  script.on_open("ID_edit_pool_form", [](Form& f) {
    f.select("pool_list", 0).click("select_all_button");
    f.select("pool_list", 1).select("piece_list", 0);
    EXPECT_EQ(f.count("selected_list"), 3);
    f.select("pool_list", 0).click("delete_pool_button");
    ASSERT_EQ(f.count("selected_list"), 1);
    EXPECT_EQ(f.item("selected_list", 0).substr(f.item("selected_list", 0).size() - 20),
              "[Red Reinforcements]");
    f.close();
  });
  window().pick_menu(1018);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pick_list_size(), 1);
  EXPECT_EQ(unit_info[24].location, unit_free_location);
  EXPECT_EQ(unit_info[25].location, unit_free_location);
  EXPECT_EQ(pool_array[0].count, 3);  // Red's pool, now the first, counted again as the editor closed
  // Each piece leaves the game on record before the pool's numbers change.
  EXPECT_EQ(action_kinds(),
            (std::vector<int>{replay_kind_unit_removed, replay_kind_unit_removed, replay_kind_pool_deleted}));
}

TEST_F(GamemastersPoolEditor, HandsAndDecksAreNeitherDeletedNorTransferredInto) {
  const int deck = add_pool_slot();
  std::memcpy(pool_array[static_cast<std::size_t>(deck)].name, "Event Cards", 11);
  pool_array[static_cast<std::size_t>(deck)].type = pool_type_deck;
  script.answer_box(wfc::id_ok, "Special Pool Type");
  script.on_open("ID_edit_pool_form", [deck](Form& f) {
    f.select("pool_list", deck);
    EXPECT_TRUE(f.visible("card_piece_list"));
    EXPECT_FALSE(f.visible("piece_list"));
    // A deck is deleted in its own window: here its Delete Pool is not offered at all.
    EXPECT_FALSE(f.enabled("delete_pool_button"));
    EXPECT_EQ(f.count("pool_list"), 3);
    f.select("pool_list", 1).click("select_all_button").click("transfer_button");
    f.select("pool_list", deck);
    f.select("pool_list", 0);
    EXPECT_EQ(f.item("pool_list", 0), "Blue Reinforcements  (5 pieces)");
    f.click("cancel");
  });
  window().pick_menu(1018);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(pool_end_index(), 3);
  EXPECT_EQ(pool_array[0].count, 5);
  // Red's pieces went into Blue's pool, not into the deck: that gift, piece by piece, is all that is
  // recorded.
  EXPECT_EQ(action_kinds(), std::vector<int>(3, replay_kind_unit_removed));
  for (int opener : replay_action_openers()) EXPECT_TRUE(replay_action_gave_from_pool(opener));
}

}  // namespace
}  // namespace kvrgame
