#include "game/players/rules/player_table.h"

#include <cstring>

#include "game/players/rules/visibility.h"

namespace kvrgame {

GameTable<player_struct> player_array;
int logged_on_player = -2;
std::uint8_t logged_on = 0;

std::string player_name(int player) {
  constexpr int visitor_player_byte = 255;
  if (player < 0 || !player_array) return "Unknown";
  if (player == visitor_player_byte) return "Visitor";
  if (player >= player_count()) return "Unknown";
  const player_struct& p = player_array[static_cast<std::size_t>(player)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

void reset_player_table() {
  player_array.release();
  logged_on_player = -2;
  logged_on = 0;
}

}  // namespace kvrgame
