// Flip definitions: adding and replacing them, flipping pieces by them, and the definitions that must never
// apply (classes deleted or missing) or cannot be stored (no memory).
#include "game/pieces/rules/flip_units.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/pieces/tables/flip_defs.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"
#include "tests/support/table_allocation.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Script;

// The byte after each action opener is that action's kind, so this lists the kinds recorded in
// order.
std::vector<int> kinds() {
  std::vector<int> out;
  for (int o : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
  return out;
}

// Only the definitions counted by flip_definition_count are read, which leaves out the end record.
std::vector<std::pair<int, int>> table() {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < flip_definition_count(); ++i)
    out.emplace_back(flip_def_array[static_cast<std::size_t>(i)].parent_class,
                     flip_def_array[static_cast<std::size_t>(i)].flip_class);
  return out;
}

// Each test starts with one player, three classes and one piece of Alpha, and the game is cleared
// afterwards.
class FlipUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    make_small_game({"Blue"});
    a = add_test_class("Alpha");
    b = add_test_class("Bravo");
    c = add_test_class("Charlie");
    piece = add_test_piece(a, 3);
  }
  void TearDown() override { clear_small_game(); }
  // Boxes a test expects are answered through this script.
  Script script;
  int a = -1, b = -1, c = -1, piece = -1;
};

// A table that does not exist and one allocated with no room both flip nothing and record nothing.
TEST_F(FlipUnits, AnEmptyOrAbsentTableFlipsNothingAndTheFirstSaveMakesIt) {
  EXPECT_FALSE(flip_unit(piece));
  flip_def_array.allocate(0);
  EXPECT_FALSE(flip_unit(piece));
  EXPECT_TRUE(kinds().empty());
  // The first save makes room for one definition plus the end record, which must sit right after
  // it.
  EXPECT_TRUE(add_flip_definition(a, b));
  EXPECT_EQ(table(), (std::vector<std::pair<int, int>>{{a, b}}));
  EXPECT_EQ(flip_def_array[1].parent_class, flip_end_class);
  // The flip changes the piece's class and records exactly one class-change action.
  EXPECT_TRUE(flip_unit(piece));
  EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].class_index, b);
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_class_change});
  // Pieces outside 0 to unit_count - 1 are refused.
  EXPECT_FALSE(flip_unit(-1));
  EXPECT_FALSE(flip_unit(unit_count));
}

// Answering No keeps the old definition; answering Yes overwrites it in the same slot, so the
// table stays one entry long.
TEST_F(FlipUnits, ASecondDefinitionOfAParentIsReplacedInPlaceOnlyOnYes) {
  add_flip_definition(a, b);
  script.answer_box(wfc::id_no, "Flip Definition Exists!");
  EXPECT_FALSE(add_flip_definition(a, c));
  EXPECT_EQ(table(), (std::vector<std::pair<int, int>>{{a, b}}));
  script.answer_box(wfc::id_yes, "Flip Definition Exists!");
  EXPECT_TRUE(add_flip_definition(a, c));
  EXPECT_EQ(table(), (std::vector<std::pair<int, int>>{{a, c}}));
  EXPECT_TRUE(script.all_answers_used());
}

// A then B flips Alpha to Bravo and back to Alpha; a class flipping to itself still counts as a
// flip and is recorded, which gives three actions.
TEST_F(FlipUnits, ReciprocalDefinitionsFlipBackAndASelfFlipStillRecords) {
  add_flip_definition(a, b);
  add_flip_definition(b, a);
  add_flip_definition(c, c);
  EXPECT_TRUE(flip_unit(piece));
  EXPECT_TRUE(flip_unit(piece));
  EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].class_index, a);
  const int other = add_test_piece(c, 4);
  EXPECT_TRUE(flip_unit(other));
  EXPECT_EQ(unit_info[static_cast<std::size_t>(other)].class_index, c);
  EXPECT_EQ(kinds(), std::vector<int>(3, replay_kind_class_change));
}

// Class 999 does not exist and Bravo is freed after its definition was saved; in both cases the
// piece keeps its class and nothing is recorded.
TEST_F(FlipUnits, ADefinitionNamingAMissingOrDeletedClassNeverApplies) {
  add_flip_definition(a, 999);
  EXPECT_FALSE(flip_unit(piece));
  flip_def_array.allocate(0);
  add_flip_definition(a, b);
  class_array[static_cast<std::size_t>(b)].symbol = class_free_symbol;
  EXPECT_FALSE(flip_unit(piece));
  EXPECT_EQ(unit_info[static_cast<std::size_t>(piece)].class_index, a);
  EXPECT_TRUE(kinds().empty());
}

// When growth is refused, the failed add shows the memory box and returns false, and the old
// definition with its end record stays where it was.
TEST_F(FlipUnits, ATableThatCannotGrowStaysAsItWasWithAMessage) {
  add_flip_definition(a, b);
  refuse_next_table_allocation();
  script.answer_box(wfc::id_ok, "Memory allocation error");
  EXPECT_FALSE(add_flip_definition(c, a));
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(table(), (std::vector<std::pair<int, int>>{{a, b}}));
  EXPECT_EQ(flip_def_array[1].parent_class, flip_end_class);
}

}  // namespace
}  // namespace kvrgame::test
