#include "game/pieces/rules/class_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/model/hand_over.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/replay/record/replay_stream.h"
#include "tests/support/model_fixture.h"
#include "tests/support/table_allocation.h"
#include "platform/testing/script.h"

namespace kvrgame::test {
namespace {

// The program's services as these tests answer them: the class chooser picks `chosen`, and the board's
// redraws are counted.
struct TableServices : ProgramServices {
  int chosen = -1;
  int redraws = 0;
  void get_unit_class() override { dialog_param = chosen; }
  void redraw_board() override { ++redraws; }
};

class ClassTable : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    install_services(&services_);
  }
  TableServices services_;
};

int class_end() {
  return static_cast<int>(class_end_index());
}

TEST_F(ClassTable, NewClassCopiesTheLastOrdinaryClassSkippingCardsAndFreeSlots) {
  int a = make_class("Alpha", 3);
  int b = make_class("Bravo", 7);
  class_struct& bravo = class_array[static_cast<std::size_t>(b)];
  bravo.owner = 4;
  bravo.facing_style = 2;
  bravo.hidden_symbol = 12;
  bravo.value_types[0] = 1;
  bravo.value_types[5] = 2;
  std::memcpy(bravo.values[0], "\x00\x00\x01\x2C", 4);
  std::memcpy(bravo.values[5], "ABCD", 4);
  int card = make_class("Card", 1);
  class_array[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
  game_changed = 0;

  int c = add_class();
  ASSERT_EQ(c, 3);
  const class_struct& n = class_array[3];
  EXPECT_STREQ(n.name, "Bravo");
  EXPECT_EQ(n.symbol, 7);
  EXPECT_EQ(n.owner, 4);
  EXPECT_EQ(n.facing_style, 2);
  EXPECT_EQ(n.hidden_symbol, player_default_symbol);
  // The table may have moved while it grew: the model is looked up again.
  const class_struct& model = class_array[static_cast<std::size_t>(b)];
  EXPECT_EQ(0, std::memcmp(n.values, model.values, sizeof n.values));
  EXPECT_EQ(0, std::memcmp(n.value_types, model.value_types, sizeof n.value_types));
  EXPECT_EQ(class_array[4].symbol, class_end_symbol);
  EXPECT_EQ(game_changed, 1);
  (void)a;
}

TEST_F(ClassTable, WithoutAnOrdinaryClassTheNewClassStaysFreeAndEmpty) {
  int card = make_class("Card", 1);
  class_array[static_cast<std::size_t>(card)].value_types[0] = card_value_type;
  int c = add_class();
  ASSERT_EQ(c, 1);
  EXPECT_EQ(class_array[1].symbol, class_free_symbol);
  EXPECT_STREQ(class_array[1].name, "");
  EXPECT_EQ(class_array[1].hidden_symbol, player_default_symbol);
}

// Records, the replay's header and pieces name a deleted class by its slot: a new class never takes it, nor a
// slot other code freed, but goes to the table's end. The deleted class stays as it was, for Undo.
TEST_F(ClassTable, ANewClassGoesToTheTableEndNeverIntoAFreedSlot) {
  make_class("Alpha", 3);
  int b = make_class("Bravo", 7);
  make_class("Charlie", 9);
  make_class("Delta", 4);
  class_array[static_cast<std::size_t>(b)].owner = 5;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(b), 1);
  class_array[2].symbol = class_free_symbol;

  EXPECT_EQ(add_class(), 4);
  EXPECT_EQ(class_end(), 5);
  EXPECT_STREQ(class_array[4].name, "Delta");
  EXPECT_STREQ(class_array[1].name, "Bravo");
  EXPECT_EQ(class_array[1].symbol, class_free_symbol);
  EXPECT_EQ(class_array[1].owner, 5);
  EXPECT_EQ(class_array[2].symbol, class_free_symbol);
  EXPECT_EQ(add_class(), 5);
}

TEST_F(ClassTable, The30001stClassIsRefusedWithTheLimitBox) {
  ASSERT_EQ(grow_class_array_to(max_classes - 1), 2);
  for (int i = 0; i < max_classes; ++i) class_array[static_cast<std::size_t>(i)].symbol = 0;
  game_changed = 0;

  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Limit Error", "The maximum 30000 classes have already been defined.");
  EXPECT_EQ(add_class(), -1);
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(class_end(), max_classes);
  EXPECT_EQ(game_changed, 0);

  // A full table takes its first free slot, as the piece table does, unchanged: the caller fills it.
  class_array[29999].symbol = class_free_symbol;
  class_array[7].symbol = class_free_symbol;
  std::strcpy(class_array[7].name, "Gone");
  EXPECT_EQ(add_class(), 7);
  EXPECT_STREQ(class_array[7].name, "Gone");
  EXPECT_EQ(class_array[7].symbol, class_free_symbol);
}

TEST_F(ClassTable, AClassTableThatCannotGrowIsKeptAndTheCallerIsTold) {
  make_class("Alpha", 3);
  // Fill the table's room so that the next add must allocate.
  while (class_array.size() < class_array.capacity()) make_class("More", 4);
  std::size_t size = class_array.size();
  refuse_next_table_allocation();
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Memory allocation error", "Can not allocate temp array for new class.");
  EXPECT_EQ(add_class(), -1);
  EXPECT_EQ(class_array.size(), size);
  EXPECT_STREQ(class_array[0].name, "Alpha");
  EXPECT_EQ(class_end(), static_cast<int>(size) - 1);
  EXPECT_EQ(add_class(), static_cast<int>(size) - 1);
}

TEST_F(ClassTable, GrowToMakesFreeSlotsUpToTheIndex) {
  make_class("Alpha", 3);
  EXPECT_EQ(grow_class_array_to(0), 1);
  EXPECT_EQ(grow_class_array_to(4), 2);
  EXPECT_STREQ(class_array[0].name, "Alpha");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(class_array[static_cast<std::size_t>(i)].symbol, class_free_symbol) << i;
    EXPECT_STREQ(class_array[static_cast<std::size_t>(i)].name, "") << i;
  }
  EXPECT_EQ(class_array[5].symbol, class_end_symbol);
  EXPECT_EQ(grow_class_array_to(4), 1);
  EXPECT_EQ(grow_class_array_to(-1), 0);
  EXPECT_EQ(grow_class_array_to(max_classes), 0);
  EXPECT_EQ(class_end(), 5);

  // Without memory the table stays as it was and the caller hears of it.
  refuse_next_table_allocation();
  EXPECT_EQ(grow_class_array_to(20000), 0);
  EXPECT_EQ(class_end(), 5);
  EXPECT_STREQ(class_array[0].name, "Alpha");
}

// Stack and flip tables given as their records before the end record.
void set_stacks(std::initializer_list<std::int32_t> required) {
  ASSERT_TRUE(stack_array.allocate(required.size() + 1));
  std::size_t i = 0;
  for (std::int32_t r : required) {
    stack_array[i].symbol = static_cast<std::int32_t>(100 + i);
    stack_array[i].required_class = r;
    ++i;
  }
  stack_array[i].symbol = stack_end_symbol;
}

void set_flips(std::initializer_list<std::pair<std::int32_t, std::int32_t>> defs) {
  ASSERT_TRUE(flip_def_array.allocate(defs.size() + 1));
  std::size_t i = 0;
  for (auto [parent, flip] : defs) flip_def_array[i++] = {parent, flip};
  flip_def_array[i] = {flip_end_class, 0};
}

TEST_F(ClassTable, DeleteClassLowersTheExactCountsAndRemovesTheDefinitionsNamingIt) {
  // Class 260 and symbol 300 need both digits of their pairs.
  ASSERT_EQ(grow_class_array_to(261), 2);
  for (int i = 0; i <= 261; ++i) class_array[static_cast<std::size_t>(i)].symbol = i;
  const int k = 260;
  std::strcpy(class_array[k].name, "Doomed Guards");
  class_array[k].symbol = 300;
  const int other = 5;

  int pool_a = make_pool("Reserve", 5);
  int pool_b = make_pool("Empty", 0);
  int on_12a = place_piece(k, 12);
  place_piece(other, 12);
  int on_12b = place_piece(k, 12);
  int on_40 = place_piece(k, 40);
  int in_a[3];
  for (int& p : in_a) p = piece_in_pool(k, pool_a);
  int in_b = piece_in_pool(k, pool_b);
  int survivor = place_piece(other, 40);
  int freed = add_unit();
  unit_info[static_cast<std::size_t>(freed)].class_index = k;  // a free slot of the class counts too

  set_stacks({k, other, k, 7});
  set_flips({{k, other}, {other, k}, {other, 8}, {9, other}});
  ASSERT_TRUE(replay_start_new());
  game_changed = 0;

  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(k), 1);
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_NE(s.boxes()[0].text.find("Please confirm that the class:  Doomed Guards  should be deleted."),
            std::string::npos);
  EXPECT_NE(s.boxes()[0].text.find("removed from the game.  (8 pieces affected)"), std::string::npos);
  EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::exclamation);

  EXPECT_EQ(hex_piece_count[12], 1);
  EXPECT_EQ(hex_piece_count[40], 1);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool_a)].count, 2);
  EXPECT_EQ(pool_array[static_cast<std::size_t>(pool_b)].count, 0);
  for (int p : {on_12a, on_12b, on_40, in_a[0], in_a[1], in_a[2], in_b, freed})
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, unit_free_location) << p;
  EXPECT_EQ(unit_info[static_cast<std::size_t>(survivor)].location, 40);

  // The later definitions move down one place for each one deleted.
  EXPECT_EQ(stack_array[0].required_class, other);
  EXPECT_EQ(stack_array[0].symbol, 101);
  EXPECT_EQ(stack_array[1].required_class, 7);
  EXPECT_EQ(stack_array[1].symbol, 103);
  EXPECT_EQ(stack_array[2].symbol, stack_end_symbol);
  EXPECT_EQ(flip_def_array[0].parent_class, other);
  EXPECT_EQ(flip_def_array[0].flip_class, 8);
  EXPECT_EQ(flip_def_array[1].parent_class, 9);
  EXPECT_EQ(flip_def_array[2].parent_class, flip_end_class);

  EXPECT_EQ(class_array[k].symbol, class_free_symbol);
  EXPECT_STREQ(class_array[k].name, "Doomed Guards");

  // The class-deleted action: 253, 10, then the class and its former symbol as base-250 pairs.
  std::size_t n = replay_array.size();
  ASSERT_GE(n, 7u);
  const std::uint8_t expected[7] = {253, 10, 1, 10, 1, 50, 254};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(replay_array[n - 7 + i], expected[i]) << i;

  EXPECT_EQ(services_.redraws, 1);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(ClassTable, ALocationHoldingHundredsOfPiecesKeepsItsExactCount) {
  // More pieces on one location than a byte can count: the count must not wrap on the way up or down.
  int k = make_class("Horde", 3);
  int other = make_class("Guard", 4);
  for (int i = 0; i < 300; ++i) place_piece(k, 7);
  place_piece(other, 7);
  place_piece(other, 7);
  ASSERT_EQ(hex_piece_count[7], 302);

  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(k), 1);
  EXPECT_EQ(hex_piece_count[7], 2);
}

TEST_F(ClassTable, CancellingADeletionChangesNothing) {
  int k = make_class("Kept", 3);
  int p = place_piece(k, 12);
  set_stacks({k});
  std::size_t replay_size = replay_array.size();
  game_changed = 0;

  wfc::testing::Script s;
  s.answer_box(wfc::id_cancel, "Confirm Class Deletion");
  EXPECT_EQ(delete_class(k), 0);
  EXPECT_EQ(class_array[static_cast<std::size_t>(k)].symbol, 3);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, 12);
  EXPECT_EQ(hex_piece_count[12], 1);
  EXPECT_EQ(stack_array[0].required_class, k);
  EXPECT_EQ(replay_array.size(), replay_size);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(ClassTable, PutClassOnTopFlagsTheChosenClassAndLeavesOneFlagWhereItIsMissing) {
  int chosen = make_class("Chosen", 1);
  int other = make_class("Other", 2);
  // Both open to all players, in a game that no player's piece is in yet: anybody's to arrange.
  for (int k : {chosen, other}) class_array[static_cast<std::size_t>(k)].owner = owner_all_players;
  // Location 12 holds the chosen class; location 40 does not.
  int a = place_piece(other, 12);
  unit_info[static_cast<std::size_t>(a)].flags = unit_on_top;
  int b = place_piece(chosen, 12);
  int c = place_piece(other, 40);
  unit_info[static_cast<std::size_t>(c)].flags = unit_on_top;
  int d = place_piece(other, 40);
  int e = place_piece(other, 40);
  unit_info[static_cast<std::size_t>(e)].flags = unit_on_top | unit_moved;
  int pooled = piece_in_pool(other, make_pool("Pool", 1));
  unit_info[static_cast<std::size_t>(pooled)].flags |= unit_on_top;

  services_.chosen = chosen;
  put_class_on_top();

  EXPECT_EQ(unit_info[static_cast<std::size_t>(a)].flags & unit_on_top, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(b)].flags & unit_on_top, unit_on_top);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(c)].flags & unit_on_top, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(d)].flags & unit_on_top, 0);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(e)].flags, unit_on_top | unit_moved);
  EXPECT_EQ(unit_info[static_cast<std::size_t>(pooled)].flags & unit_on_top, unit_on_top);
  EXPECT_EQ(services_.redraws, 1);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(ClassTable, PutClassOnTopCancelledChangesNothing) {
  int chosen = make_class("Chosen", 1);
  int p = place_piece(chosen, 12);
  game_changed = 0;
  install_services(nullptr);  // the chooser is not built yet: by default it answers as a cancel
  put_class_on_top();
  EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].flags, 0);
  EXPECT_EQ(game_changed, 0);
}

}  // namespace
}  // namespace kvrgame::test
