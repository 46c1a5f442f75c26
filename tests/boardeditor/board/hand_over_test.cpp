/*
 * Checks ReadHandOver against bytes made by kvrbase::encode_temp_sim: the board size as two 16-bit
 * values, first byte most significant, a 254, the set path and its NUL, another 254, then
 * optionally a count and fixed-size map-sheet entries closed by a 254. The tests cover whole
 * files, files cut at each part, and the limits on board size, path length and sheet-name length.
 * When the result is not ok, the HandOver passed in is left unchanged.
 */
#include "boardeditor/board/hand_over.h"

#include <gtest/gtest.h>

#include "basemaps/hand_over.h"

namespace kvrmap {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a sheet whose three coordinate pairs are x1 and y1 times 1, 2 and 3, so each entry can be
// checked on its own.
kvrbase::bmp_mapsheet_struct sheet(const std::string& name, float x1, float y1) {
  kvrbase::bmp_mapsheet_struct s;
  s.name = name;
  for (int z = 0; z < 3; ++z) {
    s.x[z] = x1 * (z + 1);
    s.y[z] = y1 * (z + 1);
  }
  return s;
}

// What the background board utility writes, read back here.
TEST(HandOverFile, ReadsWhatTheBoardUtilityWrites) {
  const std::string set = "/home/u/games/MyBoard.SET";
  HandOver h;
  ASSERT_EQ(ReadHandOver(kvrbase::encode_temp_sim(58, 43, set), h), HandOverResult::ok);
  EXPECT_EQ(h.cols, 58);
  EXPECT_EQ(h.rows, 43);
  EXPECT_EQ(h.set_path, set);
  EXPECT_TRUE(h.set_name_closed);
  EXPECT_TRUE(h.base_maps.empty()) << "a single bitmap run hands over no sheets";

  // Count 2 holds three entries, the last the closing one; 40000, 250 and 199 come back whole.
  std::vector<kvrbase::bmp_mapsheet_struct> sheets;
  sheets.push_back(sheet("/s/a.bmp", 40000, 250));
  sheets.push_back(sheet("/s/b.bmp", 199, 0));
  const Bytes bytes = kvrbase::encode_temp_sim(300, 200, set, &sheets);
  // 300 columns is stored as 1 * 256 + 44, high byte first.
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 44);
  ASSERT_EQ(ReadHandOver(bytes, h), HandOverResult::ok);
  EXPECT_EQ(h.cols, 300);
  ASSERT_EQ(h.base_maps.size(), 3u);
  EXPECT_STREQ(h.base_maps[0].name, "/s/a.bmp");
  EXPECT_STREQ(h.base_maps[1].name, "/s/b.bmp");
  EXPECT_STREQ(h.base_maps[2].name, "");
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(h.base_maps[0].x[z], 40000.0f * (z + 1));
    EXPECT_EQ(h.base_maps[0].y[z], 250.0f * (z + 1));
    EXPECT_EQ(h.base_maps[1].x[z], 199.0f * (z + 1));
  }
}

TEST(HandOverFile, PositionBytesOneTwoThreeAre40403) {
  // Columns and rows are 10 each, the set path is "S", and there is one sheet named "a" whose
  // first position is held in the bytes 1, 2, 3. The zero runs that follow fill out the entry and
  // the closing entry before the final 254.
  Bytes b = {0, 10, 0, 10, 254, 'S', 0, 254, 1, 'a', 0, 1, 2, 3};
  for (int i = 0; i < 15; ++i) b.push_back(0);
  b.push_back(0);  // the closing entry: empty name
  for (int i = 0; i < 18; ++i) b.push_back(0);
  b.push_back(254);
  HandOver h;
  ASSERT_EQ(ReadHandOver(b, h), HandOverResult::ok);
  ASSERT_EQ(h.base_maps.size(), 2u);
  EXPECT_EQ(h.base_maps[0].x[0], 40403.0f);
}

TEST(HandOverFile, CutAndDamagedFiles) {
  const std::string set = "/g/B.SET";
  std::vector<kvrbase::bmp_mapsheet_struct> sheets;
  sheets.push_back(sheet("/s/a.bmp", 10, 20));
  const Bytes full = kvrbase::encode_temp_sim(20, 30, set, &sheets);
  // Four size bytes, the 254, the path, its NUL and the second 254 make 7 bytes plus the path.
  const std::size_t after_set = 7 + set.size();  // sizes, 254, path, NUL, 254
  struct Case {
    const char* what;
    Bytes bytes;
    HandOverResult result;
    std::size_t maps;
  };
  // A damaged sheet list fails the whole read. A file that ends before the count, or just after
  // it, reads as a board with no sheets.
  const Case cases[] = {
      {"no closing 254 drops the list", Bytes(full.begin(), full.end() - 1), HandOverResult::sheets_damaged, 0},
      {"cut inside an entry", Bytes(full.begin(), full.begin() + after_set + 6), HandOverResult::sheets_damaged, 0},
      {"ends before the count", Bytes(full.begin(), full.begin() + after_set), HandOverResult::ok, 0},
      {"ends after the count", Bytes(full.begin(), full.begin() + after_set + 1), HandOverResult::ok, 0},
      {"the whole file", full, HandOverResult::ok, 2},
      {"cut in the size", Bytes(full.begin(), full.begin() + 3), HandOverResult::too_large, 0},
  };
  for (const Case& c : cases) {
    HandOver h;
    // -1 marks h, so a failed read can be seen to have changed nothing.
    h.cols = -1;
    EXPECT_EQ(ReadHandOver(c.bytes, h), c.result) << c.what;
    if (c.result == HandOverResult::ok) {
      EXPECT_EQ(h.base_maps.size(), c.maps) << c.what;
      EXPECT_EQ(h.cols, 20) << c.what;
    } else {
      EXPECT_EQ(h.cols, -1) << c.what << ": nothing taken";
    }
  }
}

TEST(HandOverFile, LimitsOfSizePathAndNames) {
  HandOver h;
  // DECISIONS: a board holds at most 63,000 hexes.
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(300, 210, "/s.SET"), h), HandOverResult::ok);
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(301, 210, "/s.SET"), h), HandOverResult::too_large);
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(0, 210, "/s.SET"), h), HandOverResult::too_large);
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(65535, 65535, "/s.SET"), h), HandOverResult::too_large);

  // A set path as long as the system takes fits (in letters of two bytes, the system's count); one without
  // its NUL within that limit is refused.
  std::string longest;
  while (longest.size() + 2 < wfc::max_path_bytes) longest += "\xD0\xB6";
  ASSERT_EQ(ReadHandOver(kvrbase::encode_temp_sim(10, 10, longest), h), HandOverResult::ok);
  EXPECT_EQ(h.set_path, longest);
  EXPECT_TRUE(h.set_name_closed);
  // A path of max_path_bytes bytes leaves no room for its NUL within the limit, so it is refused.
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(10, 10, std::string(wfc::max_path_bytes, 'p')), h),
            HandOverResult::path_too_long);

  // A sheet name of 199 bytes fits its record; 200 bytes without a NUL do not.
  std::vector<kvrbase::bmp_mapsheet_struct> sheets;
  sheets.push_back(sheet(std::string(199, 'n'), 1, 1));
  ASSERT_EQ(ReadHandOver(kvrbase::encode_temp_sim(10, 10, "/s.SET", &sheets), h), HandOverResult::ok);
  EXPECT_EQ(std::string(h.base_maps[0].name), std::string(199, 'n'));
  sheets[0].name = std::string(200, 'n');
  EXPECT_EQ(ReadHandOver(kvrbase::encode_temp_sim(10, 10, "/s.SET", &sheets), h), HandOverResult::sheets_damaged);
}

TEST(HandOverFile, SetNameNotFollowedBy254IsNotedAndReadingGoesOn) {
  Bytes b = kvrbase::encode_temp_sim(12, 13, "/g/B.SET");
  // The last byte of a file with no sheets is the 254 after the set path. Replacing it only clears
  // set_name_closed, and the rest is still read.
  b.back() = 7;
  HandOver h;
  ASSERT_EQ(ReadHandOver(b, h), HandOverResult::ok);
  EXPECT_FALSE(h.set_name_closed);
  EXPECT_EQ(h.rows, 13);
}

}  // namespace
}  // namespace kvrmap
