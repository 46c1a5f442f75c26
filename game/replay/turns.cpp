/*
 * Holds the current turn number and the table of turn names.
 */
#include "game/replay/turns.h"

namespace kvrgame {

std::int32_t game_turn = 0;
GameTable<turn_name_struct> turn_name_array;

}  // namespace kvrgame
