// The symbol editor's set: opening a set of 5,000 terrain and 5,000 piece symbols beside reading and
// parsing the same bytes, and adding a piece to a set of 50 and of 5,000 pieces beside writing the files the
// addition writes (three strips, the set file and its order). Each should stay within three times its plain
// counterpart. What the editor holds after a timed open is set beside the set file as the shared reader
// reads it; after a timed addition, the files written, read back, beside the tables the addition made, and
// the pieces' pictures beside those before it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "bench/bench_symbol_set.h"
#include "bench/checks/differences.h"
#include "bench/checks/symbol_checks.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrsym;

constexpr int per_row = kvr_bench::set_row_cells;
constexpr int side[3] = {4, 6, 8};

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A square set of `terrain` and `pieces` symbols in rows of a hundred, with its strips, in `folder`.
void make_set(const std::string& folder, int terrain, int pieces) {
  kvr_bench::start_square_set(folder);
  TerrainCount = terrain;
  UnitCount = pieces;
  for (int kind = 1; kind <= 2; ++kind) {
    int n = SymCount(kind);
    for (int i = 0; i < n; ++i)
      kvr_bench::place_in_rows(SymTable(kind)[static_cast<std::size_t>(i)], i, side, kind == 2 ? 1 : 0);
    for (int z = 0; z < 3; ++z) {
      int rows = (n + per_row - 1) / per_row;
      KindStripSize(kind)[z] = {std::min(n, per_row) * side[z] + 1, rows * side[z]};
    }
  }
  for (int z = 0; z < 3; ++z) MaskStripSize[z] = {1, 1};
  for (int z = 0; z < 3; ++z) HexSize[z] = side[z];
  kvr_bench::write_square_set([](gdi::Bitmap&) {});
}

// The set opened as File > Open opens it once the file is chosen: the set file and its order read into the
// tables, the strips checked and the first strip loaded (OpenSetFile).
void BM_OpenSet5000And5000(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 5000, 5000);
  std::string path = SetPath;
  for (auto _ : state)
    if (!kvr_bench::did(state, OpenSetFile(path) == 1, "OpenSetFile failed")) break;
  if (kvr_bench::did(state, TerrainCount == 5000 && UnitCount == 5000, "the set's tables were not read"))
    kvr_bench::whole(state, kvr_bench::rows_difference(kvr_bench::editor_table_rows(),
                                                       kvr_bench::set_file_rows(path), "the opened set"));
  state.counters["bytes"] = static_cast<double>(read_all(path).size());
}

// The whole command through the main window, the file dialog answered and the kind chooser cancelled: the
// open above, the window made ready and the recent-sets list written safely, whose flush to the disk is
// most of the time beyond the open.
void BM_OpenSetFromMenu(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 5000, 5000);
  std::string path = SetPath;
  wfc::testing::Script script;
  wfc::testing::on_show(script, "Form1", [&](wfc::testing::VclForm& f) {
    for (auto _ : state) {
      script.answer_file(path);
      wfc::testing::on_show(script, "GetChoice", [](wfc::testing::VclForm& c) { c.click("CancelBtn"); });
      f.pick("Load");
    }
    // Whatever stopped the open is named: a box with its caption and text, an answer left unused.
    std::string failed;
    if (!SetLoaded) failed += " the set is not open;";
    if (!script.all_answers_used()) failed += " unused: " + script.unused_answers() + ";";
    for (const wfc::testing::BoxRecord& b : script.boxes())
      failed += " box \"" + b.caption + "\": " + b.text + ";";
    if (!failed.empty())
      state.SkipWithError(("the set did not open quietly:" + failed).c_str());
    else
      kvr_bench::whole(state, kvr_bench::rows_difference(kvr_bench::editor_table_rows(),
                                                         kvr_bench::set_file_rows(path), "the opened set"));
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  kvrsym_main(1, argv);
}

void BM_ReadSameBytes(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 5000, 5000);
  std::string path = SetPath, sdx = SetFolder + SetName + ".sdx";
  for (auto _ : state) {
    kvr_bench::PlainBytes a, b;
    const bool read = kvr_bench::read_plainly(path, a) && kvr_bench::read_plainly(sdx, b);
    benchmark::DoNotOptimize(a.data.get());
    if (!kvr_bench::did(state, read, "the set was not read")) break;
  }
}

// The shared codec alone on the same bytes: what opening costs beyond the play program's own parse.
void BM_ParseWithSharedCodec(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 5000, 5000);
  wfc::ByteReader in;
  if (!kvr_bench::did(state, in.open(SetPath), "the set was not read")) return;
  for (auto _ : state) {
    kvrgame::SymbolSet set;
    kvrgame::SetReadError error;
    const bool parsed = kvrgame::read_set(in, set, error, kvrgame::SetVersions::symbol_editor);
    benchmark::DoNotOptimize(set);
    if (!kvr_bench::did(
            state, parsed && set.sym_set_sizes.terrain.count == 5000 && set.sym_set_sizes.units.count == 5000,
            "the set was not parsed"))
      break;
  }
}

void BM_AddSymbol(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 1, static_cast<int>(state.range(0)) - 1);
  SetTables saved = SetData;
  SymKind = 2;
  NewSymName = "New";
  for (int z = 0; z < 3; ++z) NewSymSize[z] = {side[z], side[z]};
  const int pieces = UnitCount;
  const std::vector<std::string> pictures_before = kvr_bench::symbol_rows(2, {true, true, true});
  for (auto _ : state) {
    if (!kvr_bench::did(state, AddSymbol() && UnitCount == pieces + 1, "AddSymbol failed")) break;
    state.PauseTiming();
    // The files written, read back, are the tables the addition made; the pieces before it keep their
    // pictures, and the new one is last.
    std::string d = kvr_bench::rows_difference(
        kvr_bench::set_file_rows(SetPath), kvr_bench::editor_table_rows(), "the set written by the addition");
    if (d.empty()) {
      std::vector<std::string> pictures = kvr_bench::symbol_rows(2, {true, true, true});
      if (pictures.empty() || pictures.back().find(" New, ") == std::string::npos)
        d = "the new piece is not the set's last";
      else
        pictures.pop_back();
      if (d.empty())
        d = kvr_bench::rows_difference(pictures, pictures_before, "the pieces beside the new one");
    }
    SetData = saved;
    SymKind = 2;
    NewSymName = "New";
    for (int z = 0; z < 3; ++z) NewSymSize[z] = {side[z], side[z]};
    state.ResumeTiming();
    if (!kvr_bench::whole(state, d)) break;
  }
}

// The files one addition writes, their bytes written again plainly beside them under names of their own
// (the set's own files are the editor's: nothing else writes them), each as a safe save writes it.
void BM_WriteSameStripBytes(benchmark::State& state) {
  kvr_test::TempFolder dir;
  make_set(dir.path(), 1, static_cast<int>(state.range(0)) - 1);
  SymKind = 2;
  NewSymName = "New";
  for (int z = 0; z < 3; ++z) NewSymSize[z] = {side[z], side[z]};
  if (!kvr_bench::did(state, AddSymbol(), "AddSymbol failed")) return;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  for (int zoom = 1; zoom <= 3; ++zoom) {
    StripFileName(2, zoom);
    files.emplace_back(WorkText, read_all(WorkText));
  }
  files.emplace_back(SetPath, read_all(SetPath));
  files.emplace_back(SetFolder + SetName + ".sdx", read_all(SetFolder + SetName + ".sdx"));
  for (auto& file : files) file.first += ".plain";
  for (auto _ : state) {
    bool written = true;
    for (const auto& [path, bytes] : files)
      written = kvr_bench::write_plainly(path, bytes.data(), bytes.size()) && written;
    if (!kvr_bench::did(state, written, "the files were not written")) break;
  }
}

// Each goal's two sides one after the other.
BENCHMARK(BM_OpenSet5000And5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWithSharedCodec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSetFromMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSymbol)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameStripBytes)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSymbol)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameStripBytes)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvr_bench::run_benchmarks(argc, argv);
}
