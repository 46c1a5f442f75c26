#include "game/pools/card_windows.h"

namespace kvrgame {

GameTable<card_symbol_struct> card_set_symbols[max_decks];
gdi::Bitmap card_strip_bitmaps[max_decks][3];
deck_form* deck_forms[max_decks] = {};
card_hand_form* hand_forms[max_hands] = {};

}  // namespace kvrgame
