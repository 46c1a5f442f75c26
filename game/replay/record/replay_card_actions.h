#pragma once
// The writers of the card actions: a deck (kind 15), a hand (kind 16), a card on the board (kind 17). Each
// starts with the player byte of the logged-in player, the deck, hand or card as a pair, and the sub-kind.
// A card a record names is a piece of the table: one no replay holds yet joins the records every replay
// holds first (newly_named.h). The writers that name a card return where it then stands (the place they were
// given when nothing was recorded).

#include <cstdint>

namespace kvrgame {

// Kind 15 sub-kinds.
constexpr int deck_added_action = 1;
constexpr int deck_shuffled_action = 2;
constexpr int deck_sorted_action = 3;
constexpr int cards_dealt_action = 4;
constexpr int deck_card_played_action = 5;
// Kind 16 sub-kinds.
constexpr int card_taken_from_deck_action = 1;
constexpr int card_returned_to_deck_action = 2;
constexpr int card_given_to_hand_action = 3;
constexpr int card_taken_from_hand_action = 4;
constexpr int hand_added_action = 5;
constexpr int hand_card_played_action = 6;
// Kind 17 sub-kinds.
constexpr int card_removed_to_deck_action = 1;
constexpr int card_removed_to_hand_action = 2;
constexpr int card_flipped_action = 3;

// visibility: 1 hidden to all players, 2 known to the owner only, 3 known to all players.
void replay_record_deck_added(int deck, int card_count, int visibility);
void replay_record_deck_shuffled(int deck);
// placement: 1 the sorted cards on top, 2 at the bottom, anything else throughout the deck.
void replay_record_deck_sorted(int deck, int cards_sorted, int cards_in_deck, int placement);
void replay_record_cards_dealt(int deck, int number_dealt, int all_dealt, int hands);
int replay_record_deck_card_played(int deck, int card, int location, int face_up);

// position: 0 top, 1 middle, 2 bottom, anything else random. `other` is the deck or the other hand.
int replay_record_card_taken_from_deck(int hand, int card, int position, int known, int deck);
int replay_record_card_returned_to_deck(int hand, int card, int position, int known, int deck);
int replay_record_card_given_to_hand(int hand, int card, int position, int known, int other_hand);
int replay_record_card_taken_from_hand(int hand, int card, int position, int known, int other_hand);
void replay_record_hand_added(int hand, int owner);
int replay_record_hand_card_played(int hand, int card, int location, int face_up);

// Sub-kind 1 when `pool` is a deck, 2 when it is a hand; nothing for any other pool.
int replay_record_card_removed_from_map(int pool, int card, int location, int hidden_byte);
// The card's own location is recorded with it.
int replay_record_card_flipped(int card, int old_hidden, int new_hidden);

}  // namespace kvrgame
