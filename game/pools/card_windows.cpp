#include "game/pools/card_windows.h"

namespace kvrgame {

deck_form* deck_forms[max_decks] = {};
card_hand_form* hand_forms[max_hands] = {};
int card_pile_index = -1;
deck_form* active_deck_form = nullptr;
card_hand_form* active_hand_form = nullptr;

void close_card_windows() {
  for (auto& deck : deck_forms) {
    delete deck;
    deck = nullptr;
  }
  for (auto& hand : hand_forms) {
    delete hand;
    hand = nullptr;
  }
  active_deck_form = nullptr;
  active_hand_form = nullptr;
}

void reset_card_windows() {
  for (auto& deck : deck_forms) {
    delete deck;
    deck = nullptr;
  }
  for (auto& hand : hand_forms) {
    delete hand;
    hand = nullptr;
  }
  for (auto& symbols : card_set_symbols) symbols.release();
  for (auto& strips : card_strip_bitmaps)
    for (auto& strip : strips) strip.reset();
  card_pile_index = -1;
  active_deck_form = nullptr;
  active_hand_form = nullptr;
}

}  // namespace kvrgame
