#pragma once
// The layers of one location: terrain symbols through their masks, place-name symbols and texts, extra
// attributes, the grid symbol, hexsides and hex lines. Every symbol, mask, line type and font number read
// from the board or the set is checked before use; a bad one draws nothing.

#include <string>

#include "platform/gdi/canvas.h"
#include "platform/gdi/types.h"

namespace kvrgame {

// The layer of a draw_order code at a location whose cell is at (x, y); codes outside 0..7 draw nothing.
void draw_layer(int code, int n, int x, int y, gdi::Canvas& canvas);

void draw_terrain_symbol(int symbol, int x, int y, gdi::Canvas& canvas);
void draw_masked_symbol(int x, int y, int symbol, gdi::Canvas& canvas);
void draw_placename_symbols(int n, int x, int y, gdi::Canvas& canvas);
void draw_hex_attributes(int n, int x, int y, gdi::Canvas& canvas);
void draw_placename_text(int n, int x, int y, gdi::Canvas& canvas);
void draw_hexsides(int n, int x, int y, gdi::Canvas& canvas);
void draw_hexlines(int n, int x, int y, gdi::Canvas& canvas);
void draw_line_segment(gdi::Point p, gdi::Point q, int colour, int pen_type, int width, gdi::Canvas& canvas);

// One hexside of a cell at (x, y) of size w: the segment of side bit `bit` (1, 2, ... 128).
struct Segment {
  gdi::Point from;
  gdi::Point to;
};
Segment hexside_segment(int bit, int x, int y, int w);

// The twelve hex-line end points of a cell of size b at the origin, for the set's cell shape and the grid.
struct HexlineGeometry {
  gdi::Point points[12];
};
HexlineGeometry compute_hexline_geometry(int b);
// The end point of hex-line direction d (0 up, clockwise to 15) of the cell at (x, y).
gdi::Point hexline_end(int direction, int x, int y, int w);

// The place-name text's font name for a font byte and size ("12.Arial.Bold").
std::string placename_font_name(int font, int size);
// The text box and its draw_text alignment for a text of `chars` characters of size s at a cell; false
// for a position that draws no text.
bool placename_text_box(int position, int chars, int s, int x, int y, int w, gdi::Rect& box,
                        unsigned& format);

}  // namespace kvrgame
