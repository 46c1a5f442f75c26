#pragma once
// What the logged-in player may see of a piece. Every place that draws, lists or counts pieces asks these
// and never reads a piece's hidden state itself.

namespace kvrgame {

// 3 shown fully, 2 symbol shown with its values hidden, 1 drawn as its hidden symbol (a card: face down),
// 0 not shown. A piece index outside the table gives 0, and a hidden piece whose class is missing is seen
// only by the gamemaster. An owner or a viewer that names no player (from 200 up, or at or past the record
// that ends the player table) has no options and no allies.
int unit_visibility(int piece);
// 0 or 3: whether a piece held in a force pool may be listed at all.
int pool_unit_visibility(int piece);
// The piece symbol to draw for the logged-in player: the class's symbol or its hidden symbol; 0 for a piece
// of a deleted class, 30001 ("No Symbol") for a piece that cannot be drawn.
int unit_display_symbol(int piece);

// The number of players: the index of the table's first record with an empty name.
int player_count();

}  // namespace kvrgame
