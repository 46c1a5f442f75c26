// The entire 250 × 250 board with 2,000 pieces saved as a bitmap at the first zoom level, as the command
// saves it (drawn and written a band of rows at a time), beside drawing the same board in views of
// 1600 × 1000, one after the other, plus a plain write of the file's bytes (the export must also write a
// file of tens of megabytes, which no view does). Goal: the export within twice those two. The exported
// file is set beside the board drawn whole into one bitmap and written, byte for byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_board.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "bench/bench_view.h"
#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/large_buffer.h"
#include "platform/gdi/bmp_file.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

bool prepare() {
  static bool ready = [] {
    if (!kvr_bench::load_board(250)) return false;
    kvr_bench::scatter_pieces(2000);
    map_view_width = 1600;
    map_view_height = 1000;
    back_buffers_ready = 0;
    zoom_level = 0;
    view_top_left_hex = 0;
    redraw_board();
    return true;
  }();
  return ready;
}

void BM_ExportEntireBoardToBmp(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  static kvr_test::TempFolder dir;
  const std::string path = dir.path() + "/board.BMP";
  for (auto _ : state)
    if (save_board_bmp_file(path) != BoardFileResult::saved) return state.SkipWithError("bitmap not saved");
  // The file is the entire board's picture: the board drawn whole into one bitmap, written as a file.
  kvr_bench::whole(state, kvr_bench::check_board_export(path));
}

// The whole picture held at once, as the test tool makes it, apart: the drawing into one bitmap, and the
// writing of that bitmap's bytes.
void BM_EntireBoardIntoOneBitmap(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  int width = 0, height = 0;
  for (auto _ : state) {
    gdi::Bitmap board;
    gdi::Canvas canvas;
    if (!draw_board_to_canvas(canvas, board)) return state.SkipWithError("board bitmap not made");
    width = board.width();
    height = board.height();
  }
  // The whole board: as wide as its columns reach at the first zoom level, and as high as its rows.
  kvr_bench::did(state, width > map_cols * x_step() && height > map_rows * y_step(),
                 "the bitmap does not hold the whole board");
}

void BM_WriteEntireBoardBmp(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  static kvr_test::TempFolder dir;
  gdi::Bitmap board;
  gdi::Canvas canvas;
  if (!draw_board_to_canvas(canvas, board)) return state.SkipWithError("board bitmap not made");
  state.counters["width"] = board.width();
  state.counters["height"] = board.height();
  for (auto _ : state)
    if (!gdi::write_bmp_file(dir.path() + "/board.BMP", board))
      return state.SkipWithError("bitmap not written");
  kvr_bench::whole(state, kvr_bench::check_board_export(dir.path() + "/board.BMP"));
}

// The plain write of the export's bytes: the same number of bytes to the same file, written plainly as a
// safe save writes them (beside it, flushed, renamed), from a buffer made before the timing in memory of the
// kind the export's pictures are in (large pages: the system's copies out of 4 KB pages cost about twice as
// much).
void BM_WriteSameBmpBytes(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  static kvr_test::TempFolder dir;
  const std::string path = dir.path() + "/board.BMP";
  {
    gdi::Bitmap board;
    gdi::Canvas canvas;
    if (!draw_board_to_canvas(canvas, board) || !gdi::write_bmp_file(path, board))
      return state.SkipWithError("bitmap not written");
  }
  const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(path));
  const wfc::LargeBytes bytes = wfc::allocate_large(size);
  if (!bytes) return state.SkipWithError("no memory for the bytes");
  std::memset(bytes.get(), 0x5A, size);
  for (auto _ : state)
    if (!kvr_bench::write_plainly(path, bytes.get(), size)) return state.SkipWithError("bytes not written");
  kvr_bench::did(state, std::filesystem::file_size(path) == size, "the file is not the bytes' size");
  state.counters["bytes"] = static_cast<double>(size);
}

// The whole board drawn as views of 1600 × 1000, one after the other.
void BM_EntireBoardInViews(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  const int columns = std::max(1, view_columns()), rows = std::max(1, view_rows());
  int views = 0;
  for (auto _ : state) {
    views = 0;
    for (int r = 0; r < map_rows; r += rows)
      for (int c = 0; c < map_cols; c += columns) {
        view_top_left_hex = r * map_cols + c;
        redraw_board();
        ++views;
      }
  }
  // Every view drew the board: the last one, as each, paints the whole view.
  if (kvr_bench::did(state, views == ((map_rows + rows - 1) / rows) * ((map_cols + columns - 1) / columns),
                     "the views did not draw the board"))
    kvr_bench::whole(state, kvr_bench::view_whole_redraw_check());
  view_top_left_hex = 0;
}

// The goal's sides first, one after the other; then the whole picture in one bitmap, in its two parts.
BENCHMARK(BM_ExportEntireBoardToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntireBoardInViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBmpBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntireBoardIntoOneBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteEntireBoardBmp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
