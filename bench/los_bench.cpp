// Line of sight on a 250 × 250 board: tests between random pairs beside the brute-force reference in the
// same run (goal: at least 20 times faster); tests of lines 10, 40 and 160 hexes long (goal: the cost per
// hex of a whole test of 160 within 1.5 times that of 40); and the reveal of a move step of 100
// hidden pieces among 32,000 (a quarter hidden enemies; both options on; the movers reveal in a range of
// 3, the enemy, with a range of 0, finds them by sight) beside one full redraw of a 1024 × 768 view, with
// a sight range of 10 (goal: under a tenth of the redraw) and at the default, unlimited sight range (goal:
// within one redraw).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "bench/checks/los_checks.h"
#include "bench/checks/replay_checks.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/play/board_moves.h"
#include "game/play/rules/auto_reveal.h"
#include "game/play/rules/los_engine.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "tests/support/los_reference.h"

namespace {

using namespace kvrgame;

constexpr int side = 250;

bool engine_board() {
  static bool made = false;
  if (!made) {
    kvr_bench::make_rough_los_board(side);
    made = true;
  }
  return true;
}

std::vector<std::pair<int, int>> random_pairs(int n) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> where(0, side * side - 1);
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < n; ++i) v.push_back({where(rng), where(rng)});
  return v;
}

// Whether the checks of the first pairs give a sight line clear for some and blocked for others: on the
// rough board an engine that answers all alike does not look.
template <class Measure>
bool some_clear_some_blocked(const std::vector<std::pair<int, int>>& pairs, Measure measure) {
  int clear = 0, blocked = 0;
  for (std::size_t i = 0; i < 256 && i < pairs.size(); ++i)
    (measure(pairs[i].first, pairs[i].second) == -1 ? blocked : clear)++;
  return clear > 0 && blocked > 0;
}

// `measure(s, t)` over the same 4,096 random pairs, with ground smoothing on or off for the run; `checked`
// tells from the first pairs whether the answers are right. With `engine`, the answers the timed tests
// gave are kept and set beside each line's answer worked out plainly from its path.
template <class Measure, class Check>
void run_random_pairs(benchmark::State& state, std::uint8_t smoothing, Measure measure, Check checked,
                      bool engine = true) {
  engine_board();
  los_smoothing = smoothing;
  const auto pairs = random_pairs(4096);
  std::vector<int> answers(pairs.size());
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % pairs.size();
    answers[k] = measure(pairs[k].first, pairs[k].second);
    benchmark::DoNotOptimize(answers[k]);
  }
  std::vector<kvr_bench::LosAnswer> timed;
  for (std::size_t k = 0; k < pairs.size() && k < i; ++k)
    timed.push_back({pairs[k].first, pairs[k].second, answers[k]});
  const std::string d = engine ? kvr_bench::check_los_answers(timed, 1, 1) : std::string();
  if (!d.empty())
    state.SkipWithError(d.c_str());
  else
    kvr_bench::did(state, checked(pairs, measure), "the line-of-sight answers are not the rule's");
  los_smoothing = 1;
  state.SetItemsProcessed(state.iterations());
}

// The check without ground smoothing, as the reference applies the rule: the goal's like-for-like side.
// The reference walk's answer as the engine gives it: -1 blocked, else the percentage seen.
int reference_answer(int s, int t) {
  const kvrgame::test::LosReference r = kvrgame::test::los_reference(s, t, 1, 1);
  return r.blocked ? -1 : r.percent;
}

void BM_LosTestRandomPairsUnsmoothed(benchmark::State& state) {
  // Of the first pairs, the check finds clear every line the reference walk finds clear, and blocked
  // nearly every line the walk finds blocked (a line along the edge of a cell may meet the other cell in
  // one walk than in the other; how much of a clear line is seen, the two sample differently).
  run_random_pairs(
      state, 0, [](int s, int t) { return los_test(s, t, 1, 1, 0, 0); },
      [](const std::vector<std::pair<int, int>>& pairs, auto measure) {
        int both_clear = 0, reference_clear = 0, both_blocked = 0, reference_blocked = 0;
        for (std::size_t i = 0; i < 256; ++i) {
          const bool engine = measure(pairs[i].first, pairs[i].second) == -1;
          const bool walk = reference_answer(pairs[i].first, pairs[i].second) == -1;
          (walk ? reference_blocked : reference_clear)++;
          if (engine == walk) (walk ? both_blocked : both_clear)++;
        }
        return both_clear == reference_clear && both_blocked * 20 >= reference_blocked * 19 &&
               some_clear_some_blocked(pairs, measure);
      });
}
BENCHMARK(BM_LosTestRandomPairsUnsmoothed)->Unit(benchmark::kMicrosecond);

void BM_LosReferenceRandomPairs(benchmark::State& state) {
  run_random_pairs(
      state, 0, reference_answer,
      [](const auto& pairs, auto measure) { return some_clear_some_blocked(pairs, measure); }, false);
}
BENCHMARK(BM_LosReferenceRandomPairs)->Unit(benchmark::kMicrosecond);

// The check as a game runs it, with ground smoothing, shown beside the goal.
void BM_LosTestRandomPairs(benchmark::State& state) {
  run_random_pairs(
      state, 1, [](int s, int t) { return los_test(s, t, 1, 1, 0, 0); },
      [](const auto& pairs, auto measure) { return some_clear_some_blocked(pairs, measure); });
}
BENCHMARK(BM_LosTestRandomPairs)->Unit(benchmark::kMicrosecond);

// Lines of a given length in hexes, in random directions from random starts that keep them on the board.
void BM_LosTestByLength(benchmark::State& state) {
  engine_board();
  const int length = static_cast<int>(state.range(0));
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> start(0, side - 1 - length);
  std::uniform_real_distribution<double> angle(0, 1.5707963);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < 1024; ++i) {
    const double a = angle(rng);
    const int c = start(rng), r = start(rng);
    const int c2 = c + static_cast<int>(std::lround(length * std::cos(a)));
    const int r2 = r + static_cast<int>(std::lround(length * std::sin(a)));
    pairs.push_back({r * side + c, r2 * side + c2});
  }
  std::size_t i = 0;
  std::vector<int> answers(pairs.size());
  for (auto _ : state) {
    const std::size_t k = i++ % pairs.size();
    answers[k] = los_test(pairs[k].first, pairs[k].second, 30000, 30000, 0, 0);
    benchmark::DoNotOptimize(answers[k]);
  }
  std::vector<kvr_bench::LosAnswer> timed;
  for (std::size_t k = 0; k < pairs.size() && k < i; ++k)
    timed.push_back({pairs[k].first, pairs[k].second, answers[k]});
  if (const std::string d = kvr_bench::check_los_answers(timed, 30000, 30000); !d.empty())
    return state.SkipWithError(d.c_str());
  // Eyes far above the ground see along every line: each check walks its whole length to the far end and
  // collects no block point on the way, so every answer is exactly 0 (clear, nothing of it blocked).
  bool whole = true;
  for (std::size_t k = 0; k < timed.size(); ++k) {
    const auto [s, t] = pairs[k];
    // The walk starts at one end and its path reaches the other (places after it are the smoothing's).
    los_test(s, t, 30000, 30000, 0, 0);
    const int left = los_path[static_cast<std::size_t>(los_left_place)].hex;
    const int right = left == s ? t : s;
    bool reached = false;
    for (int p = los_left_place; p <= los_last_place && !reached; ++p)
      reached = los_path[static_cast<std::size_t>(p)].hex == right;
    whole = whole && answers[k] == 0 && los_end_not_reached == 0 && (left == s || left == t) && reached;
  }
  kvr_bench::did(state, whole, "a line from high above was not walked to its end clear of every block point");
  state.counters["per_hex"] = benchmark::Counter(
      static_cast<double>(length), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LosTestByLength)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// The drawing fixture of 250 × 250 with 32,000 pieces of two players: a quarter hidden pieces of the
// second, 100 pieces of the first standing together to move.
std::vector<std::uint8_t> hidden_before;

bool reveal_board() {
  static bool loaded = kvr_bench::load_board(side);
  if (!loaded) return false;
  static bool made = false;
  if (!made) {
    kvr_bench::scatter_pieces(32000);
    const int classes = kvr_test::fixture_unit_count;
    for (int c = 0; c < classes; ++c)
      class_array[static_cast<std::size_t>(c)].owner = static_cast<std::uint8_t>(c % 2);
    player_array.allocate(3);
    std::memset(&player_array[0], 0, 3 * sizeof(player_struct));
    player_array[0].name[0] = 'A';
    player_array[1].name[0] = 'B';
    // The movers reveal the enemy's pieces around them; the enemy finds the hidden movers by sight only, so
    // that both halves of the step run: what the movers find, and whether the enemy finds them.
    player_array[0].reveal_range = 3;
    player_array[1].reveal_range = 0;
    player_array[0].flags = player_array[1].flags = 1;
    new_alliance_matrix(2);
    int quarter = 0;
    for (int p = 0; p < 32000; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      const bool second = class_array[static_cast<std::size_t>(u.class_index)].owner == 1;
      u.hidden = second && (quarter++ % 2 == 0) ? 2 : 0;
    }
    // The movers: the first hundred pieces of the first player, hidden, where they stand (the step takes
    // them all into one location of the view).
    int listed = 0;
    for (int p = 0; p < 32000 && listed < 100; ++p) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (class_array[static_cast<std::size_t>(u.class_index)].owner != 0) continue;
      u.hidden = 2;
      moving_piece_list[listed++] = p;
    }
    moving_piece_list[listed] = -1;
    hidden_before.clear();
    for (int p = 0; p < 32000; ++p) hidden_before.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
    made = true;
  }
  map_view_width = 1024;
  map_view_height = 768;
  back_buffers_ready = 0;
  zoom_level = 1;
  view_top_left_hex = 100 * map_cols + 100;
  reset_los_settings();
  los_max_range = 10;
  auto_reveal_moving_range = 1;
  auto_reveal_moving_los = 1;
  redraw_board();
  replay_start_new();
  return true;
}

void BM_FullRedraw(benchmark::State& state) {
  if (!reveal_board()) return state.SkipWithError("fixture did not load");
  for (auto _ : state) redraw_board();
  kvr_bench::whole(state, kvr_bench::view_whole_redraw_check());
}

void restore_hidden_states() {
  for (int p = 0; p < 32000; ++p)
    unit_info[static_cast<std::size_t>(p)].hidden = hidden_before[static_cast<std::size_t>(p)];
  replay_start_new();
}

// The locations a step into `location` changed: where each enemy piece it revealed stands, and the
// location entered when the enemy found a mover there.
std::vector<int> changed_locations(int location) {
  std::vector<int> at;
  for (int p = 0; p < 32000; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.hidden == hidden_before[static_cast<std::size_t>(p)]) continue;
    const bool mover = std::find(moving_piece_list, moving_piece_list + max_moving_pieces, p) !=
                       moving_piece_list + max_moving_pieces;
    at.push_back(mover ? location : u.location);
  }
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

// One step: every moving piece in turn in one batch; the enemy pieces revealed.
int reveal_step(int location, int redraw) {
  int revealed = 0;
  begin_reveal_batch();
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
    revealed += reveal_when_moving(moving_piece_list[i], location, redraw);
  end_reveal_batch();
  return revealed;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// One move step as it runs: one batch for the step, every moving piece in turn, from the same hidden
// states each time; `redraw` 0 leaves the view's work out. `sight_range` is the game's maximum line of
// sight, -1 none (the default).
void run_reveal_step(benchmark::State& state, int redraw, int sight_range = 10) {
  if (!reveal_board()) return state.SkipWithError("fixture did not load");
  los_max_range = sight_range;
  const int location = 105 * map_cols + 105;
  // What the step must do, from one step untimed: the enemy pieces it reveals, and every mover found.
  restore_hidden_states();
  const int expected = reveal_step(location, 0);
  const std::vector<std::uint8_t> plain_hidden = kvr_bench::hidden_states(32000);
  bool all_found = true;
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
    all_found = all_found && unit_info[static_cast<std::size_t>(moving_piece_list[i])].hidden == 0;
  // The step is there to find hidden enemies and to be found: one that does neither measures no reveal.
  if (!kvr_bench::did(state, expected > 0 && all_found,
                      "the step revealed no enemy, or the enemy found no mover"))
    return;
  int redraws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    restore_hidden_states();
    state.ResumeTiming();
    const int drawn_before = reveal_location_redraws;
    const int revealed = reveal_step(location, redraw);
    redraws = reveal_location_redraws - drawn_before;
    benchmark::DoNotOptimize(revealed);
    state.counters["revealed"] = revealed;
    if (!kvr_bench::did(state, revealed == expected, "the step revealed other pieces than it should")) break;
  }
  state.counters["locations_drawn"] = redraws;
  // Every piece as the untimed step left it: the movers found, the enemy pieces it revealed shown.
  const std::string d = kvr_bench::check_hidden_states(kvr_bench::hidden_states(32000), plain_hidden,
                                                       "the pieces after the step");
  if (!d.empty() && !state.error_occurred()) state.SkipWithError(d.c_str());
  // Each location the step changed is drawn once (none without the redraw), and the view is then the
  // picture of the board as the step left it.
  const std::vector<int> changed = changed_locations(location);
  if (kvr_bench::did(state, redraws == (redraw ? static_cast<int>(changed.size()) : 0),
                     "the step did not draw each location it changed once") &&
      redraw) {
    restore_hidden_states();
    kvr_bench::did(state,
                   kvr_bench::view_shows_whole_picture_at(changed, [location] { reveal_step(location, 1); }),
                   "the step did not draw what it changed");
  }
  auto_reveal_moving_range = auto_reveal_moving_los = 0;
  los_max_range = 10;
}

void BM_RevealWhenMovingStep(benchmark::State& state) {
  run_reveal_step(state, 1);
}
BENCHMARK(BM_RevealWhenMovingStep)->Unit(benchmark::kMillisecond);

// The same step at the default sight range, which reaches the whole board.
void BM_RevealWhenMovingStepDefaultRange(benchmark::State& state) {
  run_reveal_step(state, 1, -1);
}
BENCHMARK(BM_RevealWhenMovingStepDefaultRange)->Unit(benchmark::kMillisecond);

// Of that: the view's redraw of one location whose pieces changed, which the step does for each revealed
// location.
void BM_RedrawOneLocation(benchmark::State& state) {
  if (!reveal_board()) return state.SkipWithError("fixture did not load");
  const int location = 106 * map_cols + 107;
  kvr_bench::fill_view();
  for (auto _ : state) redraw_hex(location);
  kvr_bench::whole(state, kvr_bench::view_location_only_check(location, "the location's redraw"));
}
BENCHMARK(BM_RedrawOneLocation)->Unit(benchmark::kMicrosecond);

// The step without redrawing, to tell the search from the view's work.
void BM_RevealWhenMovingStepNoRedraw(benchmark::State& state) {
  run_reveal_step(state, 0);
}
BENCHMARK(BM_RevealWhenMovingStepNoRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
