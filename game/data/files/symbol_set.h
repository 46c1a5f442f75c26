#pragma once
// Loading, reading and writing the symbol set (its records are in game/data/model/symbol_tables.h): the
// ".SET" file, the strip bitmaps beside it, its display order and the digital maps.

#include <string>

#include "game/data/files/digital_maps.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame {

// Loads the set named by sym_set_path (or chosen by the user when file_resolved is 0), with its strips, its
// display order and the digital maps beside it. The set replaces the loaded one, and the board and game are
// freed, only when the set and its strips loaded; every failure leaves sym_set_path as it was on entry.
bool load_symbol_set();
// A set loaded whole, with its strips, display order and digital maps, not yet the program's set.
struct StagedSymbolSet {
  SymbolSet set;
  SymbolStrips strips;
  DigitalMaps maps;
  int format = 2;  // sym_set_format once installed
};
// The loading of load_symbol_set without its last step: on success sym_set_path names the staged set, on
// failure it is as it was on entry; nothing else the program holds changes. The board loader stages the set
// so that a board that then fails to read leaves the loaded set, board and game as they were.
bool stage_symbol_set(StagedSymbolSet& out);
// Makes a staged set the program's set: frees the board and the game that used the old one.
void install_symbol_set(StagedSymbolSet&& staged);

// Reads the ".SET" file at sym_set_path into the symbol tables (replacing them only when it read whole).
bool read_set_file();
// The strips of one kind for the loaded set, copied into their drawing surfaces.
bool load_unit_strips();
bool load_terrain_strips();
bool load_mask_strips();
// For a game saved before version 202: renumbers the game's piece-symbol indices by the ".SDX" order.
void remap_old_game_symbols();
// Writes the loaded set to sym_set_path (see encode_set); false after a message when it cannot be written.
bool write_set_file();

// The strip file of a kind ('T', 'U' or 'M') and zoom level 1 to 3 beside the set at `set_path`, found
// ignoring letter case; the name as it would be spelt when no such file exists.
std::string strip_path(const std::string& set_path, char kind, int zoom);
// The set's display-order file, found ignoring letter case; "" when there is none.
std::string sdx_path(const std::string& set_path);

}  // namespace kvrgame
