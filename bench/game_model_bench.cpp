// The game tables must grow and shrink in time proportional to the pieces involved: a game built up one piece
// at a time, and a class deleted with every piece it has. Each benchmark reports its time per piece at
// several sizes, and the run ends with the ratio of the largest size's time per piece to the smallest's
// (linear work keeps it near 1). The tables each timed run left are set beside the tables a plain run
// makes: every piece of its class where it was placed and counted there; the deleted class gone with every
// piece and definition of it, and the other class's definitions kept.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_rounds.h"
#include "bench/checks/table_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/pools/tables/pool_table.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

void make_board(int cols, int rows) {
  current_board = Board{};
  map_cols = cols;
  map_rows = rows;
  hex_count = cols * rows;
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
}

int make_class(std::int32_t symbol) {
  int c = add_class();
  class_array[static_cast<std::size_t>(c)].symbol = symbol;
  return c;
}

void set_counters(benchmark::State& state, std::int64_t pieces) {
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["per_piece"] =
      benchmark::Counter(static_cast<double>(pieces),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A game grown to N pieces, each added and placed on the board one at a time.
void BM_AddUnitOneAtATime(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_board(100, 100);
  for (auto _ : state) {
    state.PauseTiming();
    new_empty_game();
    hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
    int c = make_class(1);
    state.ResumeTiming();
    bool added = c >= 0;
    for (int i = 0; i < n && added; ++i) {
      const int p = add_unit();
      added = p >= 0;
      if (!added) break;
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      u.class_index = c;
      u.location = i % hex_count;
      ++hex_piece_count[static_cast<std::size_t>(u.location)];
    }
    benchmark::DoNotOptimize(unit_count);
    if (!kvr_bench::did(state, added, "a piece was not added")) break;
    state.PauseTiming();
    const std::string d = kvr_bench::check_pieces_added(n, c);
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  set_counters(state, n);
  free_game_data();
}
BENCHMARK(BM_AddUnitOneAtATime)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Deleting a class that holds N pieces (one in ten of them in a pool, the others on the board), with stack
// and flip definitions naming it among definitions of another class. The table holds only the class's pieces,
// so that the time per piece compares like with like across sizes (32,000 is the table's limit).
void BM_DeleteClassWithItsPieces(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_board(100, 100);
  wfc::testing::Script script;
  for (auto _ : state) {
    state.PauseTiming();
    new_empty_game();
    hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
    int doomed = make_class(1);
    int other = make_class(2);
    pool_array.resize(1, 3);
    pool_array[0].count = n;
    pool_array[1].count = n;
    pool_array[2].count = pool_end_count;
    if (grow_unit_array_to(n - 1) == 0) {
      state.SkipWithError("the piece table could not be grown");
      break;
    }
    for (int i = 0; i < n; ++i) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
      u.class_index = doomed;
      if (i % 10 == 0) {
        u.location = (i / 10) % 2;
        u.flags = unit_in_pool;
      } else {
        u.location = i % hex_count;
        ++hex_piece_count[static_cast<std::size_t>(u.location)];
      }
    }
    stack_array.resize(1, 101);
    for (int i = 0; i < 100; ++i)
      stack_array[static_cast<std::size_t>(i)] = {3, i % 2 ? other : doomed, {2, 2, 2}, 200};
    stack_array[100].symbol = stack_end_symbol;
    flip_def_array.resize(1, 101);
    for (int i = 0; i < 100; ++i)
      flip_def_array[static_cast<std::size_t>(i)] = {other, i % 2 ? other : doomed};
    flip_def_array[100].parent_class = flip_end_class;
    script.answer_box(wfc::id_ok, "Confirm Class Deletion");
    state.ResumeTiming();
    const int deleted = delete_class(doomed);
    state.PauseTiming();
    // The class went with every piece it had and every definition naming it; the other class's stay.
    const std::string d = deleted == 1 ? kvr_bench::check_class_deleted(1, 2, 50, 50)
                                       : std::string("the class was not deleted");
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  set_counters(state, n);
  free_game_data();
}
BENCHMARK(BM_DeleteClassWithItsPieces)->Arg(1000)->Arg(10000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Prints the runs as usual and remembers each benchmark's time per piece by size.
class PerPieceReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the fastest one stands for the size: the others were slowed by the machine.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      auto pieces = run.counters.find("pieces");
      auto per_piece = run.counters.find("per_piece");
      if (pieces == run.counters.end() || per_piece == run.counters.end()) continue;
      std::string name = run.benchmark_name();
      name = name.substr(0, name.find('/'));
      auto [at, fresh] =
          per_piece_[name].emplace(static_cast<long>(pieces->second.value), per_piece->second.value);
      if (!fresh) at->second = std::min(at->second, per_piece->second.value);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, by_size] : per_piece_) {
      if (by_size.size() < 2) continue;
      const auto& [small, small_time] = *by_size.begin();
      const auto& [large, large_time] = *by_size.rbegin();
      std::printf("%s: %.1f ns per piece at %ld, %.1f ns per piece at %ld, ratio %.2f\n", name.c_str(),
                  small_time * 1e9, small, large_time * 1e9, large, large_time / small_time);
    }
  }

 private:
  std::map<std::string, std::map<long, double>> per_piece_;
};

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) {
  kvrgame::PerPieceReporter reporter;
  return kvr_bench::run_benchmarks(argc, argv, &reporter);
}
