// Speed of the background board utility's two runs, each beside the plain cost of its file traffic in the
// same run (the same files read and written, with the same flushes; goal: within 3 x):
// - one 2,000 x 1,500 scan at zoom 3 (square hexes of 5, 15, 35): the set, the three digital maps and the
//   hand-over file, driven through the main window as a user would;
// - six 2,000 x 2,000 sheets cut from a 6,000 x 4,000 scanned map: their eighteen sheet bitmaps, the set
//   and the hand-over file, through the map-sheet window.
// kvrstrip is answered by the start recorder. Each run reports how far its peak resident memory rose above
// what was resident before it (one more run after the timed ones); "--peak single" and "--peak six" measure
// one run alone in a fresh process.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "basemaps/application.h"
#include "basemaps/base_state.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "basemaps/program_state.h"
#include "bench/bench_rounds.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/base/large_buffer.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Resident memory from /proc/self/status ("VmRSS" now, "VmHWM" the peak), in MB.
double status_mb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n + 1);
  std::fclose(f);
  return kb / 1024.0;
}

// Starts a new peak: the kernel sets the peak back to what is resident now.
void reset_peak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// Runs `run` once more outside the timing and reports how far above the memory resident before it the
// run's peak went.
template <typename Run>
void report_peak(benchmark::State& state, Run run) {
  const double before = status_mb("VmRSS");
  reset_peak();
  run();
  state.counters["rss_before_MB"] = before;
  state.counters["run_peak_above_MB"] = status_mb("VmHWM") - before;
}

struct Folders {
  kvr_test::TempFolder temp;
  std::string games = temp.path() + "games/";
  std::string out = temp.path() + "out/";
  std::string single = games + "SCAN.BMP";
  std::vector<kvr_test::ScannedSheet> sheets;
  Folders() {
    std::filesystem::create_directories(games);
    std::filesystem::create_directories(out);
    setenv("KVR_HOME", temp.path().c_str(), 1);
    std::FILE* f = std::fopen((temp.path() + "KVR_DIRS.LST").c_str(), "wb");
    std::fputs(("p;s;" + games + ";pp;v;").c_str(), f);
    std::fclose(f);
    kvr_test::write_scanned_map(single, 2000, 1500);
    sheets = kvr_test::write_scanned_map_sheets(games, 6000, 4000, 2000);
  }
};

Folders& folders() {
  static Folders f;
  return f;
}

// The run asks before it replaces a set: the last run's set goes first.
void remove_set(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// Bytes held in the memory the program holds its pictures in (large pages for large buffers): the system's
// copies out of and into 4 KB pages cost about twice as much, which the run does not pay.
struct Bytes {
  wfc::LargeBytes data;
  std::size_t size = 0;
};

Bytes bytes_of(const std::vector<std::uint8_t>& v) {
  Bytes b{wfc::allocate_large(v.size()), v.size()};
  if (!b.data) std::abort();
  std::memcpy(b.data.get(), v.data(), v.size());
  return b;
}

// The run's file traffic alone, taken from a run made before the timing: the bytes of every file it wrote,
// and the files it read.
struct FileTraffic {
  std::vector<std::string> sources;
  std::vector<std::pair<std::string, Bytes>> outputs;
  std::string removed_set;
  Bytes read_buffer;
};

FileTraffic traffic_of(const std::vector<std::string>& sources, const std::vector<std::string>& outputs,
                       const std::string& removed_set) {
  FileTraffic t;
  t.sources = sources;
  t.removed_set = removed_set;
  std::uintmax_t largest = 0;
  for (const std::string& s : sources) largest = std::max(largest, std::filesystem::file_size(s));
  t.read_buffer = bytes_of(std::vector<std::uint8_t>(static_cast<std::size_t>(largest)));
  for (const std::string& o : outputs) {
    if (!std::filesystem::exists(o)) continue;
    wfc::ByteReader in;
    in.open(o);
    t.outputs.emplace_back(o, bytes_of(in.bytes()));
  }
  return t;
}

// The plainest form of the run's reads and writes: the set the run replaces and the hand-over file it
// deletes first are removed, every source's bytes are read into memory, and every output is written with
// its own bytes to the same file, each through the same safe writer (a temporary file, flushed to the disk
// and renamed), as the run writes them, from memory of the kind the run's pictures are in.
void copy_bytes(FileTraffic& t) {
  remove_set(t.removed_set);
  remove_set(folders().temp.path() + "temp_sim.fil");
  for (const std::string& s : t.sources) {
    std::FILE* f = std::fopen(s.c_str(), "rb");
    if (!f) std::abort();
    std::size_t got = 0;
    while (std::size_t n = std::fread(t.read_buffer.data.get() + got, 1, t.read_buffer.size - got, f))
      got += n;
    std::fclose(f);
    benchmark::DoNotOptimize(t.read_buffer.data.get());
  }
  // As write_file_safely writes a buffer.
  for (const auto& [path, bytes] : t.outputs) {
    wfc::SafeFileWriter w;
    if (!w.open(path)) std::abort();
    w.write(bytes.data.get(), bytes.size);
    if (!w.commit()) std::abort();
  }
}

// One run through the main window as a user makes it, after the last run's set `old_set` is removed:
// kvrstrip is answered as started and ended, and `drive` gets the script and the main window; the run must
// end with the success box as the only box.
template <typename Drive>
void run_utility(const std::string& old_set, Drive drive) {
  remove_set(old_set);
  kvrbase::reset_program_state();
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  kvrbase::create_main_window();
  wfc::testing::Form user(*kvrbase::main_window);
  drive(script, user);
  if (!script.all_answers_used() || script.boxes().size() != 1) std::abort();
  kvrbase::reset_program_state();
}

void single_run() {
  Folders& f = folders();
  run_utility(f.games + "SINGLE.SET", [&](wfc::testing::Script& script, wfc::testing::Form& user) {
    script.answer_file(f.single);
    user.click("cb_1");
    script.answer_file(f.games + "SINGLE.SET");
    script.answer_box(wfc::id_ok, kvrbase::success_caption);
    user.click("ok");
  });
}

std::vector<std::string> single_outputs() {
  const std::string g = folders().games;
  return {g + "SINGLE.SET",  g + "SINGLE-Z1.BMP", g + "SINGLE-Z2.BMP", g + "SINGLE-Z3.BMP",
          folders().temp.path() + "symvals.lst", folders().temp.path() + "temp_sim.fil"};
}

void sheet_run() {
  Folders& f = folders();
  run_utility(f.out + "SIX.SET", [&](wfc::testing::Script& script, wfc::testing::Form& user) {
    for (const auto& s : f.sheets) script.answer_file(s.path);
    script.answer_file(f.out + "SCAN-R1C1-L1.BMP").answer_file(f.out + "SIX.SET");
    script.answer_box(wfc::id_ok, kvrbase::success_caption);
    script.on_open("ID_mapsheets", [&](wfc::testing::Form& w) {
      auto& grid = *static_cast<wfc::Grid*>(w.control("grid"));
      for (int k = 1; k < 6; ++k) w.click("cb_3");
      for (int k = 0; k < 6; ++k) {
        grid.set_cell(k, 0, wfc::WString(std::to_string(f.sheets[static_cast<std::size_t>(k)].left)));
        grid.set_cell(k, 1, wfc::WString(std::to_string(f.sheets[static_cast<std::size_t>(k)].top)));
      }
      w.type("textb_2", "172").type("textb_3", "115");
      w.click("cb_1");
    });
    user.click("ok");
  });
}

std::vector<std::string> sheet_outputs() {
  std::vector<std::string> o;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c)
      for (int z = 1; z <= 3; ++z)
        o.push_back(folders().out + "SCAN-R" + std::to_string(r) + "C" + std::to_string(c) + "-L" +
                    std::to_string(z) + ".BMP");
  o.push_back(folders().out + "SIX.SET");
  o.push_back(folders().temp.path() + "symvals.lst");
  o.push_back(folders().temp.path() + "temp_sim.fil");
  return o;
}

std::vector<std::string> sheet_sources() {
  std::vector<std::string> s;
  for (const auto& sheet : folders().sheets) s.push_back(sheet.path);
  return s;
}

// The scan's own colour at (x, y) of the whole map, as a written bitmap gives it back.
gdi::Color scan_at(int x, int y) {
  return kvr_test::draw_scanned_map(x, y, 1, 1).pixel(0, 0);
}

// Whether the bitmap at `path` reads whole, `width` × `height`, and each of `samples` (a place in it and
// the place of the scan it must show) holds the scan's colour there.
bool map_shows_scan(const std::string& path, int width, int height,
                    const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>& samples) {
  gdi::Bitmap b;
  if (!gdi::read_bmp_file(path, b) || b.width() != width || b.height() != height) return false;
  for (const auto& [at, scan] : samples)
    if (b.pixel(at.first, at.second) != scan_at(scan.first, scan.second)) return false;
  return true;
}

// A run's maps are removed before it, so that only what it wrote can pass the look at them after it.
void remove_files(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) remove_set(p);
}

// The single scan's three maps: the scan itself at zoom 3, stretched to nearest pixels at zooms 1 and 2
// (square hexes of 5, 15 and 35).
bool single_maps_written() {
  const std::string g = folders().games;
  return map_shows_scan(g + "SINGLE-Z3.BMP", 2000, 1500,
                        {{{0, 0}, {0, 0}}, {{1234, 987}, {1234, 987}}, {{1999, 1499}, {1999, 1499}}}) &&
         map_shows_scan(g + "SINGLE-Z1.BMP", 285, 214, {{{0, 0}, {3, 3}}}) &&
         map_shows_scan(g + "SINGLE-Z2.BMP", 857, 642, {{{856, 641}, {1998, 1498}}});
}

// The six sheets' eighteen maps: each sheet's part of the scan at zoom 3 and stretched at zooms 1 and 2.
bool sheet_maps_written() {
  const auto& sheets = folders().sheets;
  if (sheets.size() != 6) return false;
  for (int k = 0; k < 6; ++k) {
    const int left = sheets[static_cast<std::size_t>(k)].left, top = sheets[static_cast<std::size_t>(k)].top;
    const std::string base =
        folders().out + "SCAN-R" + std::to_string(k / 3 + 1) + "C" + std::to_string(k % 3 + 1);
    if (!map_shows_scan(base + "-L3.BMP", 2000, 2000,
                        {{{0, 0}, {left, top}},
                         {{1501, 733}, {left + 1501, top + 733}},
                         {{1999, 1999}, {left + 1999, top + 1999}}}) ||
        !map_shows_scan(base + "-L1.BMP", 285, 285, {{{0, 0}, {left + 3, top + 3}}}) ||
        !map_shows_scan(base + "-L2.BMP", 857, 857, {{{856, 856}, {left + 1998, top + 1998}}}))
      return false;
  }
  return true;
}

// Each timed run starts with its maps removed and ends with a look at the maps it wrote.
template <typename Run, typename Look>
void timed_runs(benchmark::State& state, Run run, const std::vector<std::string>& outputs, Look look,
                const char* what) {
  for (auto _ : state) {
    state.PauseTiming();
    remove_files(outputs);
    state.ResumeTiming();
    run();
    state.PauseTiming();
    const bool written = look();
    state.ResumeTiming();
    if (!kvr_bench::did(state, written, what)) break;
  }
}

// The fixtures are drawn before the timing starts: the first call of folders() writes every scan.
void BM_single_bitmap_run(benchmark::State& state) {
  folders();
  const std::vector<std::string> o = single_outputs();
  timed_runs(state, single_run, {o.begin() + 1, o.begin() + 4}, single_maps_written,
             "the scan's three maps were not written as the scan shows");
  report_peak(state, single_run);
}

void BM_single_bitmap_bytes(benchmark::State& state) {
  single_run();  // the outputs whose bytes are written
  FileTraffic t = traffic_of({folders().single}, single_outputs(), folders().games + "SINGLE.SET");
  for (auto _ : state) copy_bytes(t);
}

void BM_six_sheet_run(benchmark::State& state) {
  folders();
  const std::vector<std::string> o = sheet_outputs();
  timed_runs(state, sheet_run, {o.begin(), o.begin() + 18}, sheet_maps_written,
             "the sheets' eighteen maps were not written as the scan shows");
  report_peak(state, sheet_run);
}

void BM_six_sheet_bytes(benchmark::State& state) {
  sheet_run();
  FileTraffic t = traffic_of(sheet_sources(), sheet_outputs(), folders().out + "SIX.SET");
  for (auto _ : state) copy_bytes(t);
}

BENCHMARK(BM_single_bitmap_run)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_single_bitmap_bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_six_sheet_run)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_six_sheet_bytes)->Unit(benchmark::kMillisecond);

// The peak of one run in a process of its own: "--peak single" or "--peak six" makes the fixtures, starts a
// new peak (the fixtures' own drawing is not the run's), runs the case once and prints the resident memory
// before the run and the peak during it, in MB, with the process's lifetime peak from getrusage beside them.
int peak_of_one_run(const std::string& which) {
  folders();
  const double before = status_mb("VmRSS");
  reset_peak();
  if (which == "single")
    single_run();
  else
    sheet_run();
  const double peak = status_mb("VmHWM");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s run: resident before %.1f MB, peak during the run %.1f MB (%.1f MB above); lifetime peak "
              "%.1f MB\n",
              which.c_str(), before, peak, peak - before, static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Large blocks are mapped and given back when freed, so that resident memory before a run is what the
  // program holds, not what the allocator kept.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--peak" &&
      (std::string(argv[2]) == "single" || std::string(argv[2]) == "six")) {
    const int code = peak_of_one_run(argv[2]);
    kvrbase::reset_program_state();
    return code;
  }
  const int code = kvr_bench::run_benchmarks(argc, argv);
  kvrbase::reset_program_state();
  return code;
}
