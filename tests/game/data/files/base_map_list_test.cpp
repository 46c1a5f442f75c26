#include "game/data/files/base_map_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/base_map_list_bytes.h"

namespace kvrgame {
namespace {

std::vector<base_maps_struct> read_sml(const std::vector<std::uint8_t>& bytes, BaseMapListError* error_out = nullptr) {
  wfc::ByteReader in(bytes);
  std::vector<base_maps_struct> list;
  BaseMapListError error = BaseMapListError::none;
  read_base_map_list(in, list, error);
  if (error_out) *error_out = error;
  return list;
}

// A name of 199 characters fills its field and is written without a 0 byte: the positions stand right
// behind its last character.
TEST(BaseMapList, NameFillingItsFieldKeepsThePositionsBehindIt) {
  base_maps_struct m;
  std::memset(m.name, 'N', 199);
  m.x[0] = 320;
  m.y[2] = 77;
  std::vector<base_maps_struct> list;
  list.push_back(std::move(m));
  list.emplace_back();
  const auto bytes = encode_base_map_list(list);
  ASSERT_EQ(bytes.size(), 2u + 199 + 24 + 1 + 24);
  const auto back = read_sml(bytes);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(std::string(back[0].name), std::string(199, 'N'));
  EXPECT_EQ(back[0].x[0], 320.0f);
  EXPECT_EQ(back[0].y[2], 77.0f);
}

// A nameless entry ends the list for the drawing and the writer: it is passed over, and the entries behind
// it are kept; a list of nameless entries only has nothing to draw.
TEST(BaseMapList, NamelessEntriesArePassedOverAndTheOthersKept) {
  const auto list = read_sml(kvr_test::sml_bytes(3, {{"A.BMP"}, {""}, {"B.BMP", kvr_test::sml_x_digits(0, 0, 1, 0)}}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0].name, "A.BMP");
  EXPECT_STREQ(list[1].name, "B.BMP");
  EXPECT_EQ(list[1].x[0], 250.0f);
  EXPECT_EQ(list[2].name[0], 0);
  const auto again = read_sml(encode_base_map_list(list));
  ASSERT_EQ(again.size(), 3u);
  EXPECT_STREQ(again[1].name, "B.BMP");

  BaseMapListError error = BaseMapListError::none;
  EXPECT_TRUE(read_sml(kvr_test::sml_bytes(2, {{""}, {""}}), &error).empty());
  EXPECT_EQ(error, BaseMapListError::zero_count);
}

// Four base-250 digits are an unsigned number: one beyond 2^31 - 1 is no negative position, and it is
// written back as read.
TEST(BaseMapList, LargePositionsStayPositiveThroughARewrite) {
  for (auto digits : {kvr_test::sml_x_digits(255, 255, 255, 255), kvr_test::sml_x_digits(140, 0, 0, 0)}) {
    const auto list = read_sml(kvr_test::sml_bytes(1, {{"A.BMP", digits}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_GT(list[0].x[0], 2147483647.0f);
    const auto back = read_sml(encode_base_map_list(list));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].x[0], list[0].x[0]);
  }
}

}  // namespace
}  // namespace kvrgame
