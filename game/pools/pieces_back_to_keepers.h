#pragma once
// A player who deletes a pool of his may not see everything it holds: a piece another player gave into it
// hidden from him. That piece is not his to take out of the game, and his command must not tell him it is
// there, so it goes back to a pool of its keeper's instead, told only to those who see it there.

#include <utility>
#include <vector>

namespace kvrgame {

// Before a player who is not the gamemaster deletes `pool`: every other player who hides pieces (he uses
// hidden pieces, or keeps his pool pieces from the others) and keeps no force pool but `pool` gets one, named
// after him, so that whatever of his the deleter does not see has a pool of its keeper's to go back to. The
// pools are made whatever `pool` holds: made only for a piece that lies there, a new pool in every player's
// list would tell them that one did.
void keep_a_pool_for_every_player_who_hides(int pool);

// Before the logged-on player gives the picked `pieces` out of a pool of his: the keeper of each that he may
// only give back to a pool of its keeper's (a piece shown to him as that player's, without what it is), when
// that keeper keeps no force pool, gets one named after him, so that the piece can go home. It rests on what
// the player is shown: the piece as its keeper's, and the keeper's pools. Returns the pools made, each with
// pool_end_index() as it was before it was made, for take_back_pool_slot.
std::vector<std::pair<int, int>> keep_a_pool_for_keepers_of(const std::vector<int>& pieces);

// Moves every piece of another's that the logged-on player does not see out of `pool` (which he is about to
// delete) into a pool of its keeper's: the first force pool the keeper owns, else one made for him and named
// after him. Each move is recorded for those who see the piece there (its keeper, the gamemaster) and for no
// one else. Returns the pieces moved; a piece that no pool could take is left where it was.
std::vector<int> return_unseen_pieces_to_keepers(int pool);

}  // namespace kvrgame
