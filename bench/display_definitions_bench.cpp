// What the display definitions cost. A full redraw of a 1600 × 1000 view holding 2,000 pieces, each with a
// facing marker and two status dots, beside the same redraw with both off (goal: within 2×); and the re-stack
// Save New Order makes of 300 pieces in a 32,000-piece game beside the plain reorder that gives the same
// table in one pass (goal: within 2×). The last timed redraw is set beside the whole view redrawn over two fills (and with
// the markers and dots on, beside the view without them, which it must not be); each new order's table
// beside the table the plain reorder makes, piece by piece.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "bench/checks/table_checks.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/pieces/rules/unit_table.h"
#include "game/replay/record/replay_actions.h"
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
  // The view is painted whole; with the markers and dots on, they are drawn: the picture differs from the
  // one without them.
  std::string d = kvr_bench::view_whole_redraw_check();
  if (d.empty() && state.range(0) != 0) {
    const gdi::Bitmap with = screen_save_bitmap.clone();
    markers_and_dots(false);
    redraw_board();
    if (kvr_bench::picture_difference(with, screen_save_bitmap, "").empty())
      d = "the redraw drew no markers and dots";
  }
  kvr_bench::whole(state, d);
  markers_and_dots(false);
}
BENCHMARK(BM_RedrawMarkersAndDots)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int big_game = 32000;
constexpr int sorted = 300;

// A game of 32,000 pieces whose location 5 holds 300 of them spread through the table from its first record
// on, each piece known by its first value (its place at the start); the new order puts them in reverse.
// `expected` is the table the new order gives: the 300 in the new order in the places they held, every
// other record where it was.
struct OrderGame {
  std::vector<unit_info_struct> saved, expected;
  std::vector<int> places, order;
  OrderGame() {
    unit_info.allocate(big_game + 1);
    constexpr int stride = big_game / sorted;
    for (int p = 0; p < big_game; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      std::memset(&u, 0, sizeof u);
      std::memcpy(u.values[0], &p, sizeof p);
      u.location = p % stride == 0 && p / stride < sorted ? 5 : 6;
    }
    unit_info[big_game].location = unit_end_location;
    unit_count = big_game;
    for (int p = 0; p < big_game; ++p)
      if (unit_info[static_cast<std::size_t>(p)].location == 5) places.push_back(p);
    order.assign(places.rbegin(), places.rend());
    saved.assign(unit_info.get(), unit_info.get() + big_game + 1);
    expected = saved;
    for (std::size_t i = 0; i < places.size(); ++i)
      expected[static_cast<std::size_t>(places[i])] = saved[static_cast<std::size_t>(order[i])];
  }
  void restore() {
    std::memcpy(unit_info.get(), saved.data(), saved.size() * sizeof(unit_info_struct));
    replay_start_new();
    // As in a game being played, the history has room to grow (it grows by doubling): the new one's first
    // action would otherwise copy its 32,000-piece start position once more.
    replay_record_game_saved();
    replay_cut_at(replay_last_action());
  }
  // The table against the one the new order gives.
  std::string reordered() const {
    return kvr_bench::check_piece_table(expected, "the pieces in their new order");
  }
};

// The re-stack Save New Order makes of the pieces its player sees: the table, every list that names pieces
// by their place, and the one action that records it.
void BM_SaveNewOrder(benchmark::State& state) {
  static OrderGame game;
  for (auto _ : state) {
    state.PauseTiming();
    game.restore();
    state.ResumeTiming();
    restack_units(game.places, game.order, true);
    state.PauseTiming();
    std::string d = game.reordered();
    if (d.empty() && replay_action_openers().size() != 1) d = "the new order was not recorded as one action";
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
}
BENCHMARK(BM_SaveNewOrder)->Unit(benchmark::kMillisecond);

// The reference: the same table by the plain reorder in one pass: the pieces of the new order wait aside,
// then fill the places they held in that order.
void BM_OnePassReorder(benchmark::State& state) {
  static OrderGame game;
  std::vector<unit_info_struct> aside(sorted);
  for (auto _ : state) {
    state.PauseTiming();
    game.restore();
    state.ResumeTiming();
    unit_info_struct* table = unit_info.get();
    for (std::size_t i = 0; i < game.order.size(); ++i) aside[i] = table[game.order[i]];
    for (std::size_t i = 0; i < game.places.size(); ++i) table[game.places[i]] = aside[i];
    benchmark::DoNotOptimize(table);
    state.PauseTiming();
    const std::string d = game.reordered();
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
}
BENCHMARK(BM_OnePassReorder)->Unit(benchmark::kMillisecond);

}  // namespace
int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
