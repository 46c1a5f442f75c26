#pragma once
// The card decks' symbols and the windows of the decks and hands, which live as long as the game.

#include <cstdint>

#include "game/data/model/game_table.h"
#include "platform/gdi/bitmap.h"

namespace kvrgame {

constexpr int max_decks = 20;
constexpr int max_hands = 20;

// One card of a deck's symbol set: its rectangle in the deck's strip bitmap per zoom level.
struct card_symbol_struct {
  char name[25];
  std::int32_t top[3];
  std::int32_t bottom[3];
  std::int32_t right[3];
  std::int32_t left[3];
};

// Per deck, its card symbols in display order and a last record whose name is empty; empty when not loaded.
extern GameTable<card_symbol_struct> card_set_symbols[max_decks];
// Per deck, its card pictures for zoom levels 1 to 3 (index 0 to 2).
extern gdi::Bitmap card_strip_bitmaps[max_decks][3];

// Waiting for their forms: the deck and hand windows. Until they are built nothing opens one, and the model
// only deletes what the slots hold.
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

// No windows, symbols or pictures, as the program starts.
void reset_card_windows();

}  // namespace kvrgame
