/*
 * Tests the number encodings used in game files. Pairs and quads are written as base-250 digits,
 * most significant first, and read back by the matching readers. Digits that the readers accept
 * beyond the plain range, and a quad cut short by the end of the data, have defined results.
 * Four-byte values are split into a shared digit array and joined back, then written and read
 * through the buffer functions.
 */
#include "game/data/model/numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvrgame {
namespace {

// Widens the bytes to ints so expected values can be written as plain integer lists.
std::vector<int> bytes_of(const ByteBuffer& b) { return {b.bytes.begin(), b.bytes.end()}; }

// For example, 63000 = 252×250 + 0 gives {252, 0}, and 63999 = 255×250 + 249 gives {255, 249}, the
// largest plain pair.
TEST(Numbers, PairEncodesBase250) {
  struct Case {
    int value;
    std::vector<int> bytes;
  } cases[] = {{0, {0, 0}}, {249, {0, 249}}, {250, {1, 0}}, {63000, {252, 0}}, {63999, {255, 249}}};
  for (const auto& c : cases) {
    ByteBuffer out;
    put_pair(out, c.value);
    EXPECT_EQ(bytes_of(out), c.bytes) << c.value;
    wfc::ByteReader in(out.bytes);
    EXPECT_EQ(read_pair(in), c.value);
  }
}

// Digits weigh 250³, 250², 250 and 1: 15625000 = 250³ gives {1,0,0,0}, 62500 = 250² gives
// {0,1,0,0}, and 251 = 250 + 1 gives {0,0,1,1}.
TEST(Numbers, QuadEncodesBase250) {
  struct Case {
    int value;
    std::vector<int> bytes;
  } cases[] = {{15625000, {1, 0, 0, 0}}, {1000000, {0, 16, 0, 0}}, {62500, {0, 1, 0, 0}}, {251, {0, 0, 1, 1}},
               {0, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    ByteBuffer out;
    put_quad(out, c.value);
    EXPECT_EQ(bytes_of(out), c.bytes) << c.value;
    wfc::ByteReader in(out.bytes);
    EXPECT_EQ(read_long_250(in), c.value);
  }
}

// A damaged or foreign file may hold digits of 250 and more under a top digit of 255: the values they read as
// lie beyond the plain base-250 range, and a file rewritten must give them back the same.
TEST(Numbers, EveryPairAndQuadTheReadersGiveIsWrittenBackAsRead) {
  const std::vector<std::vector<std::uint8_t>> pairs = {{255, 250}, {255, 253}, {255, 255}, {255, 249}, {0, 0}};
  for (const auto& bytes : pairs) {
    wfc::ByteReader in(bytes);
    const int value = read_pair(in);
    ByteBuffer out;
    put_pair(out, value);
    EXPECT_EQ(out.bytes, bytes) << value;
  }
  const std::vector<std::vector<std::uint8_t>> quads = {
      {255, 255, 255, 255}, {255, 0, 0, 0}, {137, 249, 249, 249}, {255, 250, 3, 251}, {0, 0, 0, 7}};
  // A quad is checked by reading it back again rather than by comparing bytes, so only the value
  // has to survive the rewrite.
  for (const auto& bytes : quads) {
    wfc::ByteReader in(bytes);
    const std::int32_t value = read_long_250(in);
    ByteBuffer out;
    put_quad(out, value);
    wfc::ByteReader back(out.bytes);
    EXPECT_EQ(read_long_250(back), value) << static_cast<std::uint32_t>(value);
  }
}

TEST(Numbers, QuadAtEndOfFileReadsMissingBytesAsMinusOne) {
  wfc::ByteReader in(std::vector<std::uint8_t>{0, 0, 1});
  // The bytes 0, 0, 1 and a missing fourth byte read as -1 give 1×250 − 1 = 249, and the reader is
  // left at end of data.
  EXPECT_EQ(read_long_250(in), 250 - 1);
  EXPECT_TRUE(in.eof());
}

// Four-byte values are the two's complement bytes, most significant first, so negative values survive.
TEST(Numbers, FourByteValuesSplitAndJoinSigned) {
  // For example, 300 = 1×256 + 44 gives {0,0,1,44}, and −300 is 0xFFFFFED4, giving
  // {255,255,254,212}.
  struct Case {
    std::int32_t value;
    std::vector<int> digits;
  } cases[] = {{300, {0, 0, 1, 44}},
               {0, {0, 0, 0, 0}},
               {-1, {255, 255, 255, 255}},
               {-300, {255, 255, 254, 212}},
               {16777216, {1, 0, 0, 0}},
               {2147483647, {127, 255, 255, 255}},
               {-2147483647 - 1, {128, 0, 0, 0}}};
  for (const auto& c : cases) {
    split_long_to_bytes(c.value);
    // split_long_to_bytes leaves its four digits in the shared base250_digits array, which
    // join_bytes_to_long then reads.
    std::vector<int> got(base250_digits, base250_digits + 4);
    EXPECT_EQ(got, c.digits) << c.value;
    EXPECT_EQ(join_bytes_to_long(), c.value);

    ByteBuffer out;
    // The buffer writer must produce the same four bytes as the split.
    put_long_bytes(out, c.value);
    EXPECT_EQ(bytes_of(out), c.digits);
    wfc::ByteReader in(out.bytes);
    EXPECT_EQ(read_long_bytes(in), c.value);
  }
}

}  // namespace
}  // namespace kvrgame
