#pragma once
// Actions name pools, decks and hands by their number in the pool table, which a later deletion or reorder
// gives to another pool. The pool-deleted records (kind 14) behind an action tell how each number moved
// since, and this follows them so that playback names every pool as it was when the action was recorded.

#include <string>
#include <utility>
#include <vector>

#include "game/replay/record/replay_actions.h"

namespace kvrgame {

class replay_pool_numbers {
 public:
  // The stream's pool deletions and reorders, as it stands: it must not change while this is asked.
  replay_pool_numbers();

  // The name of the pool that was numbered `pool` when the action opened at `opener` was recorded: a pool
  // deleted since by the name its deletion recorded, any other by the name it has now. A deletion or reorder
  // that an older game recorded without its names leaves a text that says so: "(a pool deleted since)" or
  // "(a pool renumbered since)". Empty for a number that named no pool.
  std::string name_as_recorded(int opener, int pool) const;

 private:
  std::vector<std::pair<int, replay_pool_renumbering>> renumberings_;  // with their openers, in order
};

}  // namespace kvrgame
