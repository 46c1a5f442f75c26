#pragma once
// A games folder in the test's program folder with a first set as the background board utility writes it
// (its strips drawn by the strip builder), and the scan sheets of a board beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "basemaps/hand_over.h"
#include "basemaps/new_symbol_set.h"
#include "boardeditor/board/board_model.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/shell/program_folder.h"
#include "strip/strip_builder.h"

namespace kvrmap::test {

inline std::string games() {
  const std::string g = wfc::program_folder() + "games/";
  std::filesystem::create_directories(g);
  return g;
}

// A set with its nine strips; `grid_type` 1, 2 (hexes when `hex_grid`) or 3.
inline std::string write_set(const std::string& name, int grid_type, int hex_grid) {
  const std::string path = games() + name;
  const int sizes[3] = {5, 15, 35};
  EXPECT_TRUE(wfc::write_file_safely(path, kvrbase::encode_new_symbol_set(sizes, grid_type, hex_grid)));
  kvrstrip::SymVals v;
  v.set_path = path;
  for (int z = 0; z < 3; ++z) v.hex_sizes[z] = sizes[z];
  v.hex_grid = hex_grid;
  v.grid_type = grid_type;
  std::string error;
  EXPECT_TRUE(kvrstrip::build_strips(v, error)) << error;
  return path;
}

// The three bitmaps of a scan sheet named `source` (which itself need not exist), `w` pixels wide at zoom 3.
inline void write_sheet_bitmaps(const std::string& source, int w, int h) {
  for (int z = 1; z <= 3; ++z) {
    const std::string name = source.substr(0, source.size() - 4) + "-L" + std::to_string(z) + ".BMP";
    EXPECT_TRUE(kvr_test::write_scanned_map(name, w * z / 3, h * z / 3)) << name;
  }
}

}  // namespace kvrmap::test
