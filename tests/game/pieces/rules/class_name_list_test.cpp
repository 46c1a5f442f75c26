/*
 * Tests how the class name list is built: which classes appear, in what order with sorting on and
 * off, and how the class-to-position map agrees with class_at_list_position. The fixture saves and
 * restores the sort flag and unit_sym_count and clears class_list_map, so each test leaves those
 * globals as it found them. Each case of the table-driven test makes its classes in a fresh empty
 * game, sets their symbols afterwards, and then checks the list's lines, the map and the map's
 * inverse.
 */
#include "game/pieces/rules/class_name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/model/symbol_tables.h"
#include "tests/support/model_fixture.h"

namespace kvrgame::test {
namespace {

using Lines = std::vector<std::string>;

class ClassNameList : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // Both globals are saved before any are changed, so TearDown can put back exactly what the
    // next test expects.
    saved_sym_count_ = unit_sym_count;
    saved_sort_ = sort_classes;
    // With 10, symbol 9 is the last one inside the set and 10 is the first outside it, which the
    // "symbols past the set" case relies on.
    unit_sym_count = 10;
  }
  void TearDown() override {
    unit_sym_count = saved_sym_count_;
    sort_classes = saved_sort_;
    // The map is cleared so that positions left by one test are never read by another.
    class_list_map.clear();
    ModelFixture::TearDown();
  }
  // Reads the map for every class slot, free ones included, so a deleted class shows as none in
  // the result.
  std::vector<int> positions() const {
    std::vector<int> p;
    for (std::size_t c = 0; c < class_end_index(); ++c) p.push_back(class_list_map[c]);
    return p;
  }
  std::int32_t saved_sym_count_ = 0;
  std::uint8_t saved_sort_ = 0;
};

// The map value for a class that has no line on the list.
constexpr int none = no_list_position;

TEST_F(ClassNameList, SortOrders) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> classes;  // name, symbol (30001 deleted)
    bool sorted;
    Lines lines;
    std::vector<int> map;
  } cases[] = {
      {"capitals before small letters", {{"B", 0}, {"a", 1}, {"A", 2}}, true, {"A", "B", "a"}, {1, 2, 0}},
      {"index order unsorted", {{"B", 0}, {"a", 1}, {"A", 2}}, false, {"B", "a", "A"}, {0, 1, 2}},
      {"a deleted class leaves no gap",
       {{"C", 0}, {"Gone", 30001}, {"A", 1}},
       true,
       {"A", "C"},
       {1, none, 0}},
      {"a deleted class unsorted", {{"C", 0}, {"Gone", 30001}, {"A", 1}}, false, {"C", "A"}, {0, none, 1}},
      {"two unnamed in index order",
       {{"", 3}, {"Zulu", 0}, {"", 4}},
       true,
       {"Not Named", "Not Named", "Zulu"},
       {0, 2, 1}},
      {"equal names in index order", {{"X", 5}, {"W", 0}, {"X", 1}}, true, {"W", "X", "X"}, {1, 0, 2}},
      {"a prefix first", {{"Tanks", 0}, {"Tank", 1}}, true, {"Tank", "Tanks"}, {1, 0}},
      {"long names sharing their first eight bytes",
       {{"Infantry B", 0}, {"Infantry", 1}, {"Infantry A", 2}, {"Infantry B", 3}, {"Infantry\xE9", 4}},
       true,
       {"Infantry", "Infantry A", "Infantry B", "Infantry B", "Infantry\xE9"},
       {2, 0, 1, 3, 4}},
      {"bytes above 127 after the capitals and small letters",
       {{"\xC9lite", 0}, {"zulu", 1}, {"Alpha", 2}},
       true,
       {"Alpha", "zulu", "\xC9lite"},
       {2, 1, 0}},
      {"symbols past the set", {{"Far", 10}, {"Near", 9}, {"Way", 29999}}, true, {"Near"}, {none, 0, none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty game, so the slots made by one case never count in the next.
    free_game_data();
    ASSERT_TRUE(new_empty_game());
    // Symbols are set after every class is made, so that no deleted slot is reused for a later one.
    for (const auto& [name, symbol] : c.classes) make_class(name, 0);
    // This relies on the k-th class made in a fresh game landing in slot k.
    for (std::size_t k = 0; k < c.classes.size(); ++k) class_array[k].symbol = c.classes[k].second;
    sort_classes = c.sorted ? 1 : 0;
    // For example, B(0), a(1), A(2) sorted give A, B, a, so class 0 maps to 1, class 1 to 2 and
    // class 2 to 0.
    EXPECT_EQ(build_class_name_list(), c.lines);
    EXPECT_EQ(positions(), c.map);
    // class_at_list_position must be the inverse of the map for every listed line.
    for (std::size_t p = 0; p < c.lines.size(); ++p) {
      int k = class_at_list_position(static_cast<std::int32_t>(p));
      ASSERT_GE(k, 0);
      EXPECT_EQ(class_list_map[static_cast<std::size_t>(k)], static_cast<int>(p));
    }
  }
}

TEST_F(ClassNameList, PositionsOutsideTheListGiveNoClass) {
  make_class("A", 0);
  make_class("Gone", 0);
  make_class("B", 1);
  // The middle class is freed after all three are made, so the list holds "A" and "B" only.
  class_array[1].symbol = class_free_symbol;
  build_class_name_list();
  // Both -1 and 2 (one past the two lines) give no class, while position 1 skips the freed slot
  // and gives class 2.
  EXPECT_EQ(class_at_list_position(-1), -1);
  EXPECT_EQ(class_at_list_position(2), -1);
  EXPECT_EQ(class_at_list_position(1), 2);
}

}  // namespace
}  // namespace kvrgame::test
