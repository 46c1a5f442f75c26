/*
 * Builds the blank first symbol set of a new board and encodes it. It holds one terrain record,
 * one mask record per mask cell, and the strip sizes for each zoom level, all taken from the three
 * cell sizes.
 */
#include "basemaps/new_symbol_set.h"

#include <cstring>

#include "game/data/files/symbol_set_file.h"

namespace kvrbase {

namespace {

// A record's box at each zoom is cell `cell` of a horizontal strip of square cells. For example,
// size 32 and cell 1 give left 32, right 63, top 0 and bottom 31.
kvrgame::symbol_struct record(const char* name, int value, const int (&sizes)[3], int cell) {
  kvrgame::symbol_struct s;
  std::memcpy(s.name, name, std::strlen(name));
  s.value = value;
  for (int z = 0; z < 3; ++z) {
    s.left[z] = sizes[z] * cell;
    s.top[z] = 0;
    s.right[z] = sizes[z] * (cell + 1) - 1;
    s.bottom[z] = sizes[z] - 1;
  }
  return s;
}

}  // namespace

kvrgame::SymbolSet new_symbol_set(const int (&sizes)[3], int hex_grid) {
  kvrgame::SymbolSet set;
  set.sym_set_version = 253;
  set.sym_set_flag1 = static_cast<std::uint8_t>(hex_grid);
  set.sym_set_flag2 = 0;
  set.hex_sym_dat.push_back(record("Blank", 1 + hex_grid, sizes, 0));
  for (int m = 0; m <= hex_grid; ++m) set.mask_sym_dat.push_back(record("XIMG", 0, sizes, m));
  auto& sz = set.sym_set_sizes;
  for (int z = 0; z < 3; ++z) {
    sz.terrain.width[z] = sizes[z];
    sz.terrain.height[z] = sizes[z];
    sz.units.width[z] = 1;
    sz.units.height[z] = 1;
    // Hex grids get two mask cells side by side, so sizes {16, 32, 64} with hex_grid 1 give mask
    // widths 32, 64 and 128.
    sz.masks.width[z] = sizes[z] * (1 + hex_grid);
    sz.masks.height[z] = sizes[z];
    sz.hex_width_by_zoom[z] = sizes[z];
  }
  sz.terrain.count = 1;
  sz.units.count = 0;
  sz.masks.count = 1 + hex_grid;
  return set;
}

std::vector<std::uint8_t> encode_new_symbol_set(const int (&sizes)[3], int grid_type, int hex_grid) {
  // The empty piece strip keeps its 1 × 1 size, so the strip builder can make a bitmap for it.
  return kvrgame::encode_set(new_symbol_set(sizes, hex_grid), grid_type, kvrgame::EmptyKindSizes::as_held);
}

}  // namespace kvrbase
