#include "game/pools/place_from_pools.h"

#include <cstddef>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"

namespace kvrgame {

namespace {
constexpr std::uint8_t player_hides_placed = 2;

// A piece taken from a pool is hidden as its owner places new pieces, whatever it was in the pool.
std::uint8_t hidden_when_placed(const unit_info_struct& u) {
  if (u.class_index < 0 || static_cast<std::size_t>(u.class_index) >= class_array.size()) return 0;
  const std::uint8_t owner = class_array[static_cast<std::size_t>(u.class_index)].owner;
  if (!player_array || owner >= player_array.size()) return 0;
  return (player_array[owner].flags & player_hides_placed) ? 2 : 0;
}
}  // namespace

bool place_units_from_pools(int location) {
  if (!pool_pick_list) return false;
  int n = 0;
  while (n < max_hex_pieces && hex_piece_list[n] != -1) ++n;
  for (int i = 0; i < pool_pick_room && pool_pick_list[i].in_use != -1 && pool_pick_list[i].piece != -1;
       ++i) {
    const int p = pool_pick_list[i].piece;
    if (p < 0 || p >= unit_count) continue;
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int pool = u.location;
    u.location = location;
    u.flags &= static_cast<std::uint8_t>(~unit_in_pool);
    if (static_cast<std::size_t>(location) < hex_piece_count.size())
      ++hex_piece_count[static_cast<std::size_t>(location)];
    if (pool_array && pool >= 0 && static_cast<std::size_t>(pool) < pool_array.size()) {
      std::int32_t& held = pool_array[static_cast<std::size_t>(pool)].count;
      if (held > 0 && held < pool_end_count) --held;
    }
    if (n < max_hex_pieces - 1) {
      hex_piece_list[n] = p;
      hex_piece_list[++n] = -1;
    }
    u.hidden = hidden_when_placed(u);
    replay_record_unit_placed(p, u.class_index, pool_pick_list[i].random == 1 ? 2 : 1, pool, location);
  }
  free_pool_pick_list();
  return true;
}

}  // namespace kvrgame
