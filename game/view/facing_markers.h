#pragma once
// Facing: the direction codes a piece may face on each grid, the marker that shows a piece's facing on the
// board (a bar or bracket on the piece's edge, an arrow beside or over it, or an arrow touching the cell's
// edge), and the growth of the facing-style table.

#include "platform/gdi/canvas.h"
#include "platform/gdi/types.h"

namespace kvrgame {

// A direction code's unit vector in screen coordinates (y downwards); false for a code that is none of
// the grids' codes (0, 9, 16..19, 26..29, 36..39 and above 45).
bool facing_direction_vector(int code, double& dx, double& dy);
// The compass group of a code for the piece-edge shapes: 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW; -1 for
// a code that is no direction.
int facing_code_group(int code);

// The polygon of the last marker built, at most ten points.
extern gdi::Point facing_polygon_points[10];
// Builds the marker polygon about the anchor (kind 1 piece edge, 2 arrow with its tip on the anchor,
// 3 arrow with its base on the anchor) and returns its number of points; 0 when the size is below 1 or
// the code or kind is none of those.
int facing_marker_polygon(int x, int y, int size, int code, int kind);
// The point of the symbol's rectangle, placed by slot code in the cell at (x, y), that faces the direction
// (the rectangle's top-left corner for a code that is no direction); (x, y) when the symbol cannot be
// placed.
gdi::Point piece_edge_point(int symbol, int slot_code, int x, int y, int code);
// Where a hex-edge marker's tip touches the cell of side t at (x, y); false for a code that is no direction.
bool hex_edge_point(int x, int y, int t, int code, gdi::Point& point);

// Draws the piece's facing marker for its location's cell at (x, y). Styles and codes read from a file are
// checked here: a style past the table, a display or code that is none of the known ones draws nothing.
void draw_piece_facing_marker(int piece, int x, int y, int class_index, int slot_code, gdi::Canvas& canvas);
// How far past the piece symbol's rectangle a marker of the current zoom can reach, in pixels.
int facing_marker_reach();

// The number of styles (records before the end record).
int facing_style_count();
// The index of a new style record (direction 1, the rest zero), or -1 after its message.
int add_facing_style();

}  // namespace kvrgame
