/*
 * Defines the loaded set and its format, and empties its records and sizes.
 */
#include "game/data/symbol_set.h"

namespace kvrgame {

SymbolSet current_set;
int sym_set_format = 2;

void free_symbol_set() {
  hex_sym_dat.clear();
  unit_sym_dat.clear();
  mask_sym_dat.clear();
  sym_set_sizes = sym_set_sizes_struct{};
}

}  // namespace kvrgame
