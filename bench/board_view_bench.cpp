// The board view on a 250 × 250 board with 2,000 pieces, at each zoom level: a full redraw of a 1600 × 1000
// view, a one-column scroll and the redraw of one location. Goals: the scroll at most a tenth of the full
// redraw, one location at most a hundredth.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/files/symbol_set.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

constexpr int board_side = 250;
constexpr int piece_total = 2000;

void make_pieces() {
  constexpr int classes = kvr_test::fixture_unit_count;
  class_array.allocate(classes + 1);
  for (int i = 0; i < classes; ++i) {
    class_struct& c = class_array[i];
    std::memset(&c, 0, sizeof c);
    c.symbol = i;
    c.owner = owner_all_players;
    c.hidden_symbol = player_default_symbol;
  }
  class_array[classes].symbol = class_end_symbol;
  unit_info.allocate(piece_total + 1);
  std::uint32_t seed = 12345;
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  for (int i = 0; i < piece_total; ++i) {
    seed = seed * 1103515245u + 12345u;
    unit_info_struct& u = unit_info[i];
    std::memset(&u, 0, sizeof u);
    u.class_index = i % classes;
    u.location = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hex_count));
    ++hex_piece_count[static_cast<std::size_t>(u.location)];
  }
  unit_info[piece_total].location = unit_end_location;
  unit_count = piece_total;
  stack_array.allocate(1);
  stack_array[0].symbol = stack_end_symbol;
  status_dot_defs[0] = status_dot_struct{1, 0, 12, 9, {3, 4, 6}};
}

// Loads the fixture board once for the whole run.
bool prepare() {
  static bool ready = [] {
    static kvr_test::TempFolder dir;
    kvr_test::FixtureOptions o;
    o.cols = board_side;
    o.rows = board_side;
    o.digital_maps[0] = o.digital_maps[1] = o.digital_maps[2] = false;
    o.base_maps = false;
    if (!kvr_test::load_fixture(kvr_test::write_fixture(dir.path(), o))) return false;
    init_colour_palette();
    make_pieces();
    map_view_width = 1600;
    map_view_height = 1000;
    back_buffers_ready = 0;
    return true;
  }();
  return ready;
}

// The view in the middle of the board at the zoom level.
void centre_view(int zoom) {
  zoom_level = static_cast<std::uint8_t>(zoom);
  view_top_left_hex = 100 * map_cols + 100;
  redraw_board();
}

void BM_FullRedraw(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  for (auto _ : state) redraw_board();
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ScrollOneColumn(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  int start = view_top_left_hex;
  for (auto _ : state) {
    state.PauseTiming();
    view_top_left_hex = start;
    state.ResumeTiming();
    scroll_left(1);
  }
}
BENCHMARK(BM_ScrollOneColumn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SingleLocation(benchmark::State& state) {
  if (!prepare()) return state.SkipWithError("fixture did not load");
  centre_view(static_cast<int>(state.range(0)));
  int n = (view_first_row() + 5) * map_cols + view_first_column() + 7;
  for (auto _ : state) redraw_hex(n);
}
BENCHMARK(BM_SingleLocation)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
