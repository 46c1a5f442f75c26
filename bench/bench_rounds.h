#pragma once
// How every benchmark program runs: its benchmarks once, in registration order, so that the two sides of a
// goal (registered next to each other) are measured seconds apart, under the same load of the machine.
// `make bench` runs each program several times (rounds), each a fresh process, and the report takes the
// median of the rounds: one sample per benchmark let a goal hold in one run and miss in the next on a
// shared machine. (A fresh process per round keeps each benchmark's fixture as the program made it.)
//
//   --benchmark_out=FILE           the runs as a JSON file with the fields bench_report reads
//   --benchmark_min_time=SECONDS   the time each benchmark runs (default 0.1: there are several rounds)
//   --check_only                   each benchmark once, its work checked as ever, no figure judged: the
//                                  tests run every program so (`checking_only` below)
// Every other flag is the benchmark library's own.
//
// A figure counts only when its work was done, whole: each benchmark checks that its work succeeded (`did`
// below) and sets what its timed runs produced beside what an untimed plain run of the same work produces
// (bench/checks, `whole` below), and stops with an error naming the difference when they part, and a message
// box, dialog or form that nobody answers (a refusal the program would show a player) fails the benchmark
// that met it. A failed benchmark's figures are left out of the JSON file, and the program names it and ends
// with a non-zero status, which stops `make bench`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/script.h"

namespace kvr_bench {

// Whether the program runs with --check_only: every benchmark's work done once and checked, its time of no
// interest. A program whose full-size fixtures take long to make makes smaller ones then.
inline bool& checking_only() {
  static bool on = false;
  return on;
}

// Whether the work of a benchmark succeeded; when not, the benchmark stops with `what` as its error (the
// caller leaves its loop). In the timed loop:  if (!kvr_bench::did(state, ok, "...")) break;
inline bool did(benchmark::State& state, bool ok, const char* what) {
  if (!ok) state.SkipWithError(what);
  return ok;
}

// Whether the timed work was the whole work, as a check of bench/checks tells (`difference` empty); when
// not, the benchmark stops with the difference as its error.
inline bool whole(benchmark::State& state, const std::string& difference) {
  if (!difference.empty()) state.SkipWithError(difference.c_str());
  return difference.empty();
}

// What the scripted mode reported since the last benchmark ended: boxes and dialogs nobody answered, answers
// that did not fit. Each text once, with how often it came.
inline std::map<std::string, int>& scripted_failures() {
  static std::map<std::string, int> failures;
  return failures;
}

// Passes every run to the reporter that shows it and keeps the runs for the JSON file.
class RoundsReporter : public benchmark::BenchmarkReporter {
 public:
  explicit RoundsReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

  bool ReportContext(const Context& context) override {
    if (!have_context_) {
      have_context_ = true;
      num_cpus_ = context.cpu_info.num_cpus;
      load_avg_ = context.cpu_info.load_avg;
    }
    return shown_.ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    // The scripted mode's reports came while these runs ran: they fail them.
    std::string scripted;
    for (const auto& [text, count] : scripted_failures())
      scripted += "\n    " + text + (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    scripted_failures().clear();
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      if (run.error_occurred)
        failures_.push_back(run.benchmark_name() + ": " + run.error_message);
      else if (!scripted.empty())
        failures_.push_back(run.benchmark_name() + ": the program showed what nobody answered:" + scripted);
      else
        runs_.push_back(run);
    }
    shown_.ReportRuns(runs);
  }
  const std::vector<std::string>& failures() const { return failures_; }
  void Finalize() override { shown_.Finalize(); }

  bool write_json(const std::string& path, const std::string& date) const {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "{\n  \"context\": {\n    \"date\": \"%s\",\n    \"num_cpus\": %d,\n", date.c_str(),
                 num_cpus_);
    std::fprintf(f, "    \"load_avg\": [");
    for (std::size_t i = 0; i < load_avg_.size(); ++i) std::fprintf(f, "%s%.6g", i ? ", " : "", load_avg_[i]);
    std::fprintf(f, "]\n  },\n  \"benchmarks\": [");
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const Run& run = runs_[i];
      std::fprintf(f, "%s\n    {\n      \"name\": \"%s\",\n      \"run_name\": \"%s\",\n", i ? "," : "",
                   escaped(run.benchmark_name()).c_str(), escaped(run.run_name.str()).c_str());
      std::fprintf(f, "      \"run_type\": \"iteration\",\n      \"iterations\": %lld,\n",
                   static_cast<long long>(run.iterations));
      std::fprintf(f, "      \"real_time\": %.17g,\n      \"cpu_time\": %.17g,\n      \"time_unit\": \"%s\"",
                   run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), benchmark::GetTimeUnitString(run.time_unit));
      for (const auto& [name, counter] : run.counters)
        std::fprintf(f, ",\n      \"%s\": %.17g", escaped(name).c_str(), static_cast<double>(counter.value));
      std::fprintf(f, "\n    }");
    }
    std::fprintf(f, "\n  ]\n}\n");
    return std::fclose(f) == 0;
  }

 private:
  static std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }

  benchmark::BenchmarkReporter& shown_;
  bool have_context_ = false;
  int num_cpus_ = 0;
  std::vector<double> load_avg_;
  std::vector<Run> runs_;
  std::vector<std::string> failures_;
};

// The body of main: parses the flags above, runs the benchmarks and writes the JSON file; `shown` replaces
// the console's table when given.
inline int run_benchmarks(int argc, char** argv, benchmark::BenchmarkReporter* shown = nullptr) {
  std::string out;
  bool min_time_given = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (i > 0 && a.rfind("--benchmark_out=", 0) == 0) {
      out = a.substr(16);
      continue;
    }
    if (i > 0 && a.rfind("--benchmark_out_format=", 0) == 0) continue;  // always JSON
    if (i > 0 && a == "--check_only") {
      checking_only() = true;
      continue;
    }
    if (a.rfind("--benchmark_min_time=", 0) == 0) min_time_given = true;
    args.push_back(argv[i]);
  }
  static char default_min_time[] = "--benchmark_min_time=0.1";
  // No time to reach: the library runs each benchmark one iteration and reports it.
  static char one_iteration[] = "--benchmark_min_time=0";
  if (checking_only())
    args.push_back(one_iteration);
  else if (!min_time_given)
    args.push_back(default_min_time);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  char date[32] = {};
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S%z", std::localtime(&now));
  // No benchmark waits for a person: a box or dialog that comes with no answer is answered with the
  // answer that commits to least, and reported.
  wfc::testing::set_strict(true);
  wfc::testing::set_failure_reporter([](const std::string& what) { ++scripted_failures()[what]; });
  benchmark::ConsoleReporter console(benchmark::ConsoleReporter::OO_Tabular);
  RoundsReporter collect(shown ? *shown : console);
  benchmark::RunSpecifiedBenchmarks(&collect);
  benchmark::Shutdown();
  if (!out.empty() && !collect.write_json(out, date)) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  if (!collect.failures().empty()) {
    std::fprintf(stderr, "%zu benchmark(s) did not do their work:\n", collect.failures().size());
    for (const std::string& f : collect.failures()) std::fprintf(stderr, "  %s\n", f.c_str());
    return 1;
  }
  return 0;
}

}  // namespace kvr_bench
