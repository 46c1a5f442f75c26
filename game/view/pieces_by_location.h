#pragma once
// The pieces standing at each location, kept between redraws so that redrawing a few locations does not
// read the whole piece table. The table is never told about moves: a location's list is checked against
// the table and hex_piece_count each time it is asked for, and put right from the counts that changed.

#include <vector>

namespace kvrgame {

// The pieces whose location is n, in ascending table order: every one not in a pool, and perhaps pieces in
// a pool whose pool index is n. Exact as long as hex_piece_count holds the number of pieces not in a pool
// at each location. Holds until the next call; empty for a location off the board.
const std::vector<int>& pieces_at(int n);

}  // namespace kvrgame
