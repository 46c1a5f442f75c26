#include "game/replay/record/replay_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/message_boxes.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_recording.h"
#include "game/replay/record/turns.h"

namespace kvrgame {

GameTable<std::uint8_t> replay_array;
ReplayRecording replay_recording;

namespace {

const std::uint8_t* stream_bytes() {
  return static_cast<const GameTable<std::uint8_t>&>(replay_array).get();
}

int pair_of(const std::uint8_t* a, int at) {
  return a[at] * 250 + a[at + 1];
}

// Passes over bytes up to the next opener, as the replay player passes over what it does not know.
int next_opener_from(int at) {
  const std::uint8_t* a = stream_bytes();
  int length = replay_stream_length();
  while (at < length && a[at] != replay_opener) ++at;
  return at;
}

// The end of `names` name fields from `at`, then of the bytes below 253 that may follow them (a placement
// keeps a pool index too large for its pool byte there; older players pass over such bytes to the next
// action, so the stored form stays theirs). -1 when a name runs past the end.
int names_end(int at, int names) {
  for (int i = 0; i < names; ++i) {
    int size = replay_name_size_at(at);
    if (size < 0) return -1;
    at += size;
  }
  const std::uint8_t* a = stream_bytes();
  int length = replay_stream_length();
  while (at < length && a[at] < replay_opener) ++at;
  return at;
}

// Payload sizes of the card kinds by sub-kind; 0 for a sub-kind this program does not know.
int deck_action_size(int sub_kind) {
  switch (sub_kind) {
    case 1:
      return 7;
    case 2:
      return 4;
    case 3:
      return 9;
    case 4:
      return 8;
    case 5:
      return 9;
    default:
      return 0;
  }
}

int hand_action_size(int sub_kind) {
  if (sub_kind >= 1 && sub_kind <= 4) return 10;
  if (sub_kind == 5) return 6;
  if (sub_kind == 6) return 9;
  return 0;
}

void forget_recording() {
  replay_recording.move_reveal_openers.clear();
  replay_recording.open_group = -1;
  replay_recording.last_roll = -1;
}

using standing = replay_standing;

// One action whose maker is known: where it opens, its kind (an entry that no longer matches the bytes
// there names nobody), the player byte of whoever was logged on, how he stood, and whether it was recorded
// in an earlier sitting. In stream order.
struct recorded_by {
  int opener;
  std::uint8_t kind;
  std::uint8_t player;
  standing by;
  bool earlier;
  // Recorded in this sitting and saved with the game since.
  bool saved = false;
};
std::vector<recorded_by> recorders;

// By the players' places in the table: whether each record had a password when the game was opened, and
// has kept its name since. Only such a player proves by his password who he is: standing goes with the
// record, not the name, for whoever sits at the keyboard may make a player, take the name of one without
// a password, or rename his own record and make a new player of the old name.
std::vector<bool> guarded_at_opening;
// The game was read from a file in this run (else it was made here, with no earlier sitting).
bool sitting_of_a_saved_game = false;

standing standing_of(int player) {
  if (player == -1) return standing::visitor;
  if (player < 0 || player >= player_count()) return standing::nobody;
  const player_struct& p = player_array[static_cast<std::size_t>(player)];
  // A gamemaster without a password proves nothing: whoever opens the game may log on as him.
  if (p.password[0] == 0) return standing::no_password;
  // Nor does one given in this sitting, the gamemaster's too: whoever logged on as him gave it.
  // In a game made in this sitting there is no earlier sitting that a password given here could take: its
  // gamemaster with a password clears as the game's maker.
  if ((p.flags & player_is_gamemaster) != 0 && !sitting_of_a_saved_game) return standing::gamemaster;
  const auto at = static_cast<std::size_t>(player);
  if (at >= guarded_at_opening.size() || !guarded_at_opening[at]) return standing::new_password;
  return (p.flags & player_is_gamemaster) != 0 ? standing::gamemaster : standing::own_password;
}

// Whether one who stood so proved who he was.
bool proved(standing by) {
  return by == standing::own_password || by == standing::gamemaster;
}

std::uint8_t player_byte_of(int player) {
  return static_cast<std::uint8_t>(player >= 0 && player < 250 ? player : 255);
}

// The entry of the action opened at `opener`, or null when its maker is not known.
const recorded_by* entry_at(int opener) {
  auto it = std::lower_bound(recorders.begin(), recorders.end(), opener,
                             [](const recorded_by& r, int at) { return r.opener < at; });
  if (it == recorders.end() || it->opener != opener) return nullptr;
  const int length = replay_stream_length();
  if (opener + 1 >= length || replay_array[static_cast<std::size_t>(opener)] != replay_opener ||
      replay_array[static_cast<std::size_t>(opener) + 1] != it->kind)
    return nullptr;
  return &*it;
}

// The entries of the actions that open at `offset` or behind it leave with them.
void forget_recorders_from(int offset) {
  while (!recorders.empty() && recorders.back().opener >= offset) recorders.pop_back();
}

}  // namespace

int replay_stream_length() {
  std::size_t size = replay_array.size();
  return size ? static_cast<int>(size) - 1 : 0;
}

void replay_put_pair(std::int32_t offset, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  replay_array[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>((u / 250) & 0xFF);
  replay_array[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(u % 250);
}

int replay_pair_at(int offset) {
  if (offset < 0 || offset + 2 > replay_stream_length()) return -1;
  return pair_of(stream_bytes(), offset);
}

int replay_name_size(const char* name) {
  std::size_t n = strnlen(name, 25);
  return static_cast<int>(n < 25 ? n + 1 : n);
}

int replay_put_name(std::int32_t offset, const char* name) {
  int size = replay_name_size(name);
  std::size_t n = strnlen(name, 25);
  for (std::size_t i = 0; i < n; ++i)
    replay_array[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(name[i]);
  if (n < 25) replay_array[static_cast<std::size_t>(offset) + n] = 0;
  return size;
}

int replay_name_size_at(int offset) {
  const std::uint8_t* a = stream_bytes();
  int length = replay_stream_length();
  for (int i = 0; i < 25; ++i) {
    if (offset + i >= length) return -1;
    if (a[offset + i] == 0) return i + 1;
  }
  return 25;
}

namespace {

// One piece's entry of the header: its class, its location (63002 for a piece in a pool) and hidden state.
struct header_entry {
  std::int32_t class_index;
  std::int32_t location;
  std::uint8_t hidden;
};

// The header's entries for the pieces as they stand, the end record the last.
std::vector<header_entry> header_now() {
  std::size_t records = 0;
  if (unit_info) {
    while (records < unit_info.size() && unit_info[records].location != unit_end_location) ++records;
    if (records < unit_info.size()) ++records;  // the end record is part of the header
  }
  std::vector<header_entry> entries;
  entries.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    const unit_info_struct& u = unit_info[i];
    entries.push_back(
        {u.class_index, (u.flags & unit_in_pool) ? in_pool_replay_location : u.location, u.hidden});
  }
  return entries;
}

// Whether the kind-23 action opened at `opener` moved its piece out of one pool into another (a gift, or a
// piece sent back to its keeper): playing it back changes only which pool holds it.
bool moved_between_pools(const std::uint8_t* a, int opener) {
  return a[opener + 1] == replay_kind_unit_removed && pair_of(a, opener + 9) == in_pool_replay_location &&
         a[opener + 11] != 0;
}

// Takes the action opened at `opener` back out of `entries`, which then hold the pieces as they stood before
// it, so far as the header holds them. A reveal, a placement, a card played onto the board and the move of a
// lone piece record only the hidden states they left: such an action takes back those it changed to the
// states `found` gives (pairs of a piece, by its place in the table then, and its state just before it, in
// the order of the pieces; -1 where nothing tells), or, without them, leaves them as they are.
void revert_in_header(std::vector<header_entry>& entries, int opener,
                      const std::vector<std::pair<int, int>>* found = nullptr) {
  const std::uint8_t* a = stream_bytes();
  const int p = opener + 2;
  const int pieces = static_cast<int>(entries.size()) - 1;  // the end record stays where it is
  auto entry = [&](int piece) {
    return piece >= 0 && piece < pieces ? &entries[static_cast<std::size_t>(piece)] : nullptr;
  };
  // The hidden state the piece had before the action, when it is known and the action changed it.
  auto take_back_hidden = [&](int piece, int left) {
    if (!found || found->empty()) return;
    auto it = std::lower_bound(found->begin(), found->end(), std::pair<int, int>{piece, -1});
    if (it == found->end() || it->first != piece) return;
    if (header_entry* e = entry(piece); e && it->second >= 0 && it->second != left)
      e->hidden = static_cast<std::uint8_t>(it->second);
  };
  switch (a[opener + 1]) {
    case replay_kind_move_reveal:
    case replay_kind_range_reveal_old:
      for (int k = 0, n = a[p + 1]; k < n; ++k) take_back_hidden(pair_of(a, p + 3 + 3 * k), 0);
      break;
    case replay_kind_los_reveal:
    case replay_kind_range_reveal:
      for (int k = 0, n = pair_of(a, p + 1); k < n; ++k) take_back_hidden(k, a[p + 3 + k]);
      break;
    case replay_kind_move: {
      replay_move m;
      if (!replay_move_at(opener, m)) break;
      for (const replay_move::moved& k : m.pieces)
        if (header_entry* e = entry(k.piece)) e->location = m.start;
      // The pieces the enemy found on the way were as hidden before it as the record keeps. A record that
      // keeps none may still be of a lone piece found on the way, laid down as hidden as it was when the
      // move ended.
      for (const move_found_entry& f : m.found)
        if (header_entry* e = entry(m.pieces[static_cast<std::size_t>(f.place)].piece))
          e->hidden = static_cast<std::uint8_t>(f.hidden_before);
      if (m.found.empty() && m.pieces.size() == 1) take_back_hidden(m.pieces[0].piece, m.lowest_hidden);
      break;
    }
    case replay_kind_v1_unit_removed:
    case replay_kind_unit_removed:
      if (header_entry* e = entry(pair_of(a, p + 1))) {
        e->location = pair_of(a, p + 7);
        // Out of one pool into another, it kept its class and hidden state, which later actions may have
        // changed since.
        if (moved_between_pools(a, opener)) break;
        e->class_index = pair_of(a, p + 3);
        e->hidden = a[p];
      }
      break;
    case replay_kind_unit_placed:
      // Taken from a pool, or made on the spot.
      if (header_entry* e = entry(pair_of(a, p + 1)))
        e->location = a[p + 9] != 0 ? in_pool_replay_location : unit_free_location;
      take_back_hidden(pair_of(a, p + 1), a[p]);
      break;
    case replay_kind_class_change:
      if (header_entry* e = entry(pair_of(a, p + 1))) e->class_index = pair_of(a, p + 3);
      break;
    case replay_kind_hidden_change:
      if (header_entry* e = entry(pair_of(a, p + 1))) e->hidden = a[p + 3];
      break;
    case replay_kind_deck:
    case replay_kind_hand: {
      // A card played onto the board came from its deck or hand.
      const int played = a[opener + 1] == replay_kind_deck ? 5 : 6;
      if (a[p + 3] != played) break;
      if (header_entry* e = entry(pair_of(a, p + 4))) e->location = in_pool_replay_location;
      take_back_hidden(pair_of(a, p + 4), a[p + 8] ? 0 : 1);
      break;
    }
    case replay_kind_board_card: {
      header_entry* e = entry(pair_of(a, p + 1));
      if (!e) break;
      const int sub_kind = a[p + 3];
      if (sub_kind == 1 || sub_kind == 2) {
        e->location = pair_of(a, p + 4);
        e->hidden = a[p + 6];
      } else if (sub_kind == 3) {
        // The older flip holds the two hidden bytes only.
        e->hidden = replay_action_end(opener) == p + 6 ? a[p + 4] : a[p + 6];
      }
      break;
    }
    case replay_kind_stack_order: {
      // Each piece moved from `from` to `to`, the ones between closing up: they go back, the last first.
      const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(opener);
      for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        const auto [from, to] = *move;
        if (from < 0 || to < 0 || from >= pieces || to >= pieces) continue;
        auto first = entries.begin();
        if (to > from)
          std::rotate(first + from, first + to, first + to + 1);
        else if (to < from)
          std::rotate(first + to, first + to + 1, first + from + 1);
      }
      break;
    }
    default:
      break;
  }
}

// A new stream: `header`, the current turn, then `tail` (whole actions, with who recorded each, their
// openers counted from the tail's start). The stream gets its new memory before it lets the old go, so a
// history is never lost for want of memory.
bool start_new_stream(const std::vector<header_entry>& header_entries, const std::vector<std::uint8_t>& tail,
                      const std::vector<recorded_by>& tail_recorders) {
  const std::size_t records = header_entries.size();
  const std::size_t header = 5 * records + 4;
  const std::size_t length = header + tail.size() + 1;
  if (length > static_cast<std::size_t>(INT32_MAX) || !replay_array.allocate(length)) {
    execution_message_box("Can not allocate replay array!");
    return false;
  }
  replay_put_pair(0, static_cast<std::int32_t>(records));
  for (std::size_t i = 0; i < records; ++i) {
    const header_entry& e = header_entries[i];
    auto at = static_cast<std::int32_t>(2 + 5 * i);
    replay_put_pair(at, e.class_index);
    replay_put_pair(at + 2, e.location);
    replay_array[static_cast<std::size_t>(at) + 4] = e.hidden;
  }
  // The turn is a pair: a turn the pair cannot hold is kept within it, never written as the opener or
  // end byte that a wrapped high byte would give.
  replay_put_pair(static_cast<std::int32_t>(2 + 5 * records), std::clamp(game_turn, 0, max_pair_value));
  if (!tail.empty()) std::memcpy(replay_array.get() + header, tail.data(), tail.size());
  replay_array[length - 1] = replay_end_byte;
  forget_recording();
  recorders.clear();
  for (const recorded_by& r : tail_recorders)
    recorders.push_back({r.opener + static_cast<int>(header), r.kind, r.player, r.by, r.earlier, r.saved});
  return true;
}

// What of a piece the header holds: its place (a location, a pool, out of the game), its class and its
// hidden state.
enum piece_field : std::uint8_t { field_place = 1, field_class = 2, field_hidden = 4 };

// Calls `touch(piece, sets, changes, hidden)` for each piece the action opened at `opener` has to do with:
// `sets` the fields that playing it back writes (or that taking it back out of the header writes), `changes`
// those it changed in the game when it was done, `hidden` the hidden state playing it back leaves the piece
// in (-1 when it keeps its own). A combat moves nothing, but its playback puts its pieces where it found
// them; a move changes only where its pieces stand, but its playback lays them down as it recorded them.
template <class Touch>
void pieces_of_action(int opener, Touch&& touch) {
  const std::uint8_t* a = stream_bytes();
  const int p = opener + 2;
  constexpr std::uint8_t all = field_place | field_class | field_hidden;
  switch (a[opener + 1]) {
    case replay_kind_move: {
      // The move holds the lowest hidden state of its pieces: a lone piece's own, which playback gives it.
      // Pieces the enemy found on the way arrive open, a group's too.
      const int n = pair_of(a, p + 1);
      const std::vector<move_found_entry> on_way = replay_move_found_at(opener);
      if (on_way.empty()) {
        for (int k = 0; k < n; ++k) touch(pair_of(a, p + 7 + 6 * k), all, field_place, n == 1 ? a[p] : -1);
        break;
      }
      replay_move m;
      if (!replay_move_at(opener, m)) break;
      for (std::size_t k = 0; k < m.pieces.size(); ++k) {
        const bool found = std::any_of(on_way.begin(), on_way.end(),
                                       [k](const move_found_entry& f) { return f.place == static_cast<int>(k); });
        touch(m.pieces[k].piece, all, found ? std::uint8_t{field_place | field_hidden} : std::uint8_t{field_place},
              found ? 0 : (m.pieces.size() == 1 ? m.lowest_hidden : -1));
      }
      break;
    }
    case replay_kind_combat: {
      const int pieces = pair_of(a, p) + pair_of(a, p + 2);
      for (int k = 0; k < pieces; ++k) touch(pair_of(a, p + 4 + 8 * k), field_place | field_class, 0, -1);
      break;
    }
    case replay_kind_v1_unit_removed:
      touch(pair_of(a, p + 1), all, field_place, -1);
      break;
    case replay_kind_unit_removed: {
      const bool between_pools = moved_between_pools(a, opener);
      touch(pair_of(a, p + 1), between_pools ? std::uint8_t{field_place} : all, field_place,
            between_pools ? -1 : a[p]);
      break;
    }
    case replay_kind_unit_placed:
      // A piece made on the spot gets its class and hidden state with its place.
      touch(pair_of(a, p + 1), all, all, a[p]);
      break;
    case replay_kind_class_change:
      touch(pair_of(a, p + 1), all, field_class, a[p]);
      break;
    case replay_kind_move_reveal:
    case replay_kind_range_reveal_old:
      for (int k = 0, n = a[p + 1]; k < n; ++k)
        touch(pair_of(a, p + 3 + 3 * k), field_hidden, field_hidden, 0);
      break;
    case replay_kind_hidden_change:
      touch(pair_of(a, p + 1), field_hidden, field_hidden, a[p + 4]);
      break;
    case replay_kind_los_reveal:
    case replay_kind_range_reveal:
      // Every piece's hidden state, as the reveal left it.
      for (int k = 0, n = pair_of(a, p + 1); k < n; ++k) touch(k, field_hidden, field_hidden, a[p + 3 + k]);
      break;
    case replay_kind_deck:
      // A card played onto the board lies face up (0) or face down (1).
      if (a[p + 3] == 5)
        touch(pair_of(a, p + 4), field_place | field_hidden, field_place | field_hidden, a[p + 8] ? 0 : 1);
      break;
    case replay_kind_hand:
      if (a[p + 3] >= 1 && a[p + 3] <= 4) touch(pair_of(a, p + 4), field_place, field_place, -1);
      if (a[p + 3] == 6)
        touch(pair_of(a, p + 4), field_place | field_hidden, field_place | field_hidden, a[p + 8] ? 0 : 1);
      break;
    case replay_kind_board_card:
      if (a[p + 3] == 1 || a[p + 3] == 2)
        touch(pair_of(a, p + 1), field_place | field_hidden, field_place, -1);
      if (a[p + 3] == 3) {
        // The older flip holds the two hidden bytes only.
        const bool short_form = replay_action_end(opener) == p + 6;
        touch(pair_of(a, p + 1), field_hidden, field_hidden, a[short_form ? p + 5 : p + 7]);
      }
      break;
    default:
      break;
  }
}

// Whether the action opened at `opener` records only the hidden states it left, which taking it back out of
// a header needs from before it: a reveal, a placement, a card played onto the board, the move of a lone
// piece.
bool leaves_hidden_unrecorded(int opener) {
  const std::uint8_t* a = stream_bytes();
  switch (a[opener + 1]) {
    case replay_kind_move:
      return pair_of(a, opener + 3) == 1 && replay_move_found_at(opener).empty();
    case replay_kind_move_reveal:
    case replay_kind_range_reveal_old:
    case replay_kind_los_reveal:
    case replay_kind_range_reveal:
    case replay_kind_unit_placed:
      return true;
    case replay_kind_deck:
      return a[opener + 5] == 5;
    case replay_kind_hand:
      return a[opener + 5] == 6;
    default:
      return false;
  }
}

// Each piece the stack-order action opened at `opener` moved (all of a re-stack's, in turn) goes from its
// place to its new one, the places between closing up, in `order` (one entry per piece by its place in the
// table, the end record last).
template <class T>
void follow_stack_order(std::vector<T>& order, int opener) {
  const int pieces = static_cast<int>(order.size()) - 1;
  for (const auto& [from, to] : replay_stack_moves_at(opener)) {
    if (from < 0 || to < 0 || from >= pieces || to >= pieces) continue;
    auto first = order.begin();
    if (to > from)
      std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
      std::rotate(first + to, first + from, first + from + 1);
  }
}

// Calls `f(piece)` for each piece whose hidden state taking the action opened at `opener` back out of a
// header sets from the action's own record, whatever it was (as revert_in_header does): a hidden state
// changed, a piece taken off the board or out of the game, a card taken off the board or turned, the
// pieces a move found on the way.
template <class F>
void hidden_taken_back(int opener, F&& f) {
  const std::uint8_t* a = stream_bytes();
  const int p = opener + 2;
  switch (a[opener + 1]) {
    case replay_kind_hidden_change:
      f(pair_of(a, p + 1));
      break;
    case replay_kind_v1_unit_removed:
    case replay_kind_unit_removed:
      if (!moved_between_pools(a, opener)) f(pair_of(a, p + 1));
      break;
    case replay_kind_board_card:
      if (a[p + 3] >= 1 && a[p + 3] <= 3) f(pair_of(a, p + 1));
      break;
    case replay_kind_move: {
      if (replay_move_found_at(opener).empty()) break;
      replay_move m;
      if (!replay_move_at(opener, m)) break;
      for (const move_found_entry& e : m.found) f(m.pieces[static_cast<std::size_t>(e.place)].piece);
      break;
    }
    default:
      break;
  }
}

// For each of the kept actions `kept` (openers, in stream order) that records only the hidden states it
// left (leaves_hidden_unrecorded), the hidden state just before it of each piece whose state taking it back
// out of the header changes, as playing the stream from its header gives them: pairs of the piece, by its
// place in the table as it stood then, and its state, in the order of the pieces. Only what the new header
// takes from it: the kept actions are taken back last first, so of all that take back a piece's hidden
// state the earliest stands, and a piece an earlier kept action takes back is left out of the later ones'
// lists. The lists hold at most one entry a piece, however many kept reveals touch every piece. A piece
// made since the stream began that no action has placed has no state to tell, and is left out too.
std::vector<std::vector<std::pair<int, int>>> hidden_before(const std::vector<int>& kept) {
  std::vector<std::vector<std::pair<int, int>>> found;
  std::size_t lists = 0;
  for (int opener : kept)
    if (leaves_hidden_unrecorded(opener)) ++lists;
  if (lists == 0) return found;
  found.reserve(lists);
  const std::uint8_t* a = stream_bytes();
  const int records = replay_header_end() < 0 ? 0 : std::max(replay_pair_at(0), 0);
  std::vector<int> hidden(std::max(static_cast<std::size_t>(records), unit_info ? unit_info.size() : 0), -1);
  for (int i = 0; i < records; ++i) hidden[static_cast<std::size_t>(i)] = a[6 + 5 * i];
  // Whether an earlier kept action already takes back the piece's hidden state.
  std::vector<std::uint8_t> decided(hidden.size(), 0);
  auto in_table = [&hidden](int piece) { return piece >= 0 && static_cast<std::size_t>(piece) < hidden.size(); };
  auto next = kept.begin();
  for (int opener : replay_action_openers()) {
    if (next == kept.end()) break;
    if (opener == *next) {
      if (leaves_hidden_unrecorded(opener)) {
        std::vector<std::pair<int, int>>& before = found.emplace_back();
        pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t, int state) {
          if (state < 0 || !in_table(piece)) return;
          const auto i = static_cast<std::size_t>(piece);
          if (decided[i] || hidden[i] < 0 || hidden[i] == state) return;
          before.emplace_back(piece, hidden[i]);
          decided[i] = 1;
        });
        std::sort(before.begin(), before.end());
      } else {
        hidden_taken_back(opener, [&](int piece) {
          if (in_table(piece)) decided[static_cast<std::size_t>(piece)] = 1;
        });
      }
      ++next;
    }
    if (a[opener + 1] == replay_kind_stack_order) {
      follow_stack_order(hidden, opener);
      follow_stack_order(decided, opener);
    }
    pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t, int state) {
      if (state >= 0 && in_table(piece)) hidden[static_cast<std::size_t>(piece)] = state;
    });
  }
  found.resize(lists);
  return found;
}

// Whether a clear by `clearer` (a player's index) keeps the action `r`, whose maker is known.
//
// Of what was recorded in this sitting it keeps what he did, what the gamemaster did, every record undo
// refuses, and what was done under a name anyone at the keyboard could take: a player made since the game
// was opened, one without a password, the visitor. A clearer who proves by no password of his own who he is
// may have done all of it: he keeps it all.
//
// Of what was read with the game it keeps what he recorded in any sitting. A clearer who proves by no
// password of his own who he is may be any player who did: he keeps too what was recorded there by one who
// proved himself by his own password, or a player could clear his own record by logging on under another
// name. What was done there under a name anyone could take is that name's.
bool clear_keeps(const recorded_by& r, std::uint8_t clearer, bool clearer_proved) {
  if (r.player == clearer) return true;
  if (r.earlier) return !clearer_proved && r.by == standing::own_password;
  return r.by != standing::own_password || !clearer_proved || replay_action_outlasts_undo(r.opener);
}

}  // namespace

void replay_begin_sitting() {
  for (recorded_by& r : recorders) r.earlier = true;
  forget_recording();
  guarded_at_opening.clear();
  sitting_of_a_saved_game = true;
  const int n = player_count();
  for (int i = 0; i < n; ++i)
    guarded_at_opening.push_back(player_array[static_cast<std::size_t>(i)].password[0] != 0);
}

bool replay_player_proves_himself(int player) {
  return proved(standing_of(player));
}

bool replay_password_from_opening(int player) {
  if (player < 0 || player >= player_count()) return false;
  const auto at = static_cast<std::size_t>(player);
  return player_array[at].password[0] != 0 && at < guarded_at_opening.size() && guarded_at_opening[at];
}

void replay_player_renamed(int player) {
  if (player >= 0 && static_cast<std::size_t>(player) < guarded_at_opening.size())
    guarded_at_opening[static_cast<std::size_t>(player)] = false;
}

void replay_player_given_password(int player) {
  replay_player_renamed(player);
}

void replay_forget_makers() {
  recorders.clear();
}

bool replay_start_new() {
  return start_new_stream(header_now(), {}, {});
}

bool replay_start_new_keeping(int player) {
  if (player < 0) return replay_start_new();
  replay_settle();
  const std::uint8_t clearer = player_byte_of(player);
  const bool clearer_proved = proved(standing_of(player));
  const std::uint8_t* a = stream_bytes();
  // The kept actions, each with its maker when known.
  std::vector<std::pair<int, const recorded_by*>> kept;
  // A kept roll keeps the comment it was closed with, which follows it.
  int roll_comment_at = -1;
  // The fields of each piece (by its place in the table as it stood then) that a kept action wrote. The
  // replay must end where the game is: an action that changed such a field later goes with the kept ones,
  // whoever did it, or the kept action would leave the piece as it was before it (a move kept and the
  // removal behind it dropped would show the piece standing where the game has nothing).
  // Pieces made since the stream began lie behind the header's.
  std::vector<std::uint8_t> set_by_kept(
      std::max(static_cast<std::size_t>(std::max(replay_pair_at(0), 0)), unit_info ? unit_info.size() : 0),
      0);
  auto field_of = [&set_by_kept](int piece) -> std::uint8_t* {
    return piece >= 0 && static_cast<std::size_t>(piece) < set_by_kept.size()
               ? &set_by_kept[static_cast<std::size_t>(piece)]
               : nullptr;
  };
  // A kept return the clearer did not see (a piece of another's sent back to its keeper when he deleted
  // his pool) brings nothing along: what it brought would tell him of it, in the actions he then watches.
  // It goes instead when a later action that goes moved its piece, whose place it would otherwise undo: by
  // each piece (as set_by_kept), the kept action's place in `kept`, or -1. (A piece taken out of the game
  // where the clearer did not see it is kept as every other removal is.)
  std::vector<int> untold_kept(set_by_kept.size(), -1);
  std::vector<bool> dropped;
  // Group placements still to come behind a kept group: they go with it.
  int group_left = 0;
  for (int opener : replay_action_openers()) {
    const int end = replay_action_end(opener);
    if (end < 0) continue;
    const std::uint8_t kind = a[opener + 1];
    // An action whose maker nothing tells was read with the game and goes, unless it must stay with a kept
    // one.
    const recorded_by* r = entry_at(opener);
    // The actions name pieces by their place in the table: an order of a stack changed behind a kept action
    // goes with it, or that action would name other pieces. They name pools, decks and hands by number too:
    // a pool deleted or the pools reordered behind a kept action goes with it, or playback would name the
    // pool that took the number since.
    bool keep = (r && clear_keeps(*r, clearer, clearer_proved)) || opener == roll_comment_at ||
                ((kind == replay_kind_stack_order || kind == replay_kind_pool_deleted) && !kept.empty()) ||
                (kind == replay_kind_unit_placed && group_left > 0);
    if (!keep)
      pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t changes, int) {
        if (const std::uint8_t* f = field_of(piece)) keep = keep || (*f & changes) != 0;
      });
    roll_comment_at = keep && kind == replay_kind_die_roll && a[end - 1] != 0 ? end : -1;
    if (kind == replay_kind_unit_placed && group_left > 0) --group_left;
    if (!keep) {
      pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t changes, int) {
        if (piece < 0 || static_cast<std::size_t>(piece) >= untold_kept.size() || !(changes & field_place))
          return;
        int& untold = untold_kept[static_cast<std::size_t>(piece)];
        if (untold >= 0) dropped[static_cast<std::size_t>(untold)] = true;
        untold = -1;
      });
      continue;
    }
    kept.emplace_back(opener, r);
    dropped.push_back(false);
    if (kind == replay_kind_multi_placed) group_left = pair_of(a, opener + 2);
    if (kind == replay_kind_stack_order) {
      // The fields go with their pieces to their new places.
      follow_stack_order(set_by_kept, opener);
      follow_stack_order(untold_kept, opener);
    }
    if (replay_action_returned_unseen_by(opener, player)) {
      pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t, int) {
        if (piece >= 0 && static_cast<std::size_t>(piece) < untold_kept.size())
          untold_kept[static_cast<std::size_t>(piece)] = static_cast<int>(kept.size()) - 1;
      });
      continue;
    }
    pieces_of_action(opener, [&](int piece, std::uint8_t sets, std::uint8_t, int) {
      if (std::uint8_t* f = field_of(piece)) *f = static_cast<std::uint8_t>(*f | sets);
    });
  }
  for (std::size_t k = kept.size(); k-- > 0;)
    if (dropped[k]) kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(k));
  // The kept actions play back from the pieces as they stood before them: the header is the pieces as they
  // stand now, with what the kept actions did taken back whole, last first: a reveal with the hidden states
  // it changed too, or each watcher's replay would start with the pieces as the reveal left them (a hidden
  // piece shown open where it stood before a kept move, open pieces the reveal hid again shown hidden).
  std::vector<int> kept_openers;
  kept_openers.reserve(kept.size());
  for (const auto& k : kept) kept_openers.push_back(k.first);
  const std::vector<std::vector<std::pair<int, int>>> found = hidden_before(kept_openers);
  std::vector<header_entry> header = header_now();
  auto found_at = found.rbegin();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    revert_in_header(header, it->first, leaves_hidden_unrecorded(it->first) ? &*found_at++ : nullptr);
  std::vector<std::uint8_t> tail;
  std::vector<recorded_by> tail_recorders;
  for (const auto& [opener, r] : kept) {
    if (r)
      tail_recorders.push_back(
          {static_cast<int>(tail.size()), r->kind, r->player, r->by, r->earlier, r->saved});
    tail.insert(tail.end(), a + opener, a + replay_action_end(opener));
  }
  return start_new_stream(header, tail, tail_recorders);
}

std::int32_t replay_append(int payload_size, int kind) {
  if (payload_size < 0) payload_size = 0;
  std::uint8_t kind_byte = static_cast<std::uint8_t>(kind & 0xFF);
  // A group placement stays open while its pieces are recorded; anything else closes it first.
  if (kind_byte != 3) replay_settle();
  // The new action goes where the closing 254 stands.
  std::size_t end = static_cast<std::size_t>(replay_stream_length());
  std::size_t length = end + static_cast<std::size_t>(payload_size) + 3;
  if (length > static_cast<std::size_t>(INT32_MAX) || !replay_array.resize(end, length)) {
    execution_message_box("Can not allocate replay array!");
    return -1;
  }
  replay_array[end] = replay_opener;
  replay_array[end + 1] = kind_byte;
  forget_recorders_from(static_cast<int>(end));
  recorders.push_back({static_cast<int>(end), kind_byte, player_byte_of(logged_on_player),
                       standing_of(logged_on_player), false});
  replay_array[length - 1] = replay_end_byte;
  if (kind_byte == 0) replay_recording.move_reveal_openers.clear();
  if (kind_byte != 6 && kind_byte != 7) replay_recording.last_roll = -1;
  game_changed = 1;
  return static_cast<std::int32_t>(end + 2);
}

void free_replay() {
  replay_array.release();
  forget_recording();
  recorders.clear();
  guarded_at_opening.clear();
  sitting_of_a_saved_game = false;
}

namespace {

// A stream set aside with what is kept beside it.
struct replay_aside {
  GameTable<std::uint8_t> stream;
  ReplayRecording recording;
  std::vector<recorded_by> makers;
  std::vector<bool> guarded;
  bool saved_sitting = false;
  void exchange() {
    replay_array.swap(stream);
    std::swap(replay_recording, recording);
    std::swap(recorders, makers);
    std::swap(guarded_at_opening, guarded);
    std::swap(sitting_of_a_saved_game, saved_sitting);
  }
};
// A game set aside (an open waiting for its log-on) may be let go by a static of another file as the
// program ends, in whatever order the statics go: the list it drops its stream from is never destroyed, so
// it is there for any of them.
std::vector<std::unique_ptr<replay_aside>>& replays_set_aside() {
  static auto* list = new std::vector<std::unique_ptr<replay_aside>>;
  return *list;
}

}  // namespace

void replay_set_aside() {
  replays_set_aside().push_back(std::make_unique<replay_aside>());
  replays_set_aside().back()->exchange();
}

void replay_take_back() {
  if (replays_set_aside().empty()) return;
  replays_set_aside().back()->exchange();
  replays_set_aside().pop_back();
}

void replay_drop_set_aside() {
  if (!replays_set_aside().empty()) replays_set_aside().pop_back();
}

bool replay_set_bytes(const std::uint8_t* bytes, int length) {
  if (length < 0) return false;
  if (!replay_array.allocate_for_overwrite(static_cast<std::size_t>(length) + 1)) return false;
  if (length) std::memcpy(replay_array.get(), bytes, static_cast<std::size_t>(length));
  replay_array[static_cast<std::size_t>(length)] = replay_end_byte;
  forget_recording();
  recorders.clear();
  return true;
}

void replay_cut_at(int offset) {
  int length = replay_stream_length();
  if (offset < 0 || offset >= length) return;
  replay_array.resize(static_cast<std::size_t>(offset), static_cast<std::size_t>(offset) + 1);
  replay_array[static_cast<std::size_t>(offset)] = replay_end_byte;
  forget_recording();
  forget_recorders_from(offset);
}

int replay_header_end() {
  int length = replay_stream_length();
  if (length < 2) return -1;
  long end = 5L * pair_of(stream_bytes(), 0) + 4;
  return end <= length ? static_cast<int>(end) : -1;
}

namespace {

// replay_action_end over the stream's bytes `a` of `length`: the walks over a whole history call it once
// per action, so it takes the stream from them instead of asking for it each time.
[[gnu::always_inline]] inline int action_end_in(const std::uint8_t* a, int length, int opener) {
  if (opener < 0 || opener + 2 > length || a[opener] != replay_opener) return -1;
  int kind = a[opener + 1];
  int p = opener + 2;
  // Counts are read only where the payload holds them.
  auto has = [&](int n) { return p + n <= length; };
  long size = -1;
  switch (kind) {
    case 0: {
      if (!has(5)) return -1;
      const int pieces = pair_of(a, p + 1), steps = pair_of(a, p + 3);
      size = 7 + 6L * pieces + 2L * steps;
      // A move found on the way keeps more behind its path: an older game's record of where, or the parts
      // that follow this one.
      if (p + size < length && (a[p + size] == move_found_marker || a[p + size] == move_part_marker))
        return move_tail_end(a, length, opener, static_cast<int>(p + size));
      // One found nowhere keeps what each watcher saw of its pieces behind its path, when that stands there
      // whole; else those bytes are passed over as an older reader passes over them.
      if (p + size < length && a[p + size] == sight_as_made_marker && pieces <= max_moving_pieces)
        size += sight_as_made_size(a, length, static_cast<int>(p + size), pieces);
      break;
    }
    case 1:
      if (!has(4)) return -1;
      size = 4 + 8L * pair_of(a, p) + 8L * pair_of(a, p + 2);
      break;
    case 2:
    case 3:
      return has(11) ? names_end(p + 11, 2) : -1;
    case 23:
      return has(12) ? names_end(p + 12, 2) : -1;
    case 4:
      return has(13) ? names_end(p + 13, 3) : -1;
    case 5:
      size = 15;
      break;
    case 6:
      if (!has(2)) return -1;
      size = 5 + 2L * pair_of(a, p);
      break;
    case 7:
      if (!has(4)) return -1;
      size = 4 + pair_of(a, p + 2);
      break;
    case 8:
      size = 2;
      break;
    case 9:
    case 22:
      size = 0;
      break;
    case 10:
      size = 4;
      break;
    case 18:
      // A re-stack holds the records of its moves that follow this one.
      if (p + 4 < length && a[p + 4] == stack_group_marker) return stack_group_end(a, length, opener, p + 4);
      size = 4;
      break;
    case 14:
      // A pool deleted or the pools reordered: four bytes as older games hold them; a deleted pool's name,
      // or the pools' former numbers, behind them as the form byte says.
      if (!has(4)) return -1;
      switch (a[p + 3]) {
        case pool_deleted_named_form: {
          const int name = passed_text_size_at(a + p + 4, length - p - 4);
          if (name < 0) return -1;
          size = 4 + name;
          break;
        }
        case pools_reordered_listed_form: {
          if (!has(4 + passed_number_size)) return -1;
          const int n = passed_number_at(a + p + 4);
          if (n < 0) return -1;
          size = 4 + passed_number_size * (1L + n);
          break;
        }
        // As games saved before held them: the name and the numbers raw.
        case pool_deleted_named_raw_form: {
          const int name = replay_name_size_at(p + 4);
          if (name < 0) return -1;
          size = 4 + name;
          break;
        }
        case pools_reordered_listed_raw_form:
          if (!has(6)) return -1;
          size = 6 + 2L * pair_of(a, p + 4);
          break;
        default:
          size = 4;
          break;
      }
      break;
    case 11:
    case 12:
      if (!has(2)) return -1;
      size = 2 + 3L * a[p + 1];
      break;
    case 13:
      size = 5;
      break;
    case 15:
    case 16:
    case 17: {
      if (!has(4)) return -1;
      int sub_kind = a[p + 3];
      if (kind == 15) {
        size = deck_action_size(sub_kind);
      } else if (kind == 16) {
        size = hand_action_size(sub_kind);
      } else if (sub_kind == 1 || sub_kind == 2) {
        size = 9;
      } else if (sub_kind == 3) {
        // An older form of the flip had no location: two bytes after the sub-kind, then the next action.
        size = (p + 6 == length || (p + 6 < length && a[p + 6] == replay_opener)) ? 6 : 8;
      } else {
        size = 0;
      }
      // A sub-kind this program does not know is passed over to the next opener behind the head (player,
      // pair, sub-kind): the head is the action's own, so a 253 inside it opens nothing, and a cut behind
      // the action never changes where it ends.
      if (size == 0) return next_opener_from(p + 4);
      break;
    }
    case 19:
    case 25:
      if (!has(3)) return -1;
      size = 3 + pair_of(a, p + 1);
      break;
    case 20:
    case 21:
      size = 6;
      break;
    case 24:
      if (!has(7)) return -1;
      size = 9 + 4L * pair_of(a, p + 5);
      break;
    default:
      return next_opener_from(p);
  }
  long end = p + size;
  return end <= length ? static_cast<int>(end) : -1;
}

}  // namespace

int replay_action_end(int opener) {
  return action_end_in(stream_bytes(), replay_stream_length(), opener);
}

std::vector<int> replay_action_openers() {
  replay_settle();
  std::vector<int> openers;
  int at = replay_header_end();
  if (at < 0) return openers;
  const std::uint8_t* a = stream_bytes();
  int length = replay_stream_length();
  while (at < length) {
    // Between actions only an opener is expected; anything else is passed over as the replay player does.
    if (a[at] != replay_opener) {
      at = next_opener_from(at);
      continue;
    }
    int end = replay_action_end(at);
    if (end < 0) break;
    openers.push_back(at);
    at = end;
  }
  return openers;
}

int replay_last_action() {
  std::vector<int> openers = replay_action_openers();
  return openers.empty() ? -1 : openers.back();
}

namespace {

// The header's pieces and one past the highest piece an action names: with `every_kind` false, of the
// actions playback makes pieces exist by (replay_table_end); with it true, of every action that names a
// piece but the reveals, which hold a byte for every piece the table held.
int records_named(bool every_kind) {
  if (replay_header_end() < 0) return std::max(unit_count, 0);
  int records = std::max(replay_pair_at(0) - 1, 0);
  const auto named = [&records](int piece) {
    if (piece >= 0 && piece < max_units) records = std::max(records, piece + 1);
  };
  const auto named_by = [&named](int opener) {
    pieces_of_action(opener, [&named](int piece, std::uint8_t, std::uint8_t, int) { named(piece); });
  };
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  // Walked as it stands, a group placement still open too: a piece about to be recorded in it asks where it
  // goes, and settling the group would close it before its placements.
  for (int opener = replay_header_end(), end = 0; opener >= 0 && opener < length; opener = end) {
    if (a[opener] != replay_opener) {
      end = next_opener_from(opener);
      continue;
    }
    end = action_end_in(a, length, opener);
    if (end < 0) break;
    switch (a[opener + 1]) {
      case replay_kind_move:
      case replay_kind_combat:
      case replay_kind_class_change:
      case replay_kind_hidden_change:
        named_by(opener);
        break;
      case replay_kind_unit_placed:
        // Playback makes a placed piece exist only where it lands on the board.
        if (every_kind || on_board(pair_of(a, opener + 9))) named(pair_of(a, opener + 3));
        break;
      case replay_kind_los_reveal:
      case replay_kind_range_reveal:
        // Played only for the pieces a replay's table holds then; undo never takes a reveal back.
        break;
      case replay_kind_stack_order:
        if (every_kind)
          for (const auto& [from, to] : replay_stack_moves_at(opener)) {
            named(from);
            named(to);
          }
        break;
      case replay_kind_value_change:
        if (every_kind && (a[opener + 3] == 'U' || a[opener + 3] == 'u')) named(pair_of(a, opener + 15));
        break;
      case replay_kind_multi_placed:
        if (every_kind) named(pair_of(a, opener + 9 + 4 * pair_of(a, opener + 7)));
        break;
      default:
        if (every_kind) named_by(opener);
        break;
    }
  }
  return records;
}

}  // namespace

int replay_table_end() {
  return records_named(false);
}

int replay_place_for_newly_named() {
  return std::min(records_named(true), std::max(unit_count, 0));
}

void replay_settle() {
  int group = replay_recording.open_group;
  replay_recording.open_group = -1;
  int length = replay_stream_length();
  if (group < 0 || group + 2 > length || replay_array[static_cast<std::size_t>(group) + 1] != 24) return;
  int group_end = replay_action_end(group);
  if (group_end < 0) return;
  const std::uint8_t* a = stream_bytes();
  // The pieces actually placed are the placements that follow; fewer may have been made than the list
  // asked for, and playback takes exactly as many placements as the action says.
  int wanted = pair_of(a, group + 2);
  int placed = 0;
  int first_piece = -1;
  int at = group_end;
  while (placed < wanted && at + 1 < length && a[at] == replay_opener && a[at + 1] == 3) {
    int end = replay_action_end(at);
    if (end < 0) break;
    if (first_piece < 0) first_piece = pair_of(a, at + 3);
    ++placed;
    at = end;
  }
  if (placed >= 2) {
    int entries = pair_of(a, group + 7);
    replay_put_pair(group + 2, placed);
    replay_put_pair(group + 9 + 4 * entries, first_piece);
    return;
  }
  // Fewer than two pieces make no group: the placement, if any, stands alone.
  int removed = group_end - group;
  std::uint8_t* bytes = replay_array.get();
  std::memmove(bytes + group, bytes + group_end, static_cast<std::size_t>(length + 1 - group_end));
  replay_array.resize(static_cast<std::size_t>(length + 1 - removed),
                      static_cast<std::size_t>(length + 1 - removed));
  for (int& opener : replay_recording.move_reveal_openers)
    if (opener > group) opener -= removed;
  if (replay_recording.last_roll > group) replay_recording.last_roll -= removed;
  std::erase_if(recorders, [group](const recorded_by& r) { return r.opener == group; });
  for (recorded_by& r : recorders)
    if (r.opener > group) r.opener -= removed;
}

void replay_renumber_recorders_after_removal(int removed) {
  if (removed >= 0 && static_cast<std::size_t>(removed) < guarded_at_opening.size())
    guarded_at_opening.erase(guarded_at_opening.begin() + removed);
  for (recorded_by& r : recorders) {
    if (r.player == removed)
      r.player = 255;
    else if (r.player > removed && r.player < 250)
      --r.player;
  }
}

replay_maker replay_action_maker(int opener) {
  const recorded_by* r = entry_at(opener);
  if (!r) return {};
  return {r->player, r->by, !r->earlier};
}

void replay_sitting_saved() {
  for (recorded_by& r : recorders) r.saved = true;
}

std::vector<std::pair<int, int>> replay_unsaved_play() {
  std::vector<std::pair<int, int>> play;
  for (const recorded_by& r : recorders) {
    if (r.earlier || r.saved) continue;
    const int player = r.player == 255 ? -1 : r.player;
    auto it = std::find_if(play.begin(), play.end(), [player](const auto& p) { return p.first == player; });
    if (it == play.end())
      play.emplace_back(player, 1);
    else
      ++it->second;
  }
  return play;
}

int replay_action_recorder(int opener) {
  const recorded_by* r = entry_at(opener);
  return r ? r->player : -1;
}

std::vector<std::uint8_t> replay_makers_bytes() {
  std::vector<std::uint8_t> out;
  const std::vector<int> openers = replay_action_openers();
  out.reserve(3 * openers.size());
  const std::uint8_t* a = stream_bytes();
  const int players = player_count();
  // Both are in stream order: the entries are met as the actions are.
  auto next = recorders.begin();
  for (int opener : openers) {
    while (next != recorders.end() && next->opener < opener) ++next;
    const recorded_by* r =
        next != recorders.end() && next->opener == opener && next->kind == a[opener + 1] ? &*next : nullptr;
    const standing by = r ? r->by : standing::unknown;
    // Only a player of the table, standing as a player, is named; the visitor, nobody and whoever is no
    // longer in the table share 255.
    const bool named = r && r->player < players && by != standing::unknown && by != standing::visitor &&
                       by != standing::nobody;
    out.push_back(a[opener + 1]);
    out.push_back(named ? r->player : 255);
    out.push_back(static_cast<std::uint8_t>(by));
  }
  return out;
}

std::vector<std::uint8_t> replay_sizes_bytes() {
  const std::vector<int> openers = replay_action_openers();
  std::vector<std::uint8_t> out;
  out.reserve(openers.size());
  for (int opener : openers)
    out.push_back(static_cast<std::uint8_t>((replay_action_end(opener) - opener) % 250));
  return out;
}

namespace {

// Whether a stored maker can be who recorded an action: one of the `players` of the table standing as a
// player, or 255, which the visitor, nobody, a player deleted since and an unknown maker share.
bool maker_fits(std::uint8_t player, std::uint8_t stored_standing, int players) {
  if (stored_standing > static_cast<std::uint8_t>(standing::nobody)) return false;
  const auto by = static_cast<standing>(stored_standing);
  if (player == 255) return true;
  if (player >= players) return false;
  return by != standing::unknown && by != standing::visitor && by != standing::nobody;
}

}  // namespace

MakersReadResult read_replay_makers_section(wfc::ByteReader& in, bool stream_cut) {
  recorders.clear();
  const std::int32_t count = read_long_250(in);
  if (in.eof() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / 3)
    return MakersReadResult::cut_short;
  const std::uint8_t* entries = in.bytes().data() + in.pos();
  in.seek(in.pos() + 3 * static_cast<std::size_t>(count));
  const int players = player_count();
  std::vector<recorded_by> read;
  read.reserve(static_cast<std::size_t>(count));
  // The actions as replay_action_openers walks them, each checked against its entry as it is met: a long
  // history is walked once.
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  int at = replay_header_end();
  std::int32_t i = 0;
  while (at >= 0 && at < length) {
    if (a[at] != replay_opener) {
      at = next_opener_from(at);
      continue;
    }
    const int end = action_end_in(a, length, at);
    if (end < 0) break;
    if (i == count) return MakersReadResult::damaged;
    const std::uint8_t* e = entries + 3 * static_cast<std::size_t>(i);
    if (e[0] != a[at + 1] || !maker_fits(e[1], e[2], players)) return MakersReadResult::damaged;
    if (static_cast<standing>(e[2]) != standing::unknown)
      read.push_back({at, e[0], e[1], static_cast<standing>(e[2]), true});
    ++i;
    at = end;
  }
  // A stream cut behind a damaged action lost the actions the last entries name.
  if (i != count && !stream_cut) return MakersReadResult::damaged;
  for (; i < count; ++i) {
    const std::uint8_t* e = entries + 3 * static_cast<std::size_t>(i);
    if (!maker_fits(e[1], e[2], players)) return MakersReadResult::damaged;
  }
  recorders = std::move(read);
  return MakersReadResult::ok;
}

void replay_move_last_action_to(int last, int offset) {
  const int length = replay_stream_length();
  if (offset < 0 || offset >= last || last >= length) return;
  std::uint8_t* bytes = replay_array.get();
  std::rotate(bytes + offset, bytes + last, bytes + length);
  const int moved = length - last;
  std::vector<recorded_by> behind;
  while (!recorders.empty() && recorders.back().opener >= offset) {
    behind.push_back(recorders.back());
    recorders.pop_back();
  }
  std::reverse(behind.begin(), behind.end());
  if (!behind.empty() && behind.back().opener == last) {
    recorded_by moved_entry = behind.back();
    moved_entry.opener = offset;
    recorders.push_back(moved_entry);
    behind.pop_back();
  }
  for (recorded_by& r : behind) {
    r.opener += moved;
    recorders.push_back(r);
  }
}

namespace {

// The highest action kind this program writes.
constexpr int last_known_kind = 25;

// The actions a walk finds from `at` to the end of the stream, passing over whatever does not walk. Used
// only to say how much a damaged action took with it: behind a count that is wrong, nothing tells where the
// next action really starts, so the walk takes the first opener it finds. An opener of a kind this program
// does not write is passed over too: it is most likely a 253 inside a name or a comment.
int actions_from(int at) {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  int count = 0;
  while (at < length) {
    if (a[at] != replay_opener) {
      at = next_opener_from(at);
      continue;
    }
    int end = at + 1 < length && a[at + 1] <= last_known_kind ? replay_action_end(at) : -1;
    if (end < 0) {
      at = next_opener_from(at + 1);
      continue;
    }
    ++count;
    at = end;
  }
  return count;
}

// Bit i set when byte i of the 64 from `a` is an opener.
std::uint64_t opener_bits(const std::uint8_t* a) {
#if defined(__SSE2__)
  const __m128i opener = _mm_set1_epi8(static_cast<char>(replay_opener));
  std::uint64_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * k));
    const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, opener)));
    bits |= static_cast<std::uint64_t>(found) << (16 * k);
  }
  return bits;
#else
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= static_cast<std::uint64_t>(a[i] == replay_opener) << i;
  return bits;
#endif
}

// The walk over the actions from `at` that a read makes: between actions only an opener is looked for
// (anything else is passed over, as the replay player does), and each action is passed by its size. Gives
// the opener of the first action that runs past the end of the stream, or -1 when every action walks.
int walk_to_first_action_cut_short(const std::uint8_t* a, int length, int at) {
  while (at < length) {
    if (a[at] != replay_opener) {
      at = next_opener_from(at);
      continue;
    }
    const int end = action_end_in(a, length, at);
    if (end < 0) return at;
    at = end;
  }
  return -1;
}

// The most bytes an action of each kind can take behind its opener and kind byte, whatever its payload
// holds (its counts at the largest a pair holds): one that opens further than that from the end of the
// stream cannot run past it. A name runs 25 bytes at most, and what action_end_in passes over up to the
// next opener never runs past the end. Kinds it does not know take nothing but that pass, so a kind that
// action_end_in learns needs its line here.
constexpr int largest_pair = 255 * 250 + 255;
constexpr std::array<int, 256> longest_action = [] {
  std::array<int, 256> most{};
  // A move keeps what each watcher saw of each of its pieces only for as many pieces as a move takes.
  most[0] = std::max(7 + 6 * largest_pair + 2 * largest_pair,
                     7 + 6 * max_moving_pieces + 2 * largest_pair + 1 + passed_number_size +
                         max_moving_pieces * (2 + 2 * sight_as_made_most_players));
  most[1] = 4 + 8 * largest_pair + 8 * largest_pair;
  most[2] = most[3] = 11 + 2 * 25;
  most[23] = 12 + 2 * 25;
  most[4] = 13 + 3 * 25;
  most[5] = 15;
  most[6] = 5 + 2 * largest_pair;
  most[7] = 4 + largest_pair;
  most[8] = 2;
  most[10] = most[18] = 4;
  most[14] = 6 + 2 * largest_pair;
  most[11] = most[12] = 2 + 3 * 255;
  most[13] = 5;
  most[15] = most[16] = most[17] = 10;
  most[19] = most[25] = 3 + largest_pair;
  most[20] = most[21] = 6;
  most[24] = 9 + 4 * largest_pair;
  return most;
}();

// The walk above, found without walking when it can be. The walk stops only at an opener (a 253 at or behind
// `at`) whose action runs past the end, so when no 253 there could open such an action, it cuts nothing.
// That is seen from every 253 at once, none waiting on the action before it: 64 bytes at a time, each 253
// far enough from the end for the longest action of its kind byte passes on that alone, and only one
// nearer the end has its action measured. Else (a 253 inside a payload may do it, as may a damaged
// action) the walk itself gives the answer.
int first_action_cut_short(const std::uint8_t* a, int length, int at) {
  // No action opening further from the end than the longest of any kind can run past it: however long the
  // history, only its last stretch is looked at.
  constexpr int longest_of_all = *std::max_element(longest_action.begin(), longest_action.end());
  const int from = std::max(at, length - 2 - longest_of_all);
  for (int block = from; block < length; block += 64) {
    std::uint64_t bits = 0;
    if (length - block >= 64) {
      bits = opener_bits(a + block);
    } else {
      for (int i = 0; block + i < length; ++i)
        bits |= static_cast<std::uint64_t>(a[block + i] == replay_opener) << i;
    }
    for (; bits != 0; bits &= bits - 1) {
      const int opener = block + std::countr_zero(bits);
      if (opener + 2 > length || opener + 2 + longest_action[a[opener + 1]] > length) {
        if (action_end_in(a, length, opener) < 0) return walk_to_first_action_cut_short(a, length, at);
      }
    }
  }
  return -1;
}

}  // namespace

ReplayReadResult read_replay_section(wfc::ByteReader& in, int file_version, int* dropped_actions) {
  if (dropped_actions) *dropped_actions = 0;
  std::int32_t stored = file_version >= 204 ? read_long_250(in) : read_pair(in);
  if (in.eof() || stored < 1 || static_cast<std::size_t>(stored) > in.remaining())
    return ReplayReadResult::damaged;
  // Taken straight from the file's buffer (the check above keeps it inside): a long history is copied once.
  const std::uint8_t* const bytes = in.bytes().data() + in.pos();
  in.seek(in.pos() + static_cast<std::size_t>(stored));
  // The stored stream ends with its 254; everything before it is the stream, whatever bytes it holds.
  int length = stored - 1;
  if (length == 1 || (length > 1 && 5L * pair_of(bytes, 0) + 4 > length))
    return ReplayReadResult::damaged;
  if (!replay_set_bytes(bytes, length)) return ReplayReadResult::no_memory;
  // An action that runs past the end was cut by an older writer and can be neither shown nor undone.
  const int at = replay_header_end();
  const int cut = at < 0 ? -1 : first_action_cut_short(stream_bytes(), length, at);
  if (cut >= 0) {
    if (dropped_actions) *dropped_actions = 1 + actions_from(cut + 2);
    replay_cut_at(cut);
  }
  return ReplayReadResult::ok;
}

bool read_replay_makers_entries(wfc::ByteReader& in, std::vector<std::uint8_t>& entries) {
  entries.clear();
  const std::int32_t count = read_long_250(in);
  if (in.eof() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / 3) return false;
  const std::uint8_t* at = in.bytes().data() + in.pos();
  entries.assign(at, at + 3 * static_cast<std::size_t>(count));
  in.seek(in.pos() + 3 * static_cast<std::size_t>(count));
  return true;
}

namespace {

// How a strict walk over the stream ended.
enum class WalkEnd { whole, gap, unknown_kind, past_end };

struct StrictWalk {
  std::vector<int> openers;
  WalkEnd end = WalkEnd::whole;
  int stopped_at = 0;  // where the walk went wrong
};

// Every action from `at` to the end of the stream, each opening exactly where the one before it ends.
StrictWalk walk_strictly(int at) {
  StrictWalk walk;
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  while (at < length) {
    walk.stopped_at = at;
    if (a[at] != replay_opener) {
      walk.end = WalkEnd::gap;
      return walk;
    }
    if (at + 1 >= length) {
      walk.end = WalkEnd::past_end;
      return walk;
    }
    if (a[at + 1] > last_known_kind) {
      walk.end = WalkEnd::unknown_kind;
      return walk;
    }
    const int end = action_end_in(a, length, at);
    if (end < 0) {
      walk.end = WalkEnd::past_end;
      return walk;
    }
    walk.openers.push_back(at);
    at = end;
  }
  walk.stopped_at = length;
  return walk;
}

// Whether the actions from `from` walk whole to the end of the stream as the `count` entries from `first`
// name them. Gives up at the first action that is not the one recorded there, so that trying many places
// costs little.
bool walks_as_recorded(int from, const std::vector<std::uint8_t>& entries, int first, int count) {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  int at = from;
  for (int k = 0; k < count; ++k) {
    if (at + 1 >= length || a[at] != replay_opener || a[at + 1] > last_known_kind ||
        a[at + 1] != entries[3 * static_cast<std::size_t>(first + k)])
      return false;
    at = action_end_in(a, length, at);
    if (at < 0) return false;
  }
  return at == length;
}

// Whether the action recorded as number `k` (from 0) opens at `at` with its opening byte damaged: the byte
// there is no opener, but the kind behind it is the one recorded, and with an opener there that action and
// every one behind it walk to the end of the stream as recorded.
bool opener_damaged_at(int at, const std::vector<std::uint8_t>& entries, int k, int recorded) {
  const int length = replay_stream_length();
  if (k >= recorded || at < 0 || at + 1 >= length) return false;
  const std::uint8_t byte = replay_array[static_cast<std::size_t>(at)];
  if (byte == replay_opener ||
      replay_array[static_cast<std::size_t>(at) + 1] != entries[3 * static_cast<std::size_t>(k)])
    return false;
  replay_array[static_cast<std::size_t>(at)] = replay_opener;
  const bool walks = walks_as_recorded(at, entries, k, recorded - k);
  replay_array[static_cast<std::size_t>(at)] = byte;
  return walks;
}

// The header's last entry is the end record of the piece table: a start position whose entries were
// shifted by a damage does not end with it.
bool header_whole() {
  const int records = replay_pair_at(0);
  return replay_header_end() >= 0 && records >= 1 && replay_pair_at(2 + 5 * (records - 1) + 2) == 63000;
}

// Takes the makers of the first `kept` actions from the entries; false when one of them does not fit its
// action (the makers are then all unknown).
bool take_makers(const std::vector<std::uint8_t>& entries, const std::vector<int>& openers, int kept) {
  recorders.clear();
  if (entries.size() / 3 < static_cast<std::size_t>(kept)) return false;
  const std::uint8_t* a = stream_bytes();
  const int players = player_count();
  std::vector<recorded_by> read;
  for (int i = 0; i < kept; ++i) {
    const std::uint8_t* e = entries.data() + 3 * static_cast<std::size_t>(i);
    const int at = openers[static_cast<std::size_t>(i)];
    if (e[0] != a[at + 1] || !maker_fits(e[1], e[2], players)) return false;
    if (static_cast<standing>(e[2]) != standing::unknown)
      read.push_back({at, e[0], e[1], static_cast<standing>(e[2]), true});
  }
  recorders = std::move(read);
  return true;
}

}  // namespace

namespace {

// The stream becomes `out`, in which the records that opened at each `grown` place grew by its number of
// bytes: who made each action follows it to where it now opens. False when memory fails, nothing changed.
bool replace_stream_moving_makers(const std::vector<std::uint8_t>& out,
                                  const std::vector<std::pair<int, int>>& grown) {
  std::vector<recorded_by> kept = recorders;
  if (!replay_set_bytes(out.data(), static_cast<int>(out.size()))) return false;
  for (recorded_by& r : kept) {
    int shift = 0;
    for (const auto& [at, by] : grown)
      if (at < r.opener) shift += by;
    r.opener += shift;
  }
  recorders = std::move(kept);
  return true;
}

// The kind-14 records that games saved before kept in their raw forms (a deleted pool's name, the pools'
// former numbers, right behind the four bytes, where a reader that knows only those takes their bytes for
// actions) are made today's, which such a reader passes over: the next save writes them so. Who made each
// action follows it to where it now opens.
bool rewrite_older_pool_forms() {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  // Most histories hold none: they are seen by their bytes alone, without a walk.
  static constexpr std::uint8_t opened_renumbering[2] = {replay_opener, replay_kind_pool_deleted};
  const std::uint8_t* const end = a + length;
  bool any = false;
  for (const std::uint8_t* p = a; !any && p < end; ++p) {
    p = static_cast<const std::uint8_t*>(
        memmem(p, static_cast<std::size_t>(end - p), opened_renumbering, sizeof opened_renumbering));
    if (p == nullptr) break;
    any = p + 5 < end && (p[5] == pool_deleted_named_raw_form || p[5] == pools_reordered_listed_raw_form);
  }
  if (!any) return false;
  const std::vector<int> openers = replay_action_openers();
  std::vector<std::uint8_t> out;
  int copied = 0;
  // Per rewritten record: where it opened, and how much longer it became.
  std::vector<std::pair<int, int>> grown;
  for (int opener : openers) {
    if (a[opener + 1] != replay_kind_pool_deleted) continue;
    const int form = opener + 5 < length ? a[opener + 5] : -1;
    if (form != pool_deleted_named_raw_form && form != pools_reordered_listed_raw_form) continue;
    replay_pool_renumbering r;
    if (!replay_pool_renumbering_at(opener, r)) continue;
    const int end = replay_action_end(opener);
    if (out.empty()) out.reserve(static_cast<std::size_t>(length) + 64);
    out.insert(out.end(), a + copied, a + opener + 5);  // up to the form byte
    std::vector<std::uint8_t> behind;
    int new_form = pools_reordered_form;
    if (r.named()) {
      new_form = pool_deleted_named_form;
      behind.resize(static_cast<std::size_t>(passed_text_size(r.name)));
      put_passed_text(behind.data(), r.name);
    } else {
      const bool fits = static_cast<int>(r.moved_from.size()) <= max_passed_number &&
                        std::all_of(r.moved_from.begin(), r.moved_from.end(),
                                    [](int m) { return m >= 0 && m <= max_passed_number; });
      if (fits) {
        new_form = pools_reordered_listed_form;
        behind.resize(static_cast<std::size_t>(passed_number_size) * (r.moved_from.size() + 1));
        put_passed_number(behind.data(), static_cast<int>(r.moved_from.size()));
        for (std::size_t k = 0; k < r.moved_from.size(); ++k)
          put_passed_number(behind.data() + passed_number_size * (k + 1), r.moved_from[k]);
      }
    }
    out.push_back(static_cast<std::uint8_t>(new_form));
    out.insert(out.end(), behind.begin(), behind.end());
    grown.emplace_back(opener, static_cast<int>(behind.size()) - (end - opener - 6));
    copied = end;
  }
  if (grown.empty()) return false;
  out.insert(out.end(), a + copied, a + length);
  return replace_stream_moving_makers(out, grown);
}

// The moves found on the way that games saved before kept as one movement action with the record of where
// behind it (which a reader that knows only the movement's bytes shows from where the pieces hid) are made
// today's, in parts: the next save writes them so. A found piece was as hidden before as its record keeps;
// every other piece of such a move is laid down as hidden as playing the stream from its header has it
// there (a piece no action has told of, as hidden as can be). Who made each action follows it to where it
// now opens.
void rewrite_older_move_forms(const std::vector<int>* walked) {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  // The openers of a walk already made over the stream as it stands serve; else it is walked.
  std::vector<int> own;
  if (!walked) own = replay_action_openers();
  const std::vector<int>& openers = walked ? *walked : own;
  auto older = [&](int opener) {
    if (a[opener + 1] != replay_kind_move) return false;
    const long own_end = opener + 9 + 6L * pair_of(a, opener + 3) + 2L * pair_of(a, opener + 5);
    return own_end < length && a[own_end] == move_found_marker && replay_action_end(opener) > own_end;
  };
  if (std::none_of(openers.begin(), openers.end(), older)) return;
  const int records = replay_header_end() < 0 ? 0 : std::max(replay_pair_at(0), 0);
  std::vector<int> hidden(std::max(static_cast<std::size_t>(records), unit_info ? unit_info.size() : 0), 2);
  for (int i = 0; i < records; ++i) hidden[static_cast<std::size_t>(i)] = a[6 + 5 * i];
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(length) + 64);
  int copied = 0;
  // Per rewritten move: where it opened, and how much longer it became.
  std::vector<std::pair<int, int>> grown;
  for (int opener : openers) {
    if (older(opener)) {
      replay_move m;
      // Only a move the board could have made is written in parts: one of more pieces or a longer path
      // would not read back as one.
      if (replay_move_at(opener, m) && !m.found.empty() && static_cast<int>(m.path.size()) <= max_move_path &&
          static_cast<int>(m.pieces.size()) < max_moving_pieces) {
        std::vector<int> states;
        for (const replay_move::moved& moved : m.pieces)
          states.push_back(moved.piece >= 0 && static_cast<std::size_t>(moved.piece) < hidden.size()
                               ? hidden[static_cast<std::size_t>(moved.piece)]
                               : 2);
        const std::vector<std::uint8_t> parts = replay_move_in_parts(m, states);
        if (!parts.empty()) {
          out.insert(out.end(), a + copied, a + opener);
          out.insert(out.end(), parts.begin(), parts.end());
          grown.emplace_back(opener, static_cast<int>(parts.size()) - (m.end - opener));
          copied = m.end;
        }
      }
    }
    if (a[opener + 1] == replay_kind_stack_order) follow_stack_order(hidden, opener);
    pieces_of_action(opener, [&](int piece, std::uint8_t, std::uint8_t, int state) {
      if (state >= 0 && piece >= 0 && static_cast<std::size_t>(piece) < hidden.size())
        hidden[static_cast<std::size_t>(piece)] = state;
    });
  }
  if (grown.empty()) return;
  out.insert(out.end(), a + copied, a + length);
  replace_stream_moving_makers(out, grown);
}

ReplayCheck check_read_stream(const std::vector<std::uint8_t>* makers, int dropped_by_read, int length_change,
                              const std::vector<std::uint8_t>* sizes, std::vector<int>& walked_openers);

}  // namespace

ReplayCheck replay_check_read_stream(const std::vector<std::uint8_t>* makers, int dropped_by_read,
                                     int length_change, const std::vector<std::uint8_t>* sizes) {
  if (!makers || (sizes && sizes->size() != makers->size() / 3)) sizes = nullptr;
  // The openers of the stream as the check leaves it, when its walk found them whole.
  std::vector<int> walked;
  const ReplayCheck check = check_read_stream(makers, dropped_by_read, length_change, sizes, walked);
  const bool rewritten = rewrite_older_pool_forms();
  rewrite_older_move_forms(!rewritten && !walked.empty() ? &walked : nullptr);
  return check;
}

namespace {

// A file without makers is walked as the replay player walks it: bytes between actions, and actions of a
// kind this program does not know, are passed over. They show nothing and are not kept: the next save
// writes the makers of the actions walked, and with them the stream must walk action by action, or the
// next read would take what the player passes over for damage and cut the stream there.
void keep_only_what_is_walked(int start, std::vector<int>& walked) {
  if (start < 0) return;
  StrictWalk strict = walk_strictly(start);
  if (strict.end == WalkEnd::whole) {
    walked = std::move(strict.openers);
    return;
  }
  const std::vector<int> openers = replay_action_openers();
  const std::uint8_t* a = stream_bytes();
  std::vector<std::uint8_t> kept(a, a + start);
  kept.reserve(static_cast<std::size_t>(replay_stream_length()));
  for (int opener : openers) {
    if (a[opener + 1] > last_known_kind) continue;
    kept.insert(kept.end(), a + opener, a + replay_action_end(opener));
  }
  replay_set_bytes(kept.data(), static_cast<int>(kept.size()));
}

// The first action of the walk that is not the one the entries record there (its kind another), or the
// number walked when all that were walked are.
int first_not_recorded(const StrictWalk& walk, const std::vector<std::uint8_t>& entries, int recorded) {
  const std::uint8_t* a = stream_bytes();
  const int walked = static_cast<int>(walk.openers.size());
  int i = 0;
  while (i < std::min(walked, recorded) &&
         a[walk.openers[static_cast<std::size_t>(i)] + 1] == entries[3 * static_cast<std::size_t>(i)])
    ++i;
  return i;
}

// The first action of the walk whose size is not the one `sizes` stores for it, or the number walked when
// none is.
int first_of_another_size(const StrictWalk& walk, const std::vector<std::uint8_t>& sizes) {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  const int walked = static_cast<int>(walk.openers.size());
  for (int i = 0; i < walked; ++i) {
    if (static_cast<std::size_t>(i) >= sizes.size()) return i;
    const int opener = walk.openers[static_cast<std::size_t>(i)];
    if ((action_end_in(a, length, opener) - opener) % 250 != sizes[static_cast<std::size_t>(i)]) return i;
  }
  return walked;
}

// Whether the action opened at `opener` ends where it does only for what stands behind it (an opener, or
// the stream's end): it passes over the bytes behind its names (or its head) up to the next opener, or is
// the older flip whose end an opener behind its two bytes tells. A 253 changed in behind its names (where
// this suite keeps bytes of its own) ends such an action early, and nothing in its own bytes tells.
bool ends_by_what_follows(int opener) {
  const int end = replay_action_end(opener);
  const int length = replay_stream_length();
  if (end < 0) return false;
  const auto at = static_cast<std::size_t>(end);
  if (end < length) {
    const std::uint8_t was = replay_array[at];
    replay_array[at] = 0;
    const bool rests = replay_action_end(opener) != end;
    replay_array[at] = was;
    return rests;
  }
  // At the stream's end: as if a byte below 253 followed it. Without the memory for it nothing tells.
  if (!replay_array.resize(at + 1, at + 2)) return true;
  replay_array[at] = 0;
  replay_array[at + 1] = replay_end_byte;
  const bool rests = replay_action_end(opener) != end;
  replay_array.resize(at, at + 1);
  replay_array[at] = replay_end_byte;
  return rests;
}

// Whether the action opened at `opener` would end at `at` were the byte there an opener: it passes over
// the bytes behind its names (or its head) up to the next opener, and ends there as written.
bool would_end_at(int opener, int at) {
  std::uint8_t& byte = replay_array[static_cast<std::size_t>(at)];
  const std::uint8_t was = byte;
  byte = replay_opener;
  const bool ends = replay_action_end(opener) == at;
  byte = was;
  return ends;
}

// How many of the first `keep` actions of the stream are whole: walked from `start`, each opening where the
// one before it ends, of the kind its entry records and as long as its size says (where `entries` and
// `sizes` hold one for it). `end` gets where the last of them ends.
int whole_actions(int start, int keep, const std::vector<std::uint8_t>* entries,
                  const std::vector<std::uint8_t>* sizes, int& end) {
  const StrictWalk walk = walk_strictly(start);
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  const int walked = static_cast<int>(walk.openers.size());
  int whole = 0;
  end = start;
  while (whole < std::min(keep, walked)) {
    const auto i = static_cast<std::size_t>(whole);
    const int opener = walk.openers[i];
    const int action_end = action_end_in(a, length, opener);
    if (entries && 3 * i < entries->size() && a[opener + 1] != (*entries)[3 * i]) break;
    if (sizes && i < sizes->size() && (action_end - opener) % 250 != (*sizes)[i]) break;
    ++whole;
    end = action_end;
  }
  return whole;
}

// A stream that walks whole but not as recorded: an action whose size was misread as larger took the
// actions behind it in. The first whose bytes hold an opener from which the rest walks as recorded is
// damaged: the actions before it are kept (its number is returned). An action that passes over the bytes
// behind its names takes the next one in too when that one's opening byte is damaged: the place where that
// byte stands, with the kind recorded behind it, from which the rest walks as recorded once it opens there;
// then that next action is the damaged one (`cut_inside` its place, `opener_damaged` set). Only the actions
// up to the first that is not the one recorded can have done it. The action that took the next in is kept
// only when it is the one recorded there and ends at that place as it ends with an opener behind it: a kind
// byte that happens to stand inside a fixed record, or inside its names, is no damaged opener, and a cut
// there would keep part of an action. Nor is it kept when bytes were lost or put in (`length_held` false)
// and no sizes tell that it is as long as written: it may have lost the byte before that place. Last, an
// action may have ended early and the next begun inside it (below). -1 when none did.
int action_that_took_in_the_next(const StrictWalk& walk, const std::vector<std::uint8_t>& entries,
                                 const std::vector<std::uint8_t>* sizes, int recorded, bool length_held,
                                 int& cut_inside, bool& opener_damaged) {
  const std::uint8_t* a = stream_bytes();
  const int length = replay_stream_length();
  const int walked = static_cast<int>(walk.openers.size());
  const int kinds_recorded = first_not_recorded(walk, entries, recorded);
  int last = std::min(walked, kinds_recorded + 1);
  // The one that took the next in is not as long as it was written; those before it are.
  if (sizes) last = std::min(last, first_of_another_size(walk, *sizes) + 1);
  for (int j = 0; j < last && j + 1 < recorded; ++j) {
    const int opener = walk.openers[static_cast<std::size_t>(j)];
    const int end = action_end_in(a, length, opener);
    const std::uint8_t next_kind = entries[3 * static_cast<std::size_t>(j + 1)];
    for (int p = opener + 2; p + 1 < end; ++p) {
      if (a[p + 1] != next_kind) continue;
      if (a[p] == replay_opener) {
        if (walks_as_recorded(p, entries, j + 1, recorded - j - 1)) return j;
      } else if (j < kinds_recorded &&
                 (sizes ? (p - opener) % 250 == (*sizes)[static_cast<std::size_t>(j)] : length_held) &&
                 would_end_at(opener, p) && opener_damaged_at(p, entries, j + 1, recorded)) {
        cut_inside = p;
        opener_damaged = true;
        return j + 1;
      }
    }
  }
  // The first action that is not the one recorded there, holding behind its opener the opener of that one,
  // from which the rest walks as recorded, began inside the action before it: that one ended early (at a
  // 253 changed in behind its names) and is damaged.
  if (kinds_recorded < std::min(walked, recorded)) {
    const int j = kinds_recorded;
    const int opener = walk.openers[static_cast<std::size_t>(j)];
    const int end = action_end_in(a, length, opener);
    for (int p = opener + 1; p + 1 < end; ++p)
      if (a[p] == replay_opener && a[p + 1] == entries[3 * static_cast<std::size_t>(j)] &&
          walks_as_recorded(p, entries, j, recorded - j))
        return std::max(j - 1, 0);
  }
  return -1;
}

ReplayCheck check_read_stream(const std::vector<std::uint8_t>* makers, int dropped_by_read, int length_change,
                              const std::vector<std::uint8_t>* sizes, std::vector<int>& walked_openers) {
  walked_openers.clear();
  ReplayCheck check;
  recorders.clear();
  check.length_change = length_change;
  const bool length_wrong = length_change != 0;
  const int start = replay_header_end();
  const int recorded = makers ? static_cast<int>(makers->size() / 3) : -1;
  // A start position that does not fit the stream (its end found by the sections behind it, the length
  // having held): nothing of the history can be placed, and kept it would not read back.
  if (start < 0 && replay_stream_length() > 0) {
    check.recorded = recorded;
    check.stream_damaged = check.header_damaged = true;
    check.dropped = std::max(recorded, 0);
    replay_start_new();
    return check;
  }
  if (!makers && !length_wrong) {
    // As the replay player walks it: only an action running past the end was damage, and the read cut it.
    keep_only_what_is_walked(start, walked_openers);
    if (dropped_by_read > 0) {
      check.stream_damaged = true;
      check.kept = static_cast<int>(replay_action_openers().size());
      check.dropped = dropped_by_read;
    }
    return check;
  }
  check.recorded = recorded;
  if (start < 0) return check;
  StrictWalk walk = walk_strictly(start);
  const int walked = static_cast<int>(walk.openers.size());
  // The actions walked from the first are the ones recorded there up to these.
  const int kinds_recorded = makers ? first_not_recorded(walk, *makers, recorded) : walked;
  // The sizes tell where bytes were put in or lost, and where a byte changed in place made an action walk
  // as another size (a count, or a 253 behind its names). A stream as long as the section said that walks
  // whole as recorded has every action as long as it was: a size that differs then is the sizes' own damage.
  if (!length_wrong && walk.end == WalkEnd::whole && walked == recorded && kinds_recorded == walked)
    sizes = nullptr;
  // The actions walked from the first are as long as when they were written up to these; the damage lies no
  // further back.
  const int sizes_kept = sizes ? first_of_another_size(walk, *sizes) : walked;
  const int whole_before = std::min(kinds_recorded, sizes_kept);
  // The actions kept when the stream is damaged; -1 while it is not.
  int keep = -1;
  // Where the stream is cut when that is not at an action the walk found: the place of an opener that is
  // damaged inside what the action before it took in.
  int cut_inside = -1;
  if (walk.end != WalkEnd::whole) {
    const bool gap = walk.end == WalkEnd::gap;
    if (gap && makers && whole_before == walked && (sizes || !length_wrong) &&
        opener_damaged_at(walk.stopped_at, *makers, walked, recorded)) {
      // The action opens where the one before it ends, but its opening byte is damaged. (With bytes lost or
      // put in and no sizes to say which action is as long as written, the one before it may have lost a
      // byte and taken in that opening byte: it is not kept on the strength of the walk alone.)
      keep = walked;
      check.opener_damaged = true;
    } else if (gap && walked == 0 &&
               (!header_whole() || (makers && length_change > 0 &&
                                    walks_as_recorded(start + length_change, *makers, 0, recorded)))) {
      // Nothing of the history can be placed (bytes put into the start position leave every action behind
      // it whole, one place on): it starts again from the game as read.
      check.stream_damaged = check.header_damaged = true;
      check.dropped = recorded >= 0 ? recorded : actions_from(start);
      replay_start_new();
      return check;
    } else {
      // Behind a gap the action before it is the one whose size was misread, or whose end was cut away (or
      // bytes were put in behind it, which cannot be told apart).
      keep = std::min(gap ? std::max(walked - 1, 0) : walked, whole_before);
      // An action that ends at the first opener behind its names ends early at a 253 changed in there, and
      // what follows it then reads as no action: without the sizes nothing tells it whole.
      if (!gap && makers && !sizes && keep == walked && walked > 0 &&
          ends_by_what_follows(walk.openers[static_cast<std::size_t>(walked - 1)]))
        --keep;
    }
  } else if (dropped_by_read > 0) {
    keep = walked;
    // The read cut an action that ran past the end; the one before it may have ended early there, as above.
    if (makers && !sizes && walked > 0 &&
        ends_by_what_follows(walk.openers[static_cast<std::size_t>(walked - 1)]))
      --keep;
  } else if (makers && walked == recorded && kinds_recorded == walked) {
    // Every action is the one recorded. One that is not as long as when it was written (when the length
    // did not hold) took in bytes put into the stream, or lost some, behind a name where a walk passes over
    // them.
    if (sizes_kept < walked) {
      keep = sizes_kept;
    } else {
      if (!take_makers(*makers, walk.openers, walked)) check.makers_damaged = true;
      walked_openers = std::move(walk.openers);
      // The length did not hold, yet every action is there: bytes went missing or were put in where a walk
      // passes over them, or the length itself is damaged; nothing tells which. With the sizes each action
      // is as long as when it was written: only the length was damaged.
      if (length_wrong && !sizes) {
        check.stream_damaged = check.missing_unknown = true;
        check.kept = walked;
        check.dropped = -1;
      }
      return check;
    }
  } else if (makers) {
    // Every action recorded is there, the stream as long as the section said and each action as long as it
    // was written: it walks whole as far as the file can tell, and it is the entries' kinds that do not fit
    // it.
    if (!length_wrong && walked == recorded && sizes && sizes_kept == walked) {
      check.makers_damaged = true;
      return check;
    }
    keep = action_that_took_in_the_next(walk, *makers, sizes, recorded, !length_wrong, cut_inside,
                                        check.opener_damaged);
    if (keep < 0 && sizes) {
      // Bytes were put in, lost or changed: the first action not as long as it was written, or not the one
      // recorded there, holds the place.
      keep = whole_before;
    } else if (keep < 0 && length_wrong) {
      // Bytes are missing from the stream, or put into it, and the rest walks: the first action that is not
      // the one recorded there holds the bytes put in, or is gone, the one before it having taken in what
      // was left of it (a name's action passes over the bytes below 253 behind its names).
      keep = length_change > 0 ? kinds_recorded : std::max(kinds_recorded - 1, 0);
    } else if (keep < 0 && walked != recorded) {
      // Entries whose count holds (the section closed where it said) may have a kind damaged, never an
      // action more or fewer: the stream walks as other actions than were recorded. The one before the first
      // that is not the one recorded may have been read as another size (a 253 changed in behind its names
      // ends it early, a count changed in place takes in what follows), so it goes too.
      keep = std::max(kinds_recorded - 1, 0);
    }
    if (keep < 0) {
      // The stream walks whole: it is the entries that do not fit it.
      check.makers_damaged = true;
      return check;
    }
  } else {
    // The length did not hold, and what is left walks whole: nothing tells which actions the bytes belong
    // to.
    check.stream_damaged = check.missing_unknown = true;
    check.kept = walked;
    check.dropped = -1;
    return check;
  }

  check.stream_damaged = true;
  const int cut_at = cut_inside >= 0 ? cut_inside
                     : keep < walked ? walk.openers[static_cast<std::size_t>(keep)]
                                     : walk.stopped_at;
  // What a walk finds behind the cut, with what the read cut, for when the makers do not tell what was
  // dropped.
  const int found_behind =
      dropped_by_read + (cut_at < replay_stream_length() ? 1 + actions_from(cut_at + 2) : 0);
  if (cut_at < replay_stream_length()) replay_cut_at(cut_at);
  // Only whole actions are kept, each as its entry and size record it, and they are the ones the next read
  // of the stream walks: a save writes nothing its next open drops, and the box counts what is there.
  int whole_end = start;
  const int whole = whole_actions(start, keep, makers, sizes, whole_end);
  if (whole < keep) check.opener_damaged = false;
  if (whole_end < replay_stream_length()) replay_cut_at(whole_end);
  check.kept = whole;
  if (recorded > whole) {
    check.dropped = recorded - whole;
  } else if (makers && whole == recorded && dropped_by_read == 0) {
    // Every action recorded is kept: what is dropped lay behind the last of them.
    check.behind_last = true;
    check.dropped = 0;
  } else {
    // The makers count no more actions than are kept (a writer records makers only for the actions that
    // walk, and the read cut one that did not): the walk tells what was dropped.
    check.dropped = found_behind + keep - whole;
    check.recorded = -1;
  }
  keep = whole;
  if (makers && (recorded < keep || !take_makers(*makers, walk.openers, keep))) {
    recorders.clear();
    check.makers_damaged = true;
  }
  return check;
}

}  // namespace

}  // namespace kvrgame
