// Loading a large board file (250 × 250 locations, a hundred records in every list) beside reading the same
// file's bytes: the board reader should stay within three times the plain read. What the last timed load
// left, written again, must give the file's bytes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_board_file.h"
#include "bench/bench_rounds.h"
#include "game/data/files/board_file.h"
#include "platform/base/file_stream.h"

namespace {

using namespace kvrgame;

using kvr_bench::large_file;

void BM_ReadBoardFileBytes(benchmark::State& state) {
  kvr_bench::read_large_file_bytes(state);
}
BENCHMARK(BM_ReadBoardFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadBoardFile(benchmark::State& state) {
  const std::string& path = large_file().path;
  Board b;
  for (auto _ : state) {
    wfc::ByteReader in;
    if (!kvr_bench::did(state, in.open(path), "cannot open")) break;
    b = Board{};
    BoardReadReport report;
    if (!kvr_bench::did(state, read_board(in, b, report) && b.hex_count == 250 * 250, "board not read")) break;
    benchmark::DoNotOptimize(b.hex_array.data());
  }
  if (!state.error_occurred()) kvr_bench::whole(state, kvr_bench::large_file_check(b, "the loaded board"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadBoardFile)->Unit(benchmark::kMillisecond);

// The reader alone, on bytes already in memory.
void BM_ParseBoardBytes(benchmark::State& state) {
  wfc::ByteReader in;
  if (!kvr_bench::did(state, in.open(large_file().path), "cannot open")) return;
  Board b;
  for (auto _ : state) {
    b = Board{};
    BoardReadReport report;
    if (!kvr_bench::did(state, read_board(in, b, report) && b.hex_count == 250 * 250, "board not read")) break;
    benchmark::DoNotOptimize(b.hex_array.data());
  }
  if (!state.error_occurred()) kvr_bench::whole(state, kvr_bench::large_file_check(b, "the parsed board"));
}
BENCHMARK(BM_ParseBoardBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
