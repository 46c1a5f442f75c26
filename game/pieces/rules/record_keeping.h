#pragma once
// Nobody erases the record of what he changed or learnt. A command that clears the replay (a new turn, Clear
// Replay, a deleted hand) clears the turn that was watched: what was read with the game and what the other
// players who logged on with a password of their own did since it was opened. What the logged-on player
// himself did since then stays in the replay, in its order, for the others to watch, and so do what the
// gamemaster did, every record undo refuses, and what was done under a name anyone at the keyboard could
// take. The gamemaster clears everything, when he has a password: without one he clears as a player without
// one does.

#include <string>

namespace kvrgame {

// The player whose clear of the replay keeps what it may not erase: the logged-on player; -1 (nothing kept)
// for the gamemaster with a password, and in a game without players, where there is nobody to keep apart.
int player_kept_by_replay_clear();

// Starts the replay anew from the current turn, keeping what a clear by player_kept_by_replay_clear's
// player may not erase (replay_start_new_keeping). False when memory failed (the replay then as it was).
bool clear_replay_keeping_own_actions();

// What a clear by the logged-on player takes, as every warning of a command that clears the replay names it
// (a hand's deletion, Clear Replay): "the turn replay file will be cleared", then whose turn goes with it,
// whether or not he has watched it, and what stays, ending with what it means for UNDO of anything before
// `what` ("this deletion"). The words come from the player table alone, whatever the replay holds, so that
// they tell nobody of actions he may not see. Lines are broken by "\n\r" as in a message box.
std::string replay_clear_words(const std::string& what);

}  // namespace kvrgame
