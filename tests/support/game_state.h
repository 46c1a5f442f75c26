#pragma once
// What watching a replay or a refused undo must give back as it was: the piece and class tables byte for
// byte, the location and pool counts, the turn and the changed flag. Tests compare a snapshot taken before
// with one taken after.

#include <cstdint>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/turns.h"

namespace kvr_test {

struct real_game_state {
  std::vector<unsigned char> pieces, classes;
  std::vector<std::int32_t> hexes, pools;
  std::int32_t turn = 0;
  std::uint8_t changed = 0;

  static real_game_state now() {
    using namespace kvrgame;
    real_game_state s;
    auto bytes = [](const auto& table) {
      const auto* p = reinterpret_cast<const unsigned char*>(table.get());
      return std::vector<unsigned char>(p, p + table.size() * sizeof(table[0]));
    };
    s.pieces = bytes(unit_info);
    s.classes = bytes(class_array);
    s.hexes = hex_piece_count;
    for (std::size_t i = 0; i < pool_array.size(); ++i) s.pools.push_back(pool_array[i].count);
    s.turn = game_turn;
    s.changed = game_changed;
    return s;
  }
  bool operator==(const real_game_state&) const = default;
};

}  // namespace kvr_test
