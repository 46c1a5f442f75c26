#include "game/pieces/rules/record_keeping.h"

#include <string>
#include <vector>

#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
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

std::string replay_clear_words(const std::string& what) {
  const std::string undo = "(which also means you will not be able to UNDO any operation prior to " + what + ").";
  const int clearer = player_kept_by_replay_clear();
  if (clearer < 0)
    return "the turn replay file will be cleared, and all stored actions will be lost, every player's turn "
           "not yet watched among them \n\r" +
           undo;
  // Whose password proves nothing (none, or one his record has held only since the game was opened) could
  // be any of them: their turns stay.
  if (!replay_player_proves_himself(clearer)) {
    const bool without = player_array[static_cast<std::size_t>(clearer)].password[0] == 0;
    return std::string("the turn replay file will be cleared: ") +
           (without ? "as you logged on without a password of your own, "
                    : "as your record has not held its name and password since the game was opened, ") +
           "\n\rwhat the other players recorded with theirs stays in it for you to watch, and the rest goes "
           "\n\r" +
           undo;
  }
  // A player's clear takes the turn the replay holds of every other player who guards his record with a
  // password, whether or not it was watched; his own actions stay.
  std::vector<std::string> others;
  for (int i = 0; i < player_count(); ++i) {
    const player_struct& p = player_array[static_cast<std::size_t>(i)];
    if (i != clearer && p.password[0] != 0 && (p.flags & player_is_gamemaster) == 0)
      others.push_back(player_name(i));
  }
  std::string whose = "the other players";
  if (!others.empty()) {
    whose = others.front();
    for (std::size_t i = 1; i < others.size(); ++i)
      whose += (i + 1 == others.size() ? " and " : ", ") + others[i];
  }
  return "the turn replay file will be cleared: the turn of " + whose +
         " that it holds goes with it, \n\rwhether or not you have watched it (Replay > Show All shows it), "
         "and with it every stored action \n\rbut your own " +
         undo;
}

}  // namespace kvrgame
