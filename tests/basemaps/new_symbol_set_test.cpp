/*
 * Checks the symbol-set bytes from encode_new_symbol_set in three ways: against a layout built
 * byte by byte in Expected and expected_set, by reading them back with the play program's
 * read_set, and against the play program's own encode_set for the same set. Expected only appends,
 * so the order of expected_set's calls is the file's layout. A square layout (hex flag 0) carries
 * one mask record and a hex layout two, which is why the golden sizes are 191 and 245 bytes.
 */
#include "basemaps/new_symbol_set.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/files/symbol_set_file.h"

namespace kvrbase {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The layout written out field by field, independent of the writer.
struct Expected {
  Bytes b;
  void byte(int v) { b.push_back(static_cast<std::uint8_t>(v)); }
  // The value goes in the last of four bytes only, so anything above 255 would lose its high bits;
  // every size used here keeps each field below 256.
  void quad(int v) {
    byte(0);
    byte(0);
    byte(0);
    byte(v);
  }
  void text(const std::string& s) {
    for (char c : s) byte(static_cast<unsigned char>(c));
    byte(0);
  }
  // One rectangle per zoom for cell `cell` of a strip of square cells of side sz: left sz*cell,
  // top 0, right sz*(cell+1)-1, bottom sz-1; with sz 5 and cell 1 that is 5, 0, 9, 4.
  void rects(const int (&sizes)[3], int cell) {
    for (int sz : sizes) {
      quad(sz * cell);
      quad(0);
      quad(sz * (cell + 1) - 1);
      quad(sz - 1);
    }
  }
};

Bytes expected_set(const int (&s)[3], int g, int h) {
  Expected e;
  // Version 253, the grid byte, the hex flag, then a zero that reads back as sym_set_flag2.
  e.byte(253);
  e.byte(g);
  e.byte(h);
  e.byte(0);
  e.byte(0);
  e.byte(1);
  for (int sz : s) {
    e.quad(sz);
    e.quad(sz);
  }
  // Two zero bytes, then each zoom's piece-strip width and height written as 1: bytes 32 to 55.
  e.byte(0);
  e.byte(0);
  for (int k = 0; k < 6; ++k) e.quad(1);
  e.byte(0);
  // The mask strip is 1 + h cells wide at each zoom, one cell per mask record below.
  e.byte(1 + h);
  for (int sz : s) {
    e.quad(sz * (1 + h));
    e.quad(sz);
  }
  e.text("Blank");
  e.byte(1 + h);
  e.rects(s, 0);
  // Mask m takes cell m, so a hex set's second mask starts one cell in.
  for (int m = 0; m <= h; ++m) {
    e.text("XIMG");
    e.byte(0);
    e.rects(s, m);
  }
  return e.b;
}

TEST(NewSymbolSet, GoldenBytesPerLayout) {
  const int sizes[3] = {5, 15, 35};
  struct Case {
    int grid_type, hex_grid;
    std::size_t size;
  } cases[] = {{3, 0, 191}, {1, 0, 191}, {2, 0, 191}, {1, 1, 245}, {2, 1, 245}};
  for (const Case& c : cases) {
    const Bytes b = encode_new_symbol_set(sizes, c.grid_type, c.hex_grid);
    EXPECT_EQ(b.size(), c.size);
    EXPECT_EQ(b, expected_set(sizes, c.grid_type, c.hex_grid)) << c.grid_type << "/" << c.hex_grid;
  }
  // Offsets of the layout: the name at 82, its value at 88, the first mask at 137, the second at 191.
  const Bytes hex = encode_new_symbol_set(sizes, 2, 1);
  EXPECT_EQ(std::string(hex.begin() + 82, hex.begin() + 87), "Blank");
  EXPECT_EQ(hex[88], 2);
  EXPECT_EQ(std::string(hex.begin() + 137, hex.begin() + 141), "XIMG");
  EXPECT_EQ(std::string(hex.begin() + 191, hex.begin() + 195), "XIMG");
  EXPECT_EQ(hex[197 + 3], 5);  // the second mask starts one cell in
}

TEST(NewSymbolSet, ReadsBackThroughThePlayProgramsSetReader) {
  const int sizes[3] = {10, 30, 60};
  for (int hex_grid : {0, 1}) {
    wfc::ByteReader in(encode_new_symbol_set(sizes, hex_grid ? 2 : 3, hex_grid));
    kvrgame::SymbolSet set;
    kvrgame::SetReadError error;
    ASSERT_TRUE(kvrgame::read_set(in, set, error)) << static_cast<int>(error);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(set.sym_set_version, 253);
    EXPECT_EQ(set.sym_set_grid_byte, hex_grid ? 2 : 3);
    EXPECT_EQ(set.sym_set_flag1, hex_grid);
    EXPECT_EQ(set.sym_set_flag2, 0);
    ASSERT_EQ(set.hex_sym_dat.size(), 1u);
    EXPECT_STREQ(set.hex_sym_dat[0].name, "Blank");
    EXPECT_EQ(set.hex_sym_dat[0].value, 1 + hex_grid);
    EXPECT_TRUE(set.unit_sym_dat.empty());
    ASSERT_EQ(set.mask_sym_dat.size(), static_cast<std::size_t>(1 + hex_grid));
    const auto& sz = set.sym_set_sizes;
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(sz.terrain.width[z], sizes[z]);
      EXPECT_EQ(sz.terrain.height[z], sizes[z]);
      EXPECT_EQ(sz.units.width[z], 1);
      EXPECT_EQ(sz.units.height[z], 1);
      EXPECT_EQ(sz.masks.width[z], sizes[z] * (1 + hex_grid));
      EXPECT_EQ(sz.masks.height[z], sizes[z]);
      EXPECT_EQ(set.hex_sym_dat[0].right[z], sizes[z] - 1);
      EXPECT_EQ(set.mask_sym_dat.back().left[z], hex_grid * sizes[z]);
    }
  }
}

TEST(NewSymbolSet, ThePlayProgramsWriterStillWritesZeroSizesForAnEmptyKind) {
  // The first set keeps its empty piece strip's size; the play program's own sets do not change.
  const int sizes[3] = {5, 15, 35};
  const kvrgame::SymbolSet set = new_symbol_set(sizes, 0);
  const Bytes plain = kvrgame::encode_set(set, 3);
  const Bytes kept = encode_new_symbol_set(sizes, 3, 0);
  ASSERT_EQ(plain.size(), kept.size());
  // encode_set writes zeros for the six piece-strip sizes where encode_new_symbol_set writes ones;
  // every other byte must match.
  for (std::size_t i = 32; i < 56; ++i) EXPECT_EQ(plain[i], 0) << i;
  EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 32), Bytes(kept.begin(), kept.begin() + 32));
  EXPECT_EQ(Bytes(plain.begin() + 56, plain.end()), Bytes(kept.begin() + 56, kept.end()));
}

}  // namespace
}  // namespace kvrbase
