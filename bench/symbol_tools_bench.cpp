// The symbol editor's set-wide tools on square sets of 50 and of 5,000 pieces (and as many terrain
// symbols): optimise, resize one zoom level, rebuild the masks, remove half the pieces. The figure to
// compare is the time per symbol ("per_symbol"), which should stay within twice its value at 50 when the
// set holds 5,000: the work grows with the set, not with its square. After each timed run the set is set
// beside the set before it, symbol by symbol, each with a fingerprint of its picture read from the strip
// files: every symbol the tool keeps is there with its picture, laid out as the tool lays it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "bench/bench_rounds.h"
#include "bench/bench_symbol_set.h"
#include "bench/checks/symbol_checks.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "symbols/set/set_tools.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrsym;

constexpr int per_row = kvr_bench::set_row_cells;
constexpr int side[3] = {6, 8, 10};

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// The folder's files as they are on the disk, read without the editor taking note.
Files snapshot(const std::string& folder) {
  Files out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) wfc::read_whole_file(e.path().string(), out[e.path().string()]);
  return out;
}

// Puts the set's folder back as it was before the tool ran, through the editor's own group writer, as an
// undo of the tool would: the editor wrote the tool's files, and a file of the open set changed by anyone
// else is one it asks about before it replaces it ("File Changed"), which a benchmark does not answer. Every
// file the tool changed or took away is written again, every file it made is taken away. False with the
// writer's reason when the files could not be put back.
bool restore(const std::string& folder, const Files& before, std::string& why) {
  const Files now = snapshot(folder);
  std::vector<FileToWrite> back;
  for (const auto& [path, bytes] : before)
    if (auto at = now.find(path); at == now.end() || at->second != bytes) back.push_back({path, bytes});
  for (const auto& [path, bytes] : now)
    if (!before.count(path)) back.push_back({path, {}, nullptr, true});
  std::string failed;
  if (back.empty() || WriteFilesTogether(back, failed)) return true;
  why = "the set's files could not be put back: " + failed + " " + wfc::last_write_failure_reason();
  return false;
}

// A square set of n terrain symbols and n transparent pieces in rows of a hundred, each piece with a
// mask of its own, with its strips, in `folder`.
void make_set(const std::string& folder, int n) {
  kvr_bench::start_square_set(folder);
  TerrainCount = n;
  UnitCount = n;
  MaskCount = n;
  for (int kind = 1; kind <= 3; ++kind) {
    for (int i = 0; i < n; ++i) {
      symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(i)];
      kvr_bench::place_in_rows(s, i, side, 0);
      if (kind == 2) s.value = i + 1;
    }
    for (int z = 0; z < 3; ++z)
      KindStripSize(kind)[z] = {std::min(n, per_row) * side[z], (n + per_row - 1) / per_row * side[z]};
  }
  for (int z = 0; z < 3; ++z) HexSize[z] = side[z];
  kvr_bench::write_square_set([](gdi::Bitmap& b) {
    for (int y = 0; y < b.height(); y += 3)
      for (int x = 0; x < b.width(); ++x) b.set_pixel(x, y, gdi::rgb(x & 255, y & 255, 90));
  });
}

// The set as it was before a tool ran: its terrain and pieces with their pictures at every zoom level.
struct SetBefore {
  std::vector<std::string> terrain, pieces, masks;
};

// `check(before, n)` sets the set the tool left on the set of n beside the set before it.
template <typename Tool, typename Check>
void run_tool(benchmark::State& state, Tool tool, Check check) {
  kvr_test::TempFolder dir;
  const int n = static_cast<int>(state.range(0));
  make_set(dir.path(), n);
  SetTables saved = SetData;
  const Files files = snapshot(dir.path());
  const SetBefore before{kvr_bench::symbol_rows(1, {true, true, true}),
                         kvr_bench::symbol_rows(2, {true, true, true}),
                         kvr_bench::symbol_rows(3, {true, true, true})};
  for (auto _ : state) {
    if (!kvr_bench::did(state, tool(n), "the tool failed")) break;
    state.PauseTiming();
    std::string d = check(before, n);
    if (d.empty()) restore(dir.path(), files, d);
    SetData = saved;
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
  // Symbols of the set: terrain and pieces.
  state.counters["per_symbol"] = benchmark::Counter(
      2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Optimise(benchmark::State& state) {
  // Every symbol stays with its picture, ten to a row.
  run_tool(
      state, [](int) { return OptimiseSet(10); },
      [](const SetBefore& b, int) { return kvr_bench::check_optimised(b.terrain, b.pieces, 10); });
}
BENCHMARK(BM_Optimise)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ResizeZoom3(benchmark::State& state) {
  // The cells at zoom level 3 change size; those of the other levels stay, with their pictures.
  run_tool(
      state, [](int) { return ResizeLevel(3, 3, 20, 100); },
      [](const SetBefore& b, int) { return kvr_bench::check_resized_zoom3(b.terrain, b.pieces, side[2]); });
}
BENCHMARK(BM_ResizeZoom3)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RebuildMasks(benchmark::State& state) {
  // A mask for each transparent piece, each piece naming its own, the pictures as they were.
  run_tool(
      state, [](int) { return RebuildMasks(); },
      [](const SetBefore& b, int) { return kvr_bench::check_masks_rebuilt(b.pieces); });
}
BENCHMARK(BM_RebuildMasks)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every other piece, from the first.
std::vector<int> half_of(int n) {
  std::vector<int> half;
  for (int i = 1; i <= n; i += 2) half.push_back(i);
  return half;
}

void BM_RemoveHalfThePieces(benchmark::State& state) {
  run_tool(
      state, [](int n) { return RemoveSymbols(2, half_of(n)); },
      [](const SetBefore& b, int n) {
        return kvr_bench::check_pieces_removed(b.terrain, b.pieces, b.masks, half_of(n));
      });
}
BENCHMARK(BM_RemoveHalfThePieces)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
