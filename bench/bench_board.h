#pragma once
// The board the drawing benchmarks share: the fixture board of a given side without digital or base maps,
// loaded once a run, and pieces of every fixture class scattered over it by a fixed sequence, so every run
// draws the same board.

#include <cstdint>
#include <cstring>

#include "fixtures/fixtures.h"
#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "tests/support/temp_folder.h"

namespace kvr_bench {

// Loads the fixture board of side × side locations and the colour palette; false when it cannot be made.
inline bool load_board(int side) {
  static kvr_test::TempFolder dir;
  kvr_test::FixtureOptions o;
  o.cols = side;
  o.rows = side;
  o.digital_maps[0] = o.digital_maps[1] = o.digital_maps[2] = false;
  o.base_maps = false;
  if (!kvr_test::load_fixture(kvr_test::write_fixture(dir.path(), o))) return false;
  kvrgame::init_colour_palette();
  return true;
}

// `total` pieces at random locations of the loaded board, every class open to all players, no stacks.
inline void scatter_pieces(int total) {
  using namespace kvrgame;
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
  unit_info.allocate(static_cast<std::size_t>(total) + 1);
  std::uint32_t seed = 12345;
  hex_piece_count.assign(static_cast<std::size_t>(hex_count), 0);
  for (int i = 0; i < total; ++i) {
    seed = seed * 1103515245u + 12345u;
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    std::memset(&u, 0, sizeof u);
    u.class_index = i % classes;
    u.location = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hex_count));
    ++hex_piece_count[static_cast<std::size_t>(u.location)];
  }
  unit_info[static_cast<std::size_t>(total)].location = unit_end_location;
  unit_count = total;
  stack_array.allocate(1);
  stack_array[0].symbol = stack_end_symbol;
}

}  // namespace kvr_bench
