// The symbol editor's set-wide tools on square sets of 50 and of 5,000 pieces (and as many terrain
// symbols): optimise, resize one zoom level, rebuild the masks, remove half the pieces. The figure to
// compare is the time per symbol ("per_symbol"), which should stay within twice its value at 50 when the
// set holds 5,000: the work grows with the set, not with its square.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bench_rounds.h"
#include "bench/bench_symbol_set.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "symbols/set/set_tools.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrsym;

constexpr int per_row = kvr_bench::set_row_cells;
constexpr int side[3] = {6, 8, 10};

using Files = std::vector<std::pair<std::string, std::vector<char>>>;

Files snapshot(const std::string& folder) {
  Files out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::ifstream f(e.path(), std::ios::binary);
    out.emplace_back(e.path().string(), std::vector<char>(std::istreambuf_iterator<char>(f), {}));
  }
  return out;
}

void restore(const Files& files) {
  for (const auto& [path, bytes] : files) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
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

// `done(n)` tells, after the tool ran on the set of n, whether the set is what the tool makes of it.
template <typename Tool, typename Done>
void run_tool(benchmark::State& state, Tool tool, Done done) {
  kvr_test::TempFolder dir;
  const int n = static_cast<int>(state.range(0));
  make_set(dir.path(), n);
  SetTables saved = SetData;
  Files files = snapshot(dir.path());
  for (auto _ : state) {
    if (!kvr_bench::did(state, tool(n), "the tool failed")) break;
    state.PauseTiming();
    const bool made = done(n);
    restore(files);
    SetData = saved;
    state.ResumeTiming();
    if (!kvr_bench::did(state, made, "the tool did not make the set it should")) break;
  }
  // Symbols of the set: terrain and pieces.
  state.counters["per_symbol"] = benchmark::Counter(
      2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Optimise(benchmark::State& state) {
  // Every symbol stays, ten to a row: the eleventh piece starts the second row.
  run_tool(
      state, [](int) { return OptimiseSet(10); },
      [](int n) {
        return TerrainCount == n && UnitCount == n && SymTable(2)[10].top[0] > SymTable(2)[9].top[0];
      });
}
BENCHMARK(BM_Optimise)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ResizeZoom3(benchmark::State& state) {
  // The pieces' cells at zoom level 3 change size; those of the other levels stay.
  const auto cell = [](int z) { return SymTable(2)[0].right[z] - SymTable(2)[0].left[z]; };
  run_tool(
      state, [](int) { return ResizeLevel(3, 3, 20, 100); },
      [cell](int) { return cell(2) != side[2] - 1 && cell(1) == side[1] - 1; });
}
BENCHMARK(BM_ResizeZoom3)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RebuildMasks(benchmark::State& state) {
  // A mask for each transparent piece, and each piece names its own.
  run_tool(
      state, [](int) { return RebuildMasks(); },
      [](int n) { return MaskCount == n && SymTable(2)[static_cast<std::size_t>(n - 1)].value >= 1; });
}
BENCHMARK(BM_RebuildMasks)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RemoveHalfThePieces(benchmark::State& state) {
  run_tool(
      state,
      [](int n) {
        std::vector<int> half;
        for (int i = 1; i <= n; i += 2) half.push_back(i);
        return RemoveSymbols(2, half);
      },
      [](int n) { return UnitCount == n / 2 && TerrainCount == n; });
}
BENCHMARK(BM_RemoveHalfThePieces)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvr_bench::run_benchmarks(argc, argv); }
