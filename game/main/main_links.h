#pragma once
// What the main window asks of its neighbours: the board view, the saved games and the shell. Kept in one
// place so the window's own code reads the same whichever of them is there.

#include <string>

namespace kvrgame {

class main_form;

// Board view.
void link_view_window(main_form* form);
void view_resized(int width, int height);
void view_redraw_all();
// Scrolls by whole columns (dx) or rows (dy); returns nothing the caller uses.
void view_scroll_columns(int dx);
void view_scroll_rows(int dy);
void view_scroll_to_edge(int edge);  // 0 left, 1 right, 2 top, 3 bottom
// The column and row of the view's top-left cell.
void view_scroll_positions(int& column, int& row);
// The board view's paint: the whole view picture into the window, drawn again first when the layout
// changed.
void view_paint(main_form& form, bool layout_changed);
void view_clear();
int view_jump_size();

// Saved games.
bool link_open_game();
bool link_ask_save_game_cancelled();

// Starts the control panel from the program folder; a missing program is no error.
void start_control_panel();

}  // namespace kvrgame
