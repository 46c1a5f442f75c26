#include "game/pools/card_windows.h"

namespace kvrgame {

deck_form* deck_forms[max_decks] = {};
card_hand_form* hand_forms[max_hands] = {};
int card_pile_index = -1;
deck_form* active_deck_form = nullptr;
card_hand_form* active_hand_form = nullptr;

}  // namespace kvrgame
