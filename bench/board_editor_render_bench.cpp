// The board editor's drawing of a 250 x 250 board in a 1600 x 1000 view at each zoom level: a full redraw
// beside the play program's full redraw of the same board and view without pieces, and a two-column
// scroll. Goals: the editor within 1.5 times the play program; the scroll at most a quarter of the
// editor's full redraw. What the timed runs left in each picture is set beside the whole picture redrawn
// (each scroll starting from the picture of the view's start, put back outside the timing).
#include <benchmark/benchmark.h>

#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/render/board_render.h"
#include "fixtures/fixtures.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_settings.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int board_side = 250;
constexpr int view_w = 1600, view_h = 1000;

// The fixture board of 250 x 250 hexes without digital or base maps, opened by both programs once a run.
bool prepare() {
  static bool ready = [] {
    static kvr_test::TempFolder dir;
    kvr_test::FixtureOptions o;
    o.cols = board_side;
    o.rows = board_side;
    o.digital_maps[0] = o.digital_maps[1] = o.digital_maps[2] = false;
    o.base_maps = false;
    kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path(), o);
    if (!kvr_test::load_fixture(files)) return false;
    kvrgame::init_colour_palette();
    kvrgame::show_pieces_flags = 2;
    kvrgame::map_view_width = view_w;
    kvrgame::map_view_height = view_h;
    kvrgame::allocate_view_buffers();
    if (kvrmap::OpenBoardPath(files.board_path) != kvrmap::OpenResult::opened) return false;
    kvrmap::ComputeGeometry();
    kvrmap::board_ready = 1;
    return true;
  }();
  return ready;
}

// False when the editor cannot draw its board.
bool editor_view(int zoom) {
  kvrmap::zoom_level = static_cast<std::uint8_t>(zoom);
  kvrmap::upper_left_hex = 100 * kvrmap::map_cols + 100;
  kvrmap::SetViewSize(view_w, view_h);
  kvrmap::draw_layers = 63;
  return kvrmap::RedrawBoard();
}

// The editor's whole redraw, all its layers.
bool editor_redraw() {
  kvrmap::draw_layers = 63;
  return kvrmap::RedrawBoard();
}

void BM_EditorFullRedraw(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  if (!kvr_bench::did(state, editor_view(static_cast<int>(state.range(0))), "the board was not drawn")) return;
  for (auto _ : state)
    if (!kvr_bench::did(state, editor_redraw(), "the board was not drawn")) break;
  if (!state.error_occurred()) {
    const gdi::Bitmap timed = kvrmap::board_bitmap.clone();
    kvr_bench::whole(state, kvr_bench::check_whole_redraw(timed, kvrmap::board_bitmap, editor_redraw,
                                                          "the board editor's picture"));
  }
}

void BM_PlayProgramFullRedraw(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  kvrgame::zoom_level = static_cast<std::uint8_t>(state.range(0));
  kvrgame::view_top_left_hex = 100 * kvrgame::map_cols + 100;
  kvrgame::redraw_board();
  for (auto _ : state) kvrgame::redraw_board();
  kvr_bench::whole(state, kvr_bench::view_whole_redraw_check());
}

void BM_EditorScrollTwoColumns(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  if (!kvr_bench::did(state, editor_view(static_cast<int>(state.range(0))), "the board was not drawn")) return;
  const int start = kvrmap::upper_left_hex;
  const gdi::Bitmap start_picture = kvrmap::board_bitmap.clone();
  for (auto _ : state) {
    state.PauseTiming();
    kvrmap::upper_left_hex = start;
    kvr_bench::put_back(kvrmap::board_bitmap, start_picture);
    state.ResumeTiming();
    kvrmap::ScrollRight(2);
    if (!kvr_bench::did(state, kvrmap::upper_left_hex != start, "the view did not scroll")) break;
  }
  // The scrolled picture is the picture of the view's new place: the part kept moved, the columns drawn.
  if (!state.error_occurred()) {
    const gdi::Bitmap timed = kvrmap::board_bitmap.clone();
    editor_redraw();
    kvr_bench::whole(state,
                     kvr_bench::picture_difference(timed, kvrmap::board_bitmap, "the scrolled picture"));
  }
}

// Registered zoom by zoom, so that each goal's two sides run one after the other.
BENCHMARK(BM_EditorFullRedraw)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayProgramFullRedraw)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorScrollTwoColumns)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFullRedraw)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayProgramFullRedraw)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorScrollTwoColumns)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFullRedraw)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayProgramFullRedraw)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorScrollTwoColumns)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
