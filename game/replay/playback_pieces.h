#pragma once
// Playback of the actions that move, place, remove or change pieces: movement (kind 0), combat (1),
// placement and removal (3; 2 and 23), flip or class change (4), value change (5) and group placement (24).
//
// Each operation reads one action at the offset of its kind byte, applies it to the replay's rebuilt piece
// table and, while the player shows actions, draws it on the board, describes it and pauses; it returns the
// offset at which playback goes on. Counts and indices are checked against the tables' limits before they
// are used: an action that names what no table can hold sets the player's `damaged` and changes nothing.
// What the watcher is told of a piece follows what he may see of it.

#include "game/replay/playback_notices.h"

namespace kvrgame {

// 0 for a piece or class the replay's tables do not hold, or a class owned by no player, all players or
// nobody; else what the watcher sees of the piece where it lies (a piece in a pool as the pool's lists show
// it).
int replay_piece_visibility(const replay_player& w, int piece);

int play_move_action(replay_player& w, int k);
int play_combat(replay_player& w, int k);
// Kind 3 (removed false); kinds 2 and 23 (removed true).
int play_piece_placed_or_removed(replay_player& w, int k, bool removed);
int play_class_change(replay_player& w, int k);
int play_value_change(replay_player& w, int k);
int play_multi_placed(replay_player& w, int k);

// What the stream itself tells of the pieces of the replay's start, once they are rebuilt from its header:
// the symbol a class deleted since had (its deletion's record keeps it), and which pieces were cards (the
// first record that names each one tells it). A class freed since, or its card set gone, would otherwise
// draw them as another class's pieces.
void take_pieces_as_recorded();

// The text of a recorded value by its type, and the type's suffix.
std::string replay_value_text(const std::uint8_t value[4], int type);
const char* replay_value_type_suffix(int type);

}  // namespace kvrgame
