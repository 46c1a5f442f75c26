#pragma once
// A new empty board of the given size and grid, made as the editor's New Board makes it.

#include <gtest/gtest.h>

#include <cstdint>

#include "boardeditor/board/board_model.h"

namespace kvrmap {

inline void new_board(int cols, int rows, int grid = 1) {
  map_cols = cols;
  map_rows = rows;
  ASSERT_TRUE(NewBoard());
  grid_type = static_cast<std::uint8_t>(grid);
}

}  // namespace kvrmap
