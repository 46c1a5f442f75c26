// Watching and undoing long histories. Each figure runs beside its reference in the same run:
// - watching 10,000 moves with no pause, per action (clean-up steps included), beside one location redrawn
//   with a description written; goal: no more than that reference;
// - the fast-forward through 100,000 actions beside one walk of them; goal: within 5 times the walk;
// - undoing a 100-piece move at the end of those 100,000 actions (the pieces back where they started)
//   beside that walk; goal: within 3 times.
// Each piece's moves follow on from one another, so a fast-forward that plays only some of them leaves
// pieces short of where the plain run, reading the moves from the stream's bytes, puts them; the watch
// keeps what it drew and the colour each location then showed, beside the same watch redrawing the whole
// view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "bench/checks/differences.h"
#include "bench/checks/replay_checks.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/replay/undo_last_action.h"
#include "game/view/draw_board.h"
#include "game/view/info_boxes.h"
#include "game/view/view_state.h"
#include "platform/testing/script.h"

namespace {

using namespace kvrgame;

constexpr int board_side = 100;
constexpr int piece_total = 1000;

bool prepare() {
  static bool ready = [] {
    if (!kvr_bench::load_board(board_side)) return false;
    kvr_bench::scatter_pieces(piece_total);
    map_view_width = 800;
    map_view_height = 600;
    back_buffers_ready = 0;
    view_top_left_hex = 0;
    redraw_board();
    unit_info_rect[0] = unit_info_rect[1] = 0;
    unit_info_rect[2] = 600;
    unit_info_rect[3] = 60;
    replay_blink = 0;
    return true;
  }();
  return ready;
}

// `moves` moves of one step each, piece by piece, each from where the piece stands to the next location on
// its row (back at the row's end); the pieces stand where they started again afterwards, as the stream's
// header has them. The moves as recorded.
std::vector<kvr_bench::PlainMove> record_moves(int moves, int pieces_per_move = 1) {
  replay_start_new();
  const std::vector<int> start = kvr_bench::piece_locations(piece_total);
  std::vector<kvr_bench::PlainMove> recorded;
  std::vector<int> movers(static_cast<std::size_t>(pieces_per_move) + 1);
  for (int i = 0; i < moves; ++i) {
    const int first = (i * pieces_per_move) % piece_total;
    const int from = unit_info[static_cast<std::size_t>(first)].location;
    const int to = from % map_cols + 1 < map_cols ? from + 1 : from - 1;
    for (int j = 0; j < pieces_per_move; ++j) movers[static_cast<std::size_t>(j)] = (first + j) % piece_total;
    movers[static_cast<std::size_t>(pieces_per_move)] = -1;
    const int path[] = {from, to, 63000};
    replay_record_move(0, movers.data(), path);
    recorded.push_back({{movers.begin(), movers.end() - 1}, {from, to}});
    for (int j = 0; j < pieces_per_move; ++j)
      unit_info[static_cast<std::size_t>(movers[static_cast<std::size_t>(j)])].location = to;
  }
  for (int p = 0; p < piece_total; ++p)
    unit_info[static_cast<std::size_t>(p)].location = start[static_cast<std::size_t>(p)];
  return recorded;
}

// Moves of the pieces in the view's corner, one step to the right and back, so that watching scrolls nowhere.
// Each piece comes back before the next moves, as in a played game: every move starts where its piece
// stands, and the board ends as it began, for the next run.
void record_moves_in_view(int moves) {
  replay_start_new();
  std::vector<int> near;
  for (int p = 0; p < piece_total; ++p) {
    const int l = unit_info[static_cast<std::size_t>(p)].location;
    if (l % map_cols < 6 && l / map_cols < 6) near.push_back(p);
  }
  for (int i = 0; i + 1 < moves && !near.empty(); i += 2) {
    const int p = near[static_cast<std::size_t>(i / 2) % near.size()];
    const int from = unit_info[static_cast<std::size_t>(p)].location;
    const int movers[] = {p, -1};
    // The record takes a move's start from where its piece stands.
    const int there[] = {from, from + 1, 63000};
    replay_record_move(0, movers, there);
    unit_info[static_cast<std::size_t>(p)].location = from + 1;
    const int back[] = {from + 1, from, 63000};
    replay_record_move(0, movers, back);
    unit_info[static_cast<std::size_t>(p)].location = from;
  }
}

// The arrival's wait of 100 ms after a shown move is a pause, not work: the players leave it out of the
// figure.
void BM_WatchMovesNoPause(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  record_moves_in_view(10000);
  const std::vector<kvr_bench::PlainMove> moves =
      kvr_bench::moves_in_stream(kvr_bench::stream_bytes(), replay_header_end());
  auto watch = [](kvr_bench::SamplingPlayer& w) {
    replay_position = replay_header_end();
    replay_cleanup_pending = 0;
    int interval = 0;
    int steps = 0;
    while (replay_play_step(w, interval)) ++steps;
    return steps;
  };
  long long actions = 0;
  std::unique_ptr<kvr_bench::SamplingPlayer> last;
  for (auto _ : state) {
    auto w = std::make_unique<kvr_bench::SamplingPlayer>();
    const int steps = watch(*w);
    // Every move was shown: a step each, and its clean-up.
    if (!kvr_bench::did(state, steps >= 10000 && replay_position >= replay_stream_length(),
                        "the moves were not all shown"))
      break;
    actions += 10000;
    state.PauseTiming();
    last = std::move(w);
    state.ResumeTiming();
  }
  if (last) {
    kvr_bench::SamplingPlayer plain(16);
    watch(plain);
    const std::string d = kvr_bench::check_watch(*last, plain, moves);
    if (!d.empty()) state.SkipWithError(d.c_str());
  }
  state.counters["per_action"] = benchmark::Counter(
      static_cast<double>(actions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WatchMovesNoPause)->Unit(benchmark::kMillisecond);

void BM_OneLocationRedrawWithText(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  replay_view_player w;
  // A location near the middle of the 800 x 600 view, drawn as any shown one is (one at row and column 40
  // lies outside the view, and its redraw draws nothing).
  const int n = 10 * map_cols + 16;
  const replay_description d{wfc::rgb(128, 0, 0),
                             wfc::rgb(255, 255, 0),
                             "Movement Replay",
                             {"1 piece moving from  [4040]  to  [4041]", "( 2 moves )"}};
  kvr_bench::fill_view();
  unit_info_texts.clear();
  for (auto _ : state) {
    redraw_hex(n);
    w.describe(d);
    w.descriptions.clear();
  }
  // The location is drawn, and the description written in the piece box.
  const bool written =
      std::find(unit_info_texts.begin(), unit_info_texts.end(), "Movement Replay") != unit_info_texts.end();
  if (kvr_bench::did(state, written, "the description was not written"))
    kvr_bench::whole(state, kvr_bench::view_location_only_check(n, "the location's redraw"));
}
BENCHMARK(BM_OneLocationRedrawWithText)->Unit(benchmark::kMicrosecond);

// Not a goal: the plain redraw a watched move's clean-up does, its start and the next location together, at
// a corner location holding pieces, to set beside the reference's one location.
void BM_WatchedMoveLocationsRedraw(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  int from = -1;
  for (int p = 0; p < piece_total && from < 0; ++p) {
    const int l = unit_info[static_cast<std::size_t>(p)].location;
    if (l % map_cols < 6 && l / map_cols < 6) from = l;
  }
  if (from < 0) return state.SkipWithError("no piece in the view's corner");
  const int both[] = {from, from + 1};
  kvr_bench::fill_view();
  for (auto _ : state) redraw_nearby_hexes(both, 2);
  const gdi::Bitmap timed = screen_save_bitmap.clone();
  std::string d = kvr_bench::view_location_only_check(from, "the first location's redraw");
  if (d.empty()) {
    kvr_bench::put_back(screen_save_bitmap, timed);
    d = kvr_bench::view_location_only_check(from + 1, "the second location's redraw");
  }
  kvr_bench::whole(state, d);
}
BENCHMARK(BM_WatchedMoveLocationsRedraw)->Unit(benchmark::kMicrosecond);

void BM_FastForward100k(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  const std::vector<kvr_bench::PlainMove> recorded = record_moves(100000);
  // Every run starts from the pieces as the header has them; the plain run reads the moves from the
  // stream's bytes and puts each piece at the end of its last move.
  const std::vector<int> start = kvr_bench::piece_locations(piece_total);
  const std::vector<std::uint8_t> stream = kvr_bench::stream_bytes();
  if (const std::string d = kvr_bench::check_recorded_moves(stream, replay_header_end(), recorded);
      !d.empty())
    return state.SkipWithError(d.c_str());
  const std::vector<int> plain =
      kvr_bench::plain_move_ends(start, kvr_bench::moves_in_stream(stream, replay_header_end()));
  const std::vector<int> counts_at_start = hex_piece_count;
  auto stand_at_start = [&] {
    for (int p = 0; p < piece_total; ++p)
      unit_info[static_cast<std::size_t>(p)].location = start[static_cast<std::size_t>(p)];
    hex_piece_count = counts_at_start;
  };
  for (auto _ : state) {
    state.PauseTiming();
    stand_at_start();
    state.ResumeTiming();
    replay_player w;
    w.show = false;
    replay_position = replay_header_end();
    replay_start_point = replay_stream_length();
    replay_fast_forward = 1;
    fast_forward_replay(w);
    replay_fast_forward = 0;
    benchmark::DoNotOptimize(replay_position);
    state.PauseTiming();
    std::string d = replay_position == replay_stream_length() && !w.damaged
                        ? kvr_bench::check_piece_locations(kvr_bench::piece_locations(piece_total), plain,
                                                           "the pieces after the fast-forward")
                        : std::string("the fast-forward stopped short of the end");
    state.ResumeTiming();
    if (!kvr_bench::did(state, d.empty(), d.c_str())) break;
  }
  stand_at_start();
}
BENCHMARK(BM_FastForward100k)->Unit(benchmark::kMillisecond);

void BM_Walk100k(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  record_moves(100000);
  for (auto _ : state) {
    const std::vector<int> openers = replay_action_openers();
    benchmark::DoNotOptimize(openers.data());
    if (!kvr_bench::did(state, openers.size() == 100000, "the walk did not find every action")) break;
  }
}
BENCHMARK(BM_Walk100k)->Unit(benchmark::kMillisecond);

// A stack of the first hundred pieces moved one step, as the board moves it (the move recorded from where
// the pieces stand, then the pieces at its end), and taken back by Undo: each round undoes a real move,
// whose pieces come back where they started, and the history is again the 100,000 actions.
void BM_Undo100PieceMoveAfter100k(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  record_moves(100000);
  const std::vector<std::uint8_t> history_bytes = kvr_bench::stream_bytes();
  const int from = unit_info[0].location;
  const int to = from % map_cols + 1 < map_cols ? from + 1 : from - 1;
  std::vector<int> movers;
  auto stand_at = [](int piece, int location) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
    --hex_piece_count[static_cast<std::size_t>(u.location)];
    u.location = location;
    ++hex_piece_count[static_cast<std::size_t>(location)];
  };
  for (int j = 0; j < 100; ++j) {
    stand_at(j, from);
    movers.push_back(j);
  }
  movers.push_back(-1);
  const int path[] = {from, to, 63000};
  wfc::testing::Script script;
  for (auto _ : state) {
    state.PauseTiming();
    replay_record_move(0, movers.data(), path);
    for (int j = 0; j < 100; ++j) {
      stand_at(j, to);
      unit_info[static_cast<std::size_t>(j)].flags |= unit_moved;
    }
    script.answer_box(wfc::id_no, "Last Action Information");
    state.ResumeTiming();
    const bool undone = undo_last_action();
    state.PauseTiming();
    std::string d = undone ? kvr_bench::bytes_difference(kvr_bench::stream_bytes(), history_bytes,
                                                         "the history after the undo")
                           : std::string("the move was not undone");
    for (int j = 0; j < 100 && d.empty(); ++j)
      if (unit_info[static_cast<std::size_t>(j)].location != from)
        d = "the undo left piece " + std::to_string(j) + " of the move where the move took it";
    state.ResumeTiming();
    if (!kvr_bench::did(state, d.empty(), d.c_str())) break;
  }
}
BENCHMARK(BM_Undo100PieceMoveAfter100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
