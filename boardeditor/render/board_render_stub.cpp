// Stand-in for the board drawing until the renderer lands: the geometry and the hex under a point as the
// renderer works them out, a picture of the table colour only. Removed when the renderer is merged.
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/render/board_render.h"

namespace kvrmap {

int view_width = 0, view_height = 0;
gdi::Bitmap board_bitmap;
int bitmap_width = 0, bitmap_height = 0;
int view_cols = 0, view_rows = 0;
int margin_x = 0, margin_y = 0;
int hex_x_step[3] = {1, 1, 1}, hex_y_step[3] = {1, 1, 1};
int hex_pixel_x = 0, hex_pixel_y = 0;
std::uint8_t draw_layers = 63;
gdi::Color hot_hex_rgb = 255;
int placenames_shown = 1, elevations_shown = 0, hot_hex_shown = 0, hot_hex = 0;

namespace {
std::function<void()> redraw_handler;
}

void ComputeGeometry() {
  for (int z = 0; z < 3; ++z) {
    const int s = terrain_cell_width[z] > 0 ? terrain_cell_width[z] : 1;
    int x = s, y = s;
    if (hex_set != 0 && grid_type == 1) {
      x = pre208_layout ? 4 * s / 5 - 1 : 4 * s / 5;
      y = pre208_layout ? s - 2 : s - 1;
    } else if (hex_set != 0 && grid_type == 2) {
      y = 4 * s / 5 - 1;
      x = pre208_layout ? s - 2 : s;
    }
    hex_x_step[z] = x > 0 ? x : 1;
    hex_y_step[z] = y > 0 ? y : 1;
  }
}

void SetViewSize(int width, int height) {
  view_width = width;
  view_height = height;
  const int z = zoom_level < 3 ? zoom_level : 0;
  bitmap_width = width + 2 * hex_x_step[z];
  bitmap_height = height + 2 * hex_y_step[z];
  view_cols = width / hex_x_step[z];
  view_rows = height / hex_y_step[z];
  board_bitmap.create(bitmap_width, bitmap_height, 24);
}

bool RedrawBoard() {
  if (!board_ready) return false;
  board_bitmap.fill(table_rgb);
  return true;
}

void DrawBlock(int, int, int) {}
void UpdateHex(int) {}
void ScrollRight(int columns) { upper_left_hex += columns; }
void ScrollLeft(int columns) { upper_left_hex -= columns; }
void ScrollDown(int rows) { upper_left_hex += rows * map_cols; }
void ScrollUp(int rows) { upper_left_hex -= rows * map_cols; }

void HexPixel(int hex, bool plain) {
  if (map_cols <= 0) return;
  const int z = zoom_level < 3 ? zoom_level : 0;
  const unsigned d = static_cast<unsigned>(hex - upper_left_hex);
  hex_pixel_x = static_cast<int>(d % static_cast<unsigned>(map_cols)) * hex_x_step[z];
  hex_pixel_y = static_cast<int>(d / static_cast<unsigned>(map_cols)) * hex_y_step[z];
  if (plain) return;
  if (grid_type == 1 && (hex % map_cols) % 2 == 1) hex_pixel_y += hex_y_step[z] / 2;
  if (grid_type == 2 && (hex / map_cols) % 2 == 1) hex_pixel_x += hex_x_step[z] / 2;
}

int PixelToHex(int x, int y) {
  if (hex_array.empty() || map_cols == 0 || map_rows == 0) return -1;
  const int z = zoom_level < 3 ? zoom_level : 0;
  const int w = hex_x_step[z], h = hex_y_step[z];
  x += 3;
  const int c0 = upper_left_hex % map_cols, r0 = upper_left_hex / map_cols;
  int col = 0, row = 0;
  if (grid_type == 1) {
    col = c0 + x / w;
    if (col % 2 == 1) {
      if (y <= h / 2) return no_hex;
      row = r0 + (y - h / 2) / h;
    } else {
      row = r0 + y / h;
    }
  } else if (grid_type == 2) {
    row = r0 + y / h;
    if (row % 2 == 1) {
      if (x <= w / 2) return no_hex;
      col = c0 + (x - w / 2) / w;
    } else {
      col = c0 + x / w;
    }
  } else {
    col = c0 + x / w;
    row = r0 + y / h;
  }
  if (col < 0 || row < 0 || col >= map_cols || row >= map_rows) return no_hex;
  return row * map_cols + col;
}

void SetRedrawRequestHandler(std::function<void()> handler) { redraw_handler = std::move(handler); }
void RequestBoardRedraw() {
  if (redraw_handler) redraw_handler();
}

void reset_board_render_state() {
  redraw_handler = nullptr;
  view_width = view_height = bitmap_width = bitmap_height = view_cols = view_rows = margin_x = margin_y = 0;
  board_bitmap.reset();
  for (int z = 0; z < 3; ++z) hex_x_step[z] = hex_y_step[z] = 1;
  draw_layers = 63;
  hot_hex_rgb = 255;
  placenames_shown = 1;
  elevations_shown = hot_hex_shown = hot_hex = 0;
}

}  // namespace kvrmap
