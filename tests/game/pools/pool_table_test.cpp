// The pool table's slots, the pick list's limit, the one-line texts of the pool dialogs as each side sees
// them, the table operations that renumber pools, and the replay action that marks a renumbering.
#include "game/pools/tables/pool_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/players/rules/player_table.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/undo_last_action.h"
#include "platform/testing/script.h"
#include "tests/support/model_fixture.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class PoolTable : public test::ModelFixture {
 protected:
  // Blue (0) shows everything; Red (1) keeps its pool pieces from the other side.
  void two_players() {
    player_array.allocate(3);
    std::memcpy(player_array[0].name, "Blue", 4);
    std::memcpy(player_array[1].name, "Red", 3);
    player_array[1].flags = 4;
    blue = make_class("Blue Inf", 0);
    red = make_class("Red Inf", 0);
    class_array[static_cast<std::size_t>(blue)].owner = 0;
    class_array[static_cast<std::size_t>(red)].owner = 1;
  }
  static void free_slot(int p) { pool_array[static_cast<std::size_t>(p)].count = pool_free_count; }
  int blue = -1, red = -1;
};

TEST_F(PoolTable, NewSlotsTakeTheFirstFreeSlotOrGrowTheTableByOne) {
  struct Case {
    const char* what;
    std::vector<bool> free;  // the records before the end record, true for a free slot
    int expected;
    int end_after;
  };
  const Case cases[] = {
      {"end record only", {}, 0, 1},
      {"one free slot in the middle", {false, true, false}, 1, 3},
      {"two free slots: the lower first", {true, false, true}, 0, 3},
      {"no free slot", {false, false}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(new_empty_game());
    for (std::size_t k = 0; k < c.free.size(); ++k) {
      const int p = make_pool(("P" + std::to_string(k)).c_str(), 0);
      if (c.free[k]) free_slot(p);
    }
    const int slot = add_pool_slot();
    EXPECT_EQ(slot, c.expected);
    EXPECT_EQ(pool_end_index(), c.end_after);
    if (static_cast<std::size_t>(slot) == c.free.size()) {
      EXPECT_EQ(pool_array[static_cast<std::size_t>(slot)].count, 0);
      EXPECT_EQ(pool_array[static_cast<std::size_t>(slot)].deck_flags, 63000);
      EXPECT_EQ(pool_array[static_cast<std::size_t>(slot)].name[0], 0);
    }
  }
}

TEST_F(PoolTable, NoMemoryForANewSlotLeavesTheTableAndSaysSo) {
  make_pool("A", 0);
  Script s;
  s.answer_box(wfc::id_ok, "Memory Allocation Error");
  table_allocation_hook = [](std::size_t, std::size_t) { return false; };
  EXPECT_EQ(add_pool_slot(), -1);
  table_allocation_hook = nullptr;
  EXPECT_EQ(pool_end_index(), 1);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(PoolTable, ThePickListHoldsAHundredAndRefusesTheNextWithANotice) {
  EXPECT_FALSE(pick_list_contains(0));
  EXPECT_EQ(pick_list_size(), 0);
  for (int p = 0; p < 99; ++p) ASSERT_TRUE(pick_list_add(p, 0));
  EXPECT_EQ(pick_list_size(), 99);
  EXPECT_TRUE(pick_list_add(99, 1));
  EXPECT_EQ(pick_list_size(), 100);
  Script s;
  s.answer_box(wfc::id_ok, "Selection Limit");
  EXPECT_FALSE(pick_list_add(500, 0));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(pick_list_size(), 100);
  // The hundredth pick is still there; the refused one is not.
  EXPECT_EQ(pool_pick_list[99].piece, 99);
  EXPECT_EQ(pool_pick_list[99].random, 1);
  EXPECT_FALSE(pick_list_contains(500));
  // Taking one out makes room again, and the list still ends where it should.
  pick_list_remove(0);
  EXPECT_EQ(pick_list_size(), 99);
  EXPECT_EQ(pool_pick_list[0].piece, 1);
  EXPECT_TRUE(pick_list_add(500, 0));
  EXPECT_EQ(pick_list_size(), 100);
}

// A piece in a pool is listed and counted as the board shows it, by the rule every command judges it by: by
// its owner alone when it shows only its hidden symbol, by its class and owner when only its values are
// hidden, in full when open; a hidden piece whose hidden symbol is "No Symbol" is not there for the viewer.
TEST_F(PoolTable, APieceIsListedInAPoolAsTheBoardShowsIt) {
  struct Case {
    std::uint8_t hidden;
    std::int32_t hidden_symbol;
    const char* line;    // its row in the piece list, empty when it is not listed
    const char* picked;  // its row in the selected list
  };
  const Case cases[] = {
      {2, 5, "Unknown (Red)", "Unknown Red  [Mixed]"},
      {1, 5, "Unknown Piece  Red Inf  (Red)", "Unknown Piece  Red Inf  (Red)  [Mixed]"},
      {0, 5, "Gun  Red Inf  ", "Gun  Red Inf  [Mixed]"},
      {2, no_symbol, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(new_empty_game());
    two_players();
    player_array[1].flags = 1;  // Red hides pieces, but not his pool pieces as such
    const int pool = make_pool("Mixed", 1);
    class_array[static_cast<std::size_t>(red)].hidden_symbol = c.hidden_symbol;
    const int p = piece_in_pool(red, pool);
    unit_info[static_cast<std::size_t>(p)].hidden = c.hidden;
    std::memcpy(unit_info[static_cast<std::size_t>(p)].name, "Gun", 3);
    logged_on_player = 0;
    const bool listed = *c.line != 0;
    EXPECT_EQ(list_pools(pool).rows, listed ? std::vector<int>{p} : std::vector<int>{});
    EXPECT_EQ(count_listable_pieces(pool), listed ? 1 : 0);
    EXPECT_EQ(pool_list_line(list_pools(), pool, pool_line_rule::editor),
              listed ? "Mixed  (1 piece)" : "Mixed  (Empty)");
    if (!listed) continue;
    EXPECT_EQ(pool_piece_line(p).rfind(c.line, 0), 0u) << pool_piece_line(p);
    EXPECT_EQ(picked_piece_line(p), c.picked);
  }
  logged_on_player = 0;
}

// A pool with nothing to list reads by what the viewer sees in it, never by its stored count nor by a piece
// hidden from him: one whose only pieces are hidden from him, or whose count was left behind by a deletion,
// reads as an empty one; one whose seen pieces all lie on his pick list reads as such whatever it hides.
TEST_F(PoolTable, PoolLinesFollowEachDialogsRuleAndTheViewersSide) {
  two_players();
  const int one = make_pool("One", 1);
  piece_in_pool(blue, one);
  make_pool("Nothing", 0);
  const int picked = make_pool("Picked", 1);
  const int picked_piece = piece_in_pool(blue, picked);
  const int hidden = make_pool("Hidden", 1);
  const int red_piece = piece_in_pool(red, hidden);
  make_pool("Stale", 3);
  const int mixed = make_pool("Mixed", 3);
  piece_in_pool(red, mixed);
  piece_in_pool(blue, mixed);
  piece_in_pool(blue, mixed);
  const int picked_and_hidden = make_pool("Both", 2);
  piece_in_pool(red, picked_and_hidden);
  const int picked_beside_hidden = piece_in_pool(blue, picked_and_hidden);
  ASSERT_TRUE(pick_list_add(picked_piece, 0));
  ASSERT_TRUE(pick_list_add(picked_beside_hidden, 0));

  struct Case {
    int viewer;
    pool_line_rule rule;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0,
       pool_line_rule::editor,
       {"One  (1 piece)", "Nothing  (Empty)", "Picked  (Empty)", "Hidden  (Empty)", "Stale  (Empty)",
        "Mixed  (2 pieces)", "Both  (Empty)"}},
      {0,
       pool_line_rule::count_only,
       {"One  (1 piece)", "Nothing  (Empty)", "Picked  (Unknown)", "Hidden  (Empty)", "Stale  (Empty)",
        "Mixed  (2 pieces)", "Both  (Unknown)"}},
      // Red sees Blue's pool pieces and his own.
      {1,
       pool_line_rule::editor,
       {"One  (1 piece)", "Nothing  (Empty)", "Picked  (Empty)", "Hidden  (1 piece)", "Stale  (Empty)",
        "Mixed  (3 pieces)", "Both  (1 piece)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewer);
    logged_on_player = c.viewer;
    EXPECT_EQ(pool_list_lines(list_pools(), c.rule), c.lines);
  }
  logged_on_player = 0;
  EXPECT_EQ(count_listable_pieces(mixed), 2);
  EXPECT_EQ(list_pools(mixed).rows.size(), 2u);
  EXPECT_EQ(pool_piece_line(red_piece), "Unknown (Red)");
  EXPECT_EQ(picked_piece_line(red_piece), "Unknown Red  [Hidden]");
  EXPECT_EQ(picked_piece_line(picked_piece), "  Blue Inf  [Picked]");
  logged_on_player = 1;
  EXPECT_EQ(picked_piece_line(red_piece), "  Red Inf  [Hidden]");
}

TEST_F(PoolTable, DeletingAPoolRenumbersTheLaterPoolsPiecesAndTakesOutItsOwn) {
  const int cls = make_class("Inf", 0);
  const int a = make_pool("A", 1), b = make_pool("B", 1), c = make_pool("C", 2);
  const int in_a = piece_in_pool(cls, a), in_b = piece_in_pool(cls, b);
  const int in_c1 = piece_in_pool(cls, c), in_c2 = piece_in_pool(cls, c);
  const int on_board = place_piece(cls, 1);
  delete_pool_record(a);
  EXPECT_EQ(pool_end_index(), 2);
  EXPECT_STREQ(pool_array[0].name, "B");
  EXPECT_STREQ(pool_array[1].name, "C");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_a)].location, unit_free_location);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_b)].location, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_c1)].location, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_c2)].location, 1);
  // A piece on the board at location 1 is no pool's.
  EXPECT_EQ(unit_info[static_cast<std::size_t>(on_board)].location, 1);
  swap_pool_records(0, 1);
  EXPECT_STREQ(pool_array[0].name, "C");
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_b)].location, 1);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(in_c1)].location, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(on_board)].location, 1);
  pool_array[0].count = 7;
  recount_pools();
  EXPECT_EQ(pool_array[0].count, 2);
  EXPECT_EQ(pool_array[1].count, 1);
}

// Every form of the renumbering action, the four that older games hold (made here byte by byte: the name and
// the numbers raw behind the four bytes) and the two this program writes, with a name or numbers holding the
// bytes 253 and 254: each walks to the next action, reads back as written, and stops undo. What the program
// writes behind the four bytes holds no byte an older reader would take for an action's kind or opener.
TEST_F(PoolTable, ThePoolRenumberingActionIsWalkedOverAndStopsUndo) {
  logged_on_player = 2;
  auto older = [](int player, int pool, int form, const std::vector<std::uint8_t>& behind) {
    const std::int32_t at = replay_append(4 + static_cast<int>(behind.size()), replay_kind_pool_deleted);
    replay_array[static_cast<std::size_t>(at)] = replay_player_byte(player);
    replay_put_pair(at + 1, pool);
    replay_array[static_cast<std::size_t>(at) + 3] = static_cast<std::uint8_t>(form);
    std::copy(behind.begin(), behind.end(), replay_array.get() + at + 4);
  };
  const std::string odd_name = "Reserve \xfd\xfe \x01\xff";
  struct Row {
    int player, pool, form;
    std::string name;
    std::vector<int> moved_from;
    std::vector<std::uint8_t> raw;  // an older game's bytes behind the four
    int size;                       // payload bytes
  };
  const std::vector<Row> rows = {
      {2, 260, pools_reordered_form, "", {}, {}, 4},
      {255, 0, pool_deleted_form, "", {}, {}, 4},
      {2,
       3,
       pool_deleted_named_raw_form,
       "Old Guard",
       {},
       {'O', 'l', 'd', ' ', 'G', 'u', 'a', 'r', 'd', 0},
       4 + 10},
      {2, 1, pools_reordered_listed_raw_form, "", {2, 0, 1}, {0, 3, 0, 2, 0, 0, 0, 1}, 4 + 8},
      // Nine characters as they are, four behind an escape, and the count.
      {2, 3, pool_deleted_named_form, odd_name, {}, {}, 4 + 1 + 9 + 4 * 2},
      {2, 1, pool_deleted_named_form, "A name of twenty-five ch.", {}, {}, 4 + 1 + 25},
      // 253 x 250 + 3 and 254: numbers whose pairs' bytes read as an opener and the end.
      {2, 1, pools_reordered_listed_form, "", {2, 50000, 1, 254}, {}, 4 + 2 + 8},
  };
  for (const Row& r : rows) {
    const int player = r.player == 255 ? -1 : r.player;
    if (r.form == pool_deleted_named_form)
      replay_record_pool_deleted(player, r.pool, r.name);
    else if (r.form == pools_reordered_listed_form)
      replay_record_pools_reordered(player, r.pool, r.moved_from);
    else
      older(player, r.pool, r.form, r.raw);
  }
  replay_record_game_saved();
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), rows.size() + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    EXPECT_EQ(replay_action_end(openers[i]), openers[i] + 2 + row.size);
    EXPECT_EQ(openers[i + 1], openers[i] + 2 + row.size);
    replay_pool_renumbering r;
    ASSERT_TRUE(replay_pool_renumbering_at(openers[i], r));
    EXPECT_EQ(r.player, row.player);
    EXPECT_EQ(r.pool, row.pool);
    EXPECT_EQ(r.form, row.form);
    EXPECT_EQ(r.name, row.name);
    EXPECT_EQ(r.moved_from, row.moved_from);
    EXPECT_EQ(r.deleted(), row.form == pool_deleted_form || row.form == pool_deleted_named_raw_form ||
                               row.form == pool_deleted_named_form);
    if (row.form == pool_deleted_named_form || row.form == pools_reordered_listed_form)
      for (int b = openers[i] + 6; b < openers[i + 1]; ++b) {
        EXPECT_GE(replay_array[static_cast<std::size_t>(b)], 26) << b;
        EXPECT_LT(replay_array[static_cast<std::size_t>(b)], 253) << b;
      }
  }
  // A reorder whose numbers its field cannot hold tells no more than an older game's.
  replay_record_pools_reordered(2, 0, {max_passed_number + 1, 0});
  replay_pool_renumbering too_large;
  ASSERT_TRUE(replay_pool_renumbering_at(replay_last_action(), too_large));
  EXPECT_EQ(too_large.form, pools_reordered_form);
  EXPECT_EQ(replay_action_end(replay_last_action()), replay_last_action() + 6);
  replay_cut_at(replay_last_action());

  Script s;
  // The last is a reorder, and says so; a deletion before it says what it is.
  replay_cut_at(openers.back());
  s.answer_box(wfc::id_ok, "Last Action Reordered the Pools");
  EXPECT_FALSE(undo_last_action());
  replay_cut_at(openers[openers.size() - 2]);
  s.answer_box(wfc::id_ok, "Last Action Deleted a Pool");
  EXPECT_FALSE(undo_last_action());
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(replay_action_openers().size(), rows.size() - 1);
}

}  // namespace
}  // namespace kvrgame
