#pragma once
// Symbol sets, boards and pieces made in memory for the board view's tests: every symbol is a plain
// colour through a mask of a known shape, so a test can tell from one pixel which layer drew it.

#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace view_test {

// Cell sizes of the three zoom levels.
constexpr int cell_sizes[3] = {20, 40, 60};
constexpr int terrain_count = 6;
constexpr int piece_symbol_count = 5;  // the last is the stack symbol

// Colours: terrain symbol i is terrain_colour(i), piece symbol i piece_colour(i).
gdi::Color terrain_colour(int i);
gdi::Color piece_colour(int i);
// A piece is a square of 3/5 of the cell whose corner pixels are left out by its mask.
int piece_size(int zoom);

// Starts the program afresh (reset_program_state) and installs the set: a hexagon set (hexagon masks for the terrain, flag 1) or a square set. Terrain symbols
// 0, 1 use the cell mask; 2 to 5 a small diamond in the cell's middle. Piece symbols 0 to 3 draw through
// the rounded mask, symbol 4 (the stack) too; piece symbol 3 has value 0 (copied whole).
void install_set(bool hexagon);

// A plain board: every location primary terrain 0 (or the pattern below), no lists but end records.
void install_board(int grid, int cols, int rows, bool pre208 = false);
// A checkered pattern of terrain 0 and 1 (by column + row parity), to see positions in renders.
void checker_terrain();

// The model: classes (one per piece symbol, owner given), pieces placed with set_piece; counts rebuilt.
void reset_game(int classes, int owner = 0);
int add_piece(int class_index, int location, std::uint8_t flags = 0);
void rebuild_piece_counts();
// A stack definition table.
void set_stacks(const std::vector<kvrgame::stack_struct>& defs);

// Clears the view state (size, buffers, modes, lists) and sets the view size.
void reset_view(int width, int height);

// True when the two bitmaps have the same size and pixels; otherwise the first differing pixel in `where`.
bool same_pixels(const gdi::Bitmap& a, const gdi::Bitmap& b, std::string* where = nullptr);

// Writes a bitmap into the test output folder.
void save_render(const gdi::Bitmap& b, const std::string& name);

}  // namespace view_test
