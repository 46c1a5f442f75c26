// Painting in the symbol editor on its largest piece: one drag step of a filled rectangle on a 120 x 120
// picture (the picture restored from the undo snapshot, the shape drawn, the 360 x 360 grid and the preview
// refreshed), beside a plain copy of the grid bitmap's bytes in the same run. The goal: a drag step within
// ten times the copy. The drag step includes the layer's painting of the grid and the preview onto the
// screen, which is also measured alone. What the last timed step left (the picture, the grid and the
// preview, and what the screen shows of them) is set beside the rectangle drawn pixel by pixel over the
// undo snapshot and the grid and the preview shown whole from it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_rounds.h"
#include "bench/checks/symbol_checks.h"
#include "platform/vcl/forms.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"

namespace {

// The window with a 120 x 120 piece in edit at level 1, in Rectangle mode, the button down on cell (5, 5).
kvrsym::TForm1& window() {
  static kvrsym::TForm1* w = [] {
    kvrsym::reset_program_state();
    kvrsym::start_program();
    kvrsym::TForm1& f = *kvrsym::Form1;
    kvrsym::SymKind = 2;
    kvrsym::SymIndex = 1;
    for (int z = 0; z < 3; ++z) {
      kvrsym::SymImages[z].create(40 * (z + 1), 40 * (z + 1), 24);
      kvrsym::SymImages[z].fill(gdi::rgb(200, 210, 220));
    }
    kvrsym::SymImages[0].create(120, 120, 24);
    kvrsym::SymImages[0].fill(gdi::rgb(200, 210, 220));
    kvrsym::ZoomLevel = 1;
    f.SetImgSize();
    f.SetDrawMode(3);
    f.DrwGrdMouseDown(vcl::TMouseButton::mbLeft, 5 * kvrsym::CellSize, 5 * kvrsym::CellSize);
    return &f;
  }();
  return *w;
}

void BM_rectangle_drag_step(benchmark::State& state) {
  kvrsym::TForm1& w = window();
  const int cell = kvrsym::CellSize;
  const gdi::Color background = gdi::rgb(200, 210, 220);
  // The rectangle's right edge on the picture's middle row: the last column not of the background.
  auto right_edge = [&background] {
    int x = kvrsym::WorkImage.width() - 1;
    while (x >= 0 && kvrsym::WorkImage.pixel(x, 50) == background) --x;
    return x;
  };
  int i = 0;
  int edge_at[2] = {-1, -1};
  int c = 0;
  for (auto _ : state) {
    // Alternate between two cells so that every step draws.
    c = 100 + (i & 1);
    w.DrwGrdMouseMove(c * cell, c * cell);
    benchmark::DoNotOptimize(kvrsym::WorkImage.data());
    state.PauseTiming();
    // Each step draws its own rectangle from cell (5, 5) over the picture restored from the snapshot: its
    // right edge follows the mouse, one column further at cell 101 than at 100, and no step leaves the
    // other's edge behind.
    const int edge = right_edge();
    int& expected = edge_at[i & 1];
    if (expected < 0) expected = edge;
    const bool drawn = edge == expected && edge >= c - 1 && edge <= c &&
                       (edge_at[0] < 0 || edge_at[1] < 0 || edge_at[1] == edge_at[0] + 1) &&
                       !(kvrsym::WorkImage.pixel(50, 50) == background);
    ++i;
    state.ResumeTiming();
    if (!kvr_bench::did(state, drawn, "a drag step did not draw its rectangle to the mouse")) break;
  }
  if (!state.error_occurred())
    if (const std::string d = kvr_bench::check_rectangle_drag_step(kvr_bench::drag_step_of(w), w, c, c);
        !d.empty())
      state.SkipWithError(d.c_str());
  state.counters["grid_bytes"] = static_cast<double>(w.DrwGrd.Picture().size_bytes());
}

void BM_grid_bytes_memcpy(benchmark::State& state) {
  kvrsym::TForm1& w = window();
  const gdi::Bitmap& grid = w.DrwGrd.Picture();
  std::vector<std::uint8_t> copy(grid.size_bytes());
  for (auto _ : state) {
    std::memcpy(copy.data(), grid.data(), grid.size_bytes());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  kvr_bench::did(state, std::memcmp(copy.data(), grid.data(), grid.size_bytes()) == 0,
                 "the bytes were not copied");
  state.counters["grid_bytes"] = static_cast<double>(grid.size_bytes());
}

// The part of a drag step that is the layer's painting of the two pictures onto their controls' screen
// images (done at once by Invalidate), to tell the editor's own work from it.
void BM_screen_paint_of_grid_and_preview(benchmark::State& state) {
  kvrsym::TForm1& w = window();
  for (auto _ : state) {
    w.DrwGrd.Invalidate();
    w.PicGrd.Invalidate();
  }
  // The grid's picture reached its screen image: the middle shows the picture's colour there.
  const auto* screen = static_cast<const QImage*>(w.DrwGrd.screen_image());
  const gdi::Bitmap& grid = w.DrwGrd.Picture();
  const int x = grid.width() / 2, y = grid.height() / 2;
  kvr_bench::did(state,
                 screen && x < screen->width() && y < screen->height() &&
                     (screen->pixel(x, y) & 0xFFFFFFu) == (grid.pixel(x, y) & 0xFFFFFFu),
                 "the grid was not painted on the screen");
}

// The goal's two sides one after the other.
BENCHMARK(BM_rectangle_drag_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_grid_bytes_memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_screen_paint_of_grid_and_preview)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int code = kvr_bench::run_benchmarks(argc, argv);
  kvrsym::reset_program_state();
  return code;
}
