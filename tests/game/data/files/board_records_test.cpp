#include "game/data/files/board_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvrgame {
namespace {

// The location records of a board section: every byte value in every field, across more than one block of
// records and with the section running to the last byte of the file, read as pairs first * 250 + second and
// the flags byte, with the reader left just past the section.
TEST(BoardRecords, HexRecordsReadEveryByteValueToTheSectionsLastByte) {
  for (std::size_t n : {1u, 2u, 255u, 256u, 257u, 600u}) {
    SCOPED_TRACE(n);
    std::vector<std::uint8_t> bytes = {253, 9, 9};  // bytes before the section
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < n * hex_record_size; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes.push_back(static_cast<std::uint8_t>(i < 256 ? i : seed >> 16));
    }
    std::vector<hex_struct> expected;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* p = bytes.data() + 3 + i * hex_record_size;
      expected.push_back(hex_struct{p[0] * 250 + p[1], p[2] * 250 + p[3], p[4] * 250 + p[5], p[6]});
    }
    bytes.shrink_to_fit();  // no room behind the section for a read past it to land in unnoticed
    wfc::ByteReader in(bytes);
    in.seek(3);
    std::vector<hex_struct> read = {hex_struct{1, 2, 3, 4}};
    read_hex_records(in, n, read);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(in.pos(), bytes.size());
    EXPECT_FALSE(in.eof());
  }
}

}  // namespace
}  // namespace kvrgame
