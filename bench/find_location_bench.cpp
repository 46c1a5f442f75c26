// Opening the find dialog on a board holding 1,000 and 32,000 pieces the player may list: each opening
// builds the entry texts, sorts them and fills the hidden lists and the piece box. Each run reports the
// time per piece; the 32,000-piece figure should stay within twice the 1,000-piece one, which a sorted list
// built by shifting every later entry for each new one cannot do. What each opening listed in the piece box
// is kept, outside the timing, and set beside the entries a plain walk of the piece table gives, sorted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/checks/list_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/main/find_location_form.h"
#include "game/players/rules/player_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace kvrgame {
namespace {

void make_pieces(int n) {
  new_empty_game();
  player_array.allocate(2);
  std::strcpy(player_array[0].name, "North");
  current_board = Board{};
  map_cols = 250;
  map_rows = 250;
  hex_count = map_cols * map_rows;
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
  placename_array = {placename_struct{}};
  class_array.allocate(51);
  for (int c = 0; c < 50; ++c) {
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    std::snprintf(k.name, sizeof k.name, "Class %02d", (c * 37) % 50);
    k.symbol = c;
    k.owner = 0;
  }
  class_array[50].symbol = class_end_symbol;
  unit_info.allocate(static_cast<std::size_t>(n) + 1);
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> where(0, hex_count - 1);
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof letters) - 2);
  for (int p = 0; p < n; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    for (int i = 0; i < 8; ++i) u.name[i] = letters[letter(random)];
    u.class_index = p % 50;
    u.location = where(random);
  }
  unit_info[static_cast<std::size_t>(n)].location = unit_end_location;
  unit_count = n;
  logged_on_player = 0;
}

void BM_open_find_dialog(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  make_pieces(n);
  wfc::testing::Script script;
  std::int64_t opened = 0;
  std::vector<std::string> listed;
  bool class_first = true;
  script.on_every_open("ID_find_map_loc_form", [&](wfc::testing::Form& f) {
    state.PauseTiming();
    ++opened;
    listed = kvr_bench::listed_lines(f, "unit_cb");
    class_first = f.checked("class_first");
    state.ResumeTiming();
    f.click("cancel");
  });
  for (auto _ : state) find_map_loc_form_create(nullptr);
  // A dialog that never opened lists nothing and would time only its refusal.
  if (opened != state.iterations()) {
    state.SkipWithError("the find dialog did not open at every run");
  } else if (const std::string d = kvr_bench::check_find_entries(listed, class_first); !d.empty()) {
    state.SkipWithError(d.c_str());
  } else if (static_cast<int>(listed.size()) != n) {
    state.SkipWithError("not every piece was listed");
  }
  state.counters["per_piece"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  free_game_data();
}

BENCHMARK(BM_open_find_dialog)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) { return kvr_bench::run_with_widgets(argc, argv); }
