#pragma once
// What stands on a location: the pieces the viewer may see in stacking order, one or four per location,
// with the stack symbol that replaces or covers them, status dots, facing markers and cards; the moving
// pieces drawn inverted; and the marks of the interactive modes (move path, combat, line of sight).

#include "game/view/pieces_shown.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/types.h"

namespace kvrgame {

// The rectangle of the last piece symbol placed (left, top, width, height as x, y, cx, cy).
struct PieceRect {
  int left = 0, top = 0, width = 0, height = 0;
};
extern PieceRect piece_rect;

// The facing marker of a piece: draw_piece_facing_marker unless a test puts another drawer (or none) here.
using FacingMarkerDrawer = void (*)(int piece, int x, int y, int class_index, int slot_code,
                                    gdi::Canvas& canvas);
extern FacingMarkerDrawer draw_facing_marker;
// Both as the program starts.
void reset_piece_drawing();

// Slots and overlay of a stack display value; false for a value that is none of the six.
bool stack_display_slots(int value, int& slots, bool& overlay);

// The pieces at location n as the viewer is shown them (pieces_shown_at), drawn at the cell (x, y); their
// entries in hex_draw_list run from the bottom of the stack to its top.
void draw_hex_pieces(int n, int x, int y, gdi::Canvas& canvas);
// How far past its cell, on any side, what the piece pass draws for a location can reach at the current
// zoom (symbols, stack symbols, status dots, facing markers, cards); -1 when that cannot be known (a
// facing-marker drawer of a test's own is installed).
int piece_reach();
// Places the symbol by slot code and draws it through its mask.
void draw_piece_symbol(int symbol, int slot_code, int x, int y, gdi::Canvas& canvas);
// Computes piece_rect only; false (and nothing placed) for a symbol outside the set or an unknown code.
bool place_piece_symbol(int symbol, int slot_code, int x, int y);
// The stack symbol for the pieces of hex_draw_list when k pieces are beyond the slots, or -1.
int find_stack_symbol(int k);
void draw_card(int piece, int unused, int x, int y, gdi::Canvas& canvas);
void draw_status_dots(int piece, gdi::Canvas& canvas);
void draw_status_dot(int dot, gdi::Canvas& canvas);
// Whether dot i's condition holds for the piece as the player is shown it (its kind and threshold against
// the marks he is shown and the piece's values).
bool status_dot_shown(int dot, const shown_piece& piece);
// The top-left corner of a dot of size d at position 1..9 on piece_rect; false for another position.
bool status_dot_corner(int position, int d, gdi::Point& corner);

// -1 when the location has no cell on the board.
int redraw_hex_with_selection(int n, gdi::Canvas& canvas);
void draw_unit_inverted(int piece, int slot_code, int x, int y, gdi::Canvas& canvas);

void draw_click_mode_markers(int n, gdi::Canvas& canvas);
void draw_path_marker(int step, int n, gdi::Canvas& canvas);
void draw_attacker_marker(int n, gdi::Canvas& canvas);
void draw_defender_marker(int n, gdi::Canvas& canvas);
void draw_los_marker(int n, int kind, gdi::Canvas& canvas);

// The square marker box of a location's cell into hex_pixel_x, hex_pixel_y and hex_marker_size.
void centre_marker_box(int n);
void select_marker_style(int outline, int fill, gdi::Canvas& canvas);

}  // namespace kvrgame
