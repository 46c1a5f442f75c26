#pragma once
// Who may set a piece's hidden state by hand: the player who owns the piece's class, or a gamemaster, and
// only for a class owned by a player who has set up some player options. Neither the visitor nor nobody.

namespace kvrgame {

// True when the logged-on player may change piece p's hidden state.
bool may_change_hidden_state(int p);
// The text of a hidden state in the editor's questions: "NOT Hidden", "INFO Hidden", "HIDDEN".
const char* hidden_state_name(int state);

}  // namespace kvrgame
