#include "game/pieces/rules/record_keeping.h"

#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

int player_kept_by_replay_clear() {
  if (!logged_on_as_player()) return -1;
  // The gamemaster's clear takes everything, but only when he proves by his password who he is: without
  // one, whoever opens the game may log on as him, and his clear keeps what a player's without one keeps.
  if (logged_on_gamemaster() && replay_player_proves_himself(logged_on_player)) return -1;
  return logged_on_player;
}

bool clear_replay_keeping_own_actions() {
  return replay_start_new_keeping(player_kept_by_replay_clear());
}

}  // namespace kvrgame
