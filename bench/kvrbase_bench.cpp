// Speed of the background board utility's two runs, each beside the plain cost of its file traffic in the
// same run (the same files read and written, with the same flushes; goal: within 3 x):
// - one 2,000 x 1,500 scan at zoom 3 (square hexes of 5, 15, 35): the set, the three digital maps and the
//   hand-over file, driven through the main window as a user would;
// - six 2,000 x 2,000 sheets cut from a 6,000 x 4,000 scanned map: their eighteen sheet bitmaps, the set
//   and the hand-over file, through the map-sheet window.
// kvrstrip is answered by the start recorder. Every run, the untimed ones too, starts with the last run's
// maps, set and hand-over file removed, as the program asks before it replaces them; after each timed run
// every pixel of every map it wrote is set beside the scan stretched plainly, and the hand-over file is read
// back as the board editor reads it. A run that ends otherwise than with its success box alone stops the
// benchmark with the boxes it showed, captions and texts. Each run reports how far its peak resident memory
// rose above what was resident before it (one more run after the timed ones); "--peak single" and
// "--peak six" measure one run alone in a fresh process.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "basemaps/application.h"
#include "basemaps/base_state.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "basemaps/program_state.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "bench/checks/kvrbase_checks.h"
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

// An empty Bytes (no data) when the memory cannot be had.
Bytes bytes_of(const std::vector<std::uint8_t>& v) {
  Bytes b{wfc::allocate_large(v.size()), v.size()};
  if (b.data) std::memcpy(b.data.get(), v.data(), v.size());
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
    std::vector<std::uint8_t> bytes;
    wfc::read_whole_file(o, bytes);
    t.outputs.emplace_back(o, bytes_of(bytes));
  }
  return t;
}

// The plainest form of the run's reads and writes: the set the run replaces and the hand-over file it
// deletes first are removed, every source's bytes are read into memory, and every output is written with
// its own bytes to the same file, each written plainly as a safe save writes it (a temporary file, flushed
// to the disk and renamed), as the run writes them, from memory of the kind the run's pictures are in. ""
// when every file was read and written, else what was not.
std::string copy_bytes(FileTraffic& t) {
  remove_set(t.removed_set);
  remove_set(folders().temp.path() + "temp_sim.fil");
  if (!t.read_buffer.data) return "no memory for the bytes read";
  for (const std::string& s : t.sources) {
    std::FILE* f = std::fopen(s.c_str(), "rb");
    if (!f) return "cannot read " + s;
    std::size_t got = 0;
    while (std::size_t n = std::fread(t.read_buffer.data.get() + got, 1, t.read_buffer.size - got, f))
      got += n;
    std::fclose(f);
    benchmark::DoNotOptimize(t.read_buffer.data.get());
  }
  for (const auto& [path, bytes] : t.outputs) {
    if (!bytes.data) return "no memory for the bytes of " + path;
    if (!kvr_bench::write_plainly(path, bytes.data.get(), bytes.size)) return "cannot write " + path;
  }
  return {};
}

// What the last run wrote (maps, set, hand-over files), removed so that the next run starts from the state
// it is measured in: the program asks before it replaces map sheets, and nobody answers in a benchmark.
void clear_outputs(const std::vector<std::string>& outputs) {
  for (const std::string& o : outputs) remove_set(o);
}

// One run through the main window as a user makes it, after the last run's set `old_set` is removed (as the
// plain run removes it too): kvrstrip is answered as started and ended, and `drive` gets the script and the
// main window. "" when the run ended with the success box as the only box, else what it showed instead,
// every box by its caption and text.
template <typename Drive>
std::string run_utility(const std::string& old_set, Drive drive) {
  remove_set(old_set);
  kvrbase::reset_program_state();
  wfc::testing::Script script;
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  kvrbase::create_main_window();
  wfc::testing::Form user(*kvrbase::main_window);
  drive(script, user);
  std::string failed;
  const bool succeeded = script.boxes().size() == 1 && script.boxes()[0].caption == kvrbase::success_caption;
  if (!succeeded) {
    failed = "the run did not end with its success box alone; it showed";
    if (script.boxes().empty()) failed += " no box";
    for (const wfc::testing::BoxRecord& b : script.boxes())
      failed += " \"" + b.caption + "\": \"" + b.text + "\";";
  }
  if (!script.all_answers_used())
    failed += std::string(failed.empty() ? "" : " ") + "answers left unused: " + script.unused_answers();
  kvrbase::reset_program_state();
  return failed;
}

std::vector<std::string> single_outputs();
std::vector<std::string> sheet_outputs();

std::string single_run() {
  Folders& f = folders();
  return run_utility(f.games + "SINGLE.SET", [&](wfc::testing::Script& script, wfc::testing::Form& user) {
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

std::string sheet_run() {
  Folders& f = folders();
  return run_utility(f.out + "SIX.SET", [&](wfc::testing::Script& script, wfc::testing::Form& user) {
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

// The scan and the sheets as the run reads them, read once.
const gdi::Bitmap& scan_bitmap(const std::string& path) {
  static std::map<std::string, gdi::Bitmap> read;
  auto [at, fresh] = read.try_emplace(path);
  if (fresh) gdi::read_bmp_file(path, at->second);
  return at->second;
}

// The single scan's three maps: the scan itself at zoom 3, stretched to nearest pixels at zooms 1 and 2
// (square hexes of 5, 15 and 35); the hand-over file names the set and a board of the scan's size in hexes.
std::string single_run_check() {
  const std::string g = folders().games;
  const gdi::Bitmap& scan = scan_bitmap(folders().single);
  std::string d = kvr_bench::check_map_of_scan(g + "SINGLE-Z3.BMP", scan, 2000, 1500);
  if (d.empty()) d = kvr_bench::check_map_of_scan(g + "SINGLE-Z1.BMP", scan, 285, 214);
  if (d.empty()) d = kvr_bench::check_map_of_scan(g + "SINGLE-Z2.BMP", scan, 857, 642);
  if (d.empty())
    d = kvr_bench::check_hand_over(folders().temp.path() + "temp_sim.fil", g + "SINGLE.SET", 2000 / 35 + 1,
                                   1500 / 35 + 1, {});
  return d;
}

// The six sheets' eighteen maps: each sheet at zoom 3 and stretched at zooms 1 and 2; the hand-over file
// names the set, the board typed in the map-sheet window and each sheet's map.
std::string sheet_run_check() {
  const auto& sheets = folders().sheets;
  if (sheets.size() != 6) return "the scanned map was not cut into six sheets";
  std::vector<std::string> maps;
  for (int k = 0; k < 6; ++k) {
    const gdi::Bitmap& scan = scan_bitmap(sheets[static_cast<std::size_t>(k)].path);
    const std::string base =
        folders().out + "SCAN-R" + std::to_string(k / 3 + 1) + "C" + std::to_string(k % 3 + 1);
    std::string d = kvr_bench::check_map_of_scan(base + "-L3.BMP", scan, 2000, 2000);
    if (d.empty()) d = kvr_bench::check_map_of_scan(base + "-L1.BMP", scan, 285, 285);
    if (d.empty()) d = kvr_bench::check_map_of_scan(base + "-L2.BMP", scan, 857, 857);
    if (!d.empty()) return d;
    maps.push_back(base + ".BMP");
  }
  return kvr_bench::check_hand_over(folders().temp.path() + "temp_sim.fil", folders().out + "SIX.SET", 172,
                                    115, maps);
}

// Each timed run starts from the state it measures, what the last run wrote removed, and is followed by the
// look at what it wrote.
template <typename Run, typename Look>
void timed_runs(benchmark::State& state, Run run, const std::vector<std::string>& outputs, Look look) {
  for (auto _ : state) {
    state.PauseTiming();
    clear_outputs(outputs);
    state.ResumeTiming();
    const std::string failed = run();
    state.PauseTiming();
    const std::string wrong = failed.empty() ? look() : failed;
    state.ResumeTiming();
    if (!wrong.empty()) {
      state.SkipWithError(wrong.c_str());
      break;
    }
  }
}

// The peak run starts from the state it measures too; one that does not end as it should fails the
// benchmark with what it showed.
template <typename Run>
void peak_run(benchmark::State& state, Run run, const std::vector<std::string>& outputs) {
  if (state.error_occurred()) return;
  clear_outputs(outputs);
  std::string failed;
  report_peak(state, [&] { failed = run(); });
  if (!failed.empty()) {
    state.SkipWithError(("the run measured for its memory: " + failed).c_str());
  }
}

// The fixtures are drawn before the timing starts: the first call of folders() writes every scan.
void BM_single_bitmap_run(benchmark::State& state) {
  folders();
  timed_runs(state, single_run, single_outputs(), single_run_check);
  peak_run(state, single_run, single_outputs());
}

void BM_single_bitmap_bytes(benchmark::State& state) {
  // The outputs whose bytes are written.
  clear_outputs(single_outputs());
  if (const std::string failed = single_run(); !failed.empty()) return state.SkipWithError(failed.c_str());
  FileTraffic t = traffic_of({folders().single}, single_outputs(), folders().games + "SINGLE.SET");
  for (auto _ : state)
    if (!kvr_bench::whole(state, copy_bytes(t))) break;
}

void BM_six_sheet_run(benchmark::State& state) {
  folders();
  timed_runs(state, sheet_run, sheet_outputs(), sheet_run_check);
  peak_run(state, sheet_run, sheet_outputs());
}

void BM_six_sheet_bytes(benchmark::State& state) {
  clear_outputs(sheet_outputs());
  if (const std::string failed = sheet_run(); !failed.empty()) return state.SkipWithError(failed.c_str());
  FileTraffic t = traffic_of(sheet_sources(), sheet_outputs(), folders().out + "SIX.SET");
  for (auto _ : state)
    if (!kvr_bench::whole(state, copy_bytes(t))) break;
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
  // What the run replaces goes first, outside the measure: the peak is the run's.
  clear_outputs(which == "single" ? single_outputs() : sheet_outputs());
  const double before = status_mb("VmRSS");
  reset_peak();
  const std::string failed = which == "single" ? single_run() : sheet_run();
  const double peak = status_mb("VmHWM");
  if (!failed.empty()) {
    std::fprintf(stderr, "%s run: %s\n", which.c_str(), failed.c_str());
    return 1;
  }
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
