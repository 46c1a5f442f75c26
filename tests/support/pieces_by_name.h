#pragma once
// A piece of the open game found by its name, as the tests name the demo's pieces.
#include <cstring>

#include "game/data/model/game_model.h"

namespace kvr_test {

// The first piece of the table with that name; -1 when none has it.
inline int piece_named(const char* name) {
  for (int p = 0; p < kvrgame::unit_count; ++p) {
    const kvrgame::unit_info_struct& u = kvrgame::unit_info[static_cast<std::size_t>(p)];
    if (std::strncmp(u.name, name, sizeof u.name) == 0) return p;
  }
  return -1;
}

}  // namespace kvr_test
