#pragma once
// Cards lying on a board location, for the card popup menu of a click on the board.

namespace kvrgame {

// Counts the card pieces standing at `location` (pieces in a deck or hand do not count, whatever their
// stored location says) and sets `top_card` to the one with the highest index, or -1 when there is none.
int count_cards_at_location(int location, int& top_card);

}  // namespace kvrgame
