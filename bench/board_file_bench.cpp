// Loading a large board file (250 × 250 locations, a hundred records in every list) beside reading the same
// file's bytes: the board reader should stay within three times the plain read.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/data/files/board_file.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

// Fills every list to `n` records (end records included), locations spread over the board in order.
Board large_board(int cols, int rows, int n) {
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, cols, rows);
  auto spread = [&](int i) { return i * (b.hex_count / n); };
  auto fill = [&](auto& list, auto make) {
    auto end = list.back();
    list.clear();
    for (int i = 0; i + 1 < n; ++i) list.push_back(make(i));
    list.push_back(end);
  };
  const placename_struct name = b.placename_array[0];
  fill(b.placename_array, [&](int i) {
    placename_struct p = name;
    p.hex = spread(i);
    return p;
  });
  fill(b.hexside_array, [&](int i) { return hexside_struct{spread(i), 1, 4}; });
  b.hexside_count = n;
  const hexline_type_struct type = b.hexline_type_array[0];
  fill(b.hexline_type_array, [&](int i) {
    hexline_type_struct t = type;
    t.colour = static_cast<std::uint8_t>(i);
    return t;
  });
  fill(b.hex_attribute_array, [&](int i) { return hex_attr_struct{spread(i), i % 5}; });
  const mapsheet_struct sheet = b.mapsheet_array[0];
  fill(b.mapsheet_array, [&](int i) {
    mapsheet_struct m = sheet;
    m.first_col = m.last_col = i % b.map_cols;
    return m;
  });
  fill(b.hexline_array, [&](int i) { return hexline_struct{spread(i), 1, 0x44, 0}; });
  b.hexline_count = n;
  return b;
}

struct LargeBoardFile {
  kvr_test::TempFolder dir;
  std::string path;
  LargeBoardFile() {
    path = dir.path() + "LARGE.MAP";
    wfc::write_file_safely(path, encode_board(large_board(250, 250, 100), "FIXTURE"));
  }
};

LargeBoardFile& large_file() {
  static LargeBoardFile f;
  return f;
}

void BM_ReadBoardFileBytes(benchmark::State& state) {
  const std::string& path = large_file().path;
  for (auto _ : state) {
    wfc::ByteReader in;
    if (!in.open(path)) state.SkipWithError("cannot open");
    benchmark::DoNotOptimize(in.bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadBoardFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadBoardFile(benchmark::State& state) {
  const std::string& path = large_file().path;
  for (auto _ : state) {
    wfc::ByteReader in;
    if (!in.open(path)) state.SkipWithError("cannot open");
    Board b;
    BoardReadReport report;
    if (!read_board(in, b, report)) state.SkipWithError("board not read");
    benchmark::DoNotOptimize(b.hex_array.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadBoardFile)->Unit(benchmark::kMillisecond);

// The reader alone, on bytes already in memory.
void BM_ParseBoardBytes(benchmark::State& state) {
  wfc::ByteReader in;
  if (!in.open(large_file().path)) state.SkipWithError("cannot open");
  for (auto _ : state) {
    Board b;
    BoardReadReport report;
    if (!read_board(in, b, report)) state.SkipWithError("board not read");
    benchmark::DoNotOptimize(b.hex_array.data());
  }
}
BENCHMARK(BM_ParseBoardBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
