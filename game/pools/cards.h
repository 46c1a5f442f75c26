#pragma once
// The card operations the deck and hand windows, their dialogs and the board share: which pools are the
// decks and hands, the cards a pool holds (in piece-table order, the first is the top card), the names a
// viewer sees, moving cards between pools, shuffling, dealing and ordering, and making hands and decks.

#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/pools/tables/card_decks.h"

namespace kvrgame {

// What the list picker is asked for and what it chose (-1: cancelled): 1 a hand, 2 a hand then one of its
// cards, 3 a deck, 4 a deck then one of its cards; 5 and 6 while the cards are listed.
extern int card_action;
// Where the picked line stood in its list: 0 first, 1 middle, 2 last, 82 a random pick.
extern std::uint8_t card_pick_position;

constexpr std::uint8_t owner_open_to_all = 200;
constexpr std::uint8_t owner_hidden_to_all = 201;

// The decks (type 3) and hands (type 2) of the pool table in table order.
std::vector<int> deck_pools();
std::vector<int> hand_pools();
// Pool index of deck or hand number n (from 0), -1 when there is none.
int deck_pool_index(int n);
int hand_pool_index(int n);
// The deck or hand number of a pool, -1 when it is none.
int deck_number_of_pool(int pool);
int hand_number_of_pool(int pool);

// The cards `pool` holds, top card first.
std::vector<int> cards_of_pool(int pool);
bool is_card_piece(int p);
// "Open to All" (200), "Hidden to All" (any other value from 201 up), else the player's name.
std::string owner_text(int owner);

// Who may use a deck or hand is the keeper rule's (game/pieces/rules/keepers.h: the pool's keeper or the
// gamemaster); this is the caption of its refusal: "Not Your Hand", "Not Your Deck" or "Not Your Pool".
std::string not_yours_caption(int pool);
// A card that went face down onto the board is kept by the player who played it: its seen-by byte names
// the logged-on player (255 for the visitor). Nothing for a card face up.
void mark_card_player(int card);

// The back class of deck number d (0 to 19) when it is a card class of that deck; null otherwise.
const class_struct* deck_back_class(int d);
// The class name a card shows the logged-in player: its own, or its deck's back when it may not see it.
std::string card_class_name(int card);
// A card going into `pool` takes the face of the first other card there; else face down when the pool is
// hidden to all, face up otherwise.
void set_card_face_for_pool(int card, int pool);
// Every card lying on the board that the logged-on player may take goes into `pool`, each recorded: the
// cards face up, and those face down that he played (all of them for the gamemaster).
void collect_cards_from_map(int pool);
// Moves a card from one pool to another (the counts follow) and gives it the face of its new pool.
void transfer_card(int card, int from, int to);

// A card waiting for its board click no longer names the card it named once its deck or hand changed
// order or lost cards: the wait is given up.
void cancel_card_wait();

// Deals `per_hand` cards to each of `hands` in turn from the top of deck `pool`; the number dealt.
int deal_cards_to_hands(int pool, const std::vector<int>& hands, int per_hand);
// Shuffles the deck's cards over the table positions they hold and records it.
void shuffle_deck(int pool);
// Moves the pieces of `slots` to the end of the piece table in that order, each move recorded.
void apply_card_order(std::vector<int> slots);
// Fills the open slots (-1) of `slots` with the cards of `rest`, each into a randomly drawn open slot.
void shuffle_into_open_slots(std::vector<int>& slots, const std::vector<int>& rest);

// Takes hand `pool` out of the game: its cards are removed, the later pools move down one place with their
// pieces, and the replay starts again from the present position.
void delete_card_hand(int pool);
// Every card of deck `pool` leaves the game; the deck stays.
void delete_deck_cards(int pool);

// A new hand, named and given its owner by the owner dialog; -1 (and no slot left behind) when cancelled.
int add_card_hand();
// A new deck from a chosen symbol set, its files copied beside the game; -1 when nothing was made.
int create_card_deck();
// True when the logged-on player makes no deck of the game's (a game with a gamemaster who is not he) but
// may make one of his own: a deck whose cards start known to him only is his, as any pool he owns.
bool makes_own_deck();

// Makes class `cls` the card of symbol `symbol` of deck d (0 to 19), and piece p one card of it in deck
// pool `pool`, seen as `seen_by` says (201 nobody, 200 everybody, else a player) with face `hidden`. A card
// class is kept by whoever keeps its deck: `deck_owner`, the deck's owner byte, makes the classes of a
// player's own deck his, and those of a deck open or hidden to all open to all players, the game's.
void make_card_class(int cls, int d, int symbol, int deck_owner);
// The owner byte the card classes of a deck whose owner byte is `deck_owner` take.
int card_class_owner(int deck_owner);
void make_card_piece(int p, int cls, int pool, int seen_by, int hidden);

}  // namespace kvrgame
