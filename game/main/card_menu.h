#pragma once
// The card menu: what a left click on a location with cards offers for the top card there (the card the
// board draws on top for the player, kept in clicked_card by count_cards_at_location).

namespace kvrgame {

class main_form;

// Titles the items for one card or several and shows the card prompt on the status line.
void card_menu_init(main_form& form);

// The items' commands, on form.clicked_card.
void flip_clicked_card(main_form& form);
// To a deck (card_action 3) or a hand (card_action 1) chosen in the picker.
void return_clicked_card(main_form& form, int action);
void move_clicked_card(main_form& form);
void remove_clicked_card(main_form& form);

void bind_card_menu(main_form& form);

}  // namespace kvrgame
