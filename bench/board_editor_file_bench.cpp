// The board editor's load and save of a large board (250 × 250 hexes, a hundred records in every list)
// beside reading and writing the same bytes: both should stay within three times the plain file work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "platform/base/file_stream.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

// Every list filled to `n` records (end records included), hexes spread over the board in order.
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
  return b;
}

struct LargeBoardFile {
  kvr_test::TempFolder dir;
  std::string path;
  std::vector<std::uint8_t> bytes;
  LargeBoardFile() {
    path = dir.path() + "LARGE.MAP";
    bytes = encode_board(large_board(250, 250, 100), "FIXTURE");
    wfc::write_file_safely(path, bytes);
  }
};

LargeBoardFile& large_file() {
  static LargeBoardFile f;
  return f;
}

void BM_ReadBoardBytes(benchmark::State& state) {
  const std::string& path = large_file().path;
  for (auto _ : state) {
    wfc::ByteReader in;
    if (!in.open(path)) state.SkipWithError("cannot open");
    benchmark::DoNotOptimize(in.bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadBoardBytes)->Unit(benchmark::kMillisecond);

void BM_EditorLoadBoard(benchmark::State& state) {
  kvrmap::board_path = large_file().path;
  for (auto _ : state) {
    if (!kvrmap::LoadBoard()) state.SkipWithError("board not read");
    benchmark::DoNotOptimize(kvrmap::hex_array.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_EditorLoadBoard)->Unit(benchmark::kMillisecond);

// The reader alone, on bytes already in memory.
void BM_EditorDecodeBoard(benchmark::State& state) {
  wfc::ByteReader in(large_file().bytes);
  for (auto _ : state) {
    if (!kvrmap::DecodeBoard(in)) state.SkipWithError("board not read");
    benchmark::DoNotOptimize(kvrmap::hex_array.data());
  }
}
BENCHMARK(BM_EditorDecodeBoard)->Unit(benchmark::kMillisecond);

void BM_WriteBoardBytes(benchmark::State& state) {
  std::string path = large_file().dir.path() + "PLAIN.MAP";
  for (auto _ : state) {
    if (!wfc::write_file_safely(path, large_file().bytes)) state.SkipWithError("not written");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_WriteBoardBytes)->Unit(benchmark::kMillisecond);

void BM_EditorSaveBoard(benchmark::State& state) {
  kvrmap::board_path = large_file().path;
  if (!kvrmap::LoadBoard()) state.SkipWithError("board not read");
  kvrmap::save_path = large_file().dir.path() + "SAVED.MAP";
  for (auto _ : state) {
    if (!kvrmap::SaveBoard()) state.SkipWithError("not written");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_EditorSaveBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
