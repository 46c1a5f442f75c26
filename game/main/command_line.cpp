/*
 * Turns the argument string into a recent-games index by reading only its first character, then
 * checks that the entry resolves to an existing file.
 */
#include "game/main/command_line.h"

#include "game/data/files/program_lists.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

int recent_game_from_command_line(std::string_view arguments) {
  if (arguments.empty()) return -1;
  char c = arguments.front();
  if (c < '0' || c > '4') return -1;
  int d = c - '0';
  const wfc::WFilePath& game = recent_games[d];
  if (game.empty() || wfc::resolve_existing(game.path()).empty()) return -1;
  return d;
}

}  // namespace kvrgame
