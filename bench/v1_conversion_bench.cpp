// Converting a version-1 replay must cost the same per action however long the replay is: each piece's
// class and location are followed as the walk goes instead of scanned from the start for every action.
// Each run converts a replay of N actions (moves, jumps, class changes, placements, combats); the run ends
// with the time per action at the smallest and the largest N and their ratio (at most 2). The stream each
// timed conversion wrote is set beside the version-1 actions it was made from, action by action, each with
// the pieces it names; the classes and locations it follows are the scan's from the start, on the shortest
// replay.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/bench_rounds.h"
#include "bench/checks/differences.h"
#include "bench/checks/replay_checks.h"
#include "game/data/convert/v1_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/main/program_state.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

constexpr int pieces = 200, classes = 10;

void start_game() {
  reset_program_state();
  map_cols = 100;
  map_rows = 100;
  hex_count = 10000;
  class_array.allocate(classes + 1);
  for (int c = 0; c < classes; ++c) {
    class_array[static_cast<std::size_t>(c)].symbol = c;
    std::strcpy(class_array[static_cast<std::size_t>(c)].name, "Class");
  }
  class_array[classes].symbol = class_end_symbol;
  unit_info.allocate(pieces + 1);
  for (int p = 0; p < pieces; ++p) std::strcpy(unit_info[static_cast<std::size_t>(p)].name, "Piece");
  unit_info[pieces].location = unit_end_location;
  unit_count = pieces;
}

// The version-1 replay's actions as the conversion must write them: each one's kind and pieces.
std::vector<std::string> converted_rows(int actions) {
  std::vector<std::string> rows;
  for (int i = 0; i < actions; ++i) {
    const int p = (i * 7) % pieces;
    switch (i % 5) {
      case 0:
        rows.push_back("kind 0: " + std::to_string(p));
        break;
      case 1:
        rows.push_back("kind 0: " + std::to_string(p) + " " + std::to_string((p + 1) % pieces));
        break;
      case 2:
        rows.push_back("kind 4: " + std::to_string(p));
        break;
      case 3:
        rows.push_back("kind 3: " + std::to_string(p));
        break;
      default:
        rows.push_back("kind 1: " + std::to_string(p) + " / " + std::to_string((p + 3) % pieces));
        break;
    }
  }
  return rows;
}

std::vector<std::uint8_t> replay_of(int actions) {
  kvr_test::V1Replay r;
  for (int p = 0; p < pieces; ++p) r.header(1000 + p, p % classes);
  for (int i = 0; i < actions; ++i) {
    const int p = (i * 7) % pieces;
    switch (i % 5) {
      case 0:
        r.move({p}, 5000 + i % 90, {12, 13, 13}, 5000);
        break;
      case 1:
        r.jump({p, (p + 1) % pieces}, 2000 + i % 90, 3000 + i % 90);
        break;
      case 2:
        r.class_change(p, i % classes);
        break;
      case 3:
        r.placed(p, 4000 + i % 90, (i + 3) % classes);
        break;
      default:
        r.combat({p}, {(p + 3) % pieces});
        break;
    }
  }
  std::vector<std::uint8_t> bytes = r.bytes();
  bytes.push_back(254);
  return bytes;
}

// The followed answers are those of the scan from the start, checked on the shortest replay.
bool followed_equals_scan(const std::vector<std::uint8_t>& bytes) {
  set_v1_replay_copy(bytes);
  V1PieceTracker tracker;
  for (std::size_t at = 0; at < bytes.size(); at += 3)
    for (int p = 0; p < pieces; p += 13)
      if (tracker.piece_class(p, at) != v1_replay_piece_class(p, at) ||
          tracker.piece_location(p, at) != v1_replay_piece_location(p, at))
        return false;
  return true;
}

void BM_ConvertV1Replay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  start_game();
  const std::vector<std::uint8_t> bytes = replay_of(n);
  if (n <= 200 && !followed_equals_scan(bytes)) state.SkipWithError("followed classes differ from the scan");
  const std::vector<std::string> plain = converted_rows(n);
  for (auto _ : state) {
    state.PauseTiming();
    set_v1_replay_copy(bytes);
    wfc::testing::Script script;
    script.answer_box(wfc::id_no, "Clear the KVR-1 Replay");
    state.ResumeTiming();
    convert_v1_replay();
    state.PauseTiming();
    const std::string d =
        script.all_answers_used()
            ? kvr_bench::rows_difference(kvr_bench::action_piece_rows(), plain, "the converted replay")
            : std::string("the conversion did not ask about the version-1 replay");
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  state.counters["actions"] = static_cast<double>(n);
  state.counters["per_action"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConvertV1Replay)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

class PerActionReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto actions = run.counters.find("actions");
      auto per_action = run.counters.find("per_action");
      if (actions == run.counters.end() || per_action == run.counters.end()) continue;
      per_action_[static_cast<long>(actions->second.value)] = per_action->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (per_action_.size() < 2) return;
    const auto& [small, small_time] = *per_action_.begin();
    const auto& [large, large_time] = *per_action_.rbegin();
    double ratio = large_time / small_time;
    std::printf(
        "version-1 replay conversion: %.0f ns per action at %ld, %.0f ns per action at %ld, ratio %.2f "
        "(%s)\n",
        small_time * 1e9, small, large_time * 1e9, large, ratio, ratio <= 2.0 ? "within 2x" : "OVER 2x");
  }

 private:
  std::map<long, double> per_action_;
};

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) {
  kvrgame::PerActionReporter reporter;
  return kvr_bench::run_benchmarks(argc, argv, &reporter);
}
