#pragma once
// The Cards menu: the deck list, the hands list, and taking every deck, hand and card out of the game.

namespace kvrgame {

class main_form;

void bind_card_menu_items(main_form& form);
// Asks, then removes every deck, hand and card of the game; false when cancelled.
bool remove_hands_and_decks_command(main_form& form);

}  // namespace kvrgame
