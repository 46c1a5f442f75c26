// The class lists built sorted, for 300 and 30,000 classes of random names: the class name list of the
// class pickers and the class chooser's lines. Each run reports the time per class; the 30,000-class figure
// should stay within a few times the 300-class one, which a list that shifts every later line for each new
// one (and every map entry behind it) cannot do. The list the last timed run built is set beside the list
// a plain walk of the class table gives, sorted as the pickers show it: byte order for the name list,
// letter case ignored for the chooser.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>

#include "bench/bench_rounds.h"
#include "bench/checks/list_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/get_unit_class.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/players/rules/player_table.h"

namespace kvrgame {
namespace {

void make_classes(int n) {
  new_empty_game();
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "North");
  std::strcpy(player_array[1].name, "South");
  class_array.allocate(static_cast<std::size_t>(n) + 1);
  std::mt19937 random(12345);
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ";
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof letters) - 2);
  std::uniform_int_distribution<int> length(3, 25);
  for (int c = 0; c < n; ++c) {
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    const int len = length(random);
    for (int i = 0; i < len; ++i) k.name[i] = letters[letter(random)];
    k.symbol = c % 50;
    k.owner = static_cast<std::uint8_t>(c % 3 == 2 ? 200 : c % 3);
    k.value_types[0] = 1;
    k.values[0][3] = static_cast<std::uint8_t>(c % 10);
  }
  class_array[static_cast<std::size_t>(n)].symbol = class_end_symbol;
  unit_sym_count = 50;
  sort_classes = 1;
}

void BM_build_class_name_list(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_classes(n);
  std::vector<std::string> lines;
  for (auto _ : state) {
    lines = build_class_name_list();
    benchmark::DoNotOptimize(lines.data());
  }
  kvr_bench::whole(state, kvr_bench::check_class_names(lines));
  state.counters["per_class"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  free_game_data();
}

void BM_class_chooser_lines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_classes(n);
  std::vector<std::string> lines;
  for (auto _ : state) {
    lines = class_chooser_lines(true, false, true);
    benchmark::DoNotOptimize(lines.data());
  }
  kvr_bench::whole(state, kvr_bench::check_chooser_lines(lines));
  state.counters["per_class"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  free_game_data();
}

// The same list in class order: what the list costs without its sort.
void BM_build_class_name_list_unsorted(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_classes(n);
  sort_classes = 0;
  // In class order: the first class's name comes first.
  const auto lines = build_class_name_list();
  if (static_cast<int>(lines.size()) != n || lines.front().find(class_array[0].name) == std::string::npos) {
    state.SkipWithError("the list is not in class order");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(build_class_name_list());
  state.counters["per_class"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  free_game_data();
}

BENCHMARK(BM_build_class_name_list_unsorted)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_build_class_name_list)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_class_chooser_lines)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
