#include "game/pieces/rules/hidden_changes.h"

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"

namespace kvrgame {

namespace {
constexpr unsigned gamemaster_flag = 8;
}

bool may_change_hidden_state(int p) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return false;
  const class_struct* k = class_at(u->class_index);
  if (k == nullptr || !player_array) return false;
  const int players = player_count();
  const int owner = k->owner;
  if (owner >= owner_all_players || owner >= players) return false;
  if (player_array[static_cast<std::size_t>(owner)].flags == 0) return false;
  const int w = logged_on_player;
  if (w < 0 || w >= players) return false;
  return w == owner || (player_array[static_cast<std::size_t>(w)].flags & gamemaster_flag) != 0;
}

const char* hidden_state_name(int state) {
  switch (state) {
    case 0:
      return "NOT Hidden";
    case 1:
      return "INFO Hidden";
    default:
      return "HIDDEN";
  }
}

}  // namespace kvrgame
