#include "game/players/rules/player_table.h"

namespace kvrgame {

GameTable<player_struct> player_array;
int logged_on_player = -2;
std::uint8_t logged_on = 0;

void reset_player_table() {
  player_array.release();
  logged_on_player = -2;
  logged_on = 0;
}

}  // namespace kvrgame
