#include "game/replay/record/pools_as_recorded.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

namespace {

// The stream's pool deletions and reorders with their openers, found once for the stream as it stands:
// playback asks for every pool it names.
const std::vector<std::pair<int, replay_pool_renumbering>>& renumberings() {
  static const std::uint8_t* walked = nullptr;
  static int walked_length = -1;
  static std::vector<std::pair<int, replay_pool_renumbering>> found;
  const std::uint8_t* now = static_cast<const GameTable<std::uint8_t>&>(replay_array).get();
  if (walked != now || walked_length != replay_stream_length()) {
    walked = now;
    walked_length = replay_stream_length();
    found.clear();
    for (int opener : replay_action_openers()) {
      replay_pool_renumbering r;
      if (replay_pool_renumbering_at(opener, r)) found.emplace_back(opener, std::move(r));
    }
  }
  return found;
}

std::string name_now(int pool) {
  if (!pool_exists(pool)) return {};
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

}  // namespace

std::string replay_pool_name_as_recorded(int opener, int pool) {
  int number = pool;
  for (const auto& [at, r] : renumberings()) {
    if (at <= opener || number < r.pool) continue;
    if (r.deleted()) {
      if (number == r.pool)
        return r.form == pool_deleted_named_form ? r.name : std::string("(a pool deleted since)");
      --number;
    } else if (r.form == pools_reordered_listed_form) {
      if (number - r.pool >= static_cast<int>(r.moved_from.size())) continue;
      const auto moved = std::find(r.moved_from.begin(), r.moved_from.end(), number);
      if (moved == r.moved_from.end()) return "(a pool renumbered since)";
      number = r.pool + static_cast<int>(moved - r.moved_from.begin());
    } else {
      return "(a pool renumbered since)";
    }
  }
  return name_now(number);
}

}  // namespace kvrgame
