#pragma once
// Sets for the tools' tests: the demo set and the hex and square fixture sets copied into a folder of the
// test's own, and what a tool must leave unchanged.

#include <gtest/gtest.h>

#include "demo/demo_game.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/symbols/set/set_test_support.h"

namespace kvrsym_test {

// The pixels of every symbol of a kind at every zoom level, in index order.
inline std::vector<std::vector<gdi::Color>> kind_pixels(int kind) {
  std::vector<std::vector<gdi::Color>> out;
  for (int i = 1; i <= kvrsym::SymCount(kind); ++i)
    for (int z = 1; z <= 3; ++z) out.push_back(symbol_pixels(kind, i, z));
  return out;
}

// The three sets every tool runs on: the demo's, the fixture's hex set and its square set.
struct ToolSets {
  kvr_test::TempFolder demo_dir, hex_dir, square_dir;
  std::vector<std::string> paths;
  ToolSets() {
    kvr_demo::DemoFiles files;
    EXPECT_TRUE(kvr_demo::write_demo_game(demo_dir.path(), files));
    paths.push_back(files.set_path);
    paths.push_back(kvr_test::write_fixture(hex_dir.path()).set_path);
    kvr_test::FixtureOptions square;
    square.grid_type = kvr_test::squares;
    paths.push_back(kvr_test::write_fixture(square_dir.path(), square).set_path);
  }
};

}  // namespace kvrsym_test
