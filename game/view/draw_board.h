#pragma once
// The redraw pipeline of the board view: the whole view, a block of locations (the region drawer behind
// every redraw and scroll), the per-location pass that draws the board's layers in its drawing order, one
// location and its neighbours, flashing a location, and the whole board into one bitmap in tiles.

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

// Whole view.
void redraw_board();

// A block of locations drawn into back_map and copied out: copy mode 0 into the view image and on to the
// window, copy mode 1 only into `canvas` at the block's view position. The int is not read.
void draw_map_region(int first, int rows, int columns, int unused, int copy_mode, gdi::Canvas& canvas);
// The same with the block's first column and row, which may lie off the board (the scrolls ask for
// strips past the board's last column or row; nothing of the board is drawn there).
void draw_map_region_at(int column, int row, int rows, int columns, int copy_mode, gdi::Canvas& canvas);
// The view pixels of `area` drawn afresh into the view image (the window is not told): every cell that
// meets them or whose drawing reaches into them.
void draw_view_part(const gdi::Rect& area);
// The per-location pass of one block, into back_map at positions relative to view_top_left_hex.
void draw_locations(int first, int rows, int columns, int unused, gdi::Canvas& canvas);
void draw_locations_at(int column, int row, int rows, int columns, gdi::Canvas& canvas);

// The whole board into `bitmap` (selected into `canvas`); false after a message when it cannot be made.
bool draw_board_to_canvas(gdi::Canvas& canvas, gdi::Bitmap& bitmap);
// The whole-board picture saved as a BMP file at `path`: the same bytes as draw_board_to_canvas's bitmap
// written whole, drawn and written a band of rows at a time, so the whole picture is never held. The file
// is written beside its place and put there only when whole (a failed save leaves the old file).
enum class BoardFileResult { saved, not_drawn, not_written };
// not_drawn after a message when the picture cannot be made; not_written when the file cannot be written.
BoardFileResult save_board_bmp_file(const std::string& path);
// The part `area` of that whole-board picture (its pixel coordinates), drawn into `canvas` from (0, 0):
// the same pixels, without a bitmap of the whole board.
void draw_board_area(gdi::Canvas& canvas, const gdi::Rect& area);

// One location: the view pixels its drawing can reach (its cell and what its lines, pieces and markers
// reach past it), drawn afresh with whatever of its neighbours overlaps them, into the view image and the
// window.
void redraw_hex(int n);
// Redraws what redraw_hex does for each listed location, in one pass over the area that holds them all.
void redraw_hexes(const int* locations, int count);
// The same pixels as redraw_hex on each listed location in turn: in one pass when the locations lie close
// enough together for that to draw fewer pixels, else one by one.
void redraw_nearby_hexes(const int* locations, int count);
void redraw_hex_area(int n, gdi::Canvas& canvas);
// Shows the location's cell inverted in the window; the view image keeps the plain picture, so the next
// repaint of the window (blit_back_map) shows the cell normal again.
void flash_hex(int n);
// Redraws the location's neighbourhood, then inverts its cell in `canvas`; in the view image (the window's
// canvas) only what the window is shown is inverted, and the view image keeps its plain picture.
void invert_hex(int n, gdi::Canvas& canvas);
// Points a location out: flashed and shown normal again `times` times, with the window's pause between.
void flash_hex_repeatedly(int n, int times, int pause_ms);
// Points one piece out among those of its location: drawn inverted `times` times, shown normal between
// with the window's pause before and after, and `last_pause_ms` after the last time.
void blink_piece(int piece, int times, int pause_ms, int last_pause_ms);

}  // namespace kvrgame
