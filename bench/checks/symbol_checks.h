#pragma once
// The checks of the symbol editor's benchmarks: the set it holds, symbol by symbol, with a fingerprint of
// each symbol's picture in its strip file, set beside the set before a tool ran or as the shared reader
// reads the file; and a drag step of the drawing grid beside the rectangle drawn plainly and the grid and
// preview shown whole.

#include <array>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "symbols/forms/main_form.h"

namespace kvr_bench {

// Each symbol of a kind (1 terrain, 2 pieces, 3 masks) of the set the editor holds, one line each: its
// number, name and value and, at each zoom level asked for, its size and a fingerprint of its picture read
// from the strip file. Its place in the strip is left out: tools move symbols, and their pictures with them.
std::vector<std::string> symbol_rows(int kind, std::array<bool, 3> zooms);

// The editor's set after a tool against the set before it (`before_terrain` and `before_pieces`, symbol_rows
// of kinds 1 and 2 at every zoom level):
// optimise: every symbol kept with its picture, `per_row` to a row of its strip;
std::string check_optimised(const std::vector<std::string>& before_terrain,
                            const std::vector<std::string>& before_pieces, int per_row);
// resize of zoom level 3: the other levels as they were, every symbol at level 3 of the size the first
// one has, which is not the size it had (`old_side`);
std::string check_resized_zoom3(const std::vector<std::string>& before_terrain,
                                const std::vector<std::string>& before_pieces, int old_side);
// masks rebuilt: every piece kept with its picture, each naming a mask of its own;
std::string check_masks_rebuilt(const std::vector<std::string>& before_pieces);
// pieces removed: the pieces not named in `removed` (1-based) kept, in order, with their pictures, each
// naming the mask it named before (`before_masks`, symbol_rows of kind 3), and the terrain as it was.
std::string check_pieces_removed(const std::vector<std::string>& before_terrain,
                                 const std::vector<std::string>& before_pieces,
                                 const std::vector<std::string>& before_masks,
                                 const std::vector<int>& removed);

// The set file as the shared reader reads it, one line per symbol of each kind (name, value, places).
std::vector<std::string> set_file_rows(const std::string& path);
// The symbol editor's tables, in the same lines.
std::vector<std::string> editor_table_rows();

// What a drag step of a shape left: the picture in edit, the grid and the preview pictures, and what the
// screen shows of the two.
struct DragStep {
  gdi::Bitmap image, grid, preview, grid_screen, preview_screen;
};
DragStep drag_step_of(kvrsym::TForm1& f);
// A drag step of a filled rectangle from the button-down cell to `cell_x`, `cell_y` (the cell the mouse
// is over) against the plain run: the undo snapshot with the rectangle drawn pixel by pixel (its edge in
// the primary colour, its inside in the secondary), and the grid and the preview shown whole from it.
std::string check_rectangle_drag_step(const DragStep& timed, kvrsym::TForm1& f, int cell_x, int cell_y);

}  // namespace kvr_bench
