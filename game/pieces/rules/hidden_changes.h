#pragma once
// Who may change what hides a piece: its class's owner and hidden symbol, its hidden state, a flip, its
// class. The player who owns the piece's class changes it, a gamemaster changes everyone's, the visitor and
// nobody change nothing. A class owned by all players or by none hides nothing from anybody, so every
// logged-on player may change it and its pieces.

namespace kvrgame {

// True when the logged-on player is a player whose record carries the gamemaster flag.
bool logged_on_gamemaster();
// True when the logged-on player may change a class with this owner byte, or the pieces of such a class.
bool may_change_owned_by(int owner);
// The same for class c; false for a class that is not in the table.
bool may_change_class(int c);
// The same for piece p's class; false for an index that names no piece.
bool may_change_piece(int p);

// True when the logged-on player may change every piece in the game (as replacing the class list does).
bool may_change_every_piece();

// True when the logged-on player may set piece p's hidden state by hand: may_change_piece, and only for a
// class owned by a player who has set up some player options.
bool may_change_hidden_state(int p);
// The text of a hidden state in the editor's questions: "NOT Hidden", "INFO Hidden", "HIDDEN".
const char* hidden_state_name(int state);

}  // namespace kvrgame
