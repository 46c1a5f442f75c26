#pragma once
// Flip definitions: what class a piece of a parent class turns into when flipped. The first definition whose
// parent class matches applies; a parent class of 30000 ends the table.

#include <cstdint>

#include "game/data/model/game_table.h"

namespace kvrgame {

constexpr std::int32_t flip_end_class = 30000;

struct flip_def_struct {
  std::int32_t parent_class;
  std::int32_t flip_class;
};

extern GameTable<flip_def_struct> flip_def_array;

}  // namespace kvrgame
