#include "game/main/card_count.h"

#include <utility>

#include "game/data/model/game_model.h"

namespace kvrgame {

int count_cards_at_location(int location, int& top_card) {
  top_card = -1;
  int count = 0;
  if (!unit_info) return 0;
  for (std::size_t i = 0; i < unit_info.size(); ++i) {
    const unit_info_struct& u = std::as_const(unit_info)[i];
    if (u.location == unit_end_location) break;
    if (u.location != location || u.value_types[0] != card_value_type || (u.flags & unit_in_pool) != 0)
      continue;
    top_card = static_cast<int>(i);
    ++count;
  }
  return count;
}

}  // namespace kvrgame
