/*
 * Names a pool as an action saw it by carrying its number through every later pool deletion and
 * reorder, in stream order, then taking the table's current name.
 */
#include "game/replay/record/pools_as_recorded.h"

#include <algorithm>

#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

replay_pool_numbers::replay_pool_numbers() {
  for (int opener : replay_action_openers()) {
    replay_pool_renumbering r;
    if (replay_pool_renumbering_at(opener, r)) renumberings_.emplace_back(opener, std::move(r));
  }
}

std::string replay_pool_numbers::name_as_recorded(int opener, int pool) const {
  int number = pool;
  for (const auto& [at, r] : renumberings_) {
    // A renumbering recorded before the action, or one that starts above the current number,
    // leaves the number unchanged.
    if (at <= opener || number < r.pool) continue;
    if (r.deleted()) {
      if (number == r.pool) return r.named() ? r.name : std::string("(a pool deleted since)");
      // A deletion below the number closes the gap: deleting 3 turns 5 into 4.
      --number;
    } else if (r.listed()) {
      if (number - r.pool >= static_cast<int>(r.moved_from.size())) continue;
      const auto moved = std::find(r.moved_from.begin(), r.moved_from.end(), number);
      if (moved == r.moved_from.end()) return "(a pool renumbered since)";
      // Example: with r.pool 2 and moved_from {4,2,3}, number 4 becomes 2.
      number = r.pool + static_cast<int>(moved - r.moved_from.begin());
    } else {
      return "(a pool renumbered since)";
    }
  }
  return pool_name(number);
}

}  // namespace kvrgame
