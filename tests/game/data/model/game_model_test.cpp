/*
 * Tests the shared game tables and line-of-sight settings. It checks that a reset of the
 * line-of-sight values restores new-game defaults and builds one default record per terrain
 * symbol. It checks that class and piece lookups return only records inside their tables, and how
 * the end of the class table is found. For the generic table, it checks growth into spare room,
 * zeroing of records that come back, and that a refused allocation leaves the table unchanged.
 * Each test releases what it allocated, because the tables and the allocation hook are globals
 * shared by every test.
 */
#include "game/data/model/game_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "tests/support/table_allocation.h"

namespace kvrgame {
namespace {

TEST(GameModel, ResetLosValuesGivesEveryTerrainSymbolItsRecord) {
  // Non-default values are set first, so the checks below show which settings the reset overwrites
  // and which it leaves alone.
  los_max_range = 12;
  los_spotter_hex = 4;
  std::strcpy(los_elev_text, "feet");
  los_hex_size = 250;
  terrain_sym_count = 3;
  ASSERT_TRUE(reset_los_values());
  EXPECT_EQ(los_check_mode, 1);
  EXPECT_EQ(los_area_direction, 5);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(los_area_radius, 10);
  EXPECT_EQ(los_max_range, -1);
  EXPECT_EQ(los_degrade, 1);
  EXPECT_EQ(los_points_to_block, 100);
  EXPECT_EQ(los_spotter_agl, 0);
  EXPECT_EQ(los_target_agl, 0);
  EXPECT_STREQ(los_elev_text, "5 meters");
  EXPECT_EQ(los_cliff_elevation, 2);
  EXPECT_EQ(los_smoothing, 1);
  EXPECT_EQ(los_hex_size, 250);  // not a setting of a new game
  // The record count follows terrain_sym_count: three symbols give three records.
  ASSERT_EQ(los_vals_array.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const los_vals_struct& v = los_vals_array[i];
    // The fields the reset leaves at zero are checked together as sums.
    EXPECT_EQ(v.block_points + v.base_elevation + v.height, 0);
    EXPECT_EQ(v.spot_percent, 30);
    EXPECT_EQ(v.target_percent, 60);
    EXPECT_EQ(v.colour[0] + v.colour[1] + v.colour[2], 0);
  }
  // With no terrain symbols the reset still succeeds, but it leaves the record array empty rather
  // than allocating nothing-sized storage.
  terrain_sym_count = 0;
  ASSERT_TRUE(reset_los_values());
  EXPECT_FALSE(los_vals_array);
}

TEST(GameModel, PieceAtAndClassAtNameOnlyRecordsOfTheirTables) {
  ASSERT_TRUE(class_array.allocate(3));
  class_array[2].symbol = class_end_symbol;
  ASSERT_TRUE(unit_info.allocate(4));
  unit_info[2].location = unit_end_location;
  // The piece count equals the end record's index, so index 2 lies past the last piece even though
  // the table holds 4 records.
  unit_count = 2;
  // class_at bounds only by the table's size, so the end record at index 2 is still returned.
  EXPECT_EQ(class_at(0), &class_array[0]);
  EXPECT_EQ(class_at(2), &class_array[2]);  // the end record is a record of the table
  EXPECT_EQ(class_at(3), nullptr);
  EXPECT_EQ(class_at(-1), nullptr);
  EXPECT_EQ(piece_at(1), &unit_info[1]);
  EXPECT_EQ(piece_at(2), nullptr);  // pieces stop before the end record
  EXPECT_EQ(piece_at(-1), nullptr);
  unit_count = 9;  // a count past the table is never trusted
  // Index 4 equals the table size, so it is refused even though the count of 9 would allow it.
  EXPECT_EQ(piece_at(4), nullptr);
  class_array.release();
  unit_info.release();
  unit_count = 0;
  // After release both lookups return null, even for index 0.
  EXPECT_EQ(class_at(0), nullptr);
  EXPECT_EQ(piece_at(0), nullptr);
}

TEST(GameModel, ClassEndIndexFindsTheEndRecordOrTheTableSize) {
  // An unallocated table reports an end index of 0.
  EXPECT_EQ(class_end_index(), 0u);
  ASSERT_TRUE(class_array.allocate(5));
  EXPECT_EQ(class_end_index(), 5u);  // no end record
  class_array[3].symbol = class_end_symbol;
  EXPECT_EQ(class_end_index(), 3u);
  // A search that stopped past a table filled again from the start still finds its end record.
  class_array.search_ended_at(4);
  // The end record moves from index 3 to index 1, which lies before where the earlier search
  // stopped; the search must still return 1.
  class_array[3].symbol = 0;
  class_array[1].symbol = class_end_symbol;
  EXPECT_EQ(class_end_index(), 1u);
  class_array.release();
}

TEST(GameTableTest, GrowsIntoSpareRoomAndKeepsItsRecordsWhenMemoryFails) {
  GameTable<std::int32_t> t;
  ASSERT_TRUE(t.allocate(1));
  t[0] = 41;
  std::size_t reallocations = 0;
  const std::int32_t* where = t.get();
  // Growing by one record 999 times is the case where a table without spare room would move on
  // every step.
  for (std::size_t n = 2; n <= 1000; ++n) {
    ASSERT_TRUE(t.resize(n - 1, n));
    // Each newly exposed record reads as zero before it is written.
    EXPECT_EQ(t[n - 1], 0);
    t[n - 1] = static_cast<std::int32_t>(n);
    if (t.get() != where) {
      ++reallocations;
      where = t.get();
    }
  }
  // At most 10 moves across 999 growths means each move leaves room for many later records.
  EXPECT_LE(reallocations, 10u);
  EXPECT_EQ(t[0], 41);
  EXPECT_EQ(t[999], 1000);

  // Shrinking and growing again within the room zeroes what comes back.
  ASSERT_TRUE(t.resize(10, 20));
  // Record 9 keeps its value, while record 10, which held 11 before the shrink, comes back zeroed.
  EXPECT_EQ(t[9], 10);
  EXPECT_EQ(t[10], 0);

  while (t.size() < t.capacity()) ASSERT_TRUE(t.resize(t.size(), t.size() + 1));
  // The loop above fills the spare room, so the next growth needs memory and is the one the
  // refusal hits.
  std::size_t size = t.size();
  test::refuse_next_table_allocation();
  EXPECT_FALSE(t.resize(size, size + 1));
  EXPECT_EQ(t.size(), size);
  EXPECT_EQ(t[0], 41);
  test::refuse_next_table_allocation();
  // A refused fresh allocation also keeps the old size and contents, as record 9 shows.
  EXPECT_FALSE(t.allocate(5));
  EXPECT_EQ(t.size(), size);
  EXPECT_EQ(t[9], 10);
  // Only the next allocation fails.
  EXPECT_TRUE(t.resize(size, size + 1));
  // The refusal helper clears the hook once it has refused one allocation.
  EXPECT_EQ(table_allocation_hook, nullptr);
}

TEST(GameTableTest, TheAllocationHookIsAskedForEveryAllocationAndGrowthThatNeedsMemory) {
  // Static, so the captureless lambda below can reach it.
  static std::vector<std::size_t> asked;
  asked.clear();
  // The hook receives the record count and record size, and its boolean answer grants or refuses
  // the memory.
  table_allocation_hook = [](std::size_t records, std::size_t record_size) {
    asked.push_back(records * record_size);
    return records < 100;
  };
  GameTable<std::int32_t> t;
  EXPECT_TRUE(t.allocate(2));
  EXPECT_TRUE(t.resize(2, 3));    // more room needed
  EXPECT_TRUE(t.resize(3, 2));    // shrinking needs none
  EXPECT_FALSE(t.resize(2, 500));  // refused: the table stays as it was
  EXPECT_EQ(t.size(), 2u);
  EXPECT_FALSE(t.allocate(200));
  EXPECT_EQ(t.size(), 2u);
  table_allocation_hook = nullptr;
  // With 4-byte records: allocate(2) asks 8; growing to 3 asks 12; shrinking asks nothing; growing
  // to 500 asks 2000 and is refused (500 is not below 100); allocate(200) asks 800 and is refused.
  EXPECT_EQ(asked, (std::vector<std::size_t>{8, 12, 2000, 800}));
}

}  // namespace
}  // namespace kvrgame
