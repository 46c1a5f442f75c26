#pragma once
// The board editor's picture of the board: an off-screen bitmap holding the visible part of the board and a
// margin of one cell step on every side, drawn from the board model and the loaded set's strips. The main
// window owns the view, the scroll bars and the mouse; it calls these to redraw everything, one hex after an
// edit, a few columns or rows after a scroll, and to find the hex under the mouse, then copies the view
// rectangle (margin_x, margin_y, view_width, view_height) of board_bitmap to its image.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace kvrmap {

// View geometry, set by the main window when it is created, resized or zoomed.
extern int view_width, view_height;
extern gdi::Bitmap board_bitmap;
extern int bitmap_width, bitmap_height;
extern int view_cols, view_rows;
extern int margin_x, margin_y;

// Grid geometry per zoom level, worked out by ComputeGeometry.
extern int hex_x_step[3], hex_y_step[3];
extern int hex_pixel_x, hex_pixel_y;  // the result of the last HexPixel

// Drawing state.
extern int board_ready;  // a board is loaded and may be drawn (kept by the board layer)
extern std::uint8_t draw_layers;  // 1 base pictures and table, 2 terrain, 4 hexsides, 8 hex lines,
                                  // 0x10 place-name symbols and attributes, 0x20 place-name texts
extern gdi::Color table_rgb, hot_hex_rgb;
extern int placenames_shown, elevations_shown, hot_hex_shown, hot_hex;

// Steps and hex-line end points of every zoom level; after a set is loaded and after the layout toggle.
void ComputeGeometry();
// Sizes board_bitmap for a view of the given size at the current zoom (bitmap_width, view_cols, ...).
void SetViewSize(int width, int height);
// Redraws the whole of board_bitmap with the layers in draw_layers; false without a board.
bool RedrawBoard();
void DrawBlock(int first_hex, int rows, int columns);
// Redraws one hex completely, then the text pass over the view.
void UpdateHex(int hex);
void ScrollRight(int columns);
void ScrollLeft(int columns);
void ScrollDown(int rows);
void ScrollUp(int rows);
// The top-left pixel of the hex's cell in board_bitmap, relative to upper_left_hex, into hex_pixel_x/y.
void HexPixel(int hex, bool plain);
// The hex under a point of the view: 63000 off the board, -1 without a board.
int PixelToHex(int x, int y);

// The dialogs ask the main window for a redraw after they change the board: the window installs what
// that does (redraw and show); without a window the request does nothing.
void SetRedrawRequestHandler(std::function<void()> handler);
void RequestBoardRedraw();

// The twelve hex-line end points T0..T11 inside a cell of a zoom level, offsets from its top-left pixel.
struct HexlineEnds {
  std::uint8_t ready = 0;
  gdi::Point ends[12] = {};
};
extern HexlineEnds hexline_ends[3];
// The pixel of every hex drawn by the last block draw, indexed by hex.
extern std::vector<int> hex_x_cache, hex_y_cache;

// margin_x and margin_y for upper_left_hex; bit 1 a row above the view, bit 2 a column left of it.
int ComputeMargins();
// The drawing steps of a cell at (x, y) of board_bitmap (used by the draws above; tests call them).
void DrawPrimarySymbol(int symbol, int x, int y);
void DrawSymbol(int symbol, int x, int y);
// The segment of hexside bit 1, 2, 4, ... 128 of a cell at the current zoom, offsets from its top-left.
void HexSideSegment(int bit, gdi::Point& from, gdi::Point& to);
void DrawLine(gdi::Point from, gdi::Point to, int width, int pen, gdi::Color colour);
void DrawDigitalMap(int first_hex, int width, int height);
void DrawBaseMaps(int first_hex, int width, int height);
// A place name's face for its font byte (font 0 or above 9 is font 9), and the text's top-left for a
// position 1-9 of a text w x h at a cell (x, y) of size S; false for any other position.
std::string PlaceNameFace(int font_byte);
bool PlaceNameTextOrigin(int position, int w, int h, int x, int y, int S, gdi::Point& out);

void reset_board_render_state();

}  // namespace kvrmap
