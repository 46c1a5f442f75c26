#pragma once
// Turns: the current turn and the names of the turns.

#include <cstdint>

#include "game/data/game_table.h"

namespace kvrgame {

// One slot per turn, in turn order. First byte 0: the end slot; 1: a turn without a name; otherwise the name
// (up to 50 characters, no terminator when 50 long).
struct turn_name_struct {
  char name[50];
};

extern std::int32_t game_turn;
extern GameTable<turn_name_struct> turn_name_array;

}  // namespace kvrgame
