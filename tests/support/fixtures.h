#pragma once
// Small, complete boards and symbol sets made by code, for tests and the demo. Everything is written with
// the programs' own writers, so a fixture on disk is exactly what the programs make.
//
// Built as the library kvr_fixtures (no test framework), which the test programs and the demo link.
// Typical use:
//   kvr_test::TempFolder dir;                 // or any folder ending in "/"
//   kvr_test::FixtureOptions o;
//   o.grid_type = kvr_test::hex_rows;
//   auto files = kvr_test::write_fixture(dir.path(), o);
//   kvr_test::load_fixture(files);            // the board, set and pictures are now loaded
// A fixture folder holds FIXTURE.SET/.SDX, FIXTURE-{T,U,M,Z}{1,2,3}.BMP, FIXTURE.MAP, FIXTURE.SML and
// SHEETA/SHEETB-L{1,2,3}.BMP (names follow FixtureOptions).

#include <string>
#include <vector>

#include "game/data/base_map_list.h"
#include "game/data/board.h"
#include "game/data/symbol_set.h"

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
// Cell size per zoom level: terrain symbols are squares of this side.
constexpr int fixture_cell[3] = {20, 30, 40};
// Pieces are squares of this side per zoom level.
constexpr int fixture_piece[3] = {12, 18, 24};

// The records of a symbol set drawn as strips of squares, sizes per zoom level: terrain symbol i at column
// i of the terrain strip (side cell[z]), piece j at column j of the piece strip (side piece[z]), and the
// mask strip holding the cell mask (mask 1, named `cell_mask_name`) then the "Piece Mask" (mask 2). Terrain
// symbols take mask 1 (value 1), pieces mask 2 (value 2). The grid flags are left for the caller.
kvrgame::SymbolSet strip_symbol_set(const int (&cell)[3], const int (&piece)[3],
                                    const std::vector<std::string>& terrain_names,
                                    const std::vector<std::string>& piece_names, const char* cell_mask_name);

// The fixture set's records: a hexagon set for the hex grids, a square set for squares. Terrain symbol i
// sits at column i of its strip, piece j at column j; pieces take mask 2 (value 2), terrain symbols mask 1.
kvrgame::SymbolSet fixture_set(int grid_type);

// A fresh empty folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // With a trailing "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct FixtureOptions {
  int grid_type = hex_columns;
  int cols = 12;
  int rows = 10;
  std::string set_name = "FIXTURE";
  std::string board_name = "FIXTURE";
  // The digital maps per zoom level (FIXTURE-Z1.BMP ...).
  bool digital_maps[3] = {true, true, true};
  // A ".SML" with two base maps and their bitmaps beside it.
  bool base_maps = true;
  // The piece order of the ".SDX" (1-based); empty writes the set order.
  std::vector<int> sdx_piece_order;
};

struct FixtureFiles {
  std::string folder;  // with its trailing "/"
  std::string set_path;
  std::string sdx_path;
  std::string board_path;
  std::string sml_path;  // "" when no list was written
};

// Writes a complete fixture into `folder`: the set with its nine strips (drawn at the three zoom levels)
// and its ".SDX", the board on it, the base-map list with its bitmaps and the digital maps.
FixtureFiles write_fixture(const std::string& folder, const FixtureOptions& options = {});

// Loads the fixture's board (and with it its set, strips, display order, digital maps and base maps) the
// way the play program opens a board: map_file_path names it, file_resolved is 1, load_map_file. True when
// it loaded; the board, set and pictures are then the program's current ones.
bool load_fixture(const FixtureFiles& files);

// The fixture's base maps (names point into `folder`), without bitmaps.
std::vector<kvrgame::base_maps_struct> fixture_base_maps(const std::string& folder);

}  // namespace kvr_test
