/*
 * Holds the single player table that the player functions index and resize.
 */
#include "game/players/player_table.h"

namespace kvrgame {

GameTable<player_struct> player_array;

}  // namespace kvrgame
