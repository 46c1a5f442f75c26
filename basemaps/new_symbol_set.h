#pragma once
// The first symbol set of a new board: one blank terrain symbol and its masks, sized by the hex sizes of
// the three zoom levels, written as version 253 (one-byte values).

#include <cstdint>
#include <vector>

#include "game/data/model/symbol_tables.h"

namespace kvrbase {

// The set's records: "Blank" (value 1 + hex_grid) in a terrain strip of one cell per zoom level, an empty
// piece strip of 1 × 1, and one mask per cell width (two for hexes: the cell's own mask, then the one
// beside it).
kvrgame::SymbolSet new_symbol_set(const int (&sizes)[3], int hex_grid);

// The file's bytes: 191 for square and offset layouts, 245 for hexes.
std::vector<std::uint8_t> encode_new_symbol_set(const int (&sizes)[3], int grid_type, int hex_grid);

}  // namespace kvrbase
