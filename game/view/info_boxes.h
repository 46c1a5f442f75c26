#pragma once
// The two information boxes beside the board view: the location box names the location under the pointer
// and lists its terrain and features, the piece box lists the pieces there as far as the logged-in player
// may see them. Other commands write their own messages into the piece box; every writer clears it first.
//
// Everything is drawn into a memory bitmap per box, sized from the box's rectangle; the main window copies
// the bitmap onto the box when it paints it (after a pointer move, it paints both).

#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/view/pieces_shown.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

// Left, top, width and height of each box in pixels, kept by the main window.
extern int unit_info_rect[4];
extern int hex_info_rect[4];
// The memory canvases, recreated at the box's size by every clear.
extern gdi::Bitmap unit_info_work_bitmap;
extern gdi::Canvas unit_info_work_canvas;
extern gdi::Bitmap hex_info_work_bitmap;
extern gdi::Canvas hex_info_work_canvas;
// x of the piece box's columns: flags and name, class, piece values, class values.
extern int piece_box_columns[4];
// The texts each box shows now, in the order they were written (the piece lines' flag letters left out);
// clearing a box empties its list. What the boxes tell can be read here without reading their pixels.
extern std::vector<std::string> unit_info_texts;
// The flag letters each piece line of the piece box shows set now, one text per line in the order written
// ("MAh": moved, attacked, information hidden); the faint "M" of a piece not moved is left out.
extern std::vector<std::string> unit_info_marks;
extern std::vector<std::string> hex_info_texts;
// The location whose contents the boxes show for the pointer; 63000 makes the next move fill them again.
extern int last_hover_hex;

// The boxes' default colours, palette numbers.
constexpr int unit_box_color_number = 220;
constexpr int hex_box_color_number = 255;

// Recreates the box's canvas at its current size, fills it with the colour (gdi::invalid_color: the box's
// own default) and draws its sunken border. A pen and brush of the fill colour stay selected.
void clear_unit_info_box(gdi::Color color = gdi::invalid_color);
void clear_hex_info_box(gdi::Color color = gdi::invalid_color);

// The pointer is at (x, y) of the board view: both boxes are filled for the location under it when that is
// not the one they show; off the board both are emptied.
void show_hover_info(int x, int y);
// The location box for a location; nothing for a value not below hex_count.
void show_hex_info(int location);
// The piece box with the location's pieces the player may see; rewrites hex_piece_list.
void show_hex_pieces_info(int location);
// The piece box's column headings, which also set piece_box_columns from the box's width.
void draw_piece_box_headings();
// One piece's line in row `row` of the piece box (flags, name, class, values), as the player is shown the
// piece; nothing for a piece he is shown nothing of.
void show_piece_line(const shown_piece& piece, int row);
// The piece box of the cycle through the pieces: two centred lines naming the piece, put on screen at once.
void show_cycling_piece_info(int piece);

// The parts of the location box, each empty when there is nothing to say.
std::string place_name_text(int location);
std::string terrain_text(int location);
std::string secondary_terrain_text(int location);
std::string hex_attributes_text(int location);
std::string hexlines_text(int location);
std::string hexsides_text(int location);
// The piece box's count line: "(2 Pieces  +  3 Cards)"; empty for no pieces.
std::string piece_count_line(int pieces, int cards);
// The location's elevation: its terrain's base elevation when the game takes elevations from the terrain,
// else the board's own.
int hex_elevation(int location);

// Both boxes emptied, without a size, and their memory canvases released, as the program starts.
void reset_info_boxes();

}  // namespace kvrgame
