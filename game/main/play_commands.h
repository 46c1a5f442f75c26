#pragma once
// The main window's commands for saving, zooming and turns: the save and zoom tool buttons, File > Save and
// Save As (with their Ctrl keys), Replay > Clear Replay, Game > Next Turn / Set Turn and Edit Turn Names,
// and the board's left click while it waits for the point to zoom in at.

namespace kvrgame {

class main_form;

// Records "Game Saved" in the replay and writes the game under its name; a game that has no name yet is
// saved as Save As saves it. The recent list and game_changed change only when the file was written; a
// failed write also takes the "Game Saved" action back out of the replay. True when the game was written.
bool save_button_click(main_form& form);
// File > Save: the save button's command while that button is enabled.
void save_menu(main_form& form);
// File > Save As: the user picks the name; once the game is written it goes to the front of the recent
// list and the replay records "Game Saved" after the file (the next save writes it in). True when written.
bool save_as_menu(main_form& form);

// The zoom-in button: the next left click on the board zooms in there.
void zoom_in_button_click(main_form& form);
// The zoom-out button: one level out about the view's centre.
void zoom_out_button_click(main_form& form);
// The undo button, also the key U: ends a zoom pick, back in the mode it started from. Undoing a move step,
// a combat pick or the replay's last action comes with those.
void undo_button_click(main_form& form);
// A left click on the board at (x, y) of the view. Only the zoom pick acts here for now.
void board_left_click(main_form& form, int x, int y);

// Replay > Clear Replay and Game > Next Turn / Set Turn: the turn form, proposing the current or the next
// turn.
void clear_replay_menu(main_form& form);
void next_turn_menu(main_form& form);
// Game > Edit Turn Names.
void edit_turn_names_menu(main_form& form);

// Binds the commands above to their menu items and tool buttons, and the board's left click.
void bind_play_menu_items(main_form& form);
void bind_play_buttons(main_form& form);

}  // namespace kvrgame
