/*
 * Builds the line-of-sight test board and works out each line's answer plainly from the path the
 * engine lays, so the timed answers have something to be set against. make_rough_los_board fills
 * the play program's global board tables, terrain values and settings. plain_los_answer calls
 * los_test only to lay los_path, then reads the path's places itself. check_los_answers runs it
 * for every timed line with the same eye heights. The board must be made first, since the plain
 * run reads the globals it sets.
 */
#include "bench/checks/los_checks.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/play/rules/los_engine.h"

namespace kvr_bench {

using namespace kvrgame;

void make_rough_los_board(int side) {
  current_board = Board{};
  grid_type = 1;
  map_cols = map_rows = side;
  hex_count = side * side;
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{0, end_location, 0, 0});
  hex_attribute_array.assign(1, hex_attr_struct{});
  terrain_sym_count = 4;
  los_vals_array.allocate(4);
  // The fixed seed gives the same levels and terrain on every run, so timed and plain runs can be
  // compared across runs.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> level(0, 3), coin(0, 3);
  constexpr int terrains = 4;
  for (int t = 0; t < terrains; ++t)
    los_vals_array[static_cast<std::size_t>(t)] = los_vals_struct{t * 10, 0, t, 30, 60, {0, 0, 0}};
  // Patches per row of patches, rounded up: side 12 gives (12 + 4) / 5 = 3, and the loop draws one
  // level and one terrain for each of the 3 × 3 patches.
  const int patches = (map_cols + 4) / 5;
  std::vector<int> levels, layers;
  for (int i = 0; i < patches * ((map_rows + 4) / 5); ++i) {
    levels.push_back(level(rng));
    layers.push_back(coin(rng) % terrains);
  }
  for (int n = 0; n < hex_count; ++n) {
    // Hex n's row n / map_cols over 5 picks the patch row and its column over 5 the patch column:
    // with side 12, hex 63 is row 5, column 3, so patch 1 * 3 + 0 = 3.
    const int patch = (n / map_cols / 5) * patches + (n % map_cols) / 5;
    hex_array[static_cast<std::size_t>(n)].elevation = levels[static_cast<std::size_t>(patch)];
    hex_array[static_cast<std::size_t>(n)].primary_symbol = layers[static_cast<std::size_t>(patch)];
  }
  // The reset comes first; done after, it could undo the block points and smoothing set below.
  reset_los_settings();
  los_points_to_block = 1000;
  los_smoothing = 1;
}

int plain_los_answer(int spotter, int target, int spotter_agl, int target_agl) {
  // los_test's own answer is used only to catch a line past the maximum range. Otherwise the call
  // serves to lay los_path and its places.
  if (los_test(spotter, target, spotter_agl, target_agl, 0, 0) == -1 && los_past_max_range) return -1;
  // When the engine exchanged the ends, the spotter's hex lies at the path's right end. The search
  // takes the first place from los_left_place holding that hex, and no such place answers -1.
  const int right = los_ends_exchanged ? spotter : target;
  int t = -1;
  for (int k = los_left_place; k <= los_last_place && t < 0; ++k)
    if (los_path[static_cast<std::size_t>(k)].hex == right) t = k;
  if (t < 0) return -1;
  long long total = 0;
  // Every place before the right end blocks the line if the ground rises above the sight line
  // there, else adds its terrain points. The end place can block but adds none.
  for (int k = los_left_place; k < t; ++k) {
    const los_place& p = los_path[static_cast<std::size_t>(k)];
    if (p.line_height < p.level) return -1;
    total += los_place_points(p.hex, static_cast<int>(p.level), static_cast<int>(p.line_height));
  }
  const los_place& end = los_path[static_cast<std::size_t>(t)];
  if (end.line_height < end.level) return -1;
  // Degrading adds floor(distance / (max range × 100)) points: distance 2500 with a maximum range
  // of 10 adds 2.
  if (los_degrade && los_max_range > 0)
    total += static_cast<long long>(
        std::floor(static_cast<float>(los_distance) / (static_cast<float>(los_max_range) * 100.0f)));
  // Total 350 against 1000 block points gives 35. Reaching 100 or more gives -1, and a divisor
  // below 1 is raised to 1.
  const long long percent = std::min<long long>(total * 100 / std::max(los_points_to_block, 1), 100);
  return percent < 100 ? static_cast<int>(percent) : -1;
}

// Lines are numbered from 1 in the report; "" when every answer agrees.
std::string check_los_answers(const std::vector<LosAnswer>& timed, int spotter_agl, int target_agl) {
  for (std::size_t i = 0; i < timed.size(); ++i) {
    const LosAnswer& a = timed[i];
    const int plain = plain_los_answer(a.spotter, a.target, spotter_agl, target_agl);
    if (a.answer != plain)
      return "the line of sight from " + std::to_string(a.spotter) + " to " + std::to_string(a.target) +
             " (line " + std::to_string(i + 1) + ") gave " + std::to_string(a.answer) +
             " where its path place by place gives " + std::to_string(plain);
  }
  return {};
}

}  // namespace kvr_bench
