#pragma once
// Undo of the replay's last action. The actions that can never be taken back are refused with their own
// message; a comment, which changes nothing on the board, is taken out of the replay once the player
// agrees, after showing it when he asks to see it first. Taking back the actions that changed the board (moves, combats, placements, class and value
// changes, removals, stack order) is not done yet: the player is told so and nothing changes.

namespace kvrgame {

// True when an action was taken out of the replay.
bool undo_last_action();

}  // namespace kvrgame
