#pragma once
// Where a replay leaves the pieces when it is played from its start to its end without display, as the
// viewer's fast-forward plays it, against where the game has them: a replay must end where the game is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/game_table.h"
#include "game/data/model/record_moves.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"

namespace kvrgame::test {

// What the replay's start holds of a piece, and so what playing it back must end on: its class, its place
// (a location, 63002 in a pool or hand, 63001 out of the game) and its hidden state.
struct piece_state {
  int class_index;
  int place;
  int hidden;
  bool operator==(const piece_state&) const = default;
};
inline void PrintTo(const piece_state& s, std::ostream* os) {
  *os << "{class " << s.class_index << ", at " << s.place << ", hidden " << s.hidden << "}";
}

// A free slot is out of the game whatever flags its last piece left in it.
inline piece_state state_of_piece(int p) {
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  const bool pooled = (u.flags & unit_in_pool) && u.location != unit_free_location;
  return {u.class_index, pooled ? in_pool_replay_location : u.location, u.hidden};
}

inline std::vector<piece_state> live_pieces() {
  std::vector<piece_state> out;
  for (int p = 0; p < unit_count; ++p) out.push_back(state_of_piece(p));
  return out;
}

// The pieces as the replay leaves them (`table_end`, when given, the number of piece records its table then
// holds). The real game is put back afterwards: its piece table, and the lists that name its pieces by their
// places, which the replay's re-stacks do not move.
inline std::vector<piece_state> played_back(int* table_end = nullptr) {
  const int pieces = unit_count;
  const std::vector<std::int32_t> hex_counts = hex_piece_count;
  std::vector<std::int32_t> pool_counts;
  for (std::size_t i = 0; i < pool_array.size(); ++i) pool_counts.push_back(pool_array[i].count);
  std::vector<piece_state> out;
  GameTable<unit_info_struct> real;
  real.swap(unit_info);
  {
    const records_borrowed borrowed;
    replay_player w;
    w.show = false;
    const int n = replay_pair_at(0);
    EXPECT_GT(n, 0);
    EXPECT_TRUE(unit_info.allocate(static_cast<std::size_t>(std::max(n, 1))));
    for (int i = 0; i < n; ++i) {
      unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
      u.class_index = replay_pair_at(2 + 5 * i);
      u.location = replay_pair_at(4 + 5 * i);
      u.hidden = replay_array[static_cast<std::size_t>(6 + 5 * i)];
      u.flags = u.location >= in_pool_replay_location ? unit_in_pool : 0;
      const class_struct* c = class_at(u.class_index);
      u.value_types[0] = c && c->value_types[0] == card_value_type ? card_value_type : 0;
    }
    unit_count = n - 1;
    replay_position = replay_header_end();
    replay_start_point = replay_stream_length();
    replay_action_count = 0;
    replay_cleanup_pending = 0;
    replay_fast_forward = 1;
    fast_forward_replay(w);
    replay_fast_forward = 0;
    EXPECT_FALSE(w.damaged);
    if (table_end) *table_end = unit_count;
    for (int p = 0; p < pieces && static_cast<std::size_t>(p) < unit_info.size(); ++p)
      out.push_back(state_of_piece(p));
  }
  unit_info.swap(real);
  unit_count = pieces;
  hex_piece_count = hex_counts;
  for (std::size_t i = 0; i < pool_counts.size(); ++i) pool_array[i].count = pool_counts[i];
  replay_cleanup_pending = 0;
  moving_piece_list[0] = -1;
  return out;
}

}  // namespace kvrgame::test
