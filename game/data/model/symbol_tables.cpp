/*
 * Defines the loaded set, its strips and its format. free_symbol_set empties only the records,
 * sizes and counts, while reset_symbol_set also clears flags, version, strips and format.
 */
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

SymbolSet current_set;
SymbolStrips current_strips;
int sym_set_format = 2;

void free_symbol_set() {
  hex_sym_dat.clear();
  unit_sym_dat.clear();
  mask_sym_dat.clear();
  sym_set_sizes = sym_set_sizes_struct{};
}

void reset_symbol_set() {
  current_set = SymbolSet{};
  current_strips = SymbolStrips{};
  sym_set_format = 2;
}

}  // namespace kvrgame
