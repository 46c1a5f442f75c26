// Speed of the board view's block copies against a plain memcpy of the same bytes, in the same run:
// - a whole 1920 x 1080 view copied (goal: within 2 x memcpy),
// - a 60 x 60 symbol drawn through its mask, AND then OR (goal: within 4 x memcpy of the bytes both
//   copies read).
// The view buffers and the strips' drawing surfaces are 32 bits a pixel, as the board view makes them.
// What the timed copies and draws left is set beside the plain run: the source's pixels, and each symbol
// worked out pixel by pixel through its mask at each place the timed draws drew it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_rounds.h"
#include "bench/checks/differences.h"
#include "bench/checks/drawing_checks.h"
#include "platform/gdi/canvas.h"

namespace {

constexpr int view_w = 1920, view_h = 1080, sym = 60;

gdi::Bitmap patterned(int w, int h, int bits, unsigned seed) {
  gdi::Bitmap b;
  if (!b.create(w, h, bits)) return b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_value(x, y, (static_cast<unsigned>(x * 2654435761u) ^ (y * 40503u)) + seed);
  return b;
}

// Whether the w x h pixels of `a` at (ax, ay) hold the values of `b`'s at (bx, by).
bool same_pixels(const gdi::Bitmap& a, int ax, int ay, const gdi::Bitmap& b, int bx, int by, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.value(ax + x, ay + y) != b.value(bx + x, by + y)) return false;
  return w > 0 && h > 0;
}

void BM_full_view_copy(benchmark::State& state) {
  const gdi::Bitmap src = patterned(view_w, view_h, 32, 1);
  gdi::Canvas dst;
  if (!kvr_bench::did(state, dst.create(view_w, view_h, 32) && src.width() == view_w, "no bitmaps")) return;
  for (auto _ : state) {
    dst.bit_blt(0, 0, view_w, view_h, src, 0, 0, gdi::srccopy);
    benchmark::ClobberMemory();
  }
  kvr_bench::whole(state, kvr_bench::picture_difference(*dst.bitmap(), src, "the copied view"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(src.size_bytes()));
}

void BM_full_view_memcpy(benchmark::State& state) {
  const gdi::Bitmap src = patterned(view_w, view_h, 32, 1);
  gdi::Bitmap dst;
  if (!kvr_bench::did(state, dst.create(view_w, view_h, 32) && src.width() == view_w, "no bitmaps")) return;
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size_bytes());
    benchmark::ClobberMemory();
  }
  kvr_bench::did(state, same_pixels(dst, 0, 0, src, 0, 0, view_w, view_h), "the bytes were not copied");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(src.size_bytes()));
}

// The symbol lands at an odd place in a view-sized buffer, as on the board; the strips are wider than one
// symbol, so rows are not contiguous on either side.
struct MaskedScene {
  gdi::Bitmap mask_strip, symbol_strip;
  gdi::Canvas view;
  bool made = false;
  MaskedScene(int mask_bits) {
    mask_strip = patterned(sym * 8, sym, mask_bits, 3);
    symbol_strip = patterned(sym * 8, sym, 32, 5);
    made = view.create(view_w, view_h, 32) && mask_strip.width() == sym * 8 && symbol_strip.width() == sym * 8;
  }
  // The symbol drawn at (x, y) through its mask, as the board draws a piece.
  void draw(int x, int y) {
    view.bit_blt(x, y, sym, sym, mask_strip, sym * 3, 0, gdi::srcand);
    view.bit_blt(x, y, sym, sym, symbol_strip, sym * 3, 0, gdi::srcpaint);
  }
  // Whether the symbol drawn at (x, y) through its mask gives each pixel the view had there ANDed with the
  // mask (a mono mask's pixels as the colour they stand for), then ORed with the symbol.
  bool draws_through_mask(int x, int y) {
    gdi::Bitmap& v = *view.bitmap();
    for (int r = 0; r < sym; ++r)
      for (int c = 0; c < sym; ++c)
        v.set_value(x + c, y + r, static_cast<std::uint32_t>(c * 40503u + r * 977u));
    draw(x, y);
    for (int r = 0; r < sym; ++r)
      for (int c = 0; c < sym; ++c) {
        const std::uint32_t before = static_cast<std::uint32_t>(c * 40503u + r * 977u);
        const std::uint32_t mask = v.value_of(mask_strip.pixel(sym * 3 + c, r));
        const std::uint32_t symbol = v.value_of(symbol_strip.pixel(sym * 3 + c, r));
        if ((v.value(x + c, y + r) & 0xFFFFFFu) != (((before & mask) | symbol) & 0xFFFFFFu)) return false;
      }
    return true;
  }
};

// The places the timed draws of `draws` iterations drew at.
std::vector<gdi::Point> masked_places(int draws) {
  std::vector<gdi::Point> places;
  for (int i = 0; i < draws && i < 8; ++i) places.push_back({101 + (i & 7) * 61, 203 + (i & 3) * 59});
  return places;
}

void BM_masked_symbol(benchmark::State& state) {
  MaskedScene s(32);
  if (!kvr_bench::did(state, s.made, "no bitmaps")) return;
  const gdi::Bitmap before = s.view.bitmap()->clone();
  int i = 0;
  for (auto _ : state) {
    const int x = 101 + (i & 7) * 61, y = 203 + (i & 3) * 59;
    s.draw(x, y);
    benchmark::ClobberMemory();
    ++i;
  }
  const gdi::Bitmap plain =
      kvr_bench::plain_masked_draws(before, {&s.mask_strip, &s.symbol_strip, sym * 3, sym, masked_places(i)});
  if (kvr_bench::whole(state,
                       kvr_bench::picture_difference(*s.view.bitmap(), plain, "the view with its symbols")))
    kvr_bench::did(state, s.draws_through_mask(101, 203), "the symbol was not drawn through its mask");
}

// The same bytes by memcpy: both copies' 60 rows of 240 bytes.
void BM_masked_symbol_memcpy(benchmark::State& state) {
  MaskedScene s(32);
  if (!kvr_bench::did(state, s.made, "no bitmaps")) return;
  int i = 0;
  const std::size_t row = sym * 4;
  for (auto _ : state) {
    const int x = 101 + (i & 7) * 61, y = 203 + (i & 3) * 59;
    for (int r = 0; r < sym; ++r)
      std::memcpy(s.view.bitmap()->row(y + r) + 4 * x, s.mask_strip.row(r) + 4 * sym * 3, row);
    for (int r = 0; r < sym; ++r)
      std::memcpy(s.view.bitmap()->row(y + r) + 4 * x, s.symbol_strip.row(r) + 4 * sym * 3, row);
    benchmark::ClobberMemory();
    ++i;
  }
  kvr_bench::did(state, same_pixels(*s.view.bitmap(), 101, 203, s.symbol_strip, sym * 3, 0, sym, sym),
                 "the bytes were not copied");
}

// For comparison: a mask kept as a mono strip goes through the colour conversion on every draw.
void BM_masked_symbol_mono_mask(benchmark::State& state) {
  MaskedScene s(1);
  if (!kvr_bench::did(state, s.made, "no bitmaps")) return;
  for (auto _ : state) {
    s.draw(101, 203);
    benchmark::ClobberMemory();
  }
  kvr_bench::did(state, s.draws_through_mask(101, 203), "the symbol was not drawn through its mask");
}

BENCHMARK(BM_full_view_copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_full_view_memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_masked_symbol)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_masked_symbol_memcpy)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_masked_symbol_mono_mask)->Unit(benchmark::kNanosecond);

// Prints each drawing figure as a multiple of its memcpy figure after the usual table. CPU time: the
// benchmarks run on one thread, and a busy machine stretches the wall-clock figures unevenly.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    ratio("BM_full_view_copy", "BM_full_view_memcpy", 2.0);
    ratio("BM_masked_symbol", "BM_masked_symbol_memcpy", 4.0);
  }

 private:
  void ratio(const std::string& a, const std::string& b, double goal) {
    if (!times_.count(a) || !times_.count(b) || times_[b] <= 0) return;
    const double r = times_[a] / times_[b];
    std::printf("%s / %s = %.2f x (goal: within %.0f x) %s\n", a.c_str(), b.c_str(), r, goal,
                r <= goal ? "ok" : "MISSED");
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  RatioReporter reporter;
  return kvr_bench::run_benchmarks(argc, argv, &reporter);
}
