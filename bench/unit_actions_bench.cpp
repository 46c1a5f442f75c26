// Opening the actions form on one location of a 32,000-piece game that holds 300 pieces, beside 30 and none
// in the same run: each iteration opens the form offscreen and its driver closes it at once. The goal: the
// form's cost per listed piece ("per_row", the whole opening's time over its rows) at 300 within 1.5 times
// that at 30, each a run of its own (the listing walks the table once and writes each row once, so it grows
// with the rows and not faster). What each opening listed is kept, outside the timing, and set beside the
// rows a plain walk of the piece table gives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/checks/list_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/play/board_moves.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace {

using namespace kvrgame;

constexpr int piece_total = 32000;
constexpr int locations = 100;

// Location 0 is empty, location 1 holds 30 pieces and location 2 holds 300, spread through the table.
void make_game() {
  static bool made = false;
  if (made) return;
  made = true;
  new_empty_game();
  player_array.allocate(2);
  std::strcpy(player_array[0].name, "North");
  class_array.allocate(2);
  std::strcpy(class_array[0].name, "North Inf");
  class_array[0].value_types[0] = 1;
  class_array[1].symbol = class_end_symbol;
  map_cols = 10;
  map_rows = 10;
  hex_count = locations;
  hex_piece_count.assign(locations, 0);
  kvr_bench::make_named_pieces(piece_total, [](unit_info_struct& u, int i) {
    u.values[0][3] = static_cast<std::uint8_t>(i % 10);
    u.location = i % 100 == 0 && i / 100 < 300    ? 2
                 : i % 1000 == 1 && i / 1000 < 30 ? 1
                                                  : 3 + i % (locations - 3);
  });
}

void BM_ListPiecesAtLocation(benchmark::State& state) {
  make_game();
  selected_hex = static_cast<int>(state.range(0));
  wfc::testing::Script script;
  bool opened = false;
  std::vector<std::string> rows;
  script.on_every_open("ID_unitactions", [&](wfc::testing::Form& f) {
    state.PauseTiming();
    opened = true;
    rows = kvr_bench::grid_rows(f, "grid");
    state.ResumeTiming();
    f.click("ok_button");
  });
  // Location 0 is empty, 1 holds 30 pieces and 2 holds 300: the form lists them all.
  const int expected[] = {0, 30, 300};
  for (auto _ : state) {
    // A form that never opened lists nothing, so the empty location cannot pass without its form.
    opened = false;
    run_unitactions(nullptr);
    state.PauseTiming();
    std::string d = opened ? kvr_bench::check_piece_form_rows(rows, facing_column_shown != 0)
                           : std::string("the form did not open");
    if (d.empty() && static_cast<int>(rows.size()) != expected[selected_hex])
      d = "the form did not list the location's pieces";
    state.ResumeTiming();
    if (!kvr_bench::did(state, d.empty(), d.c_str())) break;
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(std::max<std::size_t>(rows.size(), 1)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListPiecesAtLocation)
    ->ArgName("location")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_with_widgets(argc, argv); }
