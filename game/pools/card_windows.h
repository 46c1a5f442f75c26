#pragma once
// The windows of the decks and hands, which live as long as the game.

#include "game/pools/tables/card_decks.h"

namespace kvrgame {

// Waiting for their forms: the deck and hand windows. Until they are built nothing opens one, and freeing
// the game only deletes what the slots hold.
class deck_form {
 public:
  virtual ~deck_form() = default;
};
class card_hand_form {
 public:
  virtual ~card_hand_form() = default;
};

extern deck_form* deck_forms[max_decks];
extern card_hand_form* hand_forms[max_hands];

// Set by a deck or hand window before it posts to the main window: the card waiting to be placed (message
// 1), or the deck or hand that gathers the board's cards (messages 10, 11).
extern int card_pile_index;
// The deck or hand window that started the current card action; null when none.
extern deck_form* active_deck_form;
extern card_hand_form* active_hand_form;

// Closes every open deck and hand window. Changing which pool a deck or hand is must close them: each
// holds the pool index it was opened with.
void close_card_windows();

// No windows, symbols or pictures, as the program starts.
void reset_card_windows();

}  // namespace kvrgame
