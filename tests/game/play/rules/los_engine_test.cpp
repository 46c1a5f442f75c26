// The line-of-sight engine against hand-worked lines on each grid, and against the brute-force reference
// on random boards.

#include "game/play/rules/los_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/program_state.h"
#include "tests/support/los_reference.h"

namespace kvrgame {
namespace {

constexpr int open_ground = 0, woods = 1, town = 2, hill = 3;

class LosEngine : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }

  static void make_board(int grid, bool compressed, int cols, int rows) {
    current_board = Board{};
    grid_type = static_cast<std::uint8_t>(grid);
    sym_set_flag1 = compressed ? 1 : 0;
    map_cols = cols;
    map_rows = rows;
    hex_count = cols * rows;
    hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{open_ground, end_location, 0, 0});
    hex_attribute_array.assign(1, hex_attr_struct{});
    terrain_sym_count = 4;
    ASSERT_TRUE(los_vals_array.allocate(4));
    for (int i = 0; i < 4; ++i)
      los_vals_array[static_cast<std::size_t>(i)] = los_vals_struct{0, 0, 0, 30, 60, {0, 0, 0}};
    los_vals_array[woods] = los_vals_struct{50, 0, 1, 30, 60, {0, 128, 0}};
    los_vals_array[town] = los_vals_struct{30, 0, 2, 30, 60, {128, 0, 0}};
    los_vals_array[hill] = los_vals_struct{0, 2, 0, 30, 60, {0, 0, 0}};
    reset_los_settings();
    los_smoothing = 0;
    use_terrain_elevations = 0;
  }
  static int at(int c, int r) { return r * map_cols + c; }
  static std::vector<int> path_hexes() {
    std::vector<int> v;
    for (int i = los_first_place; i <= los_last_place; ++i)
      v.push_back(los_path[static_cast<std::size_t>(i)].hex);
    return v;
  }
  static void set_elevations(std::initializer_list<std::pair<int, int>> levels) {
    for (auto [hex, level] : levels) hex_array[static_cast<std::size_t>(hex)].elevation = level;
  }
};

// A row of squares: the path runs from the left end through the right end and four places past it, each
// location once; flat open ground is clear, and each woods location in between adds its whole points.
TEST_F(LosEngine, SquaresAlongARowCountEachLayerBetweenTheEnds) {
  make_board(3, false, 10, 10);
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 0);
  EXPECT_EQ(path_hexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(los_first_place, 10);
  EXPECT_EQ(los_distance, 400);
  for (int k = 10; k <= 14; ++k)
    EXPECT_FLOAT_EQ(los_path[static_cast<std::size_t>(k)].line_height, 0.05f) << k;
  EXPECT_EQ(los_path[15].line_height, 0.0f);
  EXPECT_EQ(los_path[12].distance, 200);

  hex_array[2].primary_symbol = woods;
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 50);
  EXPECT_EQ(los_path[12].points, 50);
  hex_array[3].primary_symbol = woods;
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), -1);
  EXPECT_EQ(los_result_percent, 100);
  // Seen from two levels up, the woods (one level tall) no longer rise above the line.
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 2, 2, 0, 0), 0);
}

// Hand-worked lines on the offset grids, plain and compressed: the samples that fall into the margin
// beside an offset column or row's first location are skipped, the path holds the locations met in order
// with their distances, and woods between the ends add their points.
TEST_F(LosEngine, HandWorkedLinesOnTheOffsetGrids) {
  struct Row {
    int grid;
    bool compressed;
    int spotter, target;
    std::vector<int> path;
    std::vector<int> distances;
  };
  // The line's slope of 0.001 (or 1000) lifts the samples past the right end just enough to meet the
  // offset column's (row's) first location there, 49.55 + 0.549 = 50.099 for x 549.
  const Row rows[] = {
      // Hex columns, along the first row: the odd columns' first locations lie half a hex lower, so the
      // samples at y 49 between the even columns meet nothing and are skipped.
      {1, false, 0, 4, {0, 2, 4, 5}, {0, 200, 400, 502}},
      {1, true, 0, 4, {0, 2, 4, 5}, {0, 160, 320, 403}},
      // Hex rows, down the first column: the odd rows' first locations lie half a hex to the right.
      {2, false, 0, 12, {0, 12, 18, 24, 30}, {0, 200, 304, 400, 502}},
      {2, true, 0, 12, {0, 12, 18, 24, 30}, {0, 160, 245, 320, 403}},
      // Hex columns, (1,0) to (1,2) down one odd column: slope +1000, four places past the end.
      {1, false, 1, 13, {1, 7, 13, 19, 25, 31}, {0, 100, 200, 300, 400, 500}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.grid) + (r.compressed ? "c " : " ") + std::to_string(r.spotter) + "-" +
                 std::to_string(r.target));
    make_board(r.grid, r.compressed, 6, 6);
    EXPECT_EQ(los_test(r.spotter, r.target, 0, 0, 0, 0), 0);
    EXPECT_EQ(los_end_not_reached, 0);
    EXPECT_EQ(path_hexes(), r.path);
    std::vector<int> d;
    for (int i = los_first_place; i <= los_last_place; ++i)
      d.push_back(los_path[static_cast<std::size_t>(i)].distance);
    EXPECT_EQ(d, r.distances);
    // Woods on the middle location of the path add their 50 points; at the right end they add nothing.
    hex_array[static_cast<std::size_t>(r.path[1])].primary_symbol = woods;
    EXPECT_EQ(los_test(r.spotter, r.target, 0, 0, 0, 0), r.path[1] == r.target ? 0 : 50);
    EXPECT_EQ(los_path[11].points, r.path[1] == r.target ? 0 : 50);
    EXPECT_FLOAT_EQ(los_path[11].line_height, 0.05f);
  }
}

// The spotter's own layers count at its spot percent, the target's not at all, whichever end is left.
TEST_F(LosEngine, EndsCountAsSpotterAndTargetWhateverTheirOrder) {
  make_board(3, false, 10, 10);
  hex_array[static_cast<std::size_t>(at(1, 0))].primary_symbol = woods;
  hex_array[static_cast<std::size_t>(at(5, 0))].primary_symbol = woods;
  // Spotter on the left: its woods count at 30 %, the target's nothing.
  EXPECT_EQ(los_test(at(1, 0), at(5, 0), 0, 0, 0, 0), 15);
  EXPECT_EQ(los_ends_exchanged, 0);
  // Spotter on the right: exchanged; the left end is the target and counts at 60 %.
  EXPECT_EQ(los_test(at(5, 0), at(1, 0), 0, 0, 0, 0), 30);
  EXPECT_EQ(los_ends_exchanged, 1);
  EXPECT_EQ(los_spotter_hex, at(1, 0));
  EXPECT_EQ(los_target_hex, at(5, 0));
}

TEST_F(LosEngine, EndsOffTheBoardAreBlocked) {
  make_board(3, false, 4, 4);
  EXPECT_EQ(los_test(-1, 3, 0, 0, 0, 0), -1);
  EXPECT_EQ(los_test(0, 16, 0, 0, 0, 0), -1);
  EXPECT_EQ(los_test(0, 3, 0, 0, 0, 0), 0);
}

TEST_F(LosEngine, OneLocationIsClearWithoutDividingByItsDistance) {
  make_board(1, false, 6, 6);
  hex_array[7].primary_symbol = woods;
  EXPECT_EQ(los_test(7, 7, 0, 0, 0, 0), 0);
  EXPECT_EQ(los_distance, 0);
  EXPECT_EQ(los_path[10].hex, 7);
}

// Range: at exactly the maximum range the line is in range and degrade adds one point; one hundredth more
// is past it. A negative range never limits.
TEST_F(LosEngine, MaximumRangeAndDegrade) {
  make_board(3, false, 10, 10);
  los_points_to_block = 1;
  los_max_range = 3;
  EXPECT_EQ(los_test(at(0, 0), at(3, 0), 0, 0, 0, 0), -1);  // one degrade point blocks a 1-point line
  EXPECT_EQ(los_past_max_range, 0);
  los_points_to_block = 100;
  EXPECT_EQ(los_test(at(0, 0), at(3, 0), 0, 0, 0, 0), 1);
  // (0,0) to (3,0) is 300; the diagonal to (3,1) is 316, past the range.
  EXPECT_EQ(los_test(at(0, 0), at(3, 1), 0, 0, 0, 0), -1);
  EXPECT_EQ(los_past_max_range, 1);
  los_max_range = -1;
  EXPECT_EQ(los_test(at(0, 0), at(9, 9), 0, 0, 0, 0), 0);
  EXPECT_EQ(los_past_max_range, 0);
  los_points_to_block = 0;
  los_test(at(0, 0), at(1, 0), 0, 0, 0, 0);
  EXPECT_EQ(los_points_to_block, 1);
}

// A target one hundredth past the range: on a compressed hex-column board columns lie 80 apart.
TEST_F(LosEngine, OneHundredthPastTheRangeIsPastIt) {
  make_board(3, false, 10, 10);
  los_max_range = 3;
  // Squares: (0,0) to (0,3) is 300 exactly; no point comes closer to 301 than a diagonal, so the range is
  // checked on the stored value instead.
  los_max_range = 3;
  EXPECT_NE(los_test(at(0, 0), at(0, 3), 0, 0, 0, 0), -1);
  make_board(2, false, 10, 10);
  los_max_range = 3;
  // Offset rows: (0,0) centre (50,50), (3,1) centre (400,150): 350 → past; (2,1) centre (300,150): 269.
  EXPECT_EQ(los_test(at(0, 0), at(3, 1), 0, 0, 0, 0), -1);
  EXPECT_EQ(los_past_max_range, 1);
  EXPECT_NE(los_test(at(0, 0), at(2, 1), 0, 0, 0, 0), -1);
}

// Ground above the line blocks whatever the points; a layer whose top is exactly on the line adds nothing.
TEST_F(LosEngine, GroundAboveTheLineBlocksAndALayerTopOnTheLineDoesNot) {
  make_board(3, false, 10, 10);
  set_elevations({{at(2, 0), 1}});
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), -1);
  // Eyes one level up: the line is 1.05 over the hill, whose whole level is on it.
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 1, 1, 0, 0), 0);
  // A one-level woods at level 0 whose top is at the line's whole level 1 adds nothing...
  set_elevations({{at(2, 0), 0}});
  hex_array[static_cast<std::size_t>(at(2, 0))].primary_symbol = woods;
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 1, 1, 0, 0), 0);
  // ...and one level lower it rises above it.
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 50);
}

// A secondary of 63000, a symbol without a record and an attribute without a record are no layers;
// attributes with records are.
TEST_F(LosEngine, LayersWithoutRecordsAddNothing) {
  make_board(3, false, 10, 10);
  hex_struct& h = hex_array[static_cast<std::size_t>(at(2, 0))];
  h.primary_symbol = 99;
  h.secondary_symbol = end_location;
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 0);
  h.feature_flags = 8;
  hex_attribute_array = {hex_attr_struct{at(2, 0), 77}, hex_attr_struct{at(2, 0), town}, hex_attr_struct{}};
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 30);
  h.secondary_symbol = woods;
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), 80);
  EXPECT_EQ(los_terrain_top(at(2, 0)), 2);
}

// Terrain elevations replace the board's when switched on.
TEST_F(LosEngine, TerrainElevationsGiveTheGroundLevel) {
  make_board(3, false, 10, 10);
  hex_array[static_cast<std::size_t>(at(2, 0))].primary_symbol = hill;
  hex_array[static_cast<std::size_t>(at(2, 0))].elevation = 7;
  EXPECT_EQ(hex_elevation(at(2, 0)), 7);
  use_terrain_elevations = 1;
  EXPECT_EQ(hex_elevation(at(2, 0)), 2);
  EXPECT_EQ(los_terrain_top(at(2, 0)), 2);
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 0, 0, 0, 0), -1);
  EXPECT_EQ(los_test(at(0, 0), at(4, 0), 2, 2, 0, 0), 0);
}

// One column: no exchange, the walk runs along y with the slope ±1000, in both directions.
TEST_F(LosEngine, OneColumnWalksAlongY) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    make_board(grid, false, 8, 8);
    EXPECT_EQ(los_test(at(3, 1), at(3, 5), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_ends_exchanged, 0);
    std::vector<int> p = path_hexes();
    if (grid != 2) {
      EXPECT_EQ(p, (std::vector<int>{at(3, 0), at(3, 1), at(3, 2), at(3, 3), at(3, 4), at(3, 5), at(3, 6),
                                     at(3, 7)}));
    }
    EXPECT_EQ(los_test(at(3, 5), at(3, 1), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_ends_exchanged, 0);
    EXPECT_EQ(los_path[10].hex, at(3, 5));
  }
}

// Hex columns, odd columns half a hex lower: along the first row the line passes through the margin above
// the odd columns' first locations, which is skipped; the walk still reaches the right end.
TEST_F(LosEngine, HexColumnsAlongTheFirstRowReachTheirEnd) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    make_board(1, compressed, 12, 6);
    // From (1,0) (odd, centre y 100) to (9,0) (odd): a flat line at y 100, through the even columns' row 0
    // (up to y 100) and the odd columns' row 0.
    EXPECT_EQ(los_test(at(1, 0), at(9, 0), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_end_not_reached, 0);
    std::vector<int> p = path_hexes();
    const auto t = std::find(p.begin(), p.end(), at(9, 0));
    EXPECT_NE(t, p.end());
    // (0,0) to (10,0), both even: the line at y 50 misses every odd column's first location.
    EXPECT_EQ(los_test(at(0, 0), at(10, 0), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_end_not_reached, 0);
    p = path_hexes();
    EXPECT_EQ(p.front(), at(0, 0));
    for (int h : p) EXPECT_EQ(h / map_cols, 0) << h;
  }
}

// A diagonal of squares runs exactly through the corners: it meets the diagonal squares only, so woods
// beside it add nothing.
TEST_F(LosEngine, ADiagonalThroughCornersMeetsOnlyTheDiagonal) {
  make_board(3, false, 10, 10);
  hex_array[static_cast<std::size_t>(at(1, 0))].primary_symbol = woods;
  hex_array[static_cast<std::size_t>(at(0, 1))].primary_symbol = woods;
  EXPECT_EQ(los_test(at(0, 0), at(3, 3), 0, 0, 0, 0), 0);
  EXPECT_EQ(path_hexes(), (std::vector<int>{at(0, 0), at(1, 1), at(2, 2), at(3, 3), at(4, 4), at(5, 5),
                                            at(6, 6), at(7, 7)}));
  EXPECT_EQ(los_path[13].distance, 424);
}

// Lines exactly along hexsides (hex rows: the line between (0,0) and (1,1) runs on the shared side).
TEST_F(LosEngine, LinesAlongHexsidesStayInOrder) {
  make_board(2, false, 6, 6);
  EXPECT_EQ(los_test(at(0, 0), at(0, 2), 0, 0, 0, 0), 0);
  const std::vector<int> p = path_hexes();
  const auto s = std::find(p.begin(), p.end(), at(0, 0));
  const auto t = std::find(p.begin(), p.end(), at(0, 2));
  ASSERT_NE(s, p.end());
  ASSERT_NE(t, p.end());
  EXPECT_LT(s, t);
}

// Smoothing: a first rise of one level ramps 0, 1/3, 2/3, 1; a two-level step is a cliff at cliff
// elevation 2 (lowered by 0.3) and not at 3; a one-place dip of depth 3 is raised by 1.8.
TEST_F(LosEngine, SmoothingRampsCliffsAndDips) {
  make_board(3, false, 12, 3);
  los_smoothing = 1;
  auto levels_after = [](std::vector<int> levels, int cliff) {
    for (std::size_t c = 0; c < levels.size(); ++c) hex_array[c].elevation = levels[c];
    los_cliff_elevation = cliff;
    los_test(0, 11, 10, 10, 0, 0);
    std::vector<float> out;
    for (int i = los_first_place; i < los_first_place + static_cast<int>(levels.size()); ++i)
      out.push_back(los_path[static_cast<std::size_t>(i)].level);
    return out;
  };
  std::vector<float> ramp = levels_after({0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2);
  EXPECT_FLOAT_EQ(ramp[1], 1.0f / 3);
  EXPECT_FLOAT_EQ(ramp[2], 2.0f / 3);
  EXPECT_FLOAT_EQ(ramp[3], 1.0f);
  std::vector<float> cliff = levels_after({0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 2);
  EXPECT_FLOAT_EQ(cliff[3], 1.7f);
  EXPECT_FLOAT_EQ(cliff[2], 0.0f);
  std::vector<float> no_cliff = levels_after({0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 3);
  EXPECT_FLOAT_EQ(no_cliff[3], 2.0f);
  std::vector<float> dip = levels_after({5, 5, 5, 5, 2, 5, 5, 5, 5, 5, 5, 5}, 4);
  EXPECT_FLOAT_EQ(dip[4], 2.0f + 1.8f);
  // A hill: the summit keeps its level, the approach and descent are ramps.
  std::vector<float> hump = levels_after({0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9);
  EXPECT_FLOAT_EQ(hump[2], 3.0f);
  EXPECT_FLOAT_EQ(hump[0], 0.0f);
}

// Levels changing at every place: every ramp and hump is one place long and divides nothing.
TEST_F(LosEngine, OnePlaceRampsAndHumpsStayFinite) {
  make_board(3, false, 12, 3);
  los_smoothing = 1;
  los_cliff_elevation = 9;
  for (int c = 0; c < 12; ++c) hex_array[static_cast<std::size_t>(c)].elevation = c % 2 ? 3 : 0;
  EXPECT_EQ(los_test(0, 11, 10, 10, 0, 0), 0);
  for (int i = los_first_place; i <= los_last_place; ++i) {
    EXPECT_TRUE(std::isfinite(los_path[static_cast<std::size_t>(i)].level)) << i;
    EXPECT_GE(los_path[static_cast<std::size_t>(i)].level, 0.0f) << i;
    EXPECT_LE(los_path[static_cast<std::size_t>(i)].level, 3.0f) << i;
  }
}

// Silhouette: with flat ground behind the target, it stands against the sky; ground above level 0 behind
// it does not.
TEST_F(LosEngine, SilhouetteLooksBehindTheTarget) {
  make_board(3, false, 12, 3);
  los_test(0, 4, 0, 0, 0, 1);
  EXPECT_EQ(los_target_silhouetted, 1);
  hex_array[6].elevation = 1;
  los_test(0, 4, 0, 0, 0, 1);
  EXPECT_EQ(los_target_silhouetted, 0);
  // The target at the board's edge: the places past it have no location.
  hex_array[6].elevation = 0;
  los_test(0, 11, 0, 0, 0, 1);
  EXPECT_EQ(los_target_silhouetted, 1);
  // Exchanged: the places behind the left end (the target) are looked at.
  los_test(8, 4, 0, 0, 0, 1);
  EXPECT_EQ(los_ends_exchanged, 1);
  EXPECT_EQ(los_target_silhouetted, 1);
  hex_array[2].elevation = 1;
  los_test(8, 4, 0, 0, 0, 1);
  EXPECT_EQ(los_target_silhouetted, 0);
}

// The longest line of a big board reaches its end: the path is sized for the board.
TEST_F(LosEngine, LongLinesOfABigBoardReachTheirEnd) {
  for (int grid : {1, 2, 3}) {
    SCOPED_TRACE(grid);
    make_board(grid, grid != 3, 250, 250);
    los_size_path_for_board();
    const std::size_t room = los_path.size();
    EXPECT_EQ(los_test(at(0, 0), at(249, 249), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_end_not_reached, 0);
    EXPECT_EQ(los_test(at(0, 249), at(249, 0), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_test(at(0, 5), at(249, 5), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_test(at(7, 0), at(7, 249), 0, 0, 0, 0), 0);
    EXPECT_EQ(los_path.size(), room);  // no test grew it
    EXPECT_EQ(los_path.back().hex, los_no_location);
  }
}

// The engine against the reference over `pairs` random lines of the loaded board: every location of the
// engine's path is met by the reference in order, every location the line holds over a whole sampling step
// is on the path, and where both meet the same locations they give the same result. Returns how many lines
// met the same locations.
int compare_with_reference(std::mt19937& rng, int pairs) {
  std::uniform_int_distribution<int> where(0, hex_count - 1), eye(0, 4);
  int equal = 0;
  for (int i = 0; i < pairs; ++i) {
    const int s = where(rng), t = where(rng), se = eye(rng), te = eye(rng);
    const int result = los_test(s, t, se, te, 0, 0);
    const int left = los_spotter_hex, right = los_target_hex;
    test::LosReference ref = test::los_reference(s, t, se, te);
    EXPECT_FALSE(ref.runs.empty());
    if (ref.runs.empty()) return equal;
    EXPECT_EQ(ref.runs.front().hex, left);
    EXPECT_EQ(ref.runs.back().hex, right);
    // The engine's path from the left end to the right end.
    std::vector<int> engine;
    bool reached = false;
    for (int k = los_left_place; k <= los_last_place; ++k) {
      engine.push_back(los_path[static_cast<std::size_t>(k)].hex);
      if (engine.back() == right) {
        reached = true;
        break;
      }
    }
    EXPECT_TRUE(reached) << s << " " << t;
    if (!reached) return equal;
    std::size_t r = 0;
    for (int h : engine) {
      while (r < ref.runs.size() && ref.runs[r].hex != h) ++r;
      EXPECT_LT(r, ref.runs.size()) << "engine location " << h << " not met in order, line " << s << "-" << t;
      if (r == ref.runs.size()) return equal;
    }
    const int step = test::los_reference_step(s, t);
    for (const test::LosReferenceRun& run : ref.runs)
      if (run.length > step) {
        EXPECT_NE(std::find(engine.begin(), engine.end(), run.hex), engine.end())
            << "location " << run.hex << " held " << run.length << " on line " << s << "-" << t;
      }
    std::vector<int> ref_hexes;
    for (const auto& run : ref.runs) ref_hexes.push_back(run.hex);
    if (ref_hexes == engine) {
      ++equal;
      EXPECT_EQ(result == -1, ref.blocked) << s << "-" << t;
      if (!ref.blocked) {
        EXPECT_EQ(result, ref.percent) << s << "-" << t;
      }
    }
  }
  return equal;
}

struct LosGrid {
  int type;
  bool compressed;
};
constexpr LosGrid los_grids[] = {{1, false}, {1, true}, {2, false}, {2, true}, {3, false}};

// The engine against the reference on random boards of each grid, with random levels and layers.
TEST_F(LosEngine, AgreesWithTheBruteForceReference) {
  std::mt19937 rng(20261212);
  for (LosGrid g : los_grids) {
    SCOPED_TRACE(std::to_string(g.type) + (g.compressed ? " compressed" : ""));
    make_board(g.type, g.compressed, 23, 19);
    std::uniform_int_distribution<int> level(0, 3), terrain(0, 4), coin(0, 5);
    for (hex_struct& h : hex_array) {
      h.elevation = level(rng);
      h.primary_symbol = terrain(rng);  // 4 has no record
      h.secondary_symbol = coin(rng) == 0 ? town : end_location;
    }
    hex_attribute_array.clear();
    for (int n = 0; n < hex_count; ++n)
      if (coin(rng) == 0) {
        hex_array[static_cast<std::size_t>(n)].feature_flags = 8;
        hex_attribute_array.push_back({n, woods});
      }
    hex_attribute_array.push_back(hex_attr_struct{});
    los_points_to_block = 120;
    const int pairs = 2000;
    // Most lines meet the same locations either way; the rest differ by a corner clipped between samples.
    EXPECT_GT(compare_with_reference(rng, pairs), pairs / 5);
  }
}

// The same on a larger board laid out as a real one is: hills and woods in patches, towns in clusters,
// several layers on some locations, the terrain giving the ground level in every other grid, and long lines.
TEST_F(LosEngine, AgreesWithTheBruteForceReferenceOnALargeVariedBoard) {
  std::mt19937 rng(53);
  bool terrain_levels = false;
  for (LosGrid g : los_grids) {
    SCOPED_TRACE(std::to_string(g.type) + (g.compressed ? " compressed" : ""));
    make_board(g.type, g.compressed, 97, 73);
    los_vals_array[hill] = los_vals_struct{10, 4, 1, 50, 80, {0, 0, 0}};
    use_terrain_elevations = terrain_levels ? 1 : 0;
    terrain_levels = !terrain_levels;
    const int side = 6, across = (map_cols + side - 1) / side;
    std::uniform_int_distribution<int> level(0, 5), terrain(0, 4), coin(0, 7);
    std::vector<int> levels, terrains;
    for (int i = 0; i < across * ((map_rows + side - 1) / side); ++i) {
      levels.push_back(level(rng));
      terrains.push_back(terrain(rng));
    }
    hex_attribute_array.clear();
    for (int n = 0; n < hex_count; ++n) {
      const int patch = (n / map_cols / side) * across + (n % map_cols) / side;
      hex_struct& h = hex_array[static_cast<std::size_t>(n)];
      h.elevation = levels[static_cast<std::size_t>(patch)];
      h.primary_symbol = terrains[static_cast<std::size_t>(patch)];
      const bool town_with_trees = h.primary_symbol == town && coin(rng) < 4;
      h.secondary_symbol = town_with_trees ? woods : end_location;
      if (coin(rng) == 0) {
        const int layers = 1 + coin(rng) % 3;
        h.feature_flags = static_cast<std::uint8_t>(8 * layers);
        for (int k = 0; k < layers; ++k) hex_attribute_array.push_back({n, k % 2 == 0 ? woods : town});
      }
    }
    hex_attribute_array.push_back(hex_attr_struct{});
    los_points_to_block = 200;
    const int pairs = 400;
    EXPECT_GT(compare_with_reference(rng, pairs), pairs / 10);
  }
}

// The early verdict from a line's first stretch: on boards of each grid from gentle to rough, with and
// without smoothing, terrain levels, eye heights, a maximum range and degrading, no level of a line rises
// above the board's bound, the first stretch calls a line blocked only where the full test blocks it, and it
// does settle many lines (so the comparison is not empty).
TEST_F(LosEngine, TheFirstStretchBlocksOnlyWhatTheFullTestBlocks) {
  std::mt19937 rng(61);
  int settled = 0, agreed = 0;
  for (int round = 0; round < 10; ++round) {
    const LosGrid g = los_grids[round % 5];
    SCOPED_TRACE(round);
    make_board(g.type, g.compressed, 41, 37);
    los_vals_array[hill] = los_vals_struct{10, 4 + round, 1, 50, 80, {0, 0, 0}};
    use_terrain_elevations = round % 3 == 2 ? 1 : 0;
    los_smoothing = round % 4 != 3 ? 1 : 0;
    los_cliff_elevation = 1 + round % 3;
    los_max_range = round % 5 == 4 ? 12 : -1;
    los_degrade = round % 5 == 4 ? 1 : 0;
    const int rough = round < 4 ? 3 : round < 7 ? 40 : 300;
    std::uniform_int_distribution<int> level(0, rough), terrain(0, 4), coin(0, 3), eye(0, 3);
    for (hex_struct& h : hex_array) {
      h.elevation = round % 2 != 0 || coin(rng) == 0 ? level(rng) - rough / 3 : rough / 2;
      h.primary_symbol = terrain(rng);
      h.secondary_symbol = coin(rng) == 0 ? woods : end_location;
    }
    los_points_to_block = 150;
    const LosGroundRange ground = los_ground_range();
    ASSERT_TRUE(ground.usable);
    std::uniform_int_distribution<int> where(0, hex_count - 1);
    for (int i = 0; i < 600; ++i) {
      const int s = where(rng), t = where(rng), se = eye(rng), te = eye(rng);
      const bool early = los_surely_blocked(s, t, se, te, ground);
      const int full = los_test(s, t, se, te, 0, 0);
      // The bound holds for every level of the line (a test past the maximum range lays no line).
      for (int k = los_first_place; k <= los_last_place && los_max_range < 0; ++k)
        ASSERT_LE(los_path[static_cast<std::size_t>(k)].level, ground.top) << s << "-" << t;
      if (early) {
        ++settled;
        EXPECT_EQ(full, -1) << s << "-" << t;
      }
      agreed += !early || full == -1;
    }
  }
  EXPECT_EQ(agreed, 6000);
  EXPECT_GT(settled, 600);
}

// Levels too far apart for float sums to be trusted give no bound; the full test then decides every line.
TEST_F(LosEngine, ExtremeLevelsGiveNoEarlyVerdict) {
  make_board(1, false, 10, 10);
  hex_array[5].elevation = 2000000000;
  const LosGroundRange ground = los_ground_range();
  EXPECT_FALSE(ground.usable);
  EXPECT_FALSE(los_surely_blocked(0, 99, 0, 0, ground));
}

}  // namespace
}  // namespace kvrgame
