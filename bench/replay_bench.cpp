// Recording must cost the same per action however long the history already is: the stream grows by
// doubling, never by a copy per action. Each run records N movement actions (one piece along three
// locations) into a fresh stream and reports the time per append; the run ends with the time per append
// at the smallest and the largest N and their ratio (amortised growth keeps it near 1, at most 2). The
// stream each timed run recorded is read back byte by byte and set beside the moves that were recorded.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_rounds.h"
#include "bench/checks/replay_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {
namespace {

int make_class(std::int32_t symbol) {
  int c = add_class();
  class_array[static_cast<std::size_t>(c)].symbol = symbol;
  return c;
}

// A new game on a 100 x 100 board with a few pieces, and a stream holding only their header.
int start_game() {
  new_empty_game();
  current_board = Board{};
  map_cols = 100;
  map_rows = 100;
  hex_count = map_cols * map_rows;
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  int c = make_class(1);
  int first = -1;
  for (int i = 0; i < 10; ++i) {
    int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = c;
    unit_info[static_cast<std::size_t>(p)].location = 100 + i;
    if (first < 0) first = p;
  }
  replay_start_new();
  return first;
}

void BM_AppendMoveActions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    int piece = start_game();
    int moving[] = {piece, -1};
    int path[] = {100, 101, 102, 63000};
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      path[1] = 101 + i % 50;
      replay_record_move(0, moving, path);
    }
    benchmark::DoNotOptimize(replay_array.get());
    state.PauseTiming();
    std::vector<kvr_bench::PlainMove> moves;
    for (int i = 0; i < n; ++i) moves.push_back({{piece}, {100, 101 + i % 50, 102}});
    const std::string d =
        kvr_bench::check_recorded_moves(kvr_bench::stream_bytes(), replay_header_end(), moves);
    free_game_data();
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  state.counters["appends"] = static_cast<double>(n);
  state.counters["per_append"] =
      benchmark::Counter(static_cast<double>(n),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendMoveActions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and then the time per append at each end of the range.
class PerAppendReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto appends = run.counters.find("appends");
      auto per_append = run.counters.find("per_append");
      if (appends == run.counters.end() || per_append == run.counters.end()) continue;
      per_append_[static_cast<long>(appends->second.value)] = per_append->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (per_append_.size() < 2) return;
    const auto& [small, small_time] = *per_append_.begin();
    const auto& [large, large_time] = *per_append_.rbegin();
    double ratio = large_time / small_time;
    std::printf("replay_append (movement): %.1f ns per append at %ld, %.1f ns per append at %ld, ratio %.2f (%s)\n",
                small_time * 1e9, small, large_time * 1e9, large, ratio, ratio <= 2.0 ? "within 2x" : "OVER 2x");
  }

 private:
  std::map<long, double> per_append_;
};

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) {
  kvrgame::PerAppendReporter reporter;
  return kvr_bench::run_benchmarks(argc, argv, &reporter);
}
