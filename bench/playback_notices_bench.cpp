// Replaying without display must keep up with long histories: the fast-forward through dice, comments and
// auto-reveals costs the same per stored byte however many pieces the reveals carry (a reveal stores one
// byte per piece of the game, so its playback grows with the pieces; per action it cannot stay the same). And
// the combat summary of two full selection lists (500 pieces a side) must open at once. The reveals are
// recorded with the pieces' hidden states changing from one to the next, and every run starts from states
// none of them records: a fast-forward that does not apply every reveal leaves pieces otherwise than the
// plain run, which applies the stored bytes of each reveal in turn.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_rounds.h"
#include "bench/checks/replay_checks.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/replay/combat_summary.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"

namespace kvrgame {
namespace {

void start_game(int pieces) {
  new_empty_game();
  current_board = Board{};
  map_cols = 100;
  map_rows = 100;
  hex_count = map_cols * map_rows;
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  const int c = add_class();
  class_array[static_cast<std::size_t>(c)].symbol = 1;
  class_array[static_cast<std::size_t>(c)].value_types[0] = 1;
  class_array[static_cast<std::size_t>(c)].values[0][3] = 4;
  for (int i = 0; i < pieces; ++i) {
    const int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = c;
    unit_info[static_cast<std::size_t>(p)].location = i % hex_count;
    unit_info[static_cast<std::size_t>(p)].value_types[0] = 1;
    unit_info[static_cast<std::size_t>(p)].values[0][3] = 2;
  }
  replay_start_new();
}

// Fast-forward through a history of rolls with comments, text comments and auto-reveals.
void BM_FastForwardNotices(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  start_game(pieces);
  const int results[] = {3, 5, 1};
  for (int i = 0; i < 300; ++i) {
    replay_record_die_roll(3, 6, results);
    replay_record_roll_comment("the ridge holds  Roll Results:  3, 5, 1  ");
    replay_record_comment(comment_text_kind, "over to you");
    for (int p = 0; p < pieces; ++p)
      unit_info[static_cast<std::size_t>(p)].hidden = static_cast<std::uint8_t>((p + i) % 3);
    replay_record_range_reveal();
  }
  click_mode = 0;
  const std::vector<int> openers = replay_action_openers();
  if (!kvr_bench::did(state, openers.size() == 4 * 300, "the history was not recorded")) return;
  // Hidden states no reveal records (3 is none of the three), and where the reveals must leave them.
  std::vector<std::uint8_t> start(static_cast<std::size_t>(pieces), 3);
  const std::vector<std::uint8_t> plain = kvr_bench::plain_reveal_ends(start);
  long long actions = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int p = 0; p < pieces; ++p)
      unit_info[static_cast<std::size_t>(p)].hidden = start[static_cast<std::size_t>(p)];
    state.ResumeTiming();
    bytes += replay_stream_length() - replay_header_end();
    replay_player w;
    w.show = false;
    int at = replay_header_end();
    int steps = 0;
    bool forward = true;
    while (at < replay_stream_length() && forward) {
      const int kind = replay_array[static_cast<std::size_t>(at) + 1];
      const int from = at;
      if (kind == replay_kind_die_roll) at = play_die_roll(w, at + 1);
      else if (kind == replay_kind_comment) at = play_comment(w, at + 1);
      else at = play_auto_reveal(w, at + 1, 'R');
      forward = at > from;
      ++steps;
    }
    benchmark::DoNotOptimize(at);
    // Each roll takes its comment with it: three steps for every four actions, through to the end.
    if (!kvr_bench::did(state, forward && at == replay_stream_length() && steps == 3 * 300,
                        "the history was not played through"))
      break;
    state.PauseTiming();
    const std::string d = kvr_bench::check_hidden_states(kvr_bench::hidden_states(pieces), plain,
                                                         "the pieces after the fast-forward");
    state.ResumeTiming();
    if (!kvr_bench::did(state, d.empty(), d.c_str())) break;
    actions += steps;
  }
  state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
  state.counters["per_byte"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
  free_game_data();
}
BENCHMARK(BM_FastForwardNotices)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CombatSummaryOfFullLists(benchmark::State& state) {
  start_game(1000);
  for (int i = 0; i < max_combat_list; ++i) {
    attacker_list[i] = i;
    defender_list[i] = 500 + i;
  }
  combat_class_value_mask = 0xFF;
  combat_piece_value_mask = 0xFF;
  for (auto _ : state) {
    const combat_summary_lines lines = combat_summary_text();
    benchmark::DoNotOptimize(lines);
    if (!kvr_bench::did(state, !lines.rows.empty(), "the summary is empty")) break;
  }
  free_game_data();
}
BENCHMARK(BM_CombatSummaryOfFullLists)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
