#pragma once
// What a click on the board does in each edit mode, apart from the window: the tools change the board
// model here, and the window only finds the hex under the mouse, asks its questions and redraws.

#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"

namespace kvrmap {

extern int edit_mode;
extern int previous_mode;
extern int current_symbol;
extern int current_elevation;
extern std::uint8_t current_line_type;
// 2 hexsides are clicked on the board, 1 each click opens the hexside dialog.
extern int hexside_mode;
extern int selected_hex;
// 1 waiting for the first hex of a hex line, 2 the staging hex line's hex is the source.
extern int line_click_state;
extern int hot_side_hex;
extern std::uint8_t hot_side_bits;
// Every hex's value before the last fill, for its undo.
extern std::vector<int> fill_undo;

void PlacePrimarySymbol(int hex);
void PlaceSecondarySymbol(int hex);
void SetHexElevation(int hex);

enum class FillKind { primary, elevation };
// Fills the region of the clicked hex with current_symbol or current_elevation, keeping the old values in
// fill_undo; marks the board changed.
void FillHexes(FillKind kind, int hex);
// The undo question answered No: every hex gets its value from before the fill.
void UndoFill(FillKind kind);
// The hexes of `values` (map_cols x map_rows) that a fill with `n` from `start` reaches: the cells that
// touch it side by side without passing a cell that already holds n.
std::vector<char> FillRegion(const std::vector<int>& values, int cols, int rows, int start, int n);

// Hex lines: the bearing, in steps of 22.5 degrees clockwise from north, in which a line leaves a hex for
// its neighbour at `position` (1-based, in HexNeighbours order); -1 for no such neighbour.
int HexLineBearing(int grid, int position, bool hex_set);
// The direction and flag bits of a bearing 0 to 15.
void BearingBits(int bearing, std::uint8_t& directions, std::uint8_t& flags);
// Starts the two-click state of the hex-line tool.
void StartHexLines();
// A click of the hex-line tool: true when it drew a segment (two half lines added). The source, which the
// window frames, is staging_hexline.hex afterwards.
bool HexLineClick(int hex);

struct HexSide {
  int hex = 63000;
  std::uint8_t bits = 0;
  friend bool operator==(const HexSide&, const HexSide&) = default;
};
// The side under a point dx, dy from the top-left pixel of hex h's cell of w x h pixels (step_x, step_y),
// as the board's grid names it. None (63000, 0) when the hex that would store the side is off the board or
// in a column or row that does not touch h: a side never wraps to the other edge of the board.
HexSide HexSideAt(int hex, int dx, int dy, int step_x, int step_y);
// The rectangle drawn over a side (x, y: the top-left pixel of the side's hex) to show it.
gdi::Rect HexSideHighlight(std::uint8_t bit, int x, int y, int step_x, int step_y);
// The click in map hexside mode: toggles the side under the mouse; true (board changed) when it did.
bool ToggleHotHexSide();
// A hexside click opens the hexside dialog instead: in form mode, or when the cells are too small to
// point at a side.
bool HexsideClickOpensDialog();

// Zooming in at a hex: the zoom level rises and upper_left_hex centres the hex in a view of that size.
// x_step, y_step: the cell steps per zoom level.
void ZoomInAtHex(int hex, int view_width, int view_height, const int x_step[3], const int y_step[3]);
// Keeps upper_left_hex inside the board for a view of view_cols x view_rows, at an even column and row.
void KeepViewOnBoard(int view_cols, int view_rows);

void ResetEditModes();

}  // namespace kvrmap
