// The board editor's load and save of a large board (250 × 250 hexes, a hundred records in every list)
// beside reading and writing the same bytes plainly: both should stay within three times the plain file work.
// What the last timed load left, and what the last timed save wrote read back, is set beside the tables the
// play program's reader gives of the file, record by record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_board_file.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "platform/base/file_stream.h"

namespace {

using kvr_bench::large_file;

// The board editor's tables against the large file's, as the play program's reader gives them.
std::string editor_large_file_check(const std::string& what) {
  wfc::ByteReader in(large_file().bytes);
  kvrgame::Board played;
  kvrgame::BoardReadReport report;
  if (!kvrgame::read_board(in, played, report)) return "the plain run could not read the board";
  return kvr_bench::board_difference(kvrmap::board, played, what);
}

void BM_ReadBoardBytes(benchmark::State& state) {
  kvr_bench::read_large_file_bytes(state);
}
BENCHMARK(BM_ReadBoardBytes)->Unit(benchmark::kMillisecond);

void BM_EditorLoadBoard(benchmark::State& state) {
  kvrmap::board_path = large_file().path;
  for (auto _ : state) {
    if (!kvr_bench::did(state, kvrmap::LoadBoard() && kvrmap::hex_count == 250 * 250, "board not read")) break;
    benchmark::DoNotOptimize(kvrmap::hex_array.data());
  }
  if (!state.error_occurred())
    kvr_bench::whole(state, editor_large_file_check("the board editor's loaded board"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_EditorLoadBoard)->Unit(benchmark::kMillisecond);

// The reader alone, on bytes already in memory.
void BM_EditorDecodeBoard(benchmark::State& state) {
  wfc::ByteReader in(large_file().bytes);
  for (auto _ : state) {
    if (!kvr_bench::did(state, kvrmap::DecodeBoard(in) && kvrmap::hex_count == 250 * 250, "board not read"))
      break;
    benchmark::DoNotOptimize(kvrmap::hex_array.data());
  }
  if (!state.error_occurred())
    kvr_bench::whole(state, editor_large_file_check("the board editor's decoded board"));
}
BENCHMARK(BM_EditorDecodeBoard)->Unit(benchmark::kMillisecond);

void BM_WriteBoardBytes(benchmark::State& state) {
  std::string path = large_file().dir.path() + "PLAIN.MAP";
  const std::vector<std::uint8_t>& bytes = large_file().bytes;
  for (auto _ : state)
    if (!kvr_bench::did(state, kvr_bench::write_plainly(path, bytes.data(), bytes.size()), "not written"))
      break;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_WriteBoardBytes)->Unit(benchmark::kMillisecond);

void BM_EditorSaveBoard(benchmark::State& state) {
  kvrmap::board_path = large_file().path;
  if (!kvr_bench::did(state, kvrmap::LoadBoard(), "board not read")) return;
  kvrmap::save_path = large_file().dir.path() + "SAVED.MAP";
  for (auto _ : state)
    if (!kvr_bench::did(state, kvrmap::SaveBoard(), "not written")) break;
  // What was saved is the board that was loaded: the same number of bytes, and read again, the same tables.
  const bool same_size = std::filesystem::file_size(kvrmap::save_path) == large_file().bytes.size();
  kvrmap::board_path = kvrmap::save_path;
  if (kvr_bench::did(state, same_size && kvrmap::LoadBoard(),
                     "the saved board is not of the loaded one's size"))
    kvr_bench::whole(state, editor_large_file_check("the board editor's saved board read back"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(large_file().bytes.size()));
}
BENCHMARK(BM_EditorSaveBoard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
