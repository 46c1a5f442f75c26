// The board view on a 250 × 250 board with 2,000 pieces, at each zoom level: a full redraw of a 1600 × 1000
// view, a one-column scroll (and of it the move of the view image's kept part) and the redraw of one
// location. Goals: the scroll at most a tenth of the full redraw, one location at most a hundredth. What
// the timed runs left in the view image is set beside the whole view redrawn: the last full redraw, the
// last scroll (each scroll starts from the picture of the view's start, put back outside the timing), and
// the location drawn over a fill that the rest of the view must keep.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_board.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "fixtures/fixtures.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

constexpr int board_side = 250;
constexpr int piece_total = 2000;

void make_pieces() {
  kvr_bench::scatter_pieces(piece_total);
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 9, {3, 4, 6}};
}

// Loads the fixture board once for the whole run.
bool prepare() {
  static bool ready = [] {
    if (!kvr_bench::load_board(board_side)) return false;
    make_pieces();
    map_view_width = 1600;
    map_view_height = 1000;
    back_buffers_ready = 0;
    return true;
  }();
  return ready;
}

// The view in the middle of the board at the zoom level.
void centre_view(int zoom) {
  zoom_level = static_cast<std::uint8_t>(zoom);
  view_top_left_hex = 100 * map_cols + 100;
  redraw_board();
}

void BM_FullRedraw(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  for (auto _ : state) redraw_board();
  kvr_bench::whole(state, kvr_bench::view_whole_redraw_check());
}

void BM_ScrollOneColumn(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  const int start = view_top_left_hex;
  const gdi::Bitmap start_picture = screen_save_bitmap.clone();
  for (auto _ : state) {
    state.PauseTiming();
    view_top_left_hex = start;
    kvr_bench::put_back(screen_save_bitmap, start_picture);
    state.ResumeTiming();
    scroll_left(1);
    if (!kvr_bench::did(state, view_top_left_hex != start, "the view did not scroll")) break;
  }
  // The scrolled view is the picture of its new place: the part kept moved, the uncovered column drawn.
  if (!state.error_occurred())
    kvr_bench::whole(state, kvr_bench::view_whole_picture_check("the scrolled view"));
}

// Of the scroll: the view image's kept part moved within itself, the one copy every scroll makes whatever
// it draws.
void BM_ScrollKeptPartMove(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  const ScrollPlan p = plan_scroll_left(1);
  for (auto _ : state)
    screen_save_canvas.bit_blt(p.kept_to.x, p.kept_to.y, p.kept.width(), p.kept.height(), screen_save_canvas,
                               p.kept.left, p.kept.top, gdi::srccopy);
  // The kept part moved: its first pixel stands where the plan sends it.
  redraw_board();
  const gdi::Color first = screen_save_bitmap.pixel(p.kept.left, p.kept.top);
  screen_save_canvas.bit_blt(p.kept_to.x, p.kept_to.y, p.kept.width(), p.kept.height(), screen_save_canvas,
                             p.kept.left, p.kept.top, gdi::srccopy);
  kvr_bench::did(state, p.kept.width() > 0 && screen_save_bitmap.pixel(p.kept_to.x, p.kept_to.y) == first,
                 "the kept part did not move");
}

void BM_SingleLocation(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  int n = (view_first_row() + 5) * map_cols + view_first_column() + 7;
  kvr_bench::fill_view();
  for (auto _ : state) redraw_hex(n);
  kvr_bench::whole(state, kvr_bench::view_location_only_check(n, "the location's redraw"));
}

// Registered zoom by zoom, so that each goal's two sides run one after the other.
BENCHMARK(BM_FullRedraw)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneColumn)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLocation)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollKeptPartMove)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneColumn)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLocation)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollKeptPartMove)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneColumn)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleLocation)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollKeptPartMove)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
