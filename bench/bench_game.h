#pragma once
// What the benchmarks of the play program's forms share: a large piece table of named pieces, and a main
// that keeps the widgets application alive for the whole run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstddef>
#include <cstring>
#include <string>

#include "bench/bench_rounds.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"

namespace kvr_bench {

// `total` pieces named "Piece 0", "Piece 1", ... with a numeric first value, each given the rest by
// `set_up(piece, index)`; the table is closed and counted, and the first player is logged in.
template <class SetUp>
void make_named_pieces(int total, SetUp set_up) {
  using namespace kvrgame;
  unit_info.allocate(static_cast<std::size_t>(total) + 1);
  for (int i = 0; i < total; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    const std::string name = "Piece " + std::to_string(i);
    std::memcpy(u.name, name.data(), name.size());
    u.value_types[0] = 1;
    set_up(u, i);
  }
  unit_info[static_cast<std::size_t>(total)].location = unit_end_location;
  unit_count = total;
  logged_on_player = 0;
}

// The body of main for benchmarks that open forms.
inline int run_with_widgets(int argc, char** argv) {
  QApplication app(argc, argv);
  return run_benchmarks(argc, argv);
}

}  // namespace kvr_bench
