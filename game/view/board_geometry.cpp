#include "game/view/board_geometry.h"

#include <algorithm>

#include "game/data/model/board.h"
#include "game/data/files/symbol_set.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

// Division rounding toward minus infinity: a pixel left of or above the view belongs to the column or
// row before the view's first, not to the first.
int floor_div(int a, int b) {
  int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The row (or column) offset of a pixel in a line of cells shifted by half a step; the pixel on the shifted
// cell's first line still belongs to the cell before it.
int half_shifted(int v, int step) {
  int t = v - step / 2;
  return t > 0 ? t / step : floor_div(t - 1, step);
}

}  // namespace

int view_zoom() {
  return zoom_level <= 2 ? zoom_level : 2;
}

bool board_drawable_at(int z) {
  if (z < 0 || z > 2) return false;
  return !hex_array.empty() && map_cols > 0 && map_rows > 0 && hex_width_by_zoom[z] >= 1 &&
         hex_x_step[z] >= 1 && hex_y_step[z] >= 1;
}

bool board_drawable() {
  return board_drawable_at(view_zoom());
}

int cell_width() {
  return hex_width_by_zoom[view_zoom()];
}
int x_step() {
  return hex_x_step[view_zoom()];
}
int y_step() {
  return hex_y_step[view_zoom()];
}

namespace {
DrawingOrigin origin;
}  // namespace

DrawingOrigin drawing_origin() {
  return origin;
}
void set_drawing_origin(const DrawingOrigin& o) {
  origin = o;
}

int view_first_column() {
  if (origin.active) return origin.column;
  return map_cols > 0 && view_top_left_hex > 0 ? view_top_left_hex % map_cols : 0;
}
int view_first_row() {
  if (origin.active) return origin.row;
  return map_cols > 0 && view_top_left_hex > 0 ? view_top_left_hex / map_cols : 0;
}

int view_columns_at(int z) {
  return board_drawable_at(z) ? map_view_width / hex_x_step[z] : 0;
}
int view_rows_at(int z) {
  return board_drawable_at(z) ? map_view_height / hex_y_step[z] : 0;
}
int view_columns() {
  return view_columns_at(view_zoom());
}
int view_rows() {
  return view_rows_at(view_zoom());
}

gdi::Point cell_position(int column, int row) {
  int xs = x_step();
  int ys = y_step();
  gdi::Point p{(column - view_first_column()) * xs, (row - view_first_row()) * ys};
  if (grid_type == 1 && column % 2 != 0) p.y += ys / 2;
  if (grid_type == 2 && row % 2 != 0) p.x += xs / 2;
  return p;
}

gdi::Point location_position(int n) {
  if (map_cols <= 0) return {};
  int column = n >= 0 ? n % map_cols : 0;
  int row = n >= 0 ? n / map_cols : 0;
  return cell_position(column, row);
}

int hex_cell_origin(int n) {
  gdi::Point p = location_position(n);
  hex_pixel_x = p.x;
  hex_pixel_y = p.y;
  return 1;
}

int get_hex_cell_origin(int n, int& x, int& y) {
  hex_cell_origin(n);
  x = hex_pixel_x;
  y = hex_pixel_y;
  return 1;
}

int pixel_to_hex(int x, int y) {
  if (!board_drawable()) return -1;
  int xs = x_step();
  int ys = y_step();
  int c0 = view_first_column();
  int r0 = view_first_row();
  int column = 0;
  int row = 0;
  switch (grid_type) {
    case 1:
      column = c0 + floor_div(x, xs);
      if (column % 2 != 0)
        row = r0 + half_shifted(y, ys);
      else
        row = r0 + floor_div(y, ys);
      break;
    case 2:
      row = r0 + floor_div(y, ys);
      if (row % 2 != 0)
        column = c0 + half_shifted(x, xs);
      else
        column = c0 + floor_div(x, xs);
      break;
    default: {
      int w = cell_width();
      column = c0 + floor_div(x, w);
      row = r0 + floor_div(y, w);
      break;
    }
  }
  if (column < 0 || column >= map_cols || row < 0 || row >= map_rows) return end_location;
  return row * map_cols + column;
}

bool point_outside_view(int x, int y) {
  return !(x <= map_view_width + 2 * x_step() + 4 && y <= map_view_height + 2 * y_step() + 4);
}

gdi::Size back_map_size(int view_width, int view_height) {
  gdi::Size s{std::max(15 * view_width / 10, 600), std::max(15 * view_height / 10, 400)};
  // A region is widened by up to 4 + 3 columns and 2 + 3 rows and its copy reaches a cell further; a view
  // narrow for its cells would otherwise leave the far side of the region undrawn.
  for (int z = 0; z < 3; ++z) {
    if (!board_drawable_at(z)) continue;
    int w = hex_width_by_zoom[z];
    s.cx = std::max(s.cx, view_width + 10 * hex_x_step[z] + 2 * w + 8);
    s.cy = std::max(s.cy, view_height + 8 * hex_y_step[z] + 2 * w + 8);
  }
  return s;
}

void compute_scroll_positions() {
  if (!board_drawable()) return;
  int c0 = view_first_column();
  int r0 = view_first_row();
  int v = view_columns();
  int h = view_rows();
  if (c0 == 0)
    hscroll_pos = 0;
  else if (c0 + v - 1 >= map_cols + 1)
    hscroll_pos = map_cols - 1;
  else
    hscroll_pos = c0 + (v - 1) / 2;
  if (r0 == 0)
    vscroll_pos = 0;
  else if (r0 + h - 1 >= map_rows + 1)
    vscroll_pos = map_rows - 1;
  else
    vscroll_pos = r0 + (h - 1) / 2;
}

}  // namespace kvrgame
