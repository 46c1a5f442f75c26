#pragma once
// The main window's commands about players: the log-on after a game is opened, logging on as another
// player, and the player dialogs of the Edit, New and Game menus and the hammer menu.

#include <functional>

namespace kvrgame {

class main_form;

// After a game with players was opened: runs the log-on until somebody logs on (true) or the game is given
// up (false), the new game then freed as a refused log-on leaves it. A game without players logs the
// visitor on at once. A game read from a copy of unsaved play that is not the player's who logs on is
// not his to open (false): the game before is back, `shown_again` shows it as it was (with no game
// before, the window is left as a given-up log-on leaves it), and a box says whose play the copy holds.
bool log_on_after_open(main_form& form, bool game_loaded_before, const std::function<void()>& shown_again);

// Game > Log-In as Another Player: the same player keeps the board as it was, another one gets it drawn
// for him.
void log_in_again_menu(main_form& form);

// Run on every change of the logged-on player, before the new one sees anything: whatever the window held
// for the previous player goes. The board's modes end (a move path, a combat selection, pool pieces or a
// card waiting for their click, a line-of-sight check, a zoom pick), the cycle list and its buttons, the
// pointer's location and both information boxes, the piece last found, and every deck and hand window.
// The caller draws the board again.
void forget_previous_player(main_form& form);

// Edit > Players and the hammer menu's Edit Player Info: the player list with players, else a new player.
void edit_players_command();
// New > Player and the hammer menu's Add Player.
void new_player_command();

// Binds the commands above to their menu items.
void bind_player_menu_items(main_form& form);
void bind_player_hammer_items(main_form& form);

}  // namespace kvrgame
