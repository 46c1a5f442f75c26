#pragma once
// The main window's commands for saving, zooming, turns and play on the board: the save, zoom, OK, Undo and
// stop tool buttons, File > Save and Save As (with their Ctrl keys), Replay > Clear Replay, Game > Next
// Turn / Set Turn and Edit Turn Names, Game > Right Mouse Button Options, the right button's popup, and
// the board's left and right clicks.

#include <vector>

namespace wfc {
class Menu;
}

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
// The undo button, also the key U: ends a zoom pick, back in the mode it started from; takes the last step
// off a move path (with none left, the move), or the last Attack or Defend step (then the whole selection)
// off a combat; ends a placing, a location pick or a card waiting for its location; in the normal mode
// undoes the last action.
void undo_button_click(main_form& form);
// The OK button, also the key O: completes the move or the combat being built, and back to the normal mode;
// a zoom pick ends first, back in the mode it came from.
void ok_button_click(main_form& form);
// The board's mode ends without its own end: a zoom pick, then what it was started from; a move or combat
// being built is taken back (a path that showed a hidden piece ends where it reached, as OK ends it); a
// placing, a location pick or a card waiting for its location is given up. The normal mode follows.
void end_board_mode(main_form& form);
// A move whose path has shown someone a hidden piece (an enemy piece revealed, a moving piece found) ends
// where it reached and is recorded, as OK ends it; any other mode, and a move that showed nothing, go on.
// Every command but the view's (zoom, redraw, find, cycle, scrolling) calls it before its own work, so that
// nothing it does takes such a move back or leaves it unrecorded.
void end_move_that_showed(main_form& form);
// A move is being built (or a zoom pick was started from one) whose path has shown someone a hidden piece.
bool move_that_showed_under_way();
// The same before the command of every item of `menu` and its popups, but the items of `left_alone`.
void end_move_that_showed_before_items(main_form& form, wfc::Menu& menu,
                                       const std::vector<int>& left_alone = {});
// A command's window (the placing's, the pools', the line-of-sight check's) started the mode now in effect
// in place of `before`, the mode it was opened in: what `before` held ends, as end_board_mode ends it. A
// window cancelled, or a mode started from itself, changes nothing here.
void replace_board_mode(main_form& form, int before);
// The key Escape: a zoom pick ends back in the mode it was started from; any other mode ends as
// end_board_mode ends it.
void escape_key(main_form& form);
// Edit > Pools and New > Force Pool: the force pools' form; its Place Now leaves the board placing the picked
// pieces, and the tool bar is set for that.
void pool_form_command(main_form& form);
// New > Force Pool: the pools' window, for a player who may make a pool.
void new_pool_command(main_form& form);
// The hammer menu's "Add Pieces": a group of new pieces chosen, then placed at every location clicked
// (click mode 4) until the placement dialog is cancelled.
void add_pieces_command(main_form& form);
// The right button's "Add Pieces" and its Place Pieces mode: pieces placed at the right-clicked location.
void add_pieces_at_selected(main_form& form);
// The stop button: ends placing from a pool, or the cycling through pieces (the cycle position back to -1).
void stop_button_click(main_form& form);
// The cycle button, also the key Y: the cycle form picks the first piece; the three cycle buttons appear
// and the piece is pointed out.
void cycle_button_click(main_form& form);
// The screenshot button: the whole back buffer written as a 16-bit BMP under the name the user picks (its
// extension made ".BMP"); a file that cannot be written leaves the previous one and says so.
void screenshot_button_click(main_form& form);
// The comment button, also the key C: a text comment added to the replay; the game counts as changed also
// when none was added.
void comment_button_click(main_form& form);
// The goto button, also the key F: the location the player finds is scrolled into view and flashed three
// times.
void goto_button_click(main_form& form);
// A left click on the board at (x, y) of the view: zooms in there, or adds the location to the move path.
void board_left_click(main_form& form, int x, int y);
// A right click: completes a move or a combat being built, else acts by the right-button option.
void board_right_click(main_form& form, int x, int y);

// Replay > Show All: the replay watched from its start (or the point the player chooses), the real game
// given back afterwards; then the turn form when the player wants to clear the replay or change the turn.
void show_all_menu(main_form& form);
// Replay > Clear Replay and Game > Next Turn / Set Turn: the turn form, opening on the current turn (its up
// arrow moves it on by one).
void clear_replay_menu(main_form& form);
void next_turn_menu(main_form& form);
// Game > Edit Turn Names.
void edit_turn_names_menu(main_form& form);

// Binds the commands above to their menu items and tool buttons, and the board's left click.
void bind_play_menu_items(main_form& form);
void bind_play_buttons(main_form& form);

}  // namespace kvrgame
