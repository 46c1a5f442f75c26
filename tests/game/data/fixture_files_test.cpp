// The fixture builder's files load whole through the play program's loaders, for every grid, and come
// back byte for byte when written again.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/base_map_list.h"
#include "game/data/board.h"
#include "game/data/board_file.h"
#include "game/data/hand_over.h"
#include "game/data/map_file.h"
#include "game/data/symbol_set.h"
#include "game/data/symbol_set_file.h"
#include "game/view/base_bitmaps.h"
#include "platform/testing/script.h"
#include "platform/wfc/file_stream.h"
#include "tests/support/fixtures.h"

namespace kvrgame {
namespace {

using kvr_test::FixtureFiles;
using kvr_test::FixtureOptions;
using kvr_test::TempFolder;

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

class FixtureFilesTest : public ::testing::TestWithParam<int> {};

TEST_P(FixtureFilesTest, LoadsWholeWithoutAQuestion) {
  TempFolder dir;
  FixtureOptions o;
  o.grid_type = GetParam();
  FixtureFiles files = kvr_test::write_fixture(dir.path(), o);
  wfc::testing::Script script;  // no box may come
  ASSERT_TRUE(kvr_test::load_fixture(files));
  EXPECT_TRUE(script.boxes().empty());

  EXPECT_EQ(terrain_sym_count, kvr_test::fixture_terrain_count);
  EXPECT_EQ(unit_sym_count, kvr_test::fixture_unit_count);
  EXPECT_EQ(mask_sym_count, kvr_test::fixture_mask_count);
  EXPECT_EQ(sym_set_flag1, GetParam() == kvr_test::squares ? 0 : 1);
  for (int z = 0; z < 3; ++z) {
    EXPECT_EQ(hex_width_by_zoom[z], kvr_test::fixture_cell[z]);
    // The terrain strip sizes are one less than the file's once the strips loaded.
    EXPECT_EQ(sym_set_sizes.terrain.width[z], kvr_test::fixture_cell[z] * kvr_test::fixture_terrain_count - 1);
    EXPECT_FALSE(terrain_strip_bitmaps[z].empty());
    EXPECT_FALSE(unit_strip_bitmaps[z].empty());
    EXPECT_FALSE(mask_strip_bitmaps[z].empty());
    EXPECT_FALSE(base_board_bitmaps[z].empty());
    EXPECT_GT(hex_x_step[z], 0);
  }
  Board expected = kvr_test::fixture_board(GetParam(), o.cols, o.rows);
  EXPECT_TRUE(current_board == expected);
  ASSERT_EQ(base_maps_array.size(), 3u);
  for (int i = 0; i < 2; ++i)
    for (int z = 0; z < 3; ++z) EXPECT_FALSE(base_maps_array[i].bitmaps[z].empty());
  EXPECT_EQ(map_file_path.path(), files.board_path);
}

TEST_P(FixtureFilesTest, BoardAndSetComeBackByteForByte) {
  TempFolder dir;
  FixtureOptions o;
  o.grid_type = GetParam();
  FixtureFiles files = kvr_test::write_fixture(dir.path(), o);
  const auto board_bytes = file_bytes(files.board_path);
  const auto set_bytes = file_bytes(files.set_path);

  // The set through its reader and writer.
  wfc::ByteReader in(set_bytes);
  SymbolSet set;
  SetReadError error;
  ASSERT_TRUE(read_set(in, set, error));
  EXPECT_TRUE(set.same_records(kvr_test::fixture_set(GetParam())));
  EXPECT_EQ(encode_set(set, GetParam()), set_bytes);

  // The board through the play program's load and save.
  ASSERT_TRUE(kvr_test::load_fixture(files));
  std::filesystem::remove(files.board_path);
  ASSERT_TRUE(write_map_file());
  EXPECT_EQ(file_bytes(files.board_path), board_bytes);
}

INSTANTIATE_TEST_SUITE_P(Grids, FixtureFilesTest,
                         ::testing::Values(kvr_test::hex_columns, kvr_test::hex_rows, kvr_test::squares));

}  // namespace
}  // namespace kvrgame
