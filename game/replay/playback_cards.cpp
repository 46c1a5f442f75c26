/*
 * Plays the replay stream's deck, hand and board-card actions. Each play_* function is given k,
 * the offset of the action's kind byte. The fields after it are a player byte at k+1, a pool or
 * card pair at k+2, a sub-kind byte at k+4, and then fields that depend on the sub-kind. The
 * function first finds where the next action starts, then moves the card in unit_info and keeps
 * the pool and hex counts in step with it. It builds a coloured title and text lines, which are
 * shown and waited on only while the player shows actions and the action is undamaged. It returns
 * the next action's offset; an unknown sub-kind is skipped without any description.
 */
#include "game/replay/playback_cards.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/sounds.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"

namespace kvrgame {

namespace {

// "1 card", "3 cards": a count as the player reads it.
std::string counted(int n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

int stream_end() {
  return replay_stream_length();
}
// A read past either end of the stream gives 0, so a short action decodes as zeros instead of
// reading outside replay_array.
int byte_at(int i) {
  return i >= 0 && i < stream_end() ? replay_array[static_cast<std::size_t>(i)] : 0;
}
// A negative value from replay_pair_at reads as 0.
int pair_at(int i) {
  return std::max(replay_pair_at(i), 0);
}

const wfc::Color description_text_white = wfc::rgb(255, 255, 255);

// The deck or hand an action at `k` names by its number, as it was when the action was recorded.
std::string pool_name(replay_player& w, int k, int pool) {
  return w.pool_named(k - 1, pool);
}

// A pool that does not exist is ignored, and a count never goes below 0: a count of 0 given -1
// stays 0.
void add_to_pool(int pool, int delta) {
  if (!pool_exists(pool)) return;
  std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].count;
  count = std::max(0, count + delta);
}

void add_to_hex(int location, int delta) {
  if (location < 0 || static_cast<std::size_t>(location) >= hex_piece_count.size()) return;
  std::int32_t& count = hex_piece_count[static_cast<std::size_t>(location)];
  count = std::max(0, count + delta);
}

// The card a card action names, or null (the action then damaged) when no piece table can hold it.
unit_info_struct* card_at(replay_player& w, int card) {
  // A card number outside max_units damages the playback. A number within range that has no live
  // entry (past unit_info, or at unit_end_location) returns null without damage, so the action is
  // still described but moves nothing.
  if (card < 0 || card >= max_units) {
    w.damaged = true;
    return nullptr;
  }
  if (static_cast<std::size_t>(card) >= unit_info.size() ||
      unit_info[static_cast<std::size_t>(card)].location == unit_end_location)
    return nullptr;
  return &unit_info[static_cast<std::size_t>(card)];
}

// The card leaves wherever it is: its pool's count, or its location's, one lower.
void leave_where_it_is(const unit_info_struct& c) {
  // unit_in_pool says what location holds: a pool number when the flag is set, a board location
  // otherwise.
  if (c.flags & unit_in_pool)
    add_to_pool(c.location, -1);
  else
    add_to_hex(c.location, -1);
}

// Sub-kind 5 of a deck, 6 of a hand: the card goes face up or down onto the location.
void play_card_to_board(replay_player& w, int at, int deck) {
  // The fields at `at` are the card pair, then the location pair at at+2, then the face byte at
  // at+4. A location off the board damages the action before any card changes.
  const int card = pair_at(at), location = pair_at(at + 2), face_up = byte_at(at + 4);
  if (!on_board(location)) {
    w.damaged = true;
    return;
  }
  unit_info_struct* c = card_at(w, card);
  if (!c) return;
  c->hidden = face_up ? 0 : 1;
  // From a deck (deck >= 0) only that deck's count drops, and only when the card is flagged as in
  // a pool. From a hand (-1) the card leaves whatever pool or hex it is counted in.
  if (deck >= 0) {
    if (c->flags & unit_in_pool) add_to_pool(deck, -1);
  } else {
    leave_where_it_is(*c);
  }
  c->location = location;
  c->flags &= static_cast<std::uint8_t>(~unit_in_pool);
  add_to_hex(location, 1);
  if (w.show) w.location_changed(location);
}

const char* face_text(int face_up) {
  return face_up ? "Card was placed face-up." : "Card was placed face-down.";
}

// A card played face up shows its face to every player at the table, so the description names it; face
// down, or with no class to name, the line is the plain one.
std::string played_face_text(int face_up, int card) {
  // A card number with no unit_info entry also gets the plain line.
  if (!face_up || card < 0 || static_cast<std::size_t>(card) >= unit_info.size()) return face_text(face_up);
  const class_struct* c = class_at(unit_info[static_cast<std::size_t>(card)].class_index);
  // strnlen caps the name at its buffer size, so a name that fills the array without a terminator
  // is still read within bounds.
  const std::string name = c ? std::string(c->name, strnlen(c->name, sizeof c->name)) : std::string();
  return name.empty() ? face_text(face_up) : "Card was placed face-up:  " + name;
}

const char* position_text(int position) {
  switch (position) {
    case 0:
      return "Taken from Top.";
    case 1:
      return "Taken from Middle";
    case 2:
      return "Taken from Bottom.";
    default:
      return "Taken Randomly";
  }
}

// The byte the card windows record is the card's face after the move: face up (0) means its holder knows it.
const char* knowledge_text(int known) {
  return known == 0 ? " (Known)" : " (Unknown)";
}

// Where the action after the card action at k starts. An action with no end (a cut stream) damages the
// playback: false, with `next` the stream's end.
bool card_action_next(replay_player& w, int k, int& next) {
  // The end is looked up from k - 1, as pool_name does. Every play_* function calls this before
  // reading any field, so a cut action decodes nothing and playback resumes at the stream's end.
  const int end = replay_action_end(k - 1);
  next = end < 0 ? stream_end() : end;
  if (end < 0) w.damaged = true;
  return end >= 0;
}

// The action's description, shown while the player shows actions and waited on, unless it was damaged.
void show_description(replay_player& w, const replay_description& d) {
  // The pause follows describe so that each shown action gets its wait before the next one plays.
  if (!w.show || w.damaged) return;
  w.describe(d);
  w.pause();
}

}  // namespace

std::string location_text_with_place_name(int location) {
  // Only board hexes whose feature_flags have the 2 bit set are searched for a place name. Every
  // other location gets hex_location_text alone.
  std::string text = hex_location_text(location);
  if (!on_board(location) || static_cast<std::size_t>(location) >= hex_array.size() ||
      (hex_array[static_cast<std::size_t>(location)].feature_flags & 2) == 0)
    return text;
  // The place name table ends at the first entry whose hex is end_location. The first matching
  // entry with a non-empty name is appended in parentheses.
  for (const placename_struct& p : placename_array) {
    if (p.hex == end_location) break;
    if (p.hex == location && p.text[0] != 0)
      return text + " (" + std::string(p.text, strnlen(p.text, sizeof p.text)) + ")";
  }
  return text;
}

int play_deck_action(replay_player& w, int k) {
  // p is the player byte. The deck pair is at p+1 and the sub-kind at p+3, so the sub-kind's own
  // fields start at p+4.
  const int p = k + 1;
  int next = 0;
  if (!card_action_next(w, k, next)) return next;
  const int player = byte_at(p), deck = pair_at(p + 1), sub_kind = byte_at(p + 3);
  const std::string who = w.name_of(player);
  replay_description d{wfc::rgb(128, 0, 0), description_text_white, {}, {}};
  switch (sub_kind) {
    // The card count is the pair at p+4 and the visibility byte is at p+6. Any visibility other
    // than 1 to 3 ends the line with a plain full stop.
    case deck_added_action: {
      const int visibility = byte_at(p + 6);
      d.title = "New Deck Added";
      d.lines = {who + " player adds deck: " + pool_name(w, k, deck),
                 counted(pair_at(p + 4), "card") + " added" +
                     (visibility == 1   ? " - Hidden to All Players."
                      : visibility == 2 ? " - Known to Owner Only."
                      : visibility == 3 ? " - Known to All Players."
                                        : ".")};
      break;
    }
    case deck_shuffled_action:
      d.title = "Deck Shuffled";
      d.lines = {who + " player shuffles deck: " + pool_name(w, k, deck)};
      // The sound plays only while actions are shown, never during the silent fast-forward.
      if (w.show) play_shuffle_sound();
      break;
    case deck_sorted_action: {
      // The sorted count is at p+4, the deck's total at p+6, and the placement byte at p+8.
      const int placement = byte_at(p + 8);
      d.title = "Deck Sorted";
      d.lines = {
          who + " player sorts deck: " + pool_name(w, k, deck),
          counted(pair_at(p + 4), "card") + " sorted from " + std::to_string(pair_at(p + 6)) + " total.",
          placement == 1   ? "Sorted cards were placed on Top"
          : placement == 2 ? "Sorted cards were placed on Bottom"
                           : "Cards placed throughout the deck"};
      break;
    }
    case cards_dealt_action:
      d.title = "Cards Dealt From Deck";
      d.lines = {who + " player deals deck: " + pool_name(w, k, deck),
                 counted(pair_at(p + 4), "card") + " dealt to " + counted(byte_at(p + 7), "hand") + "."};
      // The byte at p+6 flags a deal of every card. The number of hands is the byte at p+7.
      if (byte_at(p + 6)) d.lines.push_back("All cards dealt.");
      break;
    case deck_card_played_action:
      // The played card's fields begin at p+4, so the location and face read below come from p+6
      // and p+8.
      play_card_to_board(w, p + 4, deck);
      d.title = "Card Played From Deck";
      d.lines = {who + " plays from deck: " + pool_name(w, k, deck),
                 "Card Played to:  " + location_text_with_place_name(pair_at(p + 6)),
                 played_face_text(byte_at(p + 8), pair_at(p + 4))};
      break;
    default:
      // An unknown sub-kind changes nothing and is not shown, but playback still moves past it.
      return next;
  }
  show_description(w, d);
  return next;
}

int play_hand_action(replay_player& w, int k) {
  const int p = k + 1;
  int next = 0;
  if (!card_action_next(w, k, next)) return next;
  const int player = byte_at(p), hand = pair_at(p + 1), sub_kind = byte_at(p + 3);
  const std::string who = w.name_of(player);
  replay_description d{wfc::rgb(0, 0, 128), description_text_white, {}, {}};
  // This relies on the four card-moving sub-kinds lying in one range. Their fields are the card at
  // p+4, position at p+6, knowledge at p+7 and the other pool at p+8.
  if (sub_kind >= card_taken_from_deck_action && sub_kind <= card_taken_from_hand_action) {
    const int card = pair_at(p + 4), position = byte_at(p + 6), known = byte_at(p + 7),
              other = pair_at(p + 8);
    // Taking from a deck or from a hand puts the card into this action's hand. Returning or giving
    // puts it into the other pool.
    const int into =
        (sub_kind == card_taken_from_deck_action || sub_kind == card_taken_from_hand_action) ? hand : other;
    // The card leaves its old pool or hex count and is counted in the destination pool. Its
    // unit_in_pool flag is left as it was.
    if (unit_info_struct* c = card_at(w, card)) {
      leave_where_it_is(*c);
      c->location = into;
      add_to_pool(into, 1);
    }
    const std::string last = std::string(position_text(position)) + knowledge_text(known);
    switch (sub_kind) {
      case card_taken_from_deck_action:
        d.title = "Card Taken From Deck";
        d.lines = {who + " takes card from deck: " + pool_name(w, k, other),
                   "To hand:  " + pool_name(w, k, hand), last};
        break;
      case card_returned_to_deck_action:
        d.title = "Card Returned To Deck";
        d.lines = {who + " returns card to deck: " + pool_name(w, k, other),
                   "From hand:  " + pool_name(w, k, hand),
                   std::string(position == 0   ? "Card was taken from hand Top."
                               : position == 1 ? "Card was taken from the hand Middle."
                               : position == 2 ? "Card was taken from the hand Bottom."
                                               : "Card taken Randomly from hand.") +
                       knowledge_text(known)};
        break;
      case card_given_to_hand_action:
        d.title = "Card Given To Another Hand";
        d.lines = {who + " gives card to hand: " + pool_name(w, k, other),
                   "From hand:  " + pool_name(w, k, hand), last};
        break;
      // The default case covers card_taken_from_hand_action, where the other pool is the source
      // hand.
      default:
        d.title = "Card Taken From Hand";
        d.lines = {who + " takes card from hand: " + pool_name(w, k, other),
                   "To hand:  " + pool_name(w, k, hand), last};
        break;
    }
  } else if (sub_kind == hand_added_action) {
    const int owner = pair_at(p + 4);
    d.title = "Hand Added to Game";
    d.lines = {who + " Adds Hand: " + pool_name(w, k, hand), "Owning Player:  " + w.name_of(owner)};
  } else if (sub_kind == hand_card_played_action) {
    // -1 makes the card leave whatever pool or hex it was counted in.
    play_card_to_board(w, p + 4, -1);
    if (w.show) play_card_sound();
    d.title = "Card Played From Hand";
    d.lines = {who + " plays from hand: " + pool_name(w, k, hand),
               "Card Played to:  " + location_text_with_place_name(pair_at(p + 6)),
               played_face_text(byte_at(p + 8), pair_at(p + 4))};
  } else {
    return next;
  }
  show_description(w, d);
  return next;
}

int play_board_card_action(replay_player& w, int k) {
  const int p = k + 1;
  int next = 0;
  if (!card_action_next(w, k, next)) return next;
  // For board actions the pair at p+1 is the card number rather than a pool.
  const int player = byte_at(p), card = pair_at(p + 1), sub_kind = byte_at(p + 3);
  const std::string who = w.name_of(player);
  replay_description d{wfc::rgb(0, 128, 0), description_text_white, {}, {}};
  auto face_was = [](int hidden) {
    return hidden != 0 ? "Card was face-down on the board." : "Card was face-up on the board.";
  };
  if (sub_kind == card_removed_to_deck_action || sub_kind == card_removed_to_hand_action) {
    // The location is at p+4, the hidden byte at p+6 and the destination pool at p+7.
    const int location = pair_at(p + 4), hidden = byte_at(p + 6), pool = pair_at(p + 7);
    if (unit_info_struct* c = card_at(w, card)) {
      // The hex count drops at the card's current location, but the board is redrawn at the
      // recorded location; a null card leaves every count unchanged.
      add_to_hex(c->location, -1);
      c->location = pool;
      c->flags |= unit_in_pool;
      add_to_pool(pool, 1);
    }
    if (w.show) w.location_changed(location);
    d.title = sub_kind == card_removed_to_deck_action ? "Card Removed To Deck" : "Card Removed To Hand";
    d.lines = {who +
                   (sub_kind == card_removed_to_deck_action ? " removes card to deck: "
                                                            : " removes card to hand: ") +
                   pool_name(w, k, pool),
               "Card was at:  " + location_text_with_place_name(location), face_was(hidden)};
  } else if (sub_kind == card_flipped_action) {
    // The short form, older, holds the two hidden bytes only.
    const bool short_form = next == p + 6;
    unit_info_struct* c = card_at(w, card);
    // A short-form flip ends right after its two hidden bytes. For example, with k = 100, p = 101,
    // the next action starts at 107. The old hidden byte is then at 105 and the new one at 106,
    // and the location comes from the card itself, or 0 when there is no card. The long form reads
    // the location at p+4 and the hidden bytes at p+6 and p+7.
    const int location = short_form ? (c ? c->location : 0) : pair_at(p + 4);
    const int old_hidden = byte_at(short_form ? p + 4 : p + 6),
              new_hidden = byte_at(short_form ? p + 5 : p + 7);
    if (c) c->hidden = static_cast<std::uint8_t>(new_hidden);
    if (w.show) {
      w.location_changed(location);
      play_card_sound();
    }
    d.title = "Card Flipped On Board";
    d.lines = {who + " flips card. ", "Card was at:  " + location_text_with_place_name(location),
               face_was(old_hidden)};
  } else {
    // Other board sub-kinds are skipped without a description.
    return next;
  }
  show_description(w, d);
  return next;
}

}  // namespace kvrgame
