#include "game/replay/record/replay_actions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/newly_named.h"
#include "game/replay/record/replay_recording.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

namespace {

// The lists hold at most this many entries when they have no end mark.
constexpr int max_moving_list = max_moving_pieces;
constexpr int max_path_list = max_move_path;
constexpr int max_side_list = max_combat_list;
constexpr int max_reveal_entries = 255;
// A pool index at or above this does not fit the placement's pool byte and is kept behind its names.
constexpr int placed_pool_in_pair = 255;

std::uint8_t& byte_at(std::int32_t at) {
  return replay_array[static_cast<std::size_t>(at)];
}

bool is_piece(int piece) {
  return piece >= 0 && static_cast<std::size_t>(piece) < unit_info.size();
}

const char empty_name[1] = {0};

std::int32_t class_symbol(int class_index) {
  const class_struct* c = class_at(class_index);
  return c ? c->symbol : 0;
}

const char* class_name(int class_index) {
  const class_struct* c = class_at(class_index);
  return c ? c->name : empty_name;
}

int marked_list_length(const int* list, int end_mark, int most) {
  int n = 0;
  if (list)
    while (n < most && list[n] != end_mark) ++n;
  return n;
}

// Piece, class, class symbol: the six bytes by which movement and combat name a piece.
void put_piece_entry(std::int32_t at, int piece) {
  int class_index = is_piece(piece) ? unit_info[static_cast<std::size_t>(piece)].class_index : 0;
  replay_put_pair(at, piece);
  replay_put_pair(at + 2, class_index);
  replay_put_pair(at + 4, class_symbol(class_index));
}

// The hidden byte of every piece, for the two auto-reveals.
void record_auto_reveal(int kind) {
  int records = 0;
  if (unit_info)
    while (static_cast<std::size_t>(records) < unit_info.size() &&
           unit_info[static_cast<std::size_t>(records)].location != unit_end_location)
      ++records;
  unit_count = records;
  std::int32_t at = replay_append(3 + records, kind);
  if (at < 0) return;
  byte_at(at) = replay_player_byte(logged_on_player);
  replay_put_pair(at + 1, records);
  for (int i = 0; i < records; ++i) byte_at(at + 3 + i) = unit_info[static_cast<std::size_t>(i)].hidden;
}

// A name as the version-1 conversion wrote them: at most 15 characters, then a 0.
std::size_t v1_name_length(std::string_view name) {
  std::size_t n = 0;
  while (n < name.size() && n < 15 && name[n] != 0) ++n;
  return n;
}

constexpr int most_sight = 3;

// Every watcher's verdicts: the visitor's first, then each player's.
std::vector<PieceSight> every_watcher() {
  std::vector<PieceSight> out{PieceSight(-1)};
  const int players = std::min(player_count(), sight_as_made_most_players);
  for (int v = 0; v < players; ++v) out.emplace_back(v);
  return out;
}

// What each watcher sees by `sight_for`, asked of his verdicts: the visitor's stands for every watcher not
// listed.
template <class SightFor>
replay_watchers_sight watchers_sight(const std::vector<PieceSight>& watchers, SightFor sight_for) {
  replay_watchers_sight r;
  r.everyone_else = std::clamp(sight_for(watchers[0]), 0, most_sight);
  for (std::size_t v = 1; v < watchers.size(); ++v) {
    const int seen = std::clamp(sight_for(watchers[v]), 0, most_sight);
    if (seen != r.everyone_else) r.listed.emplace_back(static_cast<int>(v) - 1, seen);
  }
  return r;
}

// A class whose pieces the rules of sight judge: a live class that is no card class. A record naming any
// other keeps no sight, and is judged as the game stands.
bool class_judged_by_sight(int class_index) {
  const class_struct* c = class_at(class_index);
  return c && c->symbol != class_end_symbol && c->symbol != class_free_symbol &&
         c->value_types[0] != card_value_type;
}

int sight_as_made_bytes(const std::vector<replay_watchers_sight>& entries) {
  if (entries.empty()) return 0;
  int size = 1 + passed_number_size;
  for (const replay_watchers_sight& e : entries) size += 2 + 2 * static_cast<int>(e.listed.size());
  return size;
}

void put_sight_as_made(std::int32_t at, const std::vector<replay_watchers_sight>& entries) {
  if (entries.empty()) return;
  byte_at(at) = sight_as_made_marker;
  put_passed_number(&byte_at(at + 1), static_cast<int>(entries.size()));
  at += 1 + passed_number_size;
  auto put = [&at](int value) { byte_at(at++) = static_cast<std::uint8_t>(passed_lowest_byte + value); };
  for (const replay_watchers_sight& e : entries) {
    put(e.everyone_else);
    put(static_cast<int>(e.listed.size()));
    for (const auto& [player, seen] : e.listed) {
      put(player);
      put(seen);
    }
  }
}

// What each watcher saw of a placement: the piece of class `class_index` put on the board in hidden state
// `hidden`, and where it came from (nothing for a piece made on the spot, else a pool as its lists show a
// piece of that class). Nothing for an open piece, which everyone sees, nor for a card or a class the
// table does not hold.
std::vector<replay_watchers_sight> placement_sights(int class_index, int hidden, int source) {
  if (hidden == 0 || !class_judged_by_sight(class_index)) return {};
  const std::vector<PieceSight> watchers = every_watcher();
  const auto state = static_cast<std::uint8_t>(hidden);
  return {watchers_sight(watchers,
                         [&](const PieceSight& w) { return w.hidden_piece_of_class(class_index, state); }),
          watchers_sight(watchers, [&](const PieceSight& w) {
            return source == 0 ? 0 : w.open_pool_piece_of_class(class_index);
          })};
}

// What each watcher saw of a piece in hidden state `hidden` flipped or changed from class `old_class` to
// `new_class`: the piece in each of them.
std::vector<replay_watchers_sight> class_change_sights(int hidden, int old_class, int new_class) {
  if (hidden == 0 || !class_judged_by_sight(old_class) || !class_judged_by_sight(new_class)) return {};
  const std::vector<PieceSight> watchers = every_watcher();
  const auto state = static_cast<std::uint8_t>(hidden);
  std::vector<replay_watchers_sight> out;
  for (int c : {old_class, new_class})
    out.push_back(
        watchers_sight(watchers, [&](const PieceSight& w) { return w.hidden_piece_of_class(c, state); }));
  return out;
}

// What each watcher saw of each moved piece, as it stands on the board. Nothing when every one is open,
// which everyone sees, nor when one is a card or of a class the table does not hold.
std::vector<replay_watchers_sight> move_sights(const int* pieces, int count) {
  bool hidden = false;
  for (int k = 0; k < count; ++k) {
    if (!is_piece(pieces[k])) return {};
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(pieces[k])];
    if (!class_judged_by_sight(u.class_index) || u.value_types[0] == card_value_type) return {};
    hidden = hidden || u.hidden != 0;
  }
  if (!hidden) return {};
  const std::vector<PieceSight> watchers = every_watcher();
  std::vector<replay_watchers_sight> out;
  for (int k = 0; k < count; ++k)
    out.push_back(watchers_sight(watchers, [&](const PieceSight& w) { return w.unit(pieces[k]); }));
  return out;
}

// Where the reveals of the move being completed begin: the first move-reveal action recorded since the
// last movement action. When the recorder lost track of them (the stream was replaced meanwhile), the
// revealed_count-th move-reveal action from the end, looking no further back than the last movement
// action. -1 when there is nothing to move. Actions are found by walking them, never by their bytes.
int first_reveal_of_move(int revealed_count) {
  const std::vector<int>& tracked = replay_recording.move_reveal_openers;
  if (!tracked.empty()) {
    int first = tracked.front();
    if (first + 2 <= replay_stream_length() && replay_array[static_cast<std::size_t>(first)] == replay_opener &&
        replay_array[static_cast<std::size_t>(first) + 1] == replay_kind_move_reveal &&
        replay_action_end(first) > 0)
      return first;
    return -1;
  }
  std::vector<int> openers = replay_action_openers();
  int seen = 0;
  for (auto it = openers.rbegin(); it != openers.rend(); ++it) {
    int kind = replay_array[static_cast<std::size_t>(*it) + 1];
    if (kind == replay_kind_move) break;
    if (kind == replay_kind_move_reveal && ++seen == revealed_count) return *it;
  }
  return -1;
}

}  // namespace

std::uint8_t replay_player_byte(int player) {
  return (player >= 0 && player < 250) ? static_cast<std::uint8_t>(player) : 255;
}

std::vector<std::uint8_t> replay_move_in_parts(const replay_move& m, const std::vector<int>& states) {
  std::vector<std::uint8_t> out;
  const int pieces = static_cast<int>(m.pieces.size()), steps = static_cast<int>(m.path.size());
  if (pieces == 0 || steps == 0) return out;
  // The stretches: from the start up to the first entry where a piece was found, then from each such
  // entry up to the next, the last up to the destination. A stretch begins where the one before ends.
  std::vector<int> cuts;
  for (const move_found_entry& e : m.found) cuts.push_back(std::clamp(e.step, 0, steps - 1));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  struct part {
    int state;
    std::vector<int> places;
    int from_entry, entries;
    bool from_start;
  };
  std::vector<part> parts;
  for (int stretch = -1; stretch < static_cast<int>(cuts.size()); ++stretch) {
    const int begins = stretch < 0 ? -1 : cuts[static_cast<std::size_t>(stretch)];
    const int from_entry = std::max(begins, 0);
    const int last = stretch + 1 < static_cast<int>(cuts.size()) ? cuts[static_cast<std::size_t>(stretch) + 1]
                                                                 : steps - 1;
    const std::size_t first_part = parts.size();
    for (int k = 0; k < pieces; ++k) {
      // A found piece is as hidden as before until its finding, and open from there; every other one as
      // it is.
      int state = static_cast<std::size_t>(k) < states.size() ? std::clamp(states[static_cast<std::size_t>(k)], 0, 2) : 2;
      for (const move_found_entry& e : m.found)
        if (e.place == k) state = begins >= std::clamp(e.step, 0, steps - 1) ? 0 : e.hidden_before;
      auto same = std::find_if(parts.begin() + static_cast<std::ptrdiff_t>(first_part), parts.end(),
                               [state](const part& t) { return t.state == state; });
      if (same == parts.end())
        parts.push_back({state, {k}, from_entry, last - from_entry + 1, stretch < 0});
      else
        same->places.push_back(k);
    }
  }
  auto put_pair = [&out](int value) {
    out.push_back(static_cast<std::uint8_t>((value / 250) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value % 250));
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const part& t = parts[i];
    out.push_back(replay_opener);
    out.push_back(static_cast<std::uint8_t>(replay_kind_move));
    out.push_back(static_cast<std::uint8_t>(t.state));
    put_pair(static_cast<int>(t.places.size()));
    put_pair(t.entries);
    put_pair(t.from_start ? m.start : m.path[static_cast<std::size_t>(t.from_entry)]);
    for (int k : t.places) {
      const replay_move::moved& moved = m.pieces[static_cast<std::size_t>(k)];
      put_pair(moved.piece);
      put_pair(moved.class_index);
      put_pair(moved.symbol);
    }
    for (int k = 0; k < t.entries; ++k) put_pair(m.path[static_cast<std::size_t>(t.from_entry + k)]);
    out.push_back(move_part_marker);
    out.resize(out.size() + 2 * passed_number_size);
    put_passed_number(out.data() + out.size() - 2 * passed_number_size, static_cast<int>(parts.size() - i - 1));
    put_passed_number(out.data() + out.size() - passed_number_size, t.from_start ? 0 : t.from_entry + 1);
  }
  return out;
}

void replay_record_move(int revealed_count, const int* listed_pieces, const int* path,
                        const std::vector<moved_piece_found>& found) {
  int pieces = marked_list_length(listed_pieces, -1, max_moving_list);
  int steps = marked_list_length(path, unit_end_location, max_path_list);
  if (pieces == 0 || steps == 0) return;
  replay_settle();
  std::vector<int> moving(listed_pieces, listed_pieces + pieces);
  const int* moving_pieces = moving.data();
  int reveals_from = revealed_count != 0 ? first_reveal_of_move(revealed_count) : -1;

  // The moved pieces found on the way, each once, by its first place in the list.
  std::vector<move_found_entry> entries;
  for (const moved_piece_found& f : found) {
    if (f.hidden_before < 1 || f.hidden_before > 2) continue;
    const int* listed = std::find(moving_pieces, moving_pieces + pieces, f.piece);
    if (listed == moving_pieces + pieces) continue;
    const int place = static_cast<int>(listed - moving_pieces);
    if (std::any_of(entries.begin(), entries.end(), [place](const move_found_entry& e) { return e.place == place; }))
      continue;
    entries.push_back({place, f.hidden_before, std::clamp(f.step, 0, steps - 1)});
  }
  // The found pieces are known by their places in the list from here on.
  take_into_replays(moving);
  auto hidden_of = [](int piece) -> std::uint8_t {
    return is_piece(piece) ? unit_info[static_cast<std::size_t>(piece)].hidden : std::uint8_t{2};
  };
  const int first = moving_pieces[0];
  const int start = is_piece(first) ? unit_info[static_cast<std::size_t>(first)].location : 0;

  std::int32_t at = -1;
  if (entries.empty()) {
    const std::vector<replay_watchers_sight> sights = move_sights(moving_pieces, pieces);
    at = replay_append(7 + 6 * pieces + 2 * steps + sight_as_made_bytes(sights), replay_kind_move);
    if (at < 0) return;
    std::uint8_t lowest = 2;
    for (int k = 0; k < pieces; ++k) lowest = std::min(lowest, hidden_of(moving_pieces[k]));
    byte_at(at) = lowest;
    replay_put_pair(at + 1, pieces);
    replay_put_pair(at + 3, steps);
    replay_put_pair(at + 5, start);
    for (int k = 0; k < pieces; ++k) put_piece_entry(at + 7 + 6 * k, moving_pieces[k]);
    for (int k = 0; k < steps; ++k) replay_put_pair(at + 7 + 6 * pieces + 2 * k, path[k]);
    put_sight_as_made(at + 7 + 6 * pieces + 2 * steps, sights);
  } else {
    replay_move m;
    m.start = start;
    std::vector<int> states;
    for (int k = 0; k < pieces; ++k) {
      const int piece = moving_pieces[k];
      const int class_index = is_piece(piece) ? unit_info[static_cast<std::size_t>(piece)].class_index : 0;
      m.pieces.push_back({piece, class_index, class_symbol(class_index)});
      states.push_back(hidden_of(piece));
    }
    m.path.assign(path, path + steps);
    m.found = entries;
    const std::vector<std::uint8_t> bytes = replay_move_in_parts(m, states);
    // All of them in one action of the stream: the first part's opener and kind are the action's own.
    at = replay_append(static_cast<int>(bytes.size()) - 2, replay_kind_move);
    if (at < 0) return;
    std::memcpy(&byte_at(at), bytes.data() + 2, bytes.size() - 2);
  }

  if (reveals_from >= 0) {
    // The movement action goes before the reveals of its steps, which keep their order, as does whatever
    // was recorded after the first of them.
    replay_move_last_action_to(at - 2, reveals_from);
  }
}

void replay_record_move(int revealed_count) {
  replay_record_move(revealed_count, moving_piece_list, move_path);
}

int move_found_read(const std::uint8_t* a, int length, int at, int pieces, int steps,
                    std::vector<move_found_entry>* out) {
  if (out) out->clear();
  if (at < 0 || at + 1 + passed_number_size > length || a[at] != move_found_marker) return 0;
  const int n = passed_number_at(a + at + 1);
  if (n < 1 || n > pieces) return 0;
  const long size = 1 + passed_number_size * (1L + 2L * n);
  if (at + size > length) return 0;
  const std::uint8_t* e = a + at + 1 + passed_number_size;
  int last_place = -1;
  for (int k = 0; k < n; ++k, e += 2 * passed_number_size) {
    const int place = passed_number_at(e), state = passed_number_at(e + passed_number_size);
    // Places rise, each piece once; a found piece was hidden before and found on the path.
    if (place <= last_place || place >= pieces || state < 0 || state % 3 == 0 || state / 3 >= steps) {
      if (out) out->clear();
      return 0;
    }
    last_place = place;
    if (out) out->push_back({place, state % 3, state / 3});
  }
  return static_cast<int>(size);
}

namespace {

int pair_in(const std::uint8_t* a, int at) {
  return a[at] * 250 + a[at + 1];
}

constexpr int most_move_parts = 3 * (max_move_path + 1);

// One part of a move found on the way, opened at `opener`: where it ends (behind its part record), how many
// parts follow it and where its stretch begins; -1 when no whole part opens there (the stream may end
// before it, or within it).
int move_part_end(const std::uint8_t* a, int length, int opener, int& following, int& from) {
  if (opener + 2 + 5 > length || a[opener] != replay_opener || a[opener + 1] != replay_kind_move) return -1;
  const int p = opener + 2;
  const long record = p + 7 + 6L * pair_in(a, p + 1) + 2L * pair_in(a, p + 3);
  if (record + move_part_record_size > length) return -1;
  const auto r = static_cast<int>(record);
  if (a[r] != move_part_marker) return -1;
  following = passed_number_at(a + r + 1);
  from = passed_number_at(a + r + 3);
  // A move has at most a stretch a path entry and its start, each in at most one part a hidden state.
  if (following < 0 || following >= most_move_parts || from < 0 || from > max_move_path) return -1;
  return r + move_part_record_size;
}

}  // namespace

int move_tail_end(const std::uint8_t* a, int length, int opener, int own_end) {
  if (own_end >= length) return own_end;
  const int p = opener + 2;
  if (a[own_end] == move_found_marker)
    return own_end + move_found_read(a, length, own_end, pair_in(a, p + 1), pair_in(a, p + 3));
  if (a[own_end] != move_part_marker) return own_end;
  int following = 0, from = 0;
  int end = move_part_end(a, length, opener, following, from);
  if (end < 0) return own_end;
  // The parts that follow, as long as they follow as this one says. A part that does not, or the stream's
  // end, ends the move there: what follows is walked as actions of its own, so that a cut behind any action
  // leaves every action before it ending where it did.
  for (; following > 0; --following) {
    int next_following = 0, next_from = 0;
    const int next = move_part_end(a, length, end, next_following, next_from);
    if (next < 0 || next_following != following - 1 || next_from < from) break;
    end = next;
    from = next_from;
  }
  return end;
}

bool replay_move_at(int opener, replay_move& out) {
  out = replay_move{};
  const int length = replay_stream_length();
  const std::uint8_t* a = std::as_const(replay_array).get();
  if (opener < 0 || opener + 7 > length || a[opener] != replay_opener || a[opener + 1] != replay_kind_move)
    return false;
  const int p = opener + 2;
  const int pieces = pair_in(a, p + 1), steps = pair_in(a, p + 3);
  const long own_end = p + 7 + 6L * pieces + 2L * steps;
  if (own_end > length) return false;
  const int end = move_tail_end(a, length, opener, static_cast<int>(own_end));
  out.end = end;
  out.start = pair_in(a, p + 5);
  if (own_end == length || a[own_end] != move_part_marker || end == own_end) {
    out.lowest_hidden = a[p];
    for (int k = 0; k < pieces; ++k)
      out.pieces.push_back({pair_in(a, p + 7 + 6 * k), pair_in(a, p + 9 + 6 * k), pair_in(a, p + 11 + 6 * k)});
    for (int k = 0; k < steps; ++k) out.path.push_back(pair_in(a, p + 7 + 6 * pieces + 2 * k));
    move_found_read(a, length, static_cast<int>(own_end), pieces, steps, &out.found);
    return true;
  }
  // In parts: each piece is listed by the first stretch, as hidden as it was; one that is open in a later
  // stretch was found where that stretch begins.
  out.parts = 0;
  std::vector<int> first_state, last_state;
  std::vector<std::uint8_t> was_found;
  std::vector<int> path_known;
  std::unordered_map<int, std::size_t> place_of;
  for (int at = opener; at < end; ++out.parts) {
    int following = 0, from = 0;
    const int part_end = move_part_end(a, length, at, following, from);
    if (part_end < 0) return false;
    const int q = at + 2;
    const int count = pair_in(a, q + 1), n = pair_in(a, q + 3);
    const int state = a[q];
    if ((out.parts == 0 && from != 0) || count < 1 || n < 1) return false;
    const int first_entry = from == 0 ? 0 : from - 1;
    for (int k = 0; k < n; ++k) {
      const int location = pair_in(a, q + 7 + 6 * count + 2 * k);
      const auto position = static_cast<std::size_t>(first_entry + k);
      if (position >= out.path.size()) {
        out.path.resize(position + 1, -1);
        path_known.resize(position + 1, 0);
      }
      if (path_known[position] && out.path[position] != location) return false;
      out.path[position] = location;
      path_known[position] = 1;
    }
    for (int k = 0; k < count; ++k) {
      const int e = q + 7 + 6 * k;
      const int piece = pair_in(a, e);
      const auto listed = place_of.find(piece);
      if (listed == place_of.end()) {
        // Every piece stands at the start.
        if (from != 0) return false;
        place_of.emplace(piece, out.pieces.size());
        out.pieces.push_back({piece, pair_in(a, e + 2), pair_in(a, e + 4)});
        first_state.push_back(state);
        last_state.push_back(state);
        was_found.push_back(0);
        continue;
      }
      const std::size_t place = listed->second;
      // Found where it first stands open, once, having been hidden or INFO hidden from the start.
      const int before = first_state[place];
      if (from != 0 && state == 0 && last_state[place] != 0 && (before == 1 || before == 2) &&
          !was_found[place]) {
        out.found.push_back({static_cast<int>(place), before, from - 1});
        was_found[place] = 1;
      }
      last_state[place] = state;
    }
    at = part_end;
  }
  if (out.pieces.empty() || out.path.empty() ||
      std::find(path_known.begin(), path_known.end(), 0) != path_known.end())
    return false;
  std::sort(out.found.begin(), out.found.end(),
            [](const move_found_entry& x, const move_found_entry& y) { return x.place < y.place; });
  out.lowest_hidden = 2;
  for (int state : last_state) out.lowest_hidden = std::min(out.lowest_hidden, state);
  return true;
}

std::vector<move_found_entry> replay_move_found_at(int opener) {
  // Most moves were found nowhere: told by the byte behind the path, without reading the move.
  const int length = replay_stream_length();
  const std::uint8_t* a = std::as_const(replay_array).get();
  if (opener < 0 || opener + 7 > length || a[opener] != replay_opener || a[opener + 1] != replay_kind_move)
    return {};
  const long own_end = opener + 9 + 6L * pair_in(a, opener + 3) + 2L * pair_in(a, opener + 5);
  if (own_end >= length || (a[own_end] != move_found_marker && a[own_end] != move_part_marker)) return {};
  replay_move m;
  if (!replay_move_at(opener, m)) return {};
  return m.found;
}

void replay_record_combat() {
  replay_record_combat(attacker_list, defender_list);
}

void replay_record_combat(const int* listed_attackers, const int* listed_defenders) {
  int a = marked_list_length(listed_attackers, -1, max_side_list);
  int d = marked_list_length(listed_defenders, -1, max_side_list);
  if (a == 0 && d == 0) return;
  std::vector<int> sides(listed_attackers, listed_attackers + a);
  sides.insert(sides.end(), listed_defenders, listed_defenders + d);
  take_into_replays(sides);
  const int* attackers = sides.data();
  const int* defenders = sides.data() + a;
  std::int32_t at = replay_append(4 + 8 * a + 8 * d, replay_kind_combat);
  if (at < 0) return;
  replay_put_pair(at, a);
  replay_put_pair(at + 2, d);
  auto put = [&](std::int32_t entry, int piece) {
    put_piece_entry(entry, piece);
    replay_put_pair(entry + 6, is_piece(piece) ? unit_info[static_cast<std::size_t>(piece)].location : 0);
  };
  for (int k = 0; k < a; ++k) put(at + 4 + 8 * k, attackers[k]);
  for (int k = 0; k < d; ++k) put(at + 4 + 8 * a + 8 * k, defenders[k]);
}

int replay_record_unit_placed(int piece, int class_index, int source, int pool, int location) {
  if (!is_piece(piece)) return piece;
  piece = take_into_replays(piece, replay_naming::put_on_board);
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  if (source == 0) pool = 0;
  bool pool_in_pair = pool >= placed_pool_in_pair;
  const char* cname = class_name(class_index);
  const std::vector<replay_watchers_sight> sights = placement_sights(class_index, u.hidden, source);
  int size = 11 + replay_name_size(u.name) + replay_name_size(cname) + (pool_in_pair ? 2 : 0) +
             sight_as_made_bytes(sights);
  std::int32_t at = replay_append(size, replay_kind_unit_placed);
  if (at < 0) return piece;
  const unit_info_struct& placed = unit_info[static_cast<std::size_t>(piece)];
  byte_at(at) = placed.hidden;
  replay_put_pair(at + 1, piece);
  replay_put_pair(at + 3, class_index);
  replay_put_pair(at + 5, class_symbol(class_index));
  replay_put_pair(at + 7, location);
  byte_at(at + 9) = static_cast<std::uint8_t>(source);
  byte_at(at + 10) = static_cast<std::uint8_t>(pool_in_pair ? placed_pool_in_pair : pool);
  std::int32_t names = at + 11;
  names += replay_put_name(names, placed.name);
  names += replay_put_name(names, cname);
  if (pool_in_pair) {
    replay_put_pair(names, pool);
    names += 2;
  }
  put_sight_as_made(names, sights);
  return piece;
}

int replay_unit_placed_pool(int opener) {
  int end = replay_action_end(opener);
  if (end < 0 || replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_unit_placed) return -1;
  int p = opener + 2;
  int pool = replay_array[static_cast<std::size_t>(p) + 10];
  int names = p + 11;
  names += replay_name_size_at(names);
  names += replay_name_size_at(names);
  if (pool == placed_pool_in_pair && end - names >= 2) pool = replay_pair_at(names);
  return pool;
}

namespace {

// The kind-23 sight record: a marker, flags, the doer, the pool it lay in, what everyone else saw, then the
// listed players with what each saw. Every byte stays below 253.
constexpr std::uint8_t sight_record_marker = 'S';
constexpr std::uint8_t sight_of_card = 1;
constexpr std::uint8_t sight_told_only = 2;
constexpr std::uint8_t sight_kept_in_game = 4;
constexpr int sight_record_head = 7;
constexpr int no_pool_in_record = 63000;
constexpr int visitor_in_record = 250;

int doer_byte() {
  return logged_on_player >= 0 && logged_on_player < 200 ? logged_on_player : visitor_in_record;
}

// What every watcher sees of the piece as it stands, on the board or in a pool, by the rule the commands
// judge him by: a record tells him no more of it, and no less, than a refusal for it would.
replay_sight_record sight_now(int piece) {
  replay_sight_record r;
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  r.card = u.value_types[0] == card_value_type;
  r.doer = doer_byte();
  if ((u.flags & unit_in_pool) && u.location != unit_free_location) r.from_pool = u.location;
  auto sight = [piece](int viewer) { return PieceSight(viewer).where_it_lies(piece); };
  r.everyone_else = sight(-1);
  const int players = std::min(player_count(), 200);
  for (int v = 0; v < players; ++v) {
    const int seen = sight(v);
    if (seen != r.everyone_else) r.listed.emplace_back(v, seen);
  }
  return r;
}

int sight_record_size(const replay_sight_record& r) {
  return sight_record_head + 2 * static_cast<int>(r.listed.size());
}

void put_sight_record(std::int32_t at, const replay_sight_record& r) {
  byte_at(at) = sight_record_marker;
  byte_at(at + 1) = static_cast<std::uint8_t>((r.card ? sight_of_card : 0) |
                                              (r.told_only_to_those_who_saw ? sight_told_only : 0) |
                                              (r.kept_in_game ? sight_kept_in_game : 0));
  byte_at(at + 2) = static_cast<std::uint8_t>(r.doer);
  replay_put_pair(at + 3, r.from_pool >= 0 ? r.from_pool : no_pool_in_record);
  byte_at(at + 5) = static_cast<std::uint8_t>(r.everyone_else);
  byte_at(at + 6) = static_cast<std::uint8_t>(r.listed.size());
  for (std::size_t k = 0; k < r.listed.size(); ++k) {
    byte_at(at + 7 + 2 * static_cast<std::int32_t>(k)) = static_cast<std::uint8_t>(r.listed[k].first);
    byte_at(at + 8 + 2 * static_cast<std::int32_t>(k)) = static_cast<std::uint8_t>(r.listed[k].second);
  }
}

// Kind 23 with its sight record behind the names.
void record_removal(int piece, std::int32_t former_location, int choice, int pool,
                    const replay_sight_record& r) {
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  const char* cname = class_name(u.class_index);
  int size = 12 + replay_name_size(u.name) + replay_name_size(cname) + sight_record_size(r);
  std::int32_t at = replay_append(size, replay_kind_unit_removed);
  if (at < 0) return;
  const unit_info_struct& removed = unit_info[static_cast<std::size_t>(piece)];
  byte_at(at) = removed.hidden;
  replay_put_pair(at + 1, piece);
  replay_put_pair(at + 3, removed.class_index);
  replay_put_pair(at + 5, class_symbol(removed.class_index));
  replay_put_pair(at + 7, former_location);
  byte_at(at + 9) = static_cast<std::uint8_t>(choice);
  replay_put_pair(at + 10, pool);
  std::int32_t names = at + 12;
  names += replay_put_name(names, removed.name);
  names += replay_put_name(names, class_name(removed.class_index));
  put_sight_record(names, r);
}

bool in_a_pool(const unit_info_struct& u) {
  return (u.flags & unit_in_pool) && u.location != unit_free_location;
}

}  // namespace

int replay_record_unit_removed(int piece, std::int32_t former_location, int choice, int pool) {
  if (!is_piece(piece)) return piece;
  piece = take_into_replays(piece);
  record_removal(piece, former_location, choice, pool, sight_now(piece));
  return piece;
}

int replay_record_taken_from_pool(int piece) {
  if (!is_piece(piece) || !in_a_pool(unit_info[static_cast<std::size_t>(piece)])) return piece;
  piece = take_into_replays(piece);
  record_removal(piece, in_pool_replay_location, 0, unit_info[static_cast<std::size_t>(piece)].location,
                 sight_now(piece));
  return piece;
}

int replay_record_returned_to_keeper(int piece, int from_pool, int to_pool) {
  if (!is_piece(piece) || !in_a_pool(unit_info[static_cast<std::size_t>(piece)])) return piece;
  piece = take_into_replays(piece);
  replay_sight_record r = sight_now(piece);
  r.from_pool = from_pool;
  r.told_only_to_those_who_saw = true;
  r.kept_in_game = true;
  record_removal(piece, in_pool_replay_location, 1, to_pool, r);
  return piece;
}

namespace {

// Whether the action opened at `opener` is a kind-23 record of a piece leaving a pool, by any route.
bool left_a_pool(int opener) {
  return opener >= 0 && opener + 14 <= replay_stream_length() &&
         replay_array[static_cast<std::size_t>(opener)] == replay_opener &&
         replay_array[static_cast<std::size_t>(opener) + 1] == replay_kind_unit_removed &&
         replay_pair_at(opener + 9) == in_pool_replay_location;
}

}  // namespace

bool replay_action_took_from_pool(int opener) {
  if (!left_a_pool(opener)) return false;
  // Out of the game, or back into a pool of its keeper's on record.
  replay_sight_record r;
  return replay_array[static_cast<std::size_t>(opener) + 11] == 0 ||
         (replay_sight_record_at(opener, r) && r.kept_in_game);
}

int replay_sight_record::sight_of(int watcher) const {
  if (watcher >= 0)
    for (const auto& [player, sight] : listed)
      if (player == watcher) return sight;
  return everyone_else;
}

namespace {

// Where the sight record of the kind-23 action opened at `opener` starts, or -1 when it holds none.
int sight_record_offset(int opener) {
  const int end = replay_action_end(opener);
  if (end < 0 || replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_unit_removed) return -1;
  int at = opener + 2 + 12;
  for (int i = 0; i < 2; ++i) {
    const int size = replay_name_size_at(at);
    if (size < 0) return -1;
    at += size;
  }
  if (at + sight_record_head > end || replay_array[static_cast<std::size_t>(at)] != sight_record_marker)
    return -1;
  const int listed = replay_array[static_cast<std::size_t>(at) + 6];
  return at + sight_record_head + 2 * listed <= end ? at : -1;
}

}  // namespace

bool replay_sight_record_at(int opener, replay_sight_record& out) {
  const int at = sight_record_offset(opener);
  if (at < 0) return false;
  const int listed = replay_array[static_cast<std::size_t>(at) + 6];
  const int flags = replay_array[static_cast<std::size_t>(at) + 1];
  out = replay_sight_record{};
  out.card = (flags & sight_of_card) != 0;
  out.told_only_to_those_who_saw = (flags & sight_told_only) != 0;
  out.kept_in_game = (flags & sight_kept_in_game) != 0;
  out.doer = replay_array[static_cast<std::size_t>(at) + 2];
  const int pool = replay_pair_at(at + 3);
  out.from_pool = pool == no_pool_in_record ? -1 : pool;
  out.everyone_else = replay_array[static_cast<std::size_t>(at) + 5];
  for (int k = 0; k < listed; ++k)
    out.listed.emplace_back(replay_array[static_cast<std::size_t>(at) + 7 + 2 * k],
                            replay_array[static_cast<std::size_t>(at) + 8 + 2 * k]);
  return true;
}

namespace {

// The sight record of the kind-23 action opened at `opener` when `watcher` could not see its piece at all.
bool unseen_by(int opener, int watcher, replay_sight_record& r) {
  if (opener < 0 || opener + 2 > replay_stream_length() ||
      replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_unit_removed)
    return false;
  return replay_sight_record_at(opener, r) && r.sight_of(watcher) == 0;
}

}  // namespace

int replay_watchers_sight::sight_of(int watcher) const {
  if (watcher >= 0)
    for (const auto& [player, sight] : listed)
      if (player == watcher) return sight;
  return everyone_else;
}

int sight_as_made_size(const std::uint8_t* a, int length, int at, int entries) {
  if (entries < 1 || at < 0 || at + 1 + passed_number_size > length || a[at] != sight_as_made_marker ||
      passed_number_at(a + at + 1) != entries)
    return 0;
  int q = at + 1 + passed_number_size;
  auto value_at = [a](int i) { return a[i] - passed_lowest_byte; };
  for (int e = 0; e < entries; ++e) {
    if (q + 2 > length) return 0;
    const int everyone_else = value_at(q), listed = value_at(q + 1);
    if (everyone_else < 0 || everyone_else > most_sight || listed < 0 ||
        listed > sight_as_made_most_players || q + 2 + 2 * listed > length)
      return 0;
    q += 2;
    for (int k = 0; k < listed; ++k, q += 2) {
      const int player = value_at(q), seen = value_at(q + 1);
      if (player < 0 || player > owner_no_player || seen < 0 || seen > most_sight) return 0;
    }
  }
  return q - at;
}

namespace {

// Where the sight as made of the placement, move or class-change action opened at `opener` stands, and its
// entries; -1 when it holds none.
int sight_as_made_offset(int opener, int& entries) {
  const int end = replay_action_end(opener);
  if (end < 0) return -1;
  const int p = opener + 2;
  int at = -1;
  auto past_names = [&at](int names) {
    for (int i = 0; i < names && at >= 0; ++i) {
      const int size = replay_name_size_at(at);
      at = size < 0 ? -1 : at + size;
    }
  };
  switch (replay_array[static_cast<std::size_t>(opener) + 1]) {
    case replay_kind_move:
      entries = replay_pair_at(p + 1);
      at = p + 7 + 6 * entries + 2 * replay_pair_at(p + 3);
      break;
    case replay_kind_unit_placed:
      entries = 2;
      at = p + 11;
      past_names(2);
      if (at >= 0 && replay_array[static_cast<std::size_t>(p) + 10] == placed_pool_in_pair) at += 2;
      break;
    case replay_kind_class_change:
      entries = 2;
      at = p + 13;
      past_names(3);
      break;
    default:
      return -1;
  }
  if (at < 0 || at >= end) return -1;
  return sight_as_made_size(std::as_const(replay_array).get(), end, at, entries) > 0 ? at : -1;
}

}  // namespace

bool replay_sight_as_made_at(int opener, std::vector<replay_watchers_sight>& out) {
  out.clear();
  int entries = 0;
  const int at = sight_as_made_offset(opener, entries);
  if (at < 0) return false;
  int q = at + 1 + passed_number_size;
  auto next = [&q] { return replay_array[static_cast<std::size_t>(q++)] - passed_lowest_byte; };
  for (int e = 0; e < entries; ++e) {
    replay_watchers_sight w;
    w.everyone_else = next();
    const int listed = next();
    for (int k = 0; k < listed; ++k) {
      const int player = next();
      w.listed.emplace_back(player, next());
    }
    out.push_back(std::move(w));
  }
  return true;
}

namespace {

// What `watcher` saw of each entry of the sight as made of the action opened at `opener`; empty for an
// action that keeps none.
std::vector<int> sights_as_made_by(int opener, int watcher) {
  std::vector<replay_watchers_sight> entries;
  std::vector<int> out;
  if (replay_sight_as_made_at(opener, entries))
    for (const replay_watchers_sight& e : entries) out.push_back(e.sight_of(watcher));
  return out;
}

bool none_seen(const std::vector<int>& sights) {
  return std::all_of(sights.begin(), sights.end(), [](int seen) { return seen == 0; });
}

// Whether `sight` shows anything on the board of a piece of class `klass` in hidden state `hidden`. A class
// the table does not hold is judged as nothing tells it (shown): the record is then not one to judge.
bool shown_on_board(const PieceSight& sight, int klass, int hidden) {
  if (hidden == 0) return true;
  const class_struct* c = class_at(klass);
  if (!c || c->symbol == class_end_symbol || c->value_types[0] == card_value_type) return true;
  return sight.hidden_piece_of_class(klass, static_cast<std::uint8_t>(hidden)) != 0;
}

// A placement whole in the stream at `opener`, judged for `sight`: the piece where it went, on the board,
// and where it came from.
bool placement_unseen(const PieceSight& sight, int watcher, int opener) {
  if (replay_action_end(opener) < 0) return false;
  if (const std::vector<int> made = sights_as_made_by(opener, watcher); !made.empty()) return none_seen(made);
  const int p = opener + 2;
  const int hidden = replay_array[static_cast<std::size_t>(p)];
  const int klass = replay_pair_at(p + 3);
  if (shown_on_board(sight, klass, hidden)) return false;
  // Made on the spot, it was nowhere before.
  if (replay_array[static_cast<std::size_t>(p) + 9] == 0) return true;
  return sight.open_pool_piece_of_class(klass) == 0;
}

// A group placement: unseen when every placement that follows it is.
bool group_unseen(const PieceSight& sight, int watcher, int opener) {
  int at = replay_action_end(opener);
  if (at < 0) return false;
  const int total = replay_pair_at(opener + 2);
  if (total < 1) return false;
  for (int t = 0; t < total; ++t) {
    if (at + 2 > replay_stream_length() || replay_array[static_cast<std::size_t>(at)] != replay_opener ||
        replay_array[static_cast<std::size_t>(at) + 1] != replay_kind_unit_placed ||
        !placement_unseen(sight, watcher, at))
      return false;
    at = replay_action_end(at);
  }
  return true;
}

// A move: unseen when it was found nowhere on its way and the watcher saw none of its pieces.
bool move_unseen(const PieceSight& sight, int watcher, int opener) {
  const int end = replay_action_end(opener);
  if (end < 0) return false;
  const int p = opener + 2;
  const int hidden = replay_array[static_cast<std::size_t>(p)];
  if (hidden == 0) return false;
  const int pieces = replay_pair_at(p + 1), steps = replay_pair_at(p + 3);
  if (pieces < 1 || steps < 1) return false;
  if (const std::vector<int> made = sights_as_made_by(opener, watcher); !made.empty()) return none_seen(made);
  // What follows the path of a move found on the way (its parts, or an older game's record of where) shows
  // the found pieces open from there.
  if (end != p + 7 + 6 * pieces + 2 * steps) return false;
  for (int j = 0; j < pieces; ++j)
    if (shown_on_board(sight, replay_pair_at(p + 7 + 6 * j + 2), hidden)) return false;
  return true;
}

// A flip or class change: unseen when the piece was seen neither in its old class nor in its new one.
bool class_change_unseen(const PieceSight& sight, int watcher, int opener) {
  if (replay_action_end(opener) < 0) return false;
  if (const std::vector<int> made = sights_as_made_by(opener, watcher); !made.empty()) return none_seen(made);
  const int p = opener + 2;
  const int hidden = replay_array[static_cast<std::size_t>(p)];
  return !shown_on_board(sight, replay_pair_at(p + 3), hidden) &&
         !shown_on_board(sight, replay_pair_at(p + 7), hidden);
}

}  // namespace

bool replay_action_hidden_from(int opener, int watcher) {
  if (opener < 0 || opener + 2 > replay_stream_length() ||
      replay_array[static_cast<std::size_t>(opener)] != replay_opener)
    return false;
  const int kind = replay_array[static_cast<std::size_t>(opener) + 1];
  // Most pieces are placed, moved and flipped open, which everyone sees: told without a look at the players.
  if ((kind == replay_kind_move || kind == replay_kind_unit_placed || kind == replay_kind_class_change) &&
      (opener + 3 > replay_stream_length() || replay_array[static_cast<std::size_t>(opener) + 2] == 0))
    return false;
  switch (kind) {
    case replay_kind_unit_removed: {
      replay_sight_record r;
      return unseen_by(opener, watcher, r);
    }
    case replay_kind_unit_placed:
      return placement_unseen(PieceSight(watcher), watcher, opener);
    case replay_kind_multi_placed:
      return group_unseen(PieceSight(watcher), watcher, opener);
    case replay_kind_move:
      return move_unseen(PieceSight(watcher), watcher, opener);
    case replay_kind_class_change:
      return class_change_unseen(PieceSight(watcher), watcher, opener);
    default:
      return false;
  }
}

bool replay_action_returned_unseen_by(int opener, int watcher) {
  replay_sight_record r;
  return unseen_by(opener, watcher, r) && r.told_only_to_those_who_saw;
}

int replay_record_given_to_pool(int piece, int pool) {
  if (!is_piece(piece) || !in_a_pool(unit_info[static_cast<std::size_t>(piece)])) return piece;
  piece = take_into_replays(piece);
  // Each watcher is told as much of it as he was shown of it in its pool, and the pool it left by name.
  replay_sight_record r = sight_now(piece);
  r.kept_in_game = true;
  record_removal(piece, in_pool_replay_location, 1, pool, r);
  return piece;
}

bool replay_action_gave_from_pool(int opener) {
  if (!left_a_pool(opener) || replay_array[static_cast<std::size_t>(opener) + 11] == 0) return false;
  // A piece sent back to its keeper is no gift of the doer's.
  replay_sight_record r;
  return replay_sight_record_at(opener, r) && r.kept_in_game && !r.told_only_to_those_who_saw;
}

int replay_record_v1_piece_action(int kind, int piece, int class_index, int symbol, int location,
                                  std::string_view piece_name, std::string_view class_name_text) {
  piece = take_into_replays(
      piece, kind == replay_kind_unit_placed ? replay_naming::put_on_board : replay_naming::where_it_lies);
  std::size_t piece_chars = v1_name_length(piece_name);
  std::size_t class_chars = v1_name_length(class_name_text);
  int size = 11 + static_cast<int>(piece_chars + 1 + class_chars + 1);
  std::int32_t at = replay_append(size, kind);
  if (at < 0) return piece;
  replay_put_pair(at + 1, piece);
  replay_put_pair(at + 3, class_index);
  replay_put_pair(at + 5, symbol);
  replay_put_pair(at + 7, location);
  std::int32_t names = at + 11;
  for (std::size_t i = 0; i < piece_chars; ++i) byte_at(names++) = static_cast<std::uint8_t>(piece_name[i]);
  byte_at(names++) = 0;
  for (std::size_t i = 0; i < class_chars; ++i)
    byte_at(names++) = static_cast<std::uint8_t>(class_name_text[i]);
  byte_at(names) = 0;
  return piece;
}

int replay_record_class_change(int piece, int old_class, int new_class) {
  if (!is_piece(piece)) return piece;
  piece = take_into_replays(piece);
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  const std::vector<replay_watchers_sight> sights = class_change_sights(u.hidden, old_class, new_class);
  int size = 13 + replay_name_size(u.name) + replay_name_size(class_name(old_class)) +
             replay_name_size(class_name(new_class)) + sight_as_made_bytes(sights);
  std::int32_t at = replay_append(size, replay_kind_class_change);
  if (at < 0) return piece;
  const unit_info_struct& changed = unit_info[static_cast<std::size_t>(piece)];
  byte_at(at) = changed.hidden;
  replay_put_pair(at + 1, piece);
  replay_put_pair(at + 3, old_class);
  replay_put_pair(at + 5, class_symbol(old_class));
  replay_put_pair(at + 7, new_class);
  replay_put_pair(at + 9, class_symbol(new_class));
  replay_put_pair(at + 11, changed.location);
  std::int32_t names = at + 13;
  names += replay_put_name(names, changed.name);
  names += replay_put_name(names, class_name(old_class));
  names += replay_put_name(names, class_name(new_class));
  put_sight_as_made(names, sights);
  return piece;
}

int replay_record_value_change(char letter, int value_number, const std::uint8_t old_value[4], int old_type,
                               const std::uint8_t new_value[4], int new_type, int index) {
  if (letter == 'U' || letter == 'u') index = take_into_replays(index);
  std::int32_t at = replay_append(15, replay_kind_value_change);
  if (at < 0) return index;
  bool piece_value = letter == 'U' || letter == 'u';
  byte_at(at) = (piece_value && is_piece(index)) ? unit_info[static_cast<std::size_t>(index)].hidden : 0;
  byte_at(at + 1) = static_cast<std::uint8_t>(letter);
  byte_at(at + 2) = static_cast<std::uint8_t>(value_number);
  for (int i = 0; i < 4; ++i) byte_at(at + 3 + i) = old_value[i];
  byte_at(at + 7) = static_cast<std::uint8_t>(old_type);
  for (int i = 0; i < 4; ++i) byte_at(at + 8 + i) = new_value[i];
  byte_at(at + 12) = static_cast<std::uint8_t>(new_type);
  replay_put_pair(at + 13, index);
  return index;
}

void replay_record_die_roll(int dice, int sides, const int* results) {
  if (dice < 0) dice = 0;
  std::int32_t at = replay_append(5 + 2 * dice, replay_kind_die_roll);
  if (at < 0) return;
  replay_put_pair(at, dice);
  replay_put_pair(at + 2, sides);
  for (int k = 0; k < dice; ++k) replay_put_pair(at + 4 + 2 * k, results[k]);
  replay_recording.last_roll = at - 2;
}

void replay_record_roll_comment(std::string_view text) {
  if (text.empty()) return;
  int roll = replay_recording.last_roll;
  replay_recording.last_roll = -1;
  if (roll >= 0 && roll + 2 <= replay_stream_length() &&
      replay_array[static_cast<std::size_t>(roll) + 1] == replay_kind_die_roll &&
      replay_action_end(roll) == replay_stream_length()) {
    int flag = replay_action_end(roll) - 1;
    replay_record_comment(comment_text_kind, text);
    // Only once the comment stands behind it does the roll say that one follows.
    if (replay_stream_length() > flag + 1 &&
        replay_array[static_cast<std::size_t>(flag) + 1] == replay_opener)
      byte_at(flag) = 1;
    return;
  }
  replay_record_comment(comment_text_kind, text);
}

namespace {
void append_comment(std::uint8_t player_byte, int sub_kind, std::string_view text) {
  int length = static_cast<int>(std::min<std::size_t>(text.size(), max_comment_length));
  std::int32_t at = replay_append(4 + length, replay_kind_comment);
  if (at < 0) return;
  byte_at(at) = player_byte;
  byte_at(at + 1) = static_cast<std::uint8_t>(sub_kind);
  replay_put_pair(at + 2, length);
  if (length) std::memcpy(replay_array.get() + at + 4, text.data(), static_cast<std::size_t>(length));
}
}  // namespace

void replay_record_comment(int sub_kind, std::string_view text) {
  append_comment(logged_on_player < 0 ? 250 : replay_player_byte(logged_on_player), sub_kind, text);
}

namespace {
constexpr std::string_view rule_change_opening = "Rule changed: ";
constexpr std::string_view pieces_deleted_opening = "Pieces deleted from the game: ";
constexpr std::string_view definitions_deleted_opening = "Definitions deleted with ";
constexpr std::string_view player_added_opening = "Player added: ";
constexpr std::string_view player_deleted_opening = "Player deleted: ";
constexpr std::string_view import_opening = "Imported from another game: ";
constexpr std::string_view turn_play_opening = "Turn: ";

// Every record of the game goes through here, and only here does a comment get the record's player byte.
void record_lasting(std::string_view opening, std::string_view what) {
  // Without a game there is no history to tell it to.
  if (replay_header_end() < 0) return;
  std::string text(opening);
  text += what;
  text += '.';
  append_comment(game_record_player_byte, comment_text_kind, text);
}

// Whether the action opened at `opener` is a record of the game whose text starts with `opening`. The text
// only tells one record from another: what makes it a record is its player byte.
bool record_opens_with(int opener, std::string_view opening) {
  if (!replay_action_is_game_record(opener)) return false;
  const int size = replay_pair_at(opener + 4);
  return size >= static_cast<int>(opening.size()) &&
         std::string_view(reinterpret_cast<const char*>(replay_array.get()) + opener + 6, opening.size()) ==
             opening;
}
}  // namespace

bool replay_action_is_game_record(int opener) {
  const int length = replay_stream_length();
  if (opener < 0 || opener + 6 > length || replay_array[static_cast<std::size_t>(opener)] != replay_opener ||
      replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_comment ||
      replay_array[static_cast<std::size_t>(opener) + 2] != game_record_player_byte ||
      replay_array[static_cast<std::size_t>(opener) + 3] != comment_text_kind)
    return false;
  return opener + 6 + replay_pair_at(opener + 4) <= length;
}

void replay_record_rule_change(std::string_view what) { record_lasting(rule_change_opening, what); }

bool replay_action_is_rule_change(int opener) { return record_opens_with(opener, rule_change_opening); }

void replay_record_pieces_deleted(std::string_view what) { record_lasting(pieces_deleted_opening, what); }

void replay_record_definitions_deleted(std::string_view what) { record_lasting(definitions_deleted_opening, what); }

void replay_record_player_added(std::string_view name) { record_lasting(player_added_opening, name); }

void replay_record_player_deleted(std::string_view name) { record_lasting(player_deleted_opening, name); }

void replay_record_import(std::string_view what) { record_lasting(import_opening, what); }

void replay_record_turn_play(std::string_view what) { record_lasting(turn_play_opening, what); }

bool replay_action_is_pieces_deleted(int opener) { return record_opens_with(opener, pieces_deleted_opening); }

void replay_record_alliance_change(int a, int b, bool allied) {
  record_lasting(allied ? "Alliance made: " : "Alliance ended: ", player_name(a) + " and " + player_name(b));
}

bool replay_action_is_lasting_record(int opener) { return replay_action_is_game_record(opener); }

bool replay_action_outlasts_undo(int opener) {
  if (opener < 0 || opener + 2 > replay_stream_length() ||
      replay_array[static_cast<std::size_t>(opener)] != replay_opener)
    return false;
  switch (replay_array[static_cast<std::size_t>(opener) + 1]) {
    case replay_kind_die_roll:
    case replay_kind_multiple_combats_end:
    case replay_kind_move_reveal:
    case replay_kind_range_reveal_old:
    case replay_kind_hidden_change:
    case replay_kind_pool_deleted:
    case replay_kind_deck:
    case replay_kind_hand:
    case replay_kind_board_card:
    case replay_kind_los_reveal:
    case replay_kind_pool_pick:
    case replay_kind_pool_return:
    case replay_kind_range_reveal:
      return true;
    default:
      return replay_action_is_game_record(opener) || replay_action_took_from_pool(opener) ||
             replay_action_gave_from_pool(opener);
  }
}

void replay_record_multiple_combats(int count) {
  std::int32_t at = replay_append(2, replay_kind_multiple_combats);
  if (at < 0) return;
  replay_put_pair(at, count);
}

void replay_record_class_deleted(int class_index, std::int32_t old_symbol) {
  std::int32_t at = replay_append(4, replay_kind_class_deleted);
  if (at < 0) return;
  replay_put_pair(at, class_index);
  replay_put_pair(at + 2, old_symbol);
}

void replay_record_move_reveal(int kind, int mover_owner, int count, const std::uint8_t* owner_bytes,
                               const int* listed_pieces) {
  if (count < 0) return;
  std::vector<int> revealed(listed_pieces, listed_pieces + count);
  take_into_replays(revealed);
  const int* pieces = revealed.data();
  int done = 0;
  do {
    int n = std::min(count - done, max_reveal_entries);
    std::int32_t at = replay_append(2 + 3 * n, kind);
    if (at < 0) return;
    byte_at(at) = static_cast<std::uint8_t>(mover_owner);
    byte_at(at + 1) = static_cast<std::uint8_t>(n);
    for (int k = 0; k < n; ++k) {
      byte_at(at + 2 + 3 * k) = owner_bytes[done + k];
      replay_put_pair(at + 3 + 3 * k, pieces[done + k]);
    }
    if (kind == replay_kind_move_reveal) replay_recording.move_reveal_openers.push_back(at - 2);
    done += n;
  } while (done < count);
}

int replay_record_hidden_change(int player, int piece, int old_state, int new_state) {
  piece = take_into_replays(piece);
  std::int32_t at = replay_append(5, replay_kind_hidden_change);
  if (at < 0) return piece;
  byte_at(at) = replay_player_byte(player);
  replay_put_pair(at + 1, piece);
  byte_at(at + 3) = static_cast<std::uint8_t>(old_state);
  byte_at(at + 4) = static_cast<std::uint8_t>(new_state);
  return piece;
}

namespace {

constexpr int passed_number_base = 226;
constexpr std::uint8_t passed_escape = 252;
constexpr std::size_t passed_text_limit = 25;

bool passes_as_is(std::uint8_t c) {
  return c >= passed_lowest_byte && c < passed_escape;
}

// The code behind an escape for a character that does not pass as it is: 0..25 and 252..255.
std::uint8_t escaped_code(std::uint8_t c) {
  return static_cast<std::uint8_t>(c < passed_lowest_byte ? c + passed_lowest_byte : c - 200);
}
// -1 for a code no character has.
int unescaped(std::uint8_t code) {
  if (code >= passed_lowest_byte && code < 2 * passed_lowest_byte) return code - passed_lowest_byte;
  if (code >= 52 && code <= 55) return code + 200;
  return -1;
}

std::string_view passed_text_kept(std::string_view text) {
  return text.substr(0, std::min(text.size(), passed_text_limit));
}

}  // namespace

void put_passed_number(std::uint8_t* at, int value) {
  value = std::clamp(value, 0, max_passed_number);
  at[0] = static_cast<std::uint8_t>(passed_lowest_byte + value / passed_number_base);
  at[1] = static_cast<std::uint8_t>(passed_lowest_byte + value % passed_number_base);
}

int passed_number_at(const std::uint8_t* at) {
  if (at[0] < passed_lowest_byte || at[0] >= replay_opener || at[1] < passed_lowest_byte ||
      at[1] >= passed_lowest_byte + passed_number_base)
    return -1;
  return (at[0] - passed_lowest_byte) * passed_number_base + (at[1] - passed_lowest_byte);
}

int passed_text_size(std::string_view text) {
  int size = 1;
  for (char c : passed_text_kept(text)) size += passes_as_is(static_cast<std::uint8_t>(c)) ? 1 : 2;
  return size;
}

void put_passed_text(std::uint8_t* at, std::string_view text) {
  text = passed_text_kept(text);
  *at++ = static_cast<std::uint8_t>(passed_lowest_byte + text.size());
  for (char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (passes_as_is(c)) {
      *at++ = c;
    } else {
      *at++ = passed_escape;
      *at++ = escaped_code(c);
    }
  }
}

namespace {

// Reads the text at `at` into `out` (when given); its bytes, or -1.
int read_passed_text(const std::uint8_t* at, int available, std::string* out) {
  if (available < 1 || at[0] < passed_lowest_byte) return -1;
  const int count = at[0] - passed_lowest_byte;
  if (count > static_cast<int>(passed_text_limit)) return -1;
  int i = 1;
  for (int k = 0; k < count; ++k) {
    if (i >= available) return -1;
    int c = at[i++];
    if (c == passed_escape) {
      if (i >= available) return -1;
      c = unescaped(at[i++]);
      if (c < 0) return -1;
    } else if (!passes_as_is(static_cast<std::uint8_t>(c))) {
      return -1;
    }
    if (out) out->push_back(static_cast<char>(c));
  }
  return i;
}

}  // namespace

int passed_text_size_at(const std::uint8_t* at, int available) {
  return read_passed_text(at, available, nullptr);
}

std::string passed_text_at(const std::uint8_t* at, int available) {
  std::string text;
  if (read_passed_text(at, available, &text) < 0) text.clear();
  return text;
}

void replay_record_pool_deleted(int player, int pool, std::string_view name) {
  // The name as the pool table holds it, up to its 0.
  const std::string_view kept = name.substr(0, std::min({name.size(), passed_text_limit, name.find('\0')}));
  std::int32_t at = replay_append(4 + passed_text_size(kept), replay_kind_pool_deleted);
  if (at < 0) return;
  byte_at(at) = replay_player_byte(player);
  replay_put_pair(at + 1, pool);
  byte_at(at + 3) = pool_deleted_named_form;
  put_passed_text(&byte_at(at + 4), kept);
}

void replay_record_pools_reordered(int player, int lowest, const std::vector<int>& moved_from) {
  const int n = static_cast<int>(moved_from.size());
  const bool fits = n <= max_passed_number && std::all_of(moved_from.begin(), moved_from.end(), [](int m) {
                      return m >= 0 && m <= max_passed_number;
                    });
  std::int32_t at = replay_append(fits ? 4 + passed_number_size * (n + 1) : 4, replay_kind_pool_deleted);
  if (at < 0) return;
  byte_at(at) = replay_player_byte(player);
  replay_put_pair(at + 1, lowest);
  byte_at(at + 3) = fits ? pools_reordered_listed_form : pools_reordered_form;
  if (!fits) return;
  put_passed_number(&byte_at(at + 4), n);
  for (int k = 0; k < n; ++k)
    put_passed_number(&byte_at(at + 4 + passed_number_size * (k + 1)),
                      moved_from[static_cast<std::size_t>(k)]);
}

void replay_record_card_pools_deleted(int player) {
  // Numbered as each is when it goes: the decks and hands before it have closed up by then.
  int gone = 0;
  for (int p = 0, end = pool_end_index(); p < end; ++p) {
    const pool_struct& q = pool_array[static_cast<std::size_t>(p)];
    if (q.count == pool_free_count || (q.type != pool_type_hand && q.type != pool_type_deck)) continue;
    replay_record_pool_deleted(player, p - gone, pool_name(p));
    ++gone;
  }
}

bool replay_pool_renumbering_at(int opener, replay_pool_renumbering& out) {
  const int end = replay_action_end(opener);
  if (end < 0 || replay_array[static_cast<std::size_t>(opener) + 1] != replay_kind_pool_deleted) return false;
  const int p = opener + 2;
  out = replay_pool_renumbering{};
  out.player = replay_array[static_cast<std::size_t>(p)];
  out.pool = replay_pair_at(p + 1);
  out.form = replay_array[static_cast<std::size_t>(p) + 3];
  const std::uint8_t* a = replay_array.get();
  switch (out.form) {
    case pool_deleted_named_raw_form: {
      const char* name = reinterpret_cast<const char*>(a) + p + 4;
      out.name.assign(name, strnlen(name, static_cast<std::size_t>(end - p - 4)));
      break;
    }
    case pools_reordered_listed_raw_form:
      for (int k = 0, n = replay_pair_at(p + 4); k < n; ++k)
        out.moved_from.push_back(replay_pair_at(p + 6 + 2 * k));
      break;
    case pool_deleted_named_form:
      out.name = passed_text_at(a + p + 4, end - p - 4);
      break;
    case pools_reordered_listed_form:
      for (int k = 0, n = passed_number_at(a + p + 4); k < n; ++k)
        out.moved_from.push_back(passed_number_at(a + p + 4 + passed_number_size * (k + 1)));
      break;
    default:
      break;
  }
  return true;
}

void replay_record_stack_order(int from, int to) {
  std::int32_t at = replay_append(4, replay_kind_stack_order);
  if (at < 0) return;
  replay_put_pair(at, from);
  replay_put_pair(at + 2, to);
}

void replay_record_stack_group(const std::vector<std::pair<int, int>>& moves) {
  constexpr int record = 6 + stack_group_record_size;
  // A record says how many follow it in a passed number: a re-stack of more moves than that holds (of some
  // 25,000 pieces at one location) goes on in another action.
  for (std::size_t first = 0; first < moves.size(); first += max_passed_number + 1) {
    const auto n = static_cast<int>(std::min<std::size_t>(moves.size() - first, max_passed_number + 1));
    // All of them in one action of the stream: the first record's opener and kind are the action's own.
    const std::int32_t at = replay_append(n * record - 2, replay_kind_stack_order);
    if (at < 0) return;
    // Written straight into the bytes the append made room for: a re-stack of many pieces writes
    // hundreds of records.
    std::uint8_t* b = &byte_at(at - 2);
    for (int k = 0; k < n; ++k, b += record) {
      const std::pair<int, int>& move = moves[first + static_cast<std::size_t>(k)];
      b[0] = replay_opener;
      b[1] = static_cast<std::uint8_t>(replay_kind_stack_order);
      b[2] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(move.first) / 250);
      b[3] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(move.first) % 250);
      b[4] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(move.second) / 250);
      b[5] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(move.second) % 250);
      b[6] = stack_group_marker;
      put_passed_number(b + 7, n - k - 1);
    }
  }
}

namespace {

// One record of a re-stack opened at `opener`: where it ends, and how many records follow it; -1 when no
// whole record opens there.
int stack_record_end(const std::uint8_t* a, int length, int opener, int& following) {
  if (opener < 0 || opener + 6 + stack_group_record_size > length || a[opener] != replay_opener ||
      a[opener + 1] != replay_kind_stack_order || a[opener + 6] != stack_group_marker)
    return -1;
  following = passed_number_at(a + opener + 7);
  return following < 0 ? -1 : opener + 6 + stack_group_record_size;
}

}  // namespace

int stack_group_end(const std::uint8_t* a, int length, int opener, int own_end) {
  int following = 0;
  int end = stack_record_end(a, length, opener, following);
  if (end < 0) return own_end;
  // The records that follow, as long as they follow as the one before says. One that does not, or the
  // stream's end, ends the re-stack there: what follows is walked as actions of its own, so that a cut
  // behind any action leaves every action before it ending where it did.
  for (; following > 0; --following) {
    int next_following = 0;
    const int next = stack_record_end(a, length, end, next_following);
    if (next < 0 || next_following != following - 1) break;
    end = next;
  }
  return end;
}

std::vector<std::pair<int, int>> replay_stack_moves_at(int opener) {
  std::vector<std::pair<int, int>> moves;
  const int length = replay_stream_length();
  const std::uint8_t* a = std::as_const(replay_array).get();
  if (opener < 0 || opener + 6 > length || a[opener] != replay_opener ||
      a[opener + 1] != replay_kind_stack_order)
    return moves;
  const int end = stack_group_end(a, length, opener, opener + 6);
  const int step = end > opener + 6 ? 6 + stack_group_record_size : 6;
  for (int r = opener; r + 6 <= end; r += step) moves.emplace_back(pair_in(a, r + 2), pair_in(a, r + 4));
  return moves;
}

void replay_record_los_reveal() {
  record_auto_reveal(replay_kind_los_reveal);
}

void replay_record_range_reveal() {
  record_auto_reveal(replay_kind_range_reveal);
}

void replay_record_pool_pick(int, int, int) {}

void replay_record_pool_return(int) {}

void replay_record_game_saved() {
  replay_append(0, replay_kind_game_saved);
}

int replay_record_multi_placed(int location, int first_new_piece,
                               const std::vector<placement_count>& entries) {
  int total = 0;
  for (const placement_count& e : entries) total += std::max(e.count, 0);
  if (total < 2) return first_new_piece;
  first_new_piece = take_into_replays(first_new_piece, replay_naming::put_on_board);
  int n = static_cast<int>(entries.size());
  std::int32_t at = replay_append(9 + 4 * n, replay_kind_multi_placed);
  if (at < 0) return first_new_piece;
  replay_put_pair(at, total);
  replay_put_pair(at + 2, location);
  byte_at(at + 4) = replay_player_byte(logged_on_player);
  replay_put_pair(at + 5, n);
  for (int k = 0; k < n; ++k) {
    replay_put_pair(at + 7 + 4 * k, entries[static_cast<std::size_t>(k)].class_index);
    replay_put_pair(at + 9 + 4 * k, std::max(entries[static_cast<std::size_t>(k)].count, 0));
  }
  replay_put_pair(at + 7 + 4 * n, first_new_piece);
  replay_recording.open_group = at - 2;
  return first_new_piece;
}

void replay_renumber_players_after_removal(int removed) {
  if (removed < 0) return;
  // A player byte or an owner byte that named the departed player names nobody; later players move down.
  auto renumber = [removed](int at) {
    const int b = byte_at(at);
    if (b == removed)
      byte_at(at) = owner_no_player;
    else if (b > removed && b < owner_all_players)
      byte_at(at) = static_cast<std::uint8_t>(b - 1);
  };
  for (int opener : replay_action_openers()) {
    const int p = opener + 2;
    switch (byte_at(opener + 1)) {
      case replay_kind_comment:
      case replay_kind_hidden_change:
      case replay_kind_pool_deleted:
      case replay_kind_deck:
      case replay_kind_board_card:
      case replay_kind_los_reveal:
      case replay_kind_range_reveal:
        renumber(p);
        break;
      case replay_kind_hand:
        renumber(p);
        if (byte_at(p + 3) == 5) {
          const int owner = replay_pair_at(p + 4);
          if (owner == removed)
            replay_put_pair(p + 4, owner_no_player);
          else if (owner > removed && owner < owner_all_players)
            replay_put_pair(p + 4, owner - 1);
        }
        break;
      case replay_kind_move_reveal:
      case replay_kind_range_reveal_old: {
        renumber(p);
        const int count = byte_at(p + 1);
        for (int k = 0; k < count; ++k) renumber(p + 2 + 3 * k);
        break;
      }
      case replay_kind_multi_placed:
        renumber(p + 4);
        break;
      case replay_kind_unit_removed:
        // Who removed it, and who saw what of it.
        if (const int at = sight_record_offset(opener); at >= 0) {
          renumber(at + 2);
          for (int k = 0, n = byte_at(at + 6); k < n; ++k) renumber(at + 7 + 2 * k);
        }
        break;
      default:
        break;
    }
    // Who saw what of a placement, a move or a class change when it was made.
    int entries = 0;
    if (int at = sight_as_made_offset(opener, entries); at >= 0) {
      at += 1 + passed_number_size;
      for (int e = 0; e < entries; ++e) {
        const int listed = byte_at(at + 1) - passed_lowest_byte;
        at += 2;
        for (int k = 0; k < listed; ++k, at += 2) {
          const int b = byte_at(at) - passed_lowest_byte;
          if (b == removed)
            byte_at(at) = static_cast<std::uint8_t>(passed_lowest_byte + owner_no_player);
          else if (b > removed && b < owner_all_players)
            byte_at(at) = static_cast<std::uint8_t>(b - 1 + passed_lowest_byte);
        }
      }
    }
  }
  replay_renumber_recorders_after_removal(removed);
}

}  // namespace kvrgame
