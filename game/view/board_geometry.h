#pragma once
// Where the locations of the board lie in the view, and back: pure functions over the board, the symbol
// set's cell sizes, the steps and the view's position and size. Positions are signed: a location left of
// or above the view's first column or row gets a negative position, one past the view's right or bottom
// edge a position beyond the view's size, and callers test a position against the view where it matters.

#include "platform/gdi/types.h"

namespace kvrgame {

// The zoom level as an index of the per-zoom tables (a stored level above 2 reads as 2).
int view_zoom();
// A board is drawn only when it has locations and its cell and steps at the current zoom are at least 1.
bool board_drawable();
bool board_drawable_at(int zoom);
// Cell size and steps of the current zoom.
int cell_width();
int x_step();
int y_step();

// While a block of locations is drawn into the drawing surface, positions are measured from the block's
// first column and row (which may lie past the board's last column) instead of the view's.
struct DrawingOrigin {
  bool active = false;
  int column = 0;
  int row = 0;
};
DrawingOrigin drawing_origin();
void set_drawing_origin(const DrawingOrigin& origin);

// The view's first column and row (from view_top_left_hex) and how many whole columns and rows fit.
int view_first_column();
int view_first_row();
int view_columns();
int view_rows();
int view_columns_at(int zoom);
int view_rows_at(int zoom);

// The top-left pixel of the cell of (column, row), relative to the view's top-left location.
gdi::Point cell_position(int column, int row);
// The same for a location index (read as row × map_cols + column, also past the board's end).
gdi::Point location_position(int n);

// Puts the cell's top-left pixel into hex_pixel_x and hex_pixel_y; always 1.
int hex_cell_origin(int n);
int get_hex_cell_origin(int n, int& x, int& y);
// The location under a view pixel: -1 without a board, 63000 off the board.
int pixel_to_hex(int x, int y);
// Only the right and bottom bounds are tested.
bool point_outside_view(int x, int y);

// The drawing surface for a view of this size: one and a half times the view, at least 600 × 400, and
// large enough for a view's region with its widening at every zoom level of the loaded set.
gdi::Size back_map_size(int view_width, int view_height);

// Sets hscroll_pos and vscroll_pos (the view's middle column and row).
void compute_scroll_positions();

// n rounded up or down to an even number.
constexpr int round_up_even(int n) {
  return n % 2 != 0 ? n + 1 : n;
}
constexpr int round_down_even(int n) {
  return n % 2 != 0 ? n - 1 : n;
}

}  // namespace kvrgame
