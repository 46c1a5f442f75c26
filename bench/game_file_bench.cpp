// Saving and loading a large game: 32,000 pieces, 5,000 classes, 20 players, a 100,000-action replay, and
// its 250 x 250 board. Each save and load runs beside a plain write or read of the same number of bytes in
// the same run (bench_plain_files.h: the read only brings the file's bytes into memory, the write only
// writes them safely, neither notes the file for the programs' look at files changed on disk); the
// run ends with the ratio of each to its plain counterpart (the goal is 3 or less). What the last timed save
// wrote is read back, and what the last timed load left in the tables, and each is set beside the tables that
// were saved, record by record.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "bench/checks/differences.h"
#include "bench/checks/file_checks.h"
#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"
#include "platform/base/file_stream.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kvrgame {
namespace {

std::map<std::string, double> seconds_per_run;

struct LargeGame {
  kvr_test::TempFolder temp;
  std::string folder = temp.path();
  std::string game_path;
  std::string board_path;
  std::string plain_path;
  std::size_t game_bytes = 0;
  std::size_t board_bytes = 0;
  std::vector<std::string> tables;  // the game's tables as written
  Board board;

  LargeGame() {
    game_path = folder + "LARGE.OPS";
    board_path = folder + "LARGE.MAP";
    plain_path = folder + "PLAIN.BIN";
    kvr_test::SavedGameSizes sizes;
    sizes.classes = 5000;
    sizes.pieces = 32000;
    sizes.players = 20;
    sizes.terrains = kvr_test::fixture_terrain_count;
    sizes.replay_actions = 100000;
    kvr_test::fill_saved_game(game_path, sizes);
    const bool game_written = write_game_file();
    game_bytes = std::filesystem::file_size(game_path);
    tables = kvr_bench::game_table_rows();
    board = kvr_test::fixture_board(kvr_test::hex_columns, 250, 250);
    auto bytes = encode_board(board, "FIXTURE");
    ready = game_written && wfc::write_file_safely(board_path, bytes);
    board_bytes = bytes.size();
  }
  bool ready = false;
};

LargeGame& large() {
  static LargeGame game;
  return game;
}

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return {};
  return in.bytes();
}

// The game's tables against the large game's as written.
std::string large_game_check(const std::string& what) {
  return kvr_bench::rows_difference(kvr_bench::game_table_rows(), large().tables, what);
}

// Runs `work`, which tells whether it succeeded, timing it; a failure stops the benchmark.
template <class Work>
void timed(benchmark::State& state, const char* name, std::size_t bytes, Work work) {
  if (!kvr_bench::did(state, large().ready, "the large game was not written")) return;
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool done = work();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!kvr_bench::did(state, done, name)) break;
  }
  seconds_per_run[name] = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SaveGame(benchmark::State& state) {
  LargeGame& g = large();
  game_file_path = wfc::WFilePath(g.game_path);
  timed(state, "save game", g.game_bytes, [] { return write_game_file(); });
  // The whole game was written: read back, it is the game that was saved.
  if (kvr_bench::did(state, std::filesystem::file_size(g.game_path) == g.game_bytes && read_game_file(),
                     "the saved file does not read as a game of its size"))
    kvr_bench::whole(state, large_game_check("the saved game read back"));
}

void BM_WriteSameBytes(benchmark::State& state) {
  LargeGame& g = large();
  std::vector<std::uint8_t> bytes(g.game_bytes, 7);
  timed(state, "write game bytes", g.game_bytes,
        [&] { return kvr_bench::write_plainly(g.plain_path, bytes.data(), bytes.size()); });
}

void BM_LoadGame(benchmark::State& state) {
  LargeGame& g = large();
  game_file_path = wfc::WFilePath(g.game_path);
  timed(state, "load game", g.game_bytes, [] { return read_game_file() && unit_count == 32000; });
  if (!state.error_occurred()) kvr_bench::whole(state, large_game_check("the loaded game"));
}

void BM_ReadSameBytes(benchmark::State& state) {
  LargeGame& g = large();
  timed(state, "read game bytes", g.game_bytes, [&] {
    kvr_bench::PlainBytes in;
    const bool read = kvr_bench::read_plainly(g.game_path, in);
    benchmark::DoNotOptimize(in.data.get());
    return read && in.size == g.game_bytes;
  });
}

void BM_SaveBoard(benchmark::State& state) {
  LargeGame& g = large();
  timed(state, "save board", g.board_bytes,
        [&] { return wfc::write_file_safely(g.board_path, encode_board(g.board, "FIXTURE")); });
  wfc::ByteReader in;
  Board b;
  BoardReadReport report;
  if (kvr_bench::did(state, in.open(g.board_path) && read_board(in, b, report),
                     "the saved board does not read"))
    kvr_bench::whole(state, kvr_bench::board_difference(b, g.board, "the saved board read back"));
}

void BM_WriteSameBoardBytes(benchmark::State& state) {
  LargeGame& g = large();
  std::vector<std::uint8_t> bytes(g.board_bytes, 7);
  timed(state, "write board bytes", g.board_bytes,
        [&] { return kvr_bench::write_plainly(g.plain_path, bytes.data(), bytes.size()); });
}

void BM_LoadBoard(benchmark::State& state) {
  LargeGame& g = large();
  Board b;
  timed(state, "load board", g.board_bytes, [&] {
    wfc::ByteReader in;
    in.open(g.board_path);
    b = Board{};
    BoardReadReport report;
    return read_board(in, b, report) && b.hex_count == 250 * 250;
  });
  // The tables read are the board's: written again, they give the file's bytes.
  if (!state.error_occurred())
    kvr_bench::whole(state,
                     kvr_bench::check_board_rewrites_to(b, file_bytes(g.board_path), "the loaded board"));
}

void BM_ReadSameBoardBytes(benchmark::State& state) {
  LargeGame& g = large();
  timed(state, "read board bytes", g.board_bytes, [&] {
    kvr_bench::PlainBytes in;
    const bool read = kvr_bench::read_plainly(g.board_path, in);
    benchmark::DoNotOptimize(in.data.get());
    return read && in.size == g.board_bytes;
  });
}

// What the readers' open adds to the plain read, each part timed alone on the same file, for the load goals'
// profiles: its read of the whole file (through a buffer of its own, then into the bytes it keeps), and its
// note of the file read, with the hash of the bytes that tells a file only touched on the disk from one that
// another program changed.
template <class Path>
void reader_read(benchmark::State& state, const char* name, std::size_t size, Path path) {
  timed(state, name, size, [&] {
    std::vector<std::uint8_t> bytes;
    const bool read = wfc::read_whole_file(path(), bytes);
    benchmark::DoNotOptimize(bytes.data());
    return read && bytes.size() == size;
  });
}

template <class Path>
void note_read(benchmark::State& state, const char* name, std::size_t size, Path path) {
  std::vector<std::uint8_t> bytes;
  if (!kvr_bench::did(state, wfc::read_whole_file(path(), bytes) && bytes.size() == size,
                      "the file was not read"))
    return;
  timed(state, name, size, [&] {
    wfc::note_file_read(path(), &bytes);
    return true;
  });
}

void BM_ReaderReadsGameFile(benchmark::State& state) {
  reader_read(state, "reader's read of the game", large().game_bytes, [] { return large().game_path; });
}

void BM_NoteGameFileRead(benchmark::State& state) {
  note_read(state, "note of the game read", large().game_bytes, [] { return large().game_path; });
}

void BM_ReaderReadsBoardFile(benchmark::State& state) {
  reader_read(state, "reader's read of the board", large().board_bytes, [] { return large().board_path; });
}

void BM_NoteBoardFileRead(benchmark::State& state) {
  note_read(state, "note of the board read", large().board_bytes, [] { return large().board_path; });
}

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBoardBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBoardBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderReadsGameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteGameFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderReadsBoardFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteBoardFileRead)->Unit(benchmark::kMillisecond);

void print_ratio(const char* work, const char* plain) {
  double a = seconds_per_run[work];
  double b = seconds_per_run[plain];
  if (a <= 0 || b <= 0) return;
  std::printf("%s: %.2f ms, %s: %.2f ms, ratio %.2f (goal 3 or less)\n", work, a * 1e3, plain, b * 1e3, a / b);
}

}  // namespace
}  // namespace kvrgame

int main(int argc, char** argv) {
  const int code = kvr_bench::run_benchmarks(argc, argv);
  kvrgame::print_ratio("save game", "write game bytes");
  kvrgame::print_ratio("load game", "read game bytes");
  kvrgame::print_ratio("save board", "write board bytes");
  kvrgame::print_ratio("load board", "read board bytes");
  std::printf("game file: %zu bytes, board file: %zu bytes\n", kvrgame::large().game_bytes,
              kvrgame::large().board_bytes);
  return code;
}
