// What the display definitions cost. A full redraw of a 1600 × 1000 view holding 2,000 pieces, each with a
// facing marker and two status dots, beside the same redraw with both off (goal: within 2×); and Save New
// Order of 300 pieces in a 32,000-piece game beside 300 memmoves of the piece table (goal: within 2×).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/play/set_piece_order_form.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/facing_markers.h"
#include "game/view/view_state.h"

namespace {

using namespace kvrgame;

// A board small enough that the view at the middle zoom shows nearly all of it.
constexpr int board_side = 60;
constexpr int piece_total = 2000;

bool prepare_board() {
  static bool ready = [] {
    if (!kvr_bench::load_board(board_side)) return false;
    kvr_bench::scatter_pieces(piece_total);
    map_view_width = 1600;
    map_view_height = 1000;
    back_buffers_ready = 0;
    facing_array.allocate(2);
    facing_array[0] = facing_struct{"Bench", 1, 1, 17, 16, {4, 6, 8}};
    for (int p = 0; p < piece_total; ++p) unit_info[static_cast<std::size_t>(p)].facing = 11;
    return true;
  }();
  return ready;
}

void markers_and_dots(bool on) {
  for (std::size_t c = 0; c < class_end_index(); ++c) class_array[c].facing_style = on ? 1 : 0;
  for (status_dot_struct& d : status_dot_defs) d = status_dot_struct{};
  if (!on) return;
  // Moved dots with the threshold 0 show on every piece that has not moved.
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 1, {3, 4, 6}};
  status_dot_defs[1] = status_dot_struct{1, 0, 9, 9, {3, 4, 6}};
}

void BM_RedrawMarkersAndDots(benchmark::State& state) {
  if (!prepare_board()) return state.SkipWithError("fixture did not load");
  markers_and_dots(state.range(0) != 0);
  zoom_level = 1;
  view_top_left_hex = 0;
  redraw_board();
  for (auto _ : state) redraw_board();
  markers_and_dots(false);
}
BENCHMARK(BM_RedrawMarkersAndDots)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int big_game = 32000;
constexpr int sorted = 300;

// A game of 32,000 pieces whose location 5 holds 300 of them spread through the table.
struct OrderGame {
  std::vector<unit_info_struct> saved;
  std::vector<int> order;
  OrderGame() {
    unit_info.allocate(big_game + 1);
    for (int p = 0; p < big_game; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      std::memset(&u, 0, sizeof u);
      u.location = p % (big_game / sorted) == 0 ? 5 : 6;
    }
    unit_info[big_game].location = unit_end_location;
    unit_count = big_game;
    for (int p = 0; p < big_game; ++p)
      if (unit_info[static_cast<std::size_t>(p)].location == 5) order.push_back(p);
    order.resize(sorted);
    saved.assign(unit_info.get(), unit_info.get() + big_game + 1);
  }
  void restore() {
    std::memcpy(unit_info.get(), saved.data(), saved.size() * sizeof(unit_info_struct));
    replay_start_new();
  }
};

void BM_SaveNewOrder(benchmark::State& state) {
  static OrderGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.restore();
    state.ResumeTiming();
    save_piece_order(game.order);
  }
}
BENCHMARK(BM_SaveNewOrder)->Unit(benchmark::kMillisecond);

// The reference: each of the 300 records moved to the end of the table by one memmove.
void BM_ThreeHundredMemmoves(benchmark::State& state) {
  static OrderGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.restore();
    state.ResumeTiming();
    std::vector<int> order = game.order;
    unit_info_struct* table = unit_info.get();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int p = order[i];
      const unit_info_struct moved = table[p];
      std::memmove(table + p, table + p + 1, static_cast<std::size_t>(big_game - 1 - p) * sizeof moved);
      table[big_game - 1] = moved;
      for (std::size_t j = i + 1; j < order.size(); ++j)
        if (order[j] > p) --order[j];
    }
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_ThreeHundredMemmoves)->Unit(benchmark::kMillisecond);

}  // namespace
int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
