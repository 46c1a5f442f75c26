// The board-size change on a board near the largest a resize allows (240 × 240 = 57,600 locations) with
// 32,000 pieces: every step copies the hexes and filters the lists and the pieces, so this is the resize's
// cost. Each timed resize is set beside the plain run: every location moved by the trims and additions or
// new and blank, every piece moved with its location or out of the game with a trimmed one.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/checks/table_checks.h"
#include "game/play/board_resize.h"

namespace {

void BM_ResizeLargestBoard(benchmark::State& state) {
  using namespace kvrgame;
  static bool loaded = kvr_bench::load_board(240);
  if (!loaded) {
    state.SkipWithError("no fixture board");
    return;
  }
  kvr_bench::scatter_pieces(32000);
  // Two rows trimmed at the top, two columns added on each side, as a player would.
  const EdgeCounts e{-2, 0, 2, 2};
  for (auto _ : state) {
    ResizeWork w = resize_work_from_model();
    run_resize_steps(w, e);
    benchmark::DoNotOptimize(w.board.hex_array.data());
    state.PauseTiming();
    const std::string d = kvr_bench::check_resized(w, 2, 2, 2);
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
}
BENCHMARK(BM_ResizeLargestBoard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
