#include "game/pools/pieces_back_to_keepers.h"

#include <algorithm>
#include <string>

#include "game/data/model/game_model.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"

namespace kvrgame {

namespace {

bool pool_named(const std::string& name) {
  for (int p = 0, end = pool_end_index(); p < end; ++p)
    if (pool_exists(p) && pool_name(p) == name) return true;
  return false;
}

// The keeper's first force pool other than `leaving`, or -1.
int force_pool_of(int keeper, int leaving) {
  for (int p = 0, end = pool_end_index(); p < end; ++p) {
    if (p == leaving || !is_force_pool(p)) continue;
    if (pool_array[static_cast<std::size_t>(p)].owner == keeper) return p;
  }
  return -1;
}

// A new force pool of the keeper's, named after him; -1 when the table cannot grow.
int new_pool_of(int keeper) {
  const std::string base = player_name(keeper).substr(0, 20) + " Pool";
  std::string name = base;
  for (int n = 2; pool_named(name) && n < 1000; ++n) name = base.substr(0, 20) + " " + std::to_string(n);
  return add_pool(name, pool_type_force_pool, keeper);
}

// The keeper's first force pool other than `leaving`; else a new one of his, or -1 when the table cannot
// grow.
int pool_of_keeper(int keeper, int leaving) {
  const int p = force_pool_of(keeper, leaving);
  return p >= 0 ? p : new_pool_of(keeper);
}

}  // namespace

void keep_a_pool_for_every_player_who_hides(int pool) {
  // The gamemaster sees every piece: nothing goes back from a pool he deletes.
  if (!logged_on_as_player() || logged_on_gamemaster()) return;
  const int players = std::min(player_count(), 200);
  for (int k = 0; k < players; ++k) {
    const std::uint8_t flags = player_array[static_cast<std::size_t>(k)].flags;
    if (k == logged_on_player || !(flags & (player_uses_hidden | player_pool_always_hidden))) continue;
    if (force_pool_of(k, pool) < 0) new_pool_of(k);
  }
}

std::vector<std::pair<int, int>> keep_a_pool_for_keepers_of(const std::vector<int>& pieces) {
  std::vector<std::pair<int, int>> made;
  if (!logged_on_as_player() || logged_on_gamemaster()) return made;
  for (int p : pieces) {
    const int keeper = keeper_of(Thing::piece_of(p));
    if (keeper < 0 || keeper >= player_count() || keeper == logged_on_player) continue;
    // Only a piece that may go nowhere but home needs one: a piece he sees fully he may give to any pool.
    if (pool_piece_refusal(p, Change::keep).empty() || force_pool_of(keeper, -1) >= 0) continue;
    const int end_before = pool_end_index();
    const int pool = new_pool_of(keeper);
    if (pool >= 0) made.emplace_back(pool, end_before);
  }
  return made;
}

std::vector<int> return_unseen_pieces_to_keepers(int pool) {
  std::vector<int> moved;
  if (!pool_exists(pool)) return moved;
  for (int p = 0; p < unit_count; ++p) {
    if (!pool_holds(pool, p)) continue;
    const int keeper = keeper_of(Thing::piece_of(p));
    // A piece he is shown, if only by its hidden symbol, has refused the deletion before it came here.
    if (keeper < 0 || keeper >= player_count() || may_change(Thing::piece_of(p)) || shown_where_it_lies(p))
      continue;
    const int to = pool_of_keeper(keeper, pool);
    if (to < 0) continue;
    // A piece no replay holds yet joins the records they hold as it is named, below `p`: the pieces past
    // `p` keep their places, and the loop goes on past it.
    const int returned = replay_record_returned_to_keeper(p, pool, to);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(returned)];
    std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].count;
    count = std::max(0, count - 1);
    u.location = to;
    ++pool_array[static_cast<std::size_t>(to)].count;
    moved.push_back(returned);
  }
  return moved;
}

}  // namespace kvrgame
