// One pick in the force pool editor with 32,000 pieces in 200 pools, beside one pass over the piece table
// grading what the logged-in player may see of each pool piece the way the pool lists do, in the same run.
// The pick brings the editor's three lists up to date (the picked pieces, the pool's pieces, the pool
// lines); the clear between picks, untimed, walks the piece table again. The goal is a pick within 3 times
// the pass. After each pick the editor's pick list and the pool's list are set beside what a plain walk
// of the piece table lists there.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/bench_game.h"
#include "bench/checks/list_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/edit_pool_form.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"

namespace {

using namespace kvrgame;

constexpr int piece_total = 32000;
constexpr int pool_total = 200;

void make_pools() {
  static bool made = false;
  if (made) return;
  made = true;
  new_empty_game();
  player_array.allocate(3);
  std::strcpy(player_array[0].name, "North");
  std::strcpy(player_array[1].name, "South");
  player_array[1].flags = 4;  // South's pool pieces are hidden from North
  class_array.allocate(3);
  std::strcpy(class_array[0].name, "North Inf");
  std::strcpy(class_array[1].name, "South Inf");
  class_array[0].owner = 0;
  class_array[1].owner = 1;
  class_array[0].value_types[0] = class_array[1].value_types[0] = 1;
  class_array[2].symbol = 30000;
  pool_array.allocate(pool_total + 1);
  for (int k = 0; k < pool_total; ++k) {
    pool_struct& p = pool_array[static_cast<std::size_t>(k)];
    const std::string name = "Pool " + std::to_string(k);
    std::memcpy(p.name, name.data(), name.size());
    p.type = pool_type_force_pool;
    p.deck_flags = 63000;
    p.count = piece_total / pool_total;
  }
  pool_array[pool_total].count = pool_end_count;
  kvr_bench::make_named_pieces(piece_total, [](unit_info_struct& u, int i) {
    u.class_index = (i / pool_total) % 4 == 3 ? 1 : 0;
    u.location = i % pool_total;
    u.flags = unit_in_pool;
  });
}

void BM_visibility_pass(benchmark::State& state) {
  make_pools();
  // What the logged-on player may list, asked piece by piece; some pieces he may, some not.
  int expected = 0;
  for (int p = 0; p < unit_count; ++p) expected += pool_unit_visibility(p);
  if (!kvr_bench::did(state, expected > 0 && expected < 3 * unit_count,
                      "the pools are listed all or nothing"))
    return;
  for (auto _ : state) {
    // The program's own pass: one sight per pass, as the pool lists grade the table.
    const PieceSight sight;
    int seen = 0;
    for (int p = 0; p < unit_count; ++p) seen += sight.pool_unit(p);
    benchmark::DoNotOptimize(seen);
    if (!kvr_bench::did(state, seen == expected, "the pass graded the pieces otherwise than piece by piece"))
      break;
  }
}

void BM_pool_editor_pick(benchmark::State& state) {
  make_pools();
  wfc::testing::Script script;
  // The piece the pick takes: the first of pool 0 the player may list.
  int first = -1;
  for (int p = 0; p < unit_count && first < 0; ++p)
    if ((unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) &&
        unit_info[static_cast<std::size_t>(p)].location == 0 && PieceSight().where_it_lies(p) > 0)
      first = p;
  script.on_open("ID_edit_pool_form", [&state, first](wfc::testing::Form& f) {
    f.select("pool_list", 0);
    for (auto _ : state) {
      f.select("piece_list", 0);
      state.PauseTiming();
      const std::string d = kvr_bench::check_pool_pick(
          {kvr_bench::listed_lines(f, "selected_list"), kvr_bench::listed_lines(f, "piece_list")}, 0, first);
      f.click("clear_all_button");
      state.ResumeTiming();
      if (!kvr_bench::whole(state, d)) break;
    }
    f.click("cancel");
  });
  edit_pool_form dialog;
  dialog.create();
}

BENCHMARK(BM_visibility_pass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pool_editor_pick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_with_widgets(argc, argv); }
