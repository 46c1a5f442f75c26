#pragma once
// The set-wide tools: repacking every strip without holes, resizing one zoom level, rebuilding the masks
// from the pictures, and removing many symbols at once. Each runs as one change of the set (set_change.h):
// the new strips and tables are built in memory and every file is written beside its target and renamed
// only when all were written, so a tool that fails leaves the set's files and the tables as they were.

#include <functional>
#include <vector>

#include "symbols/set/set_model.h"

namespace kvrsym {

// Symbols per row of the optimiser and the resize tool; set when the optimise window opens.
extern int SymsPerRow;

// Where each rectangle of a kind goes when packed in index order, `per_row` per row without gaps.
struct PackedLayout {
  std::vector<SymRectangle> places;
  StripSize size;  // 0 x 0 for no rectangles
};
PackedLayout PackRows(const std::vector<StripSize>& sizes, int per_row);

// Zoom-level sizes of every symbol of a kind (1 terrain, 2 pieces, 3 masks).
std::vector<StripSize> KindSizes(int kind, int zoom);

// The default symbols per row and the largest allowed (the window's "(Max: n)").
struct RowChoice {
  int per_row = 10;
  int largest = 999;
};
RowChoice DefaultSymsPerRow();

// Zoom-3 strip sizes of terrain, pieces and masks packed `per_row` per row.
struct Projection {
  StripSize size[3];
};
Projection ProjectLayout(int per_row);

// Whether every terrain symbol has the size of terrain symbol 1 at every zoom level; otherwise shows the
// warning box naming the first that does not (the tools lay terrain out in cells of one size).
bool TerrainCellsUniform();

// Called for each symbol the tools handle, with a status text and the position out of a total.
using ToolProgress = std::function<void(const std::string& text, int position, int total)>;

// Repacks the nine strips `per_row` per row in index order; every symbol is copied whole, whatever its
// size. Kinds without symbols keep their strips. False after the box (files and tables unchanged).
bool OptimiseSet(int per_row, const ToolProgress& progress = {});

// Scaling of one length by a factor in tenths (15, 20, 30 enlarge; -15, -20, -30 reduce), with or
// without snapping to a multiple of 5.
int ScaleLength(int v, int factor, bool snap);
// The check of a resize: 0 when it may go ahead, else the code 1 to 4 of the refusal. Scope 1 terrain,
// 2 pieces, 3 both.
int ResizeCheck(int zoom, int scope, int factor);
// The two lines of the refusal box for a code.
std::string ResizeMessage(int code);
// Rebuilds the three strips of one zoom level with every symbol of the scope (and its masks) stretched.
bool ResizeLevel(int zoom, int scope, int factor, int per_row, const ToolProgress& progress = {});

// Throws every mask away and makes one from the picture of each transparent symbol (white where the
// picture is black), terrain first, each kind in index order. Refuses before writing when the masks would
// not fit the table.
bool RebuildMasks(const ToolProgress& progress = {});

// Removes the symbols of `kind` at the given indices (1-based, any order) in one change: their cells are
// hatched, their own masks removed (a shared one stays while a user is left), the records close up, the
// display orders and the symbol in edit are renumbered (removing the one in edit ends its edit).
bool RemoveSymbols(int kind, std::vector<int> indices);

// The display order of a kind made whole in memory: entries naming no symbol or repeated are dropped and
// the symbols it misses appended in index order (as the ".sdx" file is written).
void RepairOrder(int kind);

// Asks to save the symbol in edit before a set-wide tool runs; the main window installs its prompt. False
// when the user cancels. Without a hook nothing is asked.
void SetSaveEditHook(std::function<bool()> ask);
bool AskToSaveEdit();

void reset_set_tools_state();

}  // namespace kvrsym
