#include "game/pools/cards.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>

#include "game/data/files/open_game_files.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/random.h"
#include "game/data/model/record_moves.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/record_keeping.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/hands_form.h"
#include "game/pools/set_num_cards_to_add_form.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

int card_action = 0;
std::uint8_t card_pick_position = 0;

namespace {
// The card a deck or hand window hands over for its board click names that card wherever its record moves.
const follow_records waiting_card_follows(record_table::pieces, [](const record_map& where) {
  if (card_pile_index >= 0) card_pile_index = where(card_pile_index);
});
}  // namespace

namespace {

std::vector<int> pools_of_type(std::uint8_t type) {
  std::vector<int> out;
  const int n = pool_end_index();
  for (int p = 0; p < n; ++p) {
    const pool_struct& pool = pool_array[static_cast<std::size_t>(p)];
    if (pool.count != pool_free_count && pool.type == type) out.push_back(p);
  }
  return out;
}

int nth(const std::vector<int>& v, int n) {
  return n >= 0 && static_cast<std::size_t>(n) < v.size() ? v[static_cast<std::size_t>(n)] : -1;
}

int position_in(const std::vector<int>& v, int x) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == x) return static_cast<int>(i);
  return -1;
}

pool_struct* pool_at(int p) { return pool_exists(p) ? &pool_array[static_cast<std::size_t>(p)] : nullptr; }

unit_info_struct* piece_at_mut(int p) {
  return piece_at(p) ? &unit_info[static_cast<std::size_t>(p)] : nullptr;
}
class_struct* class_at_mut(int c) { return class_at(c) ? &class_array[static_cast<std::size_t>(c)] : nullptr; }

}  // namespace

std::vector<int> deck_pools() { return pools_of_type(pool_type_deck); }
std::vector<int> hand_pools() { return pools_of_type(pool_type_hand); }
int deck_pool_index(int n) { return nth(deck_pools(), n); }
int hand_pool_index(int n) { return nth(hand_pools(), n); }
int deck_number_of_pool(int pool) { return position_in(deck_pools(), pool); }
int hand_number_of_pool(int pool) { return position_in(hand_pools(), pool); }

bool is_card_piece(int p) {
  const unit_info_struct* u = piece_at(p);
  return u && u->value_types[0] == card_value_type && u->location != unit_free_location &&
         u->location != unit_end_location;
}

std::vector<int> cards_of_pool(int pool) {
  std::vector<int> out;
  if (pool < 0) return out;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if ((u.flags & unit_in_pool) && u.location == pool && u.value_types[0] == card_value_type) out.push_back(p);
  }
  return out;
}

std::string owner_text(int owner) {
  if (owner < 200) return player_name(owner);
  if (owner == 200) return "Open to All";
  return "Hidden to All";
}

const class_struct* deck_back_class(int d) {
  if (d < 0 || d >= max_decks) return nullptr;
  const class_struct* back = class_at(card_back_class[d]);
  if (!back || back->symbol == class_free_symbol || back->value_types[0] != card_value_type ||
      back->value_types[1] != d)
    return nullptr;
  return back;
}

std::string not_yours_caption(int pool) {
  const pool_struct* p = pool_at(pool);
  if (p && p->type == pool_type_hand) return "Not Your Hand";
  if (p && p->type == pool_type_deck) return "Not Your Deck";
  return "Not Your Pool";
}

void mark_card_player(int card) {
  unit_info_struct* u = piece_at_mut(card);
  if (!u || u->hidden == 0) return;
  // The seen-by byte of a card on the board names who keeps it face down; the visitor's is 255, which no
  // player is.
  u->value_types[1] = logged_on_player >= 0 && logged_on_player < owner_open_to_all
                          ? static_cast<std::uint8_t>(logged_on_player)
                          : std::uint8_t{255};
}

std::string card_class_name(int card) {
  const unit_info_struct* u = piece_at(card);
  const class_struct* c = u ? class_at(u->class_index) : nullptr;
  if (!c) return {};
  if (unit_visibility(card) < 2) {
    const int d = c->value_types[1];
    const class_struct* back = d < max_decks ? class_at(card_back_class[d]) : nullptr;
    if (!back) return {};
    c = back;
  }
  return std::string(c->name, strnlen(c->name, sizeof c->name));
}

void set_card_face_for_pool(int card, int pool) {
  unit_info_struct* u = piece_at_mut(card);
  if (!u) return;
  for (int p : cards_of_pool(pool))
    if (p != card) {
      u->hidden = unit_info[static_cast<std::size_t>(p)].hidden;
      return;
    }
  const pool_struct* owner = pool_at(pool);
  u->hidden = owner && owner->owner == owner_hidden_to_all ? 2 : 0;
}

void collect_cards_from_map(int pool) {
  pool_struct* target = pool_at(pool);
  // Gathering the cards up is play, recorded card by card: every player gathers into a deck no one owns.
  if (!target || !may_change(Thing::pool_of(pool), Change::play)) return;
  int kept = -1;
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.value_types[0] != card_value_type || (u.flags & unit_in_pool) || u.location < 0 || u.location >= hex_count)
      continue;
    // A card face down is taken only by the player who played it (or the gamemaster): taking it would show
    // its face. The others stay where they lie, and the player is told why.
    if (!may_change(Thing::card_of(p))) {
      if (kept < 0) kept = p;
      continue;
    }
    const int hex = u.location;
    u.location = pool;
    u.flags |= unit_in_pool;
    ++target->count;
    // The card may join the records every replay holds as it is named, below `p`: the loop goes on past it.
    const int card = replay_record_card_removed_from_map(pool, p, hex, u.hidden);
    set_card_face_for_pool(card, pool);
    if (static_cast<std::size_t>(hex) < hex_piece_count.size() && hex_piece_count[static_cast<std::size_t>(hex)] > 0)
      --hex_piece_count[static_cast<std::size_t>(hex)];
    redraw_hex(hex);
  }
  if (kept >= 0) may_change_or_refuse(Thing::card_of(kept), "Pick Up All Cards");
}

void transfer_card(int card, int from, int to) {
  unit_info_struct* u = piece_at_mut(card);
  if (!u) return;
  if (pool_struct* f = pool_at(from); f && f->count > 0) --f->count;
  u->location = to;
  if (pool_struct* t = pool_at(to)) ++t->count;
  set_card_face_for_pool(card, to);
}

void cancel_card_wait() {
  if (click_mode != 10 && click_mode != 11) return;
  click_mode = 0;
  card_pile_index = -1;
  // Message 1 with no card makes the main window forget the card and show the normal mode again.
  if (wfc::Form* main = services().main_window()) main->post_message(1);
}

int deal_cards_to_hands(int pool, const std::vector<int>& hands, int per_hand) {
  const int k = static_cast<int>(hands.size());
  if (k == 0 || per_hand <= 0) return 0;
  cancel_card_wait();
  const int n = per_hand * k;
  int dealt = 0, r = 0;
  pool_struct* deck = pool_at(pool);
  for (int p = 0; p < unit_count && dealt < n; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location != pool || u.value_types[0] != card_value_type) continue;
    const int hand = hands[static_cast<std::size_t>(r)];
    if (deck && deck->count > 0) --deck->count;
    u.location = hand;
    if (pool_struct* h = pool_at(hand)) ++h->count;
    ++dealt;
    if (dealt == n) break;
    if (++r == k) {
      r = 0;
      if ((sound_on == 1 || (sound_on & 8)) && dealt / k < 10) {
        play_card_sound();
        wfc::pause(200);
      }
    }
  }
  return dealt;
}

void shuffle_deck(int pool) {
  cancel_card_wait();
  std::vector<int> list;
  std::vector<unit_info_struct> buffer;
  std::vector<bool> filled;
  try {
    // Sized by the cards found, not by the count the deck claims: a stale count cannot overrun them.
    list = cards_of_pool(pool);
    buffer.resize(list.size());
    filled.assign(list.size(), false);
  } catch (const std::bad_alloc&) {
    execution_message_box(list.empty() ? "Can not allocate unit_array_num array." : "Can not allocate temp array.");
    return;
  }
  play_shuffle_sound();
  // Where each card's record goes: the lists that name cards follow them.
  std::unordered_map<int, int> goes_to;
  int remaining = static_cast<int>(list.size());
  for (int card : list) {
    int r = random_below(remaining);
    for (std::size_t j = 0; j < filled.size(); ++j) {
      if (filled[j]) continue;
      if (r-- == 0) {
        buffer[j] = unit_info[static_cast<std::size_t>(card)];
        filled[j] = true;
        goes_to[card] = list[j];
        break;
      }
    }
    --remaining;
  }
  for (std::size_t i = 0; i < list.size(); ++i) unit_info[static_cast<std::size_t>(list[i])] = buffer[i];
  records_moved(record_table::pieces, [&goes_to](int i) {
    const auto it = goes_to.find(i);
    return it == goes_to.end() ? i : it->second;
  });
  replay_record_deck_shuffled(pool);
}

void shuffle_into_open_slots(std::vector<int>& slots, const std::vector<int>& rest) {
  int open = 0;
  for (int s : slots)
    if (s < 0) ++open;
  for (int card : rest) {
    if (card < 0) continue;
    int r = random_below(open);
    for (int& s : slots) {
      if (s >= 0) continue;
      if (r-- == 0) {
        s = card;
        break;
      }
    }
    --open;
  }
}

void apply_card_order(std::vector<int> slots) {
  const int last = slots.empty() ? -1 : *std::max_element(slots.begin(), slots.end());
  if (last < 0) return;
  const int top = table_end_for_top(last, -1) - 1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int moved = slots[i];
    if (moved < 0) continue;
    // A card that lies last already is on record too: the watchers' action count must not tell where in
    // the table the cards lay.
    if (moved == top)
      replay_record_stack_order(moved, moved);
    else
      move_unit_in_array(moved, top, true);
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      if (slots[j] > moved) --slots[j];
  }
}

void delete_card_hand(int pool) {
  if (!pool_at(pool)) return;
  cancel_card_wait();
  // Each card is recorded as it leaves, so that the hand's keeper and the gamemaster see which went and every
  // other watcher that a card left it.
  followed_list cards(record_table::pieces, cards_of_pool(pool));
  for (int& p : cards.places()) {
    replay_record_taken_from_pool(p);
    unit_info[static_cast<std::size_t>(p)].location = unit_free_location;
  }
  pool_array[static_cast<std::size_t>(pool)].count = 0;
  const std::string name = pool_name(pool);
  // Every pooled piece after the hand follows its pool down one place, whatever its index.
  delete_pool_record(pool);
  play_delete_sound();
  // The history restarts here, but never without what the player who deletes the hand did himself since
  // the game was opened. The pools after the hand took lower numbers, which those actions name: undo
  // goes no further back than the deletion.
  clear_replay_keeping_own_actions();
  if (replay_last_action() >= 0) replay_record_pool_deleted(logged_on_player, pool, name);
}

void delete_deck_cards(int pool) {
  cancel_card_wait();
  followed_list cards(record_table::pieces, cards_of_pool(pool));
  for (int& p : cards.places()) {
    replay_record_taken_from_pool(p);
    unit_info[static_cast<std::size_t>(p)].location = unit_free_location;
  }
  if (pool_struct* d = pool_at(pool)) d->count = 0;
  play_delete_sound();
}

int add_card_hand() {
  // A new hand starts as the maker's own; its owner dialog asks again.
  const int owner = owner_of_new_pool();
  if (!may_change_or_refuse(Thing::owned_by(owner), "Add New Hand")) return -1;
  const int hands = static_cast<int>(hand_pools().size());
  const int end_before = pool_end_index();
  const int slot = add_pool("New", pool_type_hand, owner);
  if (slot < 0) return slot;
  dialog_param = hands;
  dialog_param2 = slot;
  run_set_hand_owning_player_form();
  if (dialog_param2 < 0) {
    // A hand nobody named is no hand: no slot is left behind for the pool lists to show.
    take_back_pool_slot(slot, end_before);
    return -1;
  }
  return slot;
}

namespace {

// A card base named after the game it belongs to: no other game's saves name it.
bool base_is_games_own(const wfc::WFilePath& base) {
  return wfc::same_name_ignoring_case(base.name(), game_file_path.name()) &&
         base.folder() == game_file_path.folder();
}

// The new deck's files: from the chosen set under `from` (its folder and name), to the card base `to` with
// the deck's number.
struct DeckFiles {
  std::vector<std::pair<std::string, std::string>> copies;  // from, to
  std::vector<std::string> there;                           // targets that exist, as spelt on the disk
};

DeckFiles deck_files(const std::string& from, const std::string& to) {
  DeckFiles files;
  auto add = [&](const std::string& a, const std::string& b) {
    const std::string existing = wfc::resolve_existing(b);
    files.copies.push_back({a, existing.empty() ? b : existing});
    if (!existing.empty()) files.there.push_back(existing);
  };
  add(from + ".SET", to + ".SET");
  // A set without a display order keeps its own order; there is nothing to copy then.
  if (!wfc::resolve_existing(from + ".SDX").empty()) add(from + ".SDX", to + ".SDX");
  for (int z = 1; z <= 3; ++z) add(from + "-U" + std::to_string(z) + ".BMP", to + std::to_string(z) + ".BMP");
  return files;
}

// Puts the new deck's card files in place as one group, with the earlier decks' files when the game takes a
// card base of its own. False after a message naming what failed: then no file has changed.
bool write_deck_files(const std::vector<std::pair<std::string, std::string>>& copies) {
  LoaderProgress progress("File Creation Status", "Copying card symbol files.  Please wait...");
  std::vector<wfc::FileToPut> group;
  std::vector<std::string> unreadable;
  for (const auto& [from, to] : copies) {
    wfc::ByteReader in;
    const std::string source = wfc::resolve_existing(from);
    if (source.empty() || !in.open(source)) {
      unreadable.push_back(wfc::shown_path(wfc::WFilePath(from).file_name()));
      continue;
    }
    group.push_back({to, in.bytes()});
  }
  progress.set(40);
  if (!unreadable.empty()) {
    std::string text = "These card files could not be copied:";
    for (const auto& f : unreadable) text += "\n\r   " + f;
    error_box("File Copy Error", text + "\n\rNo deck was added.");
    return false;
  }
  std::string failed;
  const wfc::OwnSave own(wfc::paths_of(group), open_game_owner);
  if (!wfc::write_files_together(group, failed)) {
    const std::string why = wfc::last_write_failure_reason();
    error_box("File Copy Error", "This card file could not be written:\n\r   " +
                                     wfc::shown_path(wfc::WFilePath(failed).file_name()) +
                                     (why.empty() ? "" : "\n\r" + why) +
                                     "\n\rNo deck was added, and no file was changed.");
    return false;
  }
  progress.set(100);
  return true;
}

}  // namespace

bool makes_own_deck() {
  return logged_on_as_player() && !may_change(Thing::owned_by(owner_hidden_to_all)) &&
         may_change(Thing::owned_by(logged_on_player));
}

int create_card_deck() {
  // A new deck is hidden to all until its card dialog gives it to whom it chooses, and its card classes are
  // kept as it is: a deck open or hidden to all is the game's to make, the gamemaster's, or every player's
  // agreed. A player who may not make one of the game's makes one known to himself only: it is his from the
  // start, and so are its card classes.
  const bool own = makes_own_deck();
  if (!own &&
      !may_change_or_refuse(Thing::owned_by(owner_hidden_to_all), "Add New Deck", "A new card deck added"))
    return -1;
  const int n = static_cast<int>(deck_pools().size()) + 1;
  if (n > max_decks) {
    wfc::message_box("Creation Error", "The maximum number (20) decks have already been created.",
                     wfc::Icon::error);
    return -1;
  }
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_owner(services().main_window());
  dialog.set_title("Select Symbol Set For Deck");
  dialog.set_filters({{"KVR Symbol Sets (*.SET)", "*.SET"}, {"All Files (*.*)", "*.*"}});
  dialog.set_initial_folder(default_path_names.games_dir.path());
  if (!dialog.run()) return -1;
  const wfc::WFilePath source(dialog.path());
  const std::string source_name = source.name();
  const std::string from = source.folder() + source.name();
  const std::string deck_suffix = "-C" + std::to_string(n);

  // The game's first deck names the card base after the game, whatever an earlier set of decks left.
  const wfc::WFilePath kept_base = card_set_path;
  const CardFilesRead kept_read = card_files_read;
  // Decks read beside the game while the game names alike files elsewhere: the new deck goes beside the
  // game with them, not into the other folder, and the game names its card base there from now on.
  wfc::WFilePath named_base = card_set_path;
  if (n > 1 && card_files_read == CardFilesRead::beside_game_link_kept && !card_set_path.empty())
    named_base = wfc::WFilePath(game_file_path.folder() + card_set_path.name());
  const wfc::WFilePath base = n == 1 || named_base.empty() ? game_file_path : named_base;
  DeckFiles files = deck_files(from, base.folder() + base.name() + deck_suffix);
  std::vector<std::pair<std::string, std::string>> earlier;
  bool own_base = false;
  if (!files.there.empty() && !base_is_games_own(base)) {
    // Card files of this number under a card base the game shares with another game are that game's: this
    // game takes a card base of its own, its earlier decks' files copied there with the new one.
    own_base = true;
    files = deck_files(from, game_file_path.folder() + game_file_path.name() + deck_suffix);
    for (const CardFileCopy& c : card_file_copies(base, game_file_path))
      if (c.deck < n) earlier.push_back({c.from.empty() ? c.named : c.from, c.to});
  }
  // Files of the game's own card base, named after it, are its own (an earlier deck of that number, since
  // deleted): the new deck's files take their place.
  std::vector<std::pair<std::string, std::string>> copies = earlier;
  copies.insert(copies.end(), files.copies.begin(), files.copies.end());
  if (!write_deck_files(copies)) return -1;
  if (!(named_base == card_set_path)) {
    card_set_path = named_base;
    card_files_read = CardFilesRead::beside_game;
  }
  if (own_base) {
    card_set_path = game_file_path;
    card_set_path.set_extension("");
  }
  if (n == 1) card_set_path = wfc::WFilePath();

  const int end_before = pool_end_index();
  const int slot = add_pool(source_name, pool_type_deck, own ? logged_on_player : owner_hidden_to_all);
  if (slot < 0) return -1;

  const std::string set = find_card_set(n);
  if (set.empty() || !load_card_deck_files(n, set)) {
    error_box("Loading Error", "The card files were not loaded properly.  \n\rOperation aborted.");
    // Nothing of the deck stays: no slot, no half-read card table, and no card base when it was the first.
    take_back_pool_slot(slot, end_before);
    card_set_symbols[n - 1].release();
    for (auto& strip : card_strip_bitmaps[n - 1]) strip = gdi::Bitmap();
    card_set_path = n == 1 ? wfc::WFilePath() : kept_base;
    card_files_read = kept_read;
    return -1;
  }
  replay_record_rule_change("Deck " + std::to_string(n) + " \"" + pool_name(slot) + "\" added");
  dialog_param = n - 1;
  dialog_param2 = slot;
  run_set_num_cards_to_add_form();
  return slot;
}

int card_class_owner(int deck_owner) {
  return deck_owner >= 0 && deck_owner < owner_all_players ? deck_owner : owner_all_players;
}

void make_card_class(int cls, int d, int symbol, int deck_owner) {
  class_struct* c = class_at_mut(cls);
  if (!c) return;
  c->symbol = symbol;
  std::memset(c->name, 0, sizeof c->name);
  if (d >= 0 && d < max_decks && card_set_symbols[d] &&
      static_cast<std::size_t>(symbol) < card_set_symbols[d].size()) {
    const card_symbol_struct& s = card_set_symbols[d][static_cast<std::size_t>(symbol)];
    std::memcpy(c->name, s.name, sizeof s.name);
  }
  std::memset(c->values, 0, sizeof c->values);
  std::memset(c->value_types, 0, sizeof c->value_types);
  c->value_types[0] = card_value_type;
  c->value_types[1] = static_cast<std::uint8_t>(d);
  c->owner = static_cast<std::uint8_t>(card_class_owner(deck_owner));
  c->hidden_symbol = 0;
  c->facing_style = 0;
}

void make_card_piece(int p, int cls, int pool, int seen_by, int hidden) {
  unit_info_struct* u = piece_at_mut(p);
  const class_struct* c = class_at(cls);
  if (!u || !c) return;
  std::memset(u->name, 0, sizeof u->name);
  std::memcpy(u->name, c->name, 25);
  u->class_index = cls;
  std::memset(u->values, 0, sizeof u->values);
  u->value_types[0] = card_value_type;
  u->value_types[1] = static_cast<std::uint8_t>(seen_by);
  u->hidden = static_cast<std::uint8_t>(hidden);
  u->home_deck = pool;
  u->location = pool;
  u->flags = unit_in_pool;
  u->facing = 0;
  if (pool_struct* d = pool_at(pool)) ++d->count;
}

}  // namespace kvrgame
