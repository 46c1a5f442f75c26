#pragma once
// Small, complete boards and symbol sets made by code, for tests and the demo. Everything is written with
// the programs' own writers, so a fixture on disk is exactly what the programs make.

#include <string>

#include "game/data/board.h"

namespace kvr_test {

// The three grids: hex columns, hex rows, squares.
constexpr int hex_columns = 1;
constexpr int hex_rows = 2;
constexpr int squares = 3;

// A board with every list filled: place names, hexsides, hex-line types and hex lines, attributes, map
// sheets (two live ones with labels beyond one byte), elevations, an overlay symbol and a drawing order
// that is not the default. Symbols index the fixture set (fixture_terrain_count terrain symbols).
kvrgame::Board fixture_board(int grid_type, int cols = 12, int rows = 10);

constexpr int fixture_terrain_count = 6;
constexpr int fixture_unit_count = 4;
constexpr int fixture_mask_count = 2;

}  // namespace kvr_test
