// Class and piece values as the boxes, lists and printouts show them.
#include "game/pieces/tables/value_texts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/model_fixture.h"

namespace {

using namespace kvrgame;

class ValueTexts : public test::ModelFixture {};

void numeric(std::uint8_t (&bytes)[4], std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
}

TEST_F(ValueTexts, ValuesJoinedByTheirTypes) {
  const int c = make_class("Tank", 0);
  const int p = place_piece(c, 5);
  class_struct& k = class_array[static_cast<std::size_t>(c)];
  unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  std::memset(k.value_types, 0, sizeof k.value_types);
  std::memset(u.value_types, 0, sizeof u.value_types);
  // 5, 3 and a set yes/no value.
  u.value_types[0] = 1, u.value_types[1] = 1, u.value_types[4] = 3;
  numeric(u.values[0], 5);
  numeric(u.values[1], 3);
  u.values[4][0] = 1;
  EXPECT_EQ(unit_values_text(p), "5-3-Yes");
  EXPECT_EQ(unit_value_text(p, 1), "3");
  EXPECT_EQ(unit_value_text(p, 2), "");
  EXPECT_EQ(unit_value_text(p, 8), "");
  // The first value not used, the second 7.
  k.value_types[1] = 1;
  numeric(k.values[1], 7);
  EXPECT_EQ(class_values_text(c), "-7");
  // Negative numbers, letters, No.
  k.value_types[2] = 1, k.value_types[3] = 2, k.value_types[5] = 3;
  numeric(k.values[2], -12);
  std::memcpy(k.values[3], "AB\0\0", 4);
  k.values[5][0] = 0;
  EXPECT_EQ(class_values_text(c), "-7--12-AB-No");
  EXPECT_EQ(class_value_text(c, 2), "-12");
  // A card's first type byte is its mark, not a value.
  u.value_types[0] = 10;
  EXPECT_EQ(unit_value_text(p, 0), "");
  EXPECT_EQ(unit_values_text(p), "-3-Yes");
  // Nothing for what does not exist.
  EXPECT_EQ(unit_values_text(-1), "");
  EXPECT_EQ(class_values_text(99999), "");
}

}  // namespace
