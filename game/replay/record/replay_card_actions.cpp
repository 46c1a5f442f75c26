/*
 * Records deck, hand and board-card actions into the replay stream. Each writer calls
 * begin_card_action, which appends the action and writes the shared head (the logged-on player's
 * byte, the subject as a pair, the sub-kind), then fills its fixed payload from offset 4. Writers
 * that name a card first pass it through take_into_replays and return what that gives, even when
 * nothing could be appended. Each payload size must equal what action_end_in in the stream code
 * reads for that kind and sub-kind, or later walks lose their place.
 */
#include "game/replay/record/replay_card_actions.h"

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/newly_named.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

namespace {

// Appends a card action and writes its first four bytes; the payload offset, or -1.
std::int32_t begin_card_action(int kind, int size, int subject, int sub_kind) {
  // replay_append gives the offset just past the opener and kind bytes, or -1 when memory fails;
  // the caller then writes nothing.
  std::int32_t at = replay_append(size, kind);
  if (at < 0) return -1;
  replay_array[static_cast<std::size_t>(at)] = replay_player_byte(logged_on_player);
  // A pair takes two bytes (high * 250 + low), so the subject fills offsets 1-2 and the sub-kind
  // lands at 3.
  replay_put_pair(at + 1, subject);
  replay_array[static_cast<std::size_t>(at) + 3] = static_cast<std::uint8_t>(sub_kind);
  return at;
}

void put_byte(std::int32_t at, int value) {
  replay_array[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
}

// Ten bytes: card pair at 4-5, position at 6, known at 7, the deck or other hand as a pair at 8-9;
// hand_action_size gives 10 for sub-kinds 1 to 4.
int record_card_move(int sub_kind, int hand, int card, int position, int known, int other) {
  // The card is renumbered before it is written, so the recorded number and the returned one
  // agree.
  card = take_into_replays(card);
  std::int32_t at = begin_card_action(replay_kind_hand, 10, hand, sub_kind);
  if (at < 0) return card;
  replay_put_pair(at + 4, card);
  put_byte(at + 6, position);
  put_byte(at + 7, known);
  replay_put_pair(at + 8, other);
  return card;
}

// Nine bytes: card at 4-5, location at 6-7, face_up at 8; playback reads a nonzero face_up as
// hidden state 0 and zero as 1.
int record_card_played(int kind, int sub_kind, int holder, int card, int location, int face_up) {
  card = take_into_replays(card, replay_naming::put_on_board);
  std::int32_t at = begin_card_action(kind, 9, holder, sub_kind);
  if (at < 0) return card;
  replay_put_pair(at + 4, card);
  replay_put_pair(at + 6, location);
  put_byte(at + 8, face_up);
  return card;
}

}  // namespace

void replay_record_deck_added(int deck, int card_count, int visibility) {
  // Seven bytes: the card count as a pair at 4-5, visibility at 6.
  std::int32_t at = begin_card_action(replay_kind_deck, 7, deck, deck_added_action);
  if (at < 0) return;
  replay_put_pair(at + 4, card_count);
  put_byte(at + 6, visibility);
}

void replay_record_deck_shuffled(int deck) {
  // A shuffle is only the four-byte head, so the returned offset is not needed.
  begin_card_action(replay_kind_deck, 4, deck, deck_shuffled_action);
}

void replay_record_deck_sorted(int deck, int cards_sorted, int cards_in_deck, int placement) {
  std::int32_t at = begin_card_action(replay_kind_deck, 9, deck, deck_sorted_action);
  if (at < 0) return;
  replay_put_pair(at + 4, cards_sorted);
  replay_put_pair(at + 6, cards_in_deck);
  put_byte(at + 8, placement);
}

void replay_record_cards_dealt(int deck, int number_dealt, int all_dealt, int hands) {
  std::int32_t at = begin_card_action(replay_kind_deck, 8, deck, cards_dealt_action);
  if (at < 0) return;
  replay_put_pair(at + 4, number_dealt);
  put_byte(at + 6, all_dealt);
  put_byte(at + 7, hands);
}

int replay_record_deck_card_played(int deck, int card, int location, int face_up) {
  return record_card_played(replay_kind_deck, deck_card_played_action, deck, card, location, face_up);
}

int replay_record_card_taken_from_deck(int hand, int card, int position, int known, int deck) {
  return record_card_move(card_taken_from_deck_action, hand, card, position, known, deck);
}

int replay_record_card_returned_to_deck(int hand, int card, int position, int known, int deck) {
  return record_card_move(card_returned_to_deck_action, hand, card, position, known, deck);
}

int replay_record_card_given_to_hand(int hand, int card, int position, int known, int other_hand) {
  return record_card_move(card_given_to_hand_action, hand, card, position, known, other_hand);
}

int replay_record_card_taken_from_hand(int hand, int card, int position, int known, int other_hand) {
  return record_card_move(card_taken_from_hand_action, hand, card, position, known, other_hand);
}

void replay_record_hand_added(int hand, int owner) {
  std::int32_t at = begin_card_action(replay_kind_hand, 6, hand, hand_added_action);
  if (at < 0) return;
  replay_put_pair(at + 4, owner);
}

int replay_record_hand_card_played(int hand, int card, int location, int face_up) {
  return record_card_played(replay_kind_hand, hand_card_played_action, hand, card, location, face_up);
}

int replay_record_card_removed_from_map(int pool, int card, int location, int hidden_byte) {
  // A pool index outside the table records nothing and returns the card without taking it into the
  // replays.
  if (pool < 0 || static_cast<std::size_t>(pool) >= pool_array.size()) return card;
  std::uint8_t type = pool_array[static_cast<std::size_t>(pool)].type;
  int sub_kind = type == pool_type_deck   ? card_removed_to_deck_action
                 : type == pool_type_hand ? card_removed_to_hand_action
                                          : 0;
  if (sub_kind == 0) return card;
  card = take_into_replays(card);
  // The subject here is the card, not the pool: location goes at 4-5, the hidden byte at 6, the
  // pool pair at 7-8.
  std::int32_t at = begin_card_action(replay_kind_board_card, 9, card, sub_kind);
  if (at < 0) return card;
  replay_put_pair(at + 4, location);
  put_byte(at + 6, hidden_byte);
  replay_put_pair(at + 7, pool);
  return card;
}

int replay_record_card_flipped(int card, int old_hidden, int new_hidden) {
  card = take_into_replays(card);
  int location = 0;
  // Read after renumbering, so the index is the card's place now; a card outside unit_info records
  // location 0.
  if (card >= 0 && static_cast<std::size_t>(card) < unit_info.size())
    location = unit_info[static_cast<std::size_t>(card)].location;
  // The reader also accepts an older six-byte flip without a location, telling the two forms apart
  // by whether an opener follows at offset 6.
  std::int32_t at = begin_card_action(replay_kind_board_card, 8, card, card_flipped_action);
  if (at < 0) return card;
  replay_put_pair(at + 4, location);
  put_byte(at + 6, old_hidden);
  put_byte(at + 7, new_hidden);
  return card;
}

}  // namespace kvrgame
