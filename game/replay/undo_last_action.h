#pragma once
// Undo of the replay's last action: the actions that can never be taken back are refused with their own
// message; any other is taken back once the player agrees (after seeing it replayed, when he asks to), and
// cut off the replay. The last action is found, and cut, by walking the actions by their recorded sizes,
// whatever bytes their payloads hold. A damaged last action, one that names what the tables do not hold,
// or a piece that would go back into a pool that is no force pool any more, is refused and nothing changes.

namespace kvrgame {

// True when an action was taken out of the replay.
bool undo_last_action();

// Clears the moved flag of the piece and sets it again when a movement before the action opened at `limit`
// lists it.
void recompute_moved_flag(int piece, int limit);
// Clears the attacker and defender flags of the piece and sets each again when a combat before the action
// opened at `limit` lists it on that side.
void recompute_combat_flags(int limit, int piece);
// Takes back the placement whose kind byte is at `k`: a piece taken from a pool goes back into it, a piece
// made for it is removed.
void unplace_unit(int k);

}  // namespace kvrgame
