#pragma once
// Cards lying on a board location, for the card popup menu of a click on the board.

namespace kvrgame {

// Counts the cards the logged-on player is shown standing at `location` (cards in a deck or hand do not
// count, whatever their stored location says) and sets `top_card` to the one the board draws on top there
// for him, or -1 when there is none. Every card command of the menu acts on that card.
int count_cards_at_location(int location, int& top_card);

}  // namespace kvrgame
