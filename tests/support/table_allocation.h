#pragma once
// Table growth that fails the way an exhausted heap would, through the model's allocation hook.

#include <cstddef>

#include "game/data/model/game_table.h"

namespace kvrgame::test {

// The next table allocation or growth fails; the ones after it allocate normally again.
inline void refuse_next_table_allocation() {
  table_allocation_hook = [](std::size_t, std::size_t) {
    table_allocation_hook = nullptr;
    return false;
  };
}

}  // namespace kvrgame::test
