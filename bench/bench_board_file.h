#pragma once
// The large board file the board-file benchmarks share: 250 × 250 locations and a hundred records in every
// list, written once a run into a temporary folder, so the play program's reader and the board editor's
// load and save work on the same bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_plain_files.h"
#include "bench/bench_rounds.h"
#include "bench/checks/file_checks.h"
#include "fixtures/fixtures.h"
#include "game/data/files/board_file.h"
#include "game/data/model/board.h"
#include "platform/base/file_stream.h"
#include "tests/support/temp_folder.h"

namespace kvr_bench {

// Every list filled to `n` records (end records included), locations spread over the board in order.
inline kvrgame::Board large_board(int cols, int rows, int n) {
  using namespace kvrgame;
  Board b = kvr_test::fixture_board(kvr_test::hex_columns, cols, rows);
  auto spread = [&](int i) { return i * (b.hex_count / n); };
  auto fill = [&](auto& list, auto make) {
    auto end = list.back();
    list.clear();
    for (int i = 0; i + 1 < n; ++i) list.push_back(make(i));
    list.push_back(end);
  };
  const placename_struct name = b.placename_array[0];
  fill(b.placename_array, [&](int i) {
    placename_struct p = name;
    p.hex = spread(i);
    return p;
  });
  fill(b.hexside_array, [&](int i) { return hexside_struct{spread(i), 1, 4}; });
  b.hexside_count = n;
  const hexline_type_struct type = b.hexline_type_array[0];
  fill(b.hexline_type_array, [&](int i) {
    hexline_type_struct t = type;
    t.colour = static_cast<std::uint8_t>(i);
    return t;
  });
  fill(b.hex_attribute_array, [&](int i) { return hex_attr_struct{spread(i), i % 5}; });
  const mapsheet_struct sheet = b.mapsheet_array[0];
  fill(b.mapsheet_array, [&](int i) {
    mapsheet_struct m = sheet;
    m.first_col = m.last_col = i % b.map_cols;
    return m;
  });
  fill(b.hexline_array, [&](int i) { return hexline_struct{spread(i), 1, 0x44, 0}; });
  b.hexline_count = n;
  return b;
}

struct LargeBoardFile {
  kvr_test::TempFolder dir;
  std::string path;
  std::vector<std::uint8_t> bytes;
  LargeBoardFile() {
    path = dir.path() + "LARGE.MAP";
    bytes = kvrgame::encode_board(large_board(250, 250, 100), "FIXTURE");
    written = wfc::write_file_safely(path, bytes);
  }
  bool written = false;
};

inline LargeBoardFile& large_file() {
  static LargeBoardFile f;
  return f;
}

// A board the play program's reader gave against the large file's tables: written again, it gives the
// file's bytes.
inline std::string large_file_check(const kvrgame::Board& b, const std::string& what) {
  return kvr_bench::check_board_rewrites_to(b, large_file().bytes, what);
}

// The plain cost the readers are compared with: reading the file's bytes, and nothing else.
inline void read_large_file_bytes(benchmark::State& state) {
  const std::string& path = large_file().path;
  if (!did(state, large_file().written, "the board file was not written")) return;
  for (auto _ : state) {
    PlainBytes in;
    if (!did(state, read_plainly(path, in) && in.size == large_file().bytes.size(), "cannot open")) break;
    benchmark::DoNotOptimize(in.data.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

}  // namespace kvr_bench
