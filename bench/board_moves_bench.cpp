// Moves on a 250 × 250 board with 2,000 and with 32,000 pieces, beside one full redraw of a 1024 × 768 view
// in the same run: one move step with its redraw, and the completion of a move of 10 pieces along 99
// locations. Goals: a step under a tenth of the redraw, a completion under two redraws, each within 1.5
// times from 2,000 to 32,000 pieces. What the timed runs left is set beside a plain run: the view after the
// last step and after the last completed move beside the whole view redrawn, every piece where the move
// took it or left it, and the move recorded as it was made.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "bench/checks/replay_checks.h"
#include "fixtures/fixtures.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_moves.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

constexpr int board_side = 250;
constexpr int moving_count = 10;

// The fixture board once for the run; the pieces again when their number changes. The view in the
// middle of the board at zoom level 2, as a player sees a move.
bool prepare(int pieces) {
  static bool loaded = kvr_bench::load_board(board_side);
  if (!loaded) return false;
  static int made = -1;
  if (made != pieces) {
    kvr_bench::scatter_pieces(pieces);
    made = pieces;
  }
  map_view_width = 1024;
  map_view_height = 768;
  back_buffers_ready = 0;
  zoom_level = 1;
  view_top_left_hex = 100 * map_cols + 100;
  redraw_board();
  replay_start_new();
  return true;
}

int view_location(int row, int column) {
  return (view_first_row() + row) * map_cols + view_first_column() + column;
}

// The ten moving pieces at one location of the view, and the move being built from there.
void start_move(int origin) {
  for (int i = 0; i < moving_count; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    --hex_piece_count[static_cast<std::size_t>(u.location)];
    u.location = origin;
    ++hex_piece_count[static_cast<std::size_t>(origin)];
    moving_piece_list[i] = i;
  }
  moving_piece_list[moving_count] = -1;
  move_path[0] = end_location;
  click_mode = 2;
}

void BM_FullRedraw(benchmark::State& state) {
  if (!prepare(static_cast<int>(state.range(0)))) return state.SkipWithError("fixture did not load");
  for (auto _ : state) redraw_board();
  kvr_bench::whole(state, kvr_bench::view_whole_redraw_check());
}

void BM_MoveStep(benchmark::State& state) {
  if (!prepare(static_cast<int>(state.range(0)))) return state.SkipWithError("fixture did not load");
  start_move(view_location(3, 3));
  redraw_board();
  int step = 0;
  for (auto _ : state) {
    if (move_path_length() >= max_path_steps) {
      // A new path, drawn from the start: the view shows none of the last one.
      state.PauseTiming();
      move_path[0] = end_location;
      redraw_board();
      step = 0;
      state.ResumeTiming();
    }
    if (!kvr_bench::did(state, add_move_step(view_location(4 + step % 8, 4 + step / 8 % 8)),
                        "the step was refused"))
      break;
    ++step;
  }
  // A step draws what it changed: the view is then the picture of the move with its steps.
  if (!state.error_occurred())
    kvr_bench::whole(state, kvr_bench::view_whole_picture_check("the view after the move's last step"));
  move_path[0] = end_location;
  click_mode = 0;
}

void BM_CommitMove(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  if (!prepare(pieces)) return state.SkipWithError("fixture did not load");
  const int origin = view_location(3, 3);
  start_move(origin);
  redraw_board();
  // Where every piece must stand after the move: the ten at the path's end, the others where they are.
  std::vector<int> plain = kvr_bench::piece_locations(pieces);
  kvr_bench::PlainMove move;
  for (int i = 0; i < moving_count; ++i) move.pieces.push_back(i);
  for (int k = 0; k < max_path_steps; ++k) move.path.push_back(view_location(4 + k % 9, 4 + k / 9));
  for (int i = 0; i < moving_count; ++i) plain[static_cast<std::size_t>(i)] = move.path.back();
  for (auto _ : state) {
    state.PauseTiming();
    replay_start_new();
    const int header = replay_header_end();
    start_move(origin);
    for (int k = 0; k < max_path_steps; ++k) {
      move_path[k] = move.path[static_cast<std::size_t>(k)];
      move_path[k + 1] = end_location;
    }
    state.ResumeTiming();
    commit_move();
    state.PauseTiming();
    // The ten pieces stand at the path's end, the others where they stood, and the move is recorded.
    std::string d = kvr_bench::check_piece_locations(kvr_bench::piece_locations(pieces), plain,
                                                     "the pieces after the move");
    if (d.empty()) d = kvr_bench::check_recorded_moves(kvr_bench::stream_bytes(), header, {move});
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  // The completed move drew what it changed: as OK ends the move (the path and the list go, the board is
  // back in its normal mode), the view is the picture of the pieces where they now stand.
  click_mode = 0;
  move_path[0] = end_location;
  moving_piece_list[0] = -1;
  if (!state.error_occurred())
    kvr_bench::whole(state, kvr_bench::view_whole_picture_check("the view after the move"));
}

// Registered size by size, so that each goal's two sides run one after the other.
BENCHMARK(BM_FullRedraw)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveStep)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitMove)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveStep)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitMove)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
