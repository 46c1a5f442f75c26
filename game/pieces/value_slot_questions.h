#pragma once
// The questions the class editor and the piece editor ask alike about their eight value slots, so both
// read the same to the player.

#include <array>
#include <string>

#include "game/pieces/rules/value_slots.h"

namespace kvrgame {

// "Existing Value will be Lost!" for slot `slot` (1 to 8); true when the player goes on.
bool ask_value_question(value_question q, int slot);
// True when the new value names may be kept: they do not collide, or the player keeps them anyway.
bool accept_value_names(const std::array<std::string, 8>& names, const std::array<int, 8>& old_types,
                        bool empty_names_collide = true);

}  // namespace kvrgame
