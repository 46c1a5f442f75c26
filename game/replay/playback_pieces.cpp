#include "game/replay/playback_pieces.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/combat_summary.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/view/draw_board.h"
#include "game/view/location_names.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

constexpr int no_location = 63000;

int stream_end() {
  return replay_stream_length();
}
int byte_at(int i) {
  return i >= 0 && i < stream_end() ? replay_array[static_cast<std::size_t>(i)] : 0;
}
int pair_at(int i) {
  return std::max(replay_pair_at(i), 0);
}

// A name field of the stream: its text, and where the field ends.
std::string name_at(int at, int& next) {
  const int size = replay_name_size_at(at);
  if (size < 0) {
    next = stream_end();
    return {};
  }
  next = at + size;
  const char* p = reinterpret_cast<const char*>(replay_array.get() + at);
  return std::string(p, strnlen(p, static_cast<std::size_t>(size)));
}

// Where playback goes on after names: the next byte of 253 or more.
int next_action_from(int at) {
  while (at < stream_end() && byte_at(at) < replay_opener) ++at;
  return std::min(at, stream_end());
}

wfc::Color description_palette(int n) {
  return wfc::rgb(color_table[n].red, color_table[n].green, color_table[n].blue);
}

unit_info_struct& piece(int p) {
  return unit_info[static_cast<std::size_t>(p)];
}

[[gnu::always_inline]] inline void add_to_hex(int location, int delta) {
  if (location < 0 || static_cast<std::size_t>(location) >= hex_piece_count.size()) return;
  hex_piece_count[static_cast<std::size_t>(location)] =
      std::max(0, hex_piece_count[static_cast<std::size_t>(location)] + delta);
}

void add_to_pool(int pool, int delta) {
  if (!pool_exists(pool)) return;
  std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].count;
  count = std::max(0, count + delta);
}

// The piece and class records a recorded action names are made to exist; false, with the action damaged,
// for indices no table can hold.
bool make_piece_and_class(replay_player& w, int p, int c) {
  if (p < 0 || p >= max_units || c < 0 || c >= max_classes) {
    w.damaged = true;
    return false;
  }
  // Most actions name records that exist: that is told from the end records without a search.
  const auto& units = static_cast<const GameTable<unit_info_struct>&>(unit_info);
  const auto& classes = static_cast<const GameTable<class_struct>&>(class_array);
  const bool piece_there = p < unit_count && static_cast<std::size_t>(unit_count) < units.size() &&
                           units[static_cast<std::size_t>(unit_count)].location == unit_end_location;
  const bool class_there = classes.size() > 0 && static_cast<std::size_t>(c) + 1 < classes.size() &&
                           classes[classes.size() - 1].symbol == class_end_symbol;
  if (piece_there && class_there) return true;
  if (grow_unit_array_to(p) == 0 || grow_class_array_to(c) == 0) {
    w.damaged = true;
    return false;
  }
  return true;
}

std::string class_name(int c) {
  const class_struct* k = class_at(c);
  return k ? std::string(k->name, strnlen(k->name, sizeof k->name)) : std::string();
}

// What the watcher sees of a card held in a deck or hand whose owner byte was `owner`, as an older game's
// record tells it: its face when it was his or open to all, and the gamemaster a player's; else its back.
int held_card_sight(int owner) {
  if (owner < owner_all_players && logged_on_gamemaster()) return 3;
  return PieceSight().held_card(owner, false);
}

// The name of the pool an action opened at `k` named by its number, as it was then.
std::string pool_named_by(replay_player& w, int k, int pool) {
  return w.pool_named(k - 1, pool);
}

void set_redraw_list(std::initializer_list<int> locations) {
  int i = 0;
  for (int l : locations)
    if (i < replay_redraw_size - 1) replay_redraw_list[i++] = l;
  replay_redraw_list[i] = no_location;
}

void add_to_redraw_list(int& n, int location) {
  for (int i = 0; i < n; ++i)
    if (replay_redraw_list[i] == location) return;
  if (n < replay_redraw_size - 1) {
    replay_redraw_list[n++] = location;
    replay_redraw_list[n] = no_location;
  }
}

// The location of a piece a combat, a removal or a class change names: the recorded one, unless that is no
// location of the board while the piece stands elsewhere.
int recorded_or_own(int recorded, int p) {
  const int own = piece(p).location;
  if ((recorded == 0 || !on_board(recorded)) && own != recorded) return own;
  return recorded;
}

// The marked state of a location: its changed piece drawn inverted.
void mark_only(int p) {
  moving_piece_list[0] = p;
  moving_piece_list[1] = -1;
}

void empty_play_lists() {
  moving_piece_list[0] = -1;
  move_path[0] = no_location;
}

// The step's location is drawn again when its description goes, without the mark.
void leave_for_cleanup(int location) {
  set_redraw_list({location});
  replay_cleanup_pending = 1;
  moving_piece_list[0] = -1;
}

// Scrolls to the marked piece's location and blinks it: the location drawn unmarked between its marked
// states. The caller has set click mode 1, which draws the mark.
void blink_marked_piece(replay_player& w, int location) {
  w.scroll_to(location);
  w.location_changed(location);
  w.blink(location, [&] {
    click_mode = 0;
    w.location_changed(location);
    click_mode = 1;
  });
}

// The description and the marks of a move while it is shown, drawn before its pieces arrive. Kept out of
// play_move_action: the fast-forward plays most moves, and this part's text and lists would make every one
// of them pay for their room.
//
// Only the moved pieces the watcher may see are marked and counted: a piece he may not see at all leaves
// no trace, and a move of such pieces alone names neither their owner nor their number. What he saw of each
// is what the record keeps of it (`seen_as_made`, by the piece's place in the list) when it keeps that.
[[gnu::noinline]] void show_move(replay_player& w, int start, int destination, int moved, int steps,
                                 const std::vector<int>& seen_as_made = {}) {
  const int shown_steps = std::min(steps, max_move_path - 1);
  int count = 0;
  bool cards = false;
  for (int j = 0; j < moved; ++j) {
    const int u = moving_piece_list[j];
    const int seen = static_cast<std::size_t>(j) < seen_as_made.size()
                         ? seen_as_made[static_cast<std::size_t>(j)]
                         : replay_piece_visibility(w, u);
    if (seen == 0) continue;
    cards = cards || piece(u).value_types[0] == card_value_type;
    moving_piece_list[count++] = u;
  }
  moving_piece_list[count] = -1;
  if (count > 0) {
    w.scroll_to(start);
    // Locations are drawn together, all in the state the move shows, until a scroll would move the view
    // under those not yet drawn: they are drawn first. The start and the shown steps at most.
    int due[max_move_path + 1];
    int due_count = 0;
    due[due_count++] = start;
    play_move_sound();
    const char* noun = cards ? (count == 1 ? " card moving from  [" : " cards moving from  [")
                             : (count == 1 ? " piece moving from  [" : " pieces moving from  [");
    w.describe({wfc::rgb(128, 0, 0),
                description_palette(17),
                "Movement Replay",
                {std::to_string(count) + noun + hex_location_text(start) + "]  to  [" +
                     hex_location_text(destination) + "]",
                 "( " + std::to_string(steps) + (steps < 2 ? " move )" : " moves )")}});
    int n = 0;
    replay_redraw_list[0] = no_location;
    add_to_redraw_list(n, start);
    for (int s = 0; s < shown_steps; ++s) {
      // A path that begins at the start finds that location in view and drawn as it is now.
      if (s > 0 || move_path[s] != start) {
        if (w.scrolls_to(move_path[s])) {
          w.locations_changed(due, due_count);
          due_count = 0;
          w.scroll_to(move_path[s]);
        }
        due[due_count++] = move_path[s];
      }
      add_to_redraw_list(n, move_path[s]);
    }
    w.locations_changed(due, due_count);
    add_to_redraw_list(n, destination);
  } else {
    // No path either: a location drawn during the pause would show its markers.
    move_path[0] = no_location;
    replay_redraw_list[0] = no_location;
    w.describe({wfc::rgb(128, 0, 0), description_palette(43), "Hidden Pieces Moving", {"Movement path not shown."}});
  }
}

// A move whose record keeps pieces the enemy found on the way, while it is shown: the watcher sees it in
// parts, each from where he could first see the pieces it shows. Until a found piece is found it stands as
// hidden as it was before the move, and from its finding on open; the path is cut where what the watcher
// sees changes. A part in which he sees none of the pieces is told as a move that stays hidden, without
// its path; each other part is a movement from where it begins (the start, or the location where the piece
// was found) along the entries from there. The pieces are laid at the start; every one arrives open, found
// on the way, or as the record lays it.
[[gnu::noinline]] void show_move_in_parts(replay_player& w, const replay_move& m) {
  const int count = static_cast<int>(m.pieces.size()), steps = static_cast<int>(m.path.size());
  const std::vector<move_found_entry>& found = m.found;
  // Position -1 is the start; position s the path's entry s.
  auto location_at = [&](int position) {
    return position < 0 ? m.start : m.path[static_cast<std::size_t>(position)];
  };
  std::vector<int> pieces;
  for (const replay_move::moved& moved : m.pieces) pieces.push_back(moved.piece);
  // The hidden state each found piece is shown with from `position` on.
  auto lay_found = [&](int position) {
    for (const move_found_entry& e : found)
      piece(pieces[static_cast<std::size_t>(e.place)]).hidden =
          static_cast<std::uint8_t>(position >= e.step ? 0 : e.hidden_before);
  };
  auto seen_pieces = [&]() {
    std::vector<int> seen;
    for (int u : pieces)
      if (replay_piece_visibility(w, u) != 0) seen.push_back(u);
    return seen;
  };
  // The parts: where each begins, and what the watcher sees in it. A part that shows what the one before
  // showed goes with it.
  std::vector<int> cuts{-1};
  for (const move_found_entry& e : found) cuts.push_back(e.step);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  struct part {
    int first;
    std::vector<int> seen;
  };
  std::vector<part> parts;
  for (int first : cuts) {
    lay_found(first);
    std::vector<int> seen = seen_pieces();
    if (parts.empty() || parts.back().seen != seen) parts.push_back({first, std::move(seen)});
  }

  int standing_at = m.start;
  auto move_pieces_to = [&](int location) {
    for (int u : pieces) piece(u).location = location;
    add_to_hex(standing_at, -count);
    add_to_hex(location, count);
    standing_at = location;
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const part& t = parts[i];
    if (i > 0) {
      // The part before stays on the board for a pause, then its marks go before this one is drawn.
      if (replay_fast_forward == 0) {
        if (w.delay >= 20)
          w.paused_window();
        else if (w.delay > 0)
          w.wait(w.delay * 200);
      }
      if (replay_quit) break;
      int shown[replay_redraw_size];
      int n = 0;
      for (; n < replay_redraw_size - 1 && replay_redraw_list[n] != no_location; ++n) shown[n] = replay_redraw_list[n];
      click_mode = 0;
      moving_piece_list[0] = -1;
      move_path[0] = no_location;
      w.locations_changed(shown, n);
      click_mode = 2;
    }
    lay_found(t.first);
    const int from = location_at(t.first);
    move_pieces_to(from);
    // The path entries the part shows: from the start's first entry, or from where the piece was found, up
    // to where the next part begins (what this part shows was seen going there) or the destination.
    const int first_entry = std::max(t.first, 0);
    const int to = i + 1 < parts.size() ? parts[i + 1].first : steps - 1;
    const int part_steps = to - first_entry + 1;
    const int shown_steps = std::min(part_steps, max_move_path - 1);
    for (int s = 0; s < shown_steps; ++s) move_path[s] = location_at(first_entry + s);
    move_path[shown_steps] = no_location;
    for (int j = 0; j < count; ++j) moving_piece_list[j] = pieces[static_cast<std::size_t>(j)];
    moving_piece_list[count] = -1;
    show_move(w, from, location_at(to), count, part_steps);
    move_pieces_to(location_at(to));
  }
  lay_found(steps);
  move_pieces_to(location_at(steps - 1));
  w.wait(100);
  play_move_done_sound();
  w.pause();
  replay_cleanup_pending = 1;
}

// Pieces placed out of the watcher's sight, one or a group alike: that pieces came, and neither how many,
// of what class, nor where (no location is scrolled to, marked or blinked).
void describe_hidden_placement(replay_player& w) {
  w.describe({wfc::rgb(0, 128, 0), description_palette(43), "Hidden Pieces Added", {"Pieces and location not shown."}});
}

// What the logged-on watcher saw of each entry of the action opened at `opener` when it was made, as its
// record keeps it; empty for a record that keeps nothing of it (an older game's), which is judged as the
// game stands.
std::vector<int> seen_as_made(int opener) {
  std::vector<replay_watchers_sight> entries;
  std::vector<int> out;
  if (replay_sight_as_made_at(opener, entries))
    for (const replay_watchers_sight& e : entries) out.push_back(e.sight_of(logged_on_player));
  return out;
}

}  // namespace

int replay_piece_visibility(const replay_player& w, int p) {
  if (p < 0 || static_cast<std::size_t>(p) >= unit_info.size() || piece(p).location == unit_end_location)
    return 0;
  const class_struct* k = class_at(piece(p).class_index);
  if (!k || k->symbol == class_end_symbol) return 0;
  // Markers (owned by nobody) are seen as any piece is.
  if (k->owner != owner_all_players && k->owner != owner_no_player && k->owner >= w.players) return 0;
  // A piece lying in a pool is seen as the pool's lists show it: its keeper may keep his pool pieces from
  // the others, however open the piece's own state.
  if (piece(p).flags & unit_in_pool) return PieceSight().where_it_lies(p);
  return unit_visibility(p);
}

void take_pieces_as_recorded() {
  const int pieces = std::max(unit_count, 0);
  // -1 until the first record that names the piece tells whether it was a card.
  std::vector<std::int8_t> card(static_cast<std::size_t>(pieces), -1);
  auto named = [&card, pieces](int piece, bool is_card) {
    if (piece >= 0 && piece < pieces && card[static_cast<std::size_t>(piece)] < 0)
      card[static_cast<std::size_t>(piece)] = is_card ? 1 : 0;
  };
  for (int opener : replay_action_openers()) {
    const int p = opener + 2;
    switch (byte_at(opener + 1)) {
      case replay_kind_class_deleted: {
        // The first deletion of a class is the one its pieces of the start had.
        const int c = pair_at(p);
        const class_struct* k = class_array.record_at(c);
        if (k && k->symbol == class_free_symbol)
          class_array[static_cast<std::size_t>(c)].symbol = std::min(pair_at(p + 2), class_free_symbol);
        break;
      }
      case replay_kind_deck:
        if (byte_at(p + 3) == 5) named(pair_at(p + 4), true);
        break;
      case replay_kind_hand:
        if ((byte_at(p + 3) >= 1 && byte_at(p + 3) <= 4) || byte_at(p + 3) == 6) named(pair_at(p + 4), true);
        break;
      case replay_kind_board_card:
        if (byte_at(p + 3) >= 1 && byte_at(p + 3) <= 3) named(pair_at(p + 1), true);
        break;
      case replay_kind_unit_placed:
        // A piece made on the spot, in a slot a card may have left.
        named(pair_at(p + 1), false);
        break;
      case replay_kind_unit_removed: {
        replay_sight_record r;
        if (replay_sight_record_at(opener, r)) named(pair_at(p + 1), r.card);
        break;
      }
      default:
        break;
    }
  }
  for (int i = 0; i < pieces; ++i)
    if (card[static_cast<std::size_t>(i)] == 1) piece(i).value_types[0] = card_value_type;
}

std::string replay_value_text(const std::uint8_t value[4], int type) {
  switch (type) {
    case 1: {
      const std::uint32_t u = (std::uint32_t{value[0]} << 24) | (std::uint32_t{value[1]} << 16) |
                              (std::uint32_t{value[2]} << 8) | value[3];
      return std::to_string(static_cast<std::int32_t>(u));
    }
    case 3:
      return value[0] ? "Yes" : "No";
    default:
      return std::string(reinterpret_cast<const char*>(value),
                         strnlen(reinterpret_cast<const char*>(value), 4));
  }
}

const char* replay_value_type_suffix(int type) {
  switch (type) {
    case 0:
      return "  (Not Used)";
    case 1:
      return "  (Numeric)";
    case 2:
      return "  (Alpha)";
    case 3:
      return "  (Yes/No)";
    default:
      return "";
  }
}

namespace {

// A piece of a move as its record gives it, standing at `location`. The move records only the lowest hidden
// state among its pieces: a lone piece's own, but for several pieces that of the least hidden. Each keeps
// its own state unless the record says it was more hidden, so a hidden piece moved beside an open one
// stays hidden.
void lay_moved_piece(int u, int c, int symbol, int location, bool alone, std::uint8_t lowest_hidden) {
  class_struct& klass = class_array[static_cast<std::size_t>(c)];
  klass.symbol = symbol;
  unit_info_struct& m = piece(u);
  m.class_index = c;
  m.location = location;
  m.hidden = alone ? lowest_hidden : std::max(m.hidden, lowest_hidden);
  m.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  if (klass.value_types[0] == card_value_type) m.value_types[0] = card_value_type;
}

// A move whose pieces the enemy found on the way, read whole from its record in either form: every watcher
// is shown it from where he could first see its pieces (show_move_in_parts). Gives where the move ends.
[[gnu::noinline]] int play_found_move(replay_player& w, const replay_move& m) {
  const int count = static_cast<int>(m.pieces.size()), steps = static_cast<int>(m.path.size());
  if (count < 1 || count >= max_moving_pieces || steps < 1 || steps > max_move_path || !on_board(m.start) ||
      std::any_of(m.path.begin(), m.path.end(), [](int location) { return !on_board(location); })) {
    w.damaged = true;
    return m.end;
  }
  const int destination = m.path.back();
  const auto lowest = static_cast<std::uint8_t>(m.lowest_hidden);
  for (int j = 0; j < count; ++j) {
    const replay_move::moved& moved = m.pieces[static_cast<std::size_t>(j)];
    if (!make_piece_and_class(w, moved.piece, moved.class_index)) {
      // A damaged move leaves the pieces before the bad one at its start.
      for (int i = 0; i < j; ++i) piece(m.pieces[static_cast<std::size_t>(i)].piece).location = m.start;
      empty_play_lists();
      return m.end;
    }
    lay_moved_piece(moved.piece, moved.class_index, moved.symbol, w.show ? m.start : destination, count == 1,
                    lowest);
  }
  if (!w.show) {
    // Found on the way, they arrive open.
    for (const move_found_entry& e : m.found) piece(m.pieces[static_cast<std::size_t>(e.place)].piece).hidden = 0;
    add_to_hex(m.start, -count);
    add_to_hex(destination, count);
    replay_cleanup_pending = 1;
    empty_play_lists();
    return m.end;
  }
  const int kept_mode = click_mode;
  click_mode = 2;
  for (int j = 0; j < count; ++j) moving_piece_list[j] = m.pieces[static_cast<std::size_t>(j)].piece;
  moving_piece_list[count] = -1;
  show_move_in_parts(w, m);
  click_mode = kept_mode;
  empty_play_lists();
  return m.end;
}

}  // namespace

int play_move_action(replay_player& w, int k) {
  const int p = k + 1;
  const int end = stream_end();
  // A move cut inside its counts or its start is damaged, and playback goes on at the stream's end.
  if (p + 7 > end) {
    w.damaged = true;
    return end;
  }
  // Fields inside the stream are read straight from it.
  const std::uint8_t* a = std::as_const(replay_array).get();
  auto pair = [a](int i) { return a[i] * 250 + a[i + 1]; };
  const int count = pair(p + 1), steps = pair(p + 3), start = pair(p + 5);
  const int own_end =
      static_cast<int>(std::min<long long>(static_cast<long long>(p) + 7 + 6LL * count + 2LL * steps, end));
  // Behind its path a move may keep what each watcher saw of its pieces: playback goes on behind that.
  const int next = own_end < end && a[own_end] == sight_as_made_marker
                       ? std::max(replay_action_end(k - 1), own_end)
                       : own_end;
  if (count < 1 || count >= max_moving_pieces || steps < 1 || steps > max_move_path ||
      p + 7 + 6 * count + 2 * steps > end || !on_board(start)) {
    w.damaged = true;
    return next;
  }
  // A move found on the way keeps more behind its path: its record is read whole.
  if (next < end && (a[next] == move_found_marker || a[next] == move_part_marker)) {
    replay_move m;
    const bool read = replay_move_at(k - 1, m);
    if (!read) {
      w.damaged = true;
      return next;
    }
    if (m.parts > 1 || !m.found.empty()) return play_found_move(w, m);
  }
  for (int s = 0; s < steps; ++s)
    if (!on_board(pair(p + 7 + 6 * count + 2 * s))) {
      w.damaged = true;
      return next;
    }
  const std::uint8_t lowest_hidden = a[p];
  const int destination = pair(p + 7 + 6 * count + 2 * (steps - 1));
  if (!w.show) {
    // Played without display (most of a fast-forward): nothing draws the lists or the marks, so the pieces
    // go straight to the destination and the lists are only left empty, as after a shown move.
    for (int j = 0; j < count; ++j) {
      const int at = p + 7 + 6 * j;
      const int u = pair(at), c = pair(at + 2);
      if (!make_piece_and_class(w, u, c)) {
        // A damaged move leaves the pieces before the bad one at its start, as a shown one does.
        for (int i = 0; i < j; ++i) piece(pair(p + 7 + 6 * i)).location = start;
        empty_play_lists();
        return next;
      }
      lay_moved_piece(u, c, pair(at + 4), destination, count == 1, lowest_hidden);
    }
    add_to_hex(start, -count);
    add_to_hex(destination, count);
    replay_cleanup_pending = 1;
    empty_play_lists();
    return next;
  }
  const int kept_mode = click_mode;
  click_mode = 2;
  for (int j = 0; j < count; ++j) {
    const int at = p + 7 + 6 * j;
    const int u = pair(at), c = pair(at + 2);
    if (!make_piece_and_class(w, u, c)) {
      moving_piece_list[j] = -1;
      click_mode = kept_mode;
      empty_play_lists();
      return next;
    }
    moving_piece_list[j] = u;
    lay_moved_piece(u, c, pair(at + 4), start, count == 1, lowest_hidden);
  }
  moving_piece_list[count] = -1;
  const int shown_steps = std::min(steps, max_move_path - 1);
  for (int s = 0; s < shown_steps; ++s) move_path[s] = pair(p + 7 + 6 * count + 2 * s);
  move_path[shown_steps] = no_location;

  show_move(w, start, destination, count, steps, seen_as_made(k - 1));
  // Every moved piece arrives, the ones the watcher may not see included: the list shown holds only the
  // others, so the pieces are read from the action again.
  for (int j = 0; j < count; ++j) piece(pair(p + 7 + 6 * j)).location = destination;
  add_to_hex(start, -count);
  add_to_hex(destination, count);
  w.wait(100);
  play_move_done_sound();
  w.pause();
  replay_cleanup_pending = 1;
  click_mode = kept_mode;
  empty_play_lists();
  return next;
}

int play_combat(replay_player& w, int k) {
  const int p = k + 1;
  const int a = pair_at(p), d = pair_at(p + 2);
  const int next = std::min<long long>(static_cast<long long>(p) + 4 + 8LL * (a + d), stream_end());
  std::fill(replay_redraw_list, replay_redraw_list + 50, no_location);
  if (a == 0 && d == 0) return next;
  if (a >= max_combat_list || d >= max_combat_list || p + 4 + 8 * (a + d) > stream_end() ||
      a + d >= max_moving_pieces) {
    w.damaged = true;
    return next;
  }
  int listed = 0, moving = 0;
  auto take = [&](int at, int* list, int& n) {
    const int u = pair_at(at), c = pair_at(at + 2);
    if (!make_piece_and_class(w, u, c)) return false;
    unit_info_struct& m = piece(u);
    m.location = recorded_or_own(pair_at(at + 6), u);
    m.class_index = c;
    class_array[static_cast<std::size_t>(c)].symbol = pair_at(at + 4);
    // The combat's boxes, marks and summary show only the pieces the watcher may see: a box on the
    // location of one he may not see at all would tell him where it stands.
    if (w.show && replay_piece_visibility(w, u) == 0) return true;
    list[n++] = u;
    moving_piece_list[moving++] = u;
    if (listed < 50) add_to_redraw_list(listed, m.location);
    return true;
  };
  int na = 0, nd = 0;
  bool ok = true;
  for (int j = 0; j < a && ok; ++j) ok = take(p + 4 + 8 * j, attacker_list, na);
  for (int j = 0; j < d && ok; ++j) ok = take(p + 4 + 8 * a + 8 * j, defender_list, nd);
  attacker_list[na] = -1;
  defender_list[nd] = -1;
  moving_piece_list[moving] = -1;
  if (ok && w.show && moving > 0) {
    const int kept_mode = click_mode;
    click_mode = 3;
    for (int i = 0; i < listed; ++i) {
      w.scroll_to(replay_redraw_list[i]);
      w.location_changed(replay_redraw_list[i]);
    }
    show_combat_summary();
    click_mode = 0;
    moving_piece_list[0] = -1;
    w.locations_changed(replay_redraw_list, listed);
    click_mode = kept_mode;
  }
  attacker_list[0] = -1;
  defender_list[0] = -1;
  moving_piece_list[0] = -1;
  return next;
}

int play_piece_placed_or_removed(replay_player& w, int k, bool removed) {
  const int kind = byte_at(k);
  const int p = k + 1;
  const int names_at = p + (kind == replay_kind_unit_removed ? 12 : 11);
  if (names_at > stream_end()) {
    w.damaged = true;
    return stream_end();
  }
  const int hidden = byte_at(p), u = pair_at(p + 1), c = pair_at(p + 3), recorded = pair_at(p + 7);
  const int source = byte_at(p + 9);
  int pool = kind == replay_kind_unit_removed ? pair_at(p + 10) : byte_at(p + 10);
  int after = names_at;
  const std::string piece_name = name_at(after, after);
  const std::string klass_name = name_at(after, after);
  const int next = next_action_from(after);
  if (kind == replay_kind_unit_placed) {
    const int full = replay_unit_placed_pool(k - 1);
    if (full >= 0) pool = full;
  }
  // What each watcher could see of it when it went, as the records this program writes keep it: judged by
  // the record alone, whatever became of its class, its pool and the players since. (A watcher who could
  // see nothing of it is not shown the action at all: the replay's dispatch plays it without display.)
  replay_sight_record sight;
  const bool recorded_sight = removed && replay_sight_record_at(k - 1, sight);
  const bool kept_in_game = recorded_sight && sight.kept_in_game && source != 0;
  int location = recorded;
  // A piece taken out of the game from a pool (a pool, class or board deleted with it in the pool) was
  // recorded with no location on the board: it leaves the pool it lies in.
  int from_pool = -1;
  bool card = false;
  // A piece made unrecorded since the replay began lies in no replay's table: a record that keeps what each
  // watcher could see of it is still told as it tells it, and changes nothing here.
  const bool held = removed && u >= 0 && static_cast<std::size_t>(u) < unit_info.size() &&
                    piece(u).location != unit_end_location;
  if (!removed) {
    if (!on_board(recorded) || !make_piece_and_class(w, u, c)) {
      w.damaged = true;
      return next;
    }
    unit_info_struct& m = piece(u);
    m.class_index = c;
    m.location = recorded;
    m.hidden = static_cast<std::uint8_t>(hidden);
    m.flags &= static_cast<std::uint8_t>(~unit_in_pool);
    add_to_hex(recorded, 1);
  } else {
    if (!held && !recorded_sight) {
      if (w.show) w.pause();
      return next;
    }
    location = held ? recorded_or_own(recorded, u) : recorded;
    // The pool the piece lay in is the one the action names: a piece placed in a pool before the history
    // began lies in none that playback knows.
    const bool from_a_pool =
        (held && (piece(u).flags & unit_in_pool)) || (recorded_sight && sight.from_pool >= 0);
    if (from_a_pool && !on_board(recorded)) {
      from_pool = kept_in_game ? sight.from_pool : pool;
      location = no_location;
    }
    card = recorded_sight ? sight.card : piece(u).value_types[0] == card_value_type;
    if (card && held) piece(u).value_types[0] = card_value_type;
    // A piece is seen leaving as hidden as it was when it left, which its record keeps (an older record of
    // a card keeps in its hidden byte whose deck or hand it left instead). One that goes into another pool
    // keeps its state, which its record shows each watcher as he saw it, and which a later action the
    // replay no longer holds may have changed since.
    if (held && kind == replay_kind_unit_removed && (recorded_sight || !card) && !kept_in_game)
      piece(u).hidden = static_cast<std::uint8_t>(hidden);
  }
  if (w.show) {
    const int kept_mode = click_mode;
    click_mode = 1;
    // An older record of a card that left a deck or hand is judged by whose that deck or hand was, which
    // its hidden byte carries: the pool itself may be gone by now.
    const bool card_from_pool = from_pool >= 0 && card;
    int seen = 0, v = 0;
    const std::vector<int> placed_as_made = removed ? std::vector<int>{} : seen_as_made(k - 1);
    if (recorded_sight) {
      seen = v = sight.sight_of(logged_on_player);
    } else if (!placed_as_made.empty()) {
      // Where it was put, as the watcher saw it then.
      seen = v = placed_as_made.front();
    } else {
      seen = card_from_pool ? held_card_sight(hidden) : replay_piece_visibility(w, u);
      v = card_from_pool ? seen : unit_visibility(u);
    }
    if (seen != 0 && (held || !removed)) mark_only(u);
    std::string name = "Hidden/Unknown Piece", klass = "Unknown Class ";
    if (seen != 0) {
      name = v < 3 ? "Hidden/Unknown Piece ID " : piece_name;
      klass = v < 2 ? "Unknown Class " : klass_name;
    }
    // Of a piece the watcher may not see at all he learns neither where it went nor the pool it came from
    // or went to; placed, it is told as a group of such pieces is.
    if (seen == 0 && !removed) {
      describe_hidden_placement(w);
    } else if (kept_in_game && !sight.told_only_to_those_who_saw) {
      // A gift out of one pool into another keeper's: the pools only to whoever sees the piece there at all.
      replay_description d{wfc::rgb(0, 0, 128), description_palette(17), " Piece Given To Pool ", {}};
      if (seen == 0) {
        d.lines.push_back("Hidden/Unknown Piece  Given to another pool");
      } else {
        d.lines.push_back((v < 3 ? std::string("Hidden/Unknown Piece ID") : piece_name) + " " +
                          (v < 2 ? std::string("Unknown Class") : klass_name));
        d.lines.push_back("From pool:  " + pool_named_by(w, k, from_pool));
        d.lines.push_back("To pool:  " + pool_named_by(w, k, pool));
      }
      w.describe(d);
    } else if (kept_in_game) {
      w.describe({wfc::rgb(0, 0, 128),
                  description_palette(17),
                  " Piece Returned To Pool ",
                  {name + " " + klass,
                   w.name_of(sight.doer) + " deleted the pool:  " + pool_named_by(w, k, from_pool),
                   "Returned to pool:  " + pool_named_by(w, k, pool)}});
    } else if (from_pool >= 0) {
      // Of a piece he may not see at all the watcher learns only that one left a pool, not which.
      w.describe(
          {wfc::rgb(0, 0, 128),
           description_palette(17),
           " Piece Removed From Pool ",
           {name + " " + klass + "  Removed from the game",
            seen == 0 ? std::string("From a pool") : "From pool:  " + pool_named_by(w, k, from_pool)}});
    } else {
      replay_description d{removed ? wfc::rgb(0, 0, 128) : wfc::rgb(0, 128, 0),
                           description_palette(17),
                           removed ? " Piece Removed From Board " : " Piece Added To Board ",
                           {name + " " + klass +
                            (seen == 0 ? std::string("  Removed from the board")
                                       : (removed ? "  Removed from  [" : "  Added to  [") +
                                             hex_location_text(location) + "]")}};
      if (source != 0 && seen != 0)
        d.lines.push_back(removed ? "To pool:  " + pool_named_by(w, k, pool)
                                  : (source == 2 ? "From Pool (Random Pick):  " : "From pool:  ") +
                                        pool_named_by(w, k, pool));
      w.describe(d);
    }
    if (seen != 0 && on_board(location) && (held || !removed)) {
      w.scroll_to(location);
      w.location_changed(location);
      w.blink(location, [&] {
        // Unmarked: the piece not yet (or no longer) on its location.
        unit_info_struct& m = piece(u);
        const std::int32_t kept = m.location;
        m.location = unit_free_location;
        add_to_hex(location, -1);
        w.location_changed(location);
        m.location = kept;
        add_to_hex(location, 1);
      });
    }
    click_mode = kept_mode;
    if (removed) play_delete_sound();
    w.pause();
  }
  if (removed && !held) {
    moving_piece_list[0] = -1;
    return next;
  }
  unit_info_struct& m = piece(u);
  if (!removed) {
    m.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  } else if (kept_in_game) {
    add_to_pool(m.location, -1);
    m.location = pool;
    m.flags |= unit_in_pool;
    add_to_pool(pool, 1);
  } else if (from_pool >= 0) {
    add_to_pool(piece(u).location, -1);
    m.location = unit_free_location;
    m.flags &= static_cast<std::uint8_t>(~unit_in_pool);
  } else {
    if (source != 0) {
      m.location = pool;
      m.flags |= unit_in_pool;
      add_to_pool(pool, 1);
    } else {
      m.location = unit_free_location;
    }
    add_to_hex(location, -1);
  }
  leave_for_cleanup(location);
  return next;
}

int play_class_change(replay_player& w, int k) {
  const int p = k + 1;
  if (p + 13 > stream_end()) {
    w.damaged = true;
    return stream_end();
  }
  const int hidden = byte_at(p), u = pair_at(p + 1), old_class = pair_at(p + 3), old_symbol = pair_at(p + 5);
  const int new_class = pair_at(p + 7), new_symbol = pair_at(p + 9), recorded = pair_at(p + 11);
  int after = p + 13;
  const std::string piece_name = name_at(after, after);
  const std::string old_name = name_at(after, after);
  const std::string new_name = name_at(after, after);
  const int next = next_action_from(after);
  if (!make_piece_and_class(w, u, old_class) || !make_piece_and_class(w, u, new_class)) return next;
  unit_info_struct& m = piece(u);
  // A piece flipped in its pool was recorded with its pool's number where a board piece has its location:
  // it stays in its pool, and the watcher is told the pool, never a location of that number. Which pool:
  // the one playback put it in, else (a piece the history found in a pool) the one the action names.
  const bool pooled = (m.flags & unit_in_pool) != 0;
  const int pool = pooled && m.location >= 0 && m.location < in_pool_replay_location ? m.location : recorded;
  const int location =
      pooled ? no_location
             : ((recorded != 0 && on_board(recorded) && recorded != m.location) ? recorded : m.location);
  m.hidden = static_cast<std::uint8_t>(hidden);
  if (!pooled) m.location = location;
  m.class_index = old_class;
  class_array[static_cast<std::size_t>(old_class)].symbol = old_symbol;
  // A piece in a pool is seen no better than its pool's lists show it; one on the board as the watcher saw it
  // in its old class when it changed, when its record keeps that.
  const std::vector<int> changed_as_made = pooled ? std::vector<int>{} : seen_as_made(k - 1);
  const int seen = changed_as_made.empty() ? replay_piece_visibility(w, u) : changed_as_made.front();
  if (!pooled) {
    const int kept_mode = click_mode;
    click_mode = 1;
    mark_only(u);
    if (w.show && seen != 0) blink_marked_piece(w, location);
    click_mode = kept_mode;
  }
  if (w.show) {
    replay_description d{wfc::rgb(0, 128, 0), description_palette(17), " Piece Flipped or Class Changed ", {}};
    // The watcher learns the piece's name only when he may see it fully, its classes when he sees its symbol.
    if (seen < 3)
      d.lines.push_back("Hidden/Unknown Piece");
    else if (pooled)
      d.lines.push_back(piece_name);
    else
      d.lines.push_back(piece_name + " " + "  At  [" + hex_location_text(location) + "]");
    if (seen >= 2) d.lines.push_back("Changed from:  " + old_name + "  To:  " + new_name);
    // The pool is named only to a watcher whose list of that pool would show the piece: to any other it
    // would tell that a piece he cannot see lies there.
    if (pooled && seen >= 2) d.lines.push_back("In pool:  " + pool_named_by(w, k, pool));
    w.describe(d);
    play_flip_sound();
    w.pause();
  }
  piece(u).class_index = new_class;
  class_array[static_cast<std::size_t>(new_class)].symbol = new_symbol;
  if (pooled) {
    // Nothing on the board changed: no location is left for the clean-up to draw.
    set_redraw_list({});
    replay_cleanup_pending = 1;
    moving_piece_list[0] = -1;
  } else {
    leave_for_cleanup(location);
  }
  return next;
}

int play_value_change(replay_player& w, int k) {
  const int p = k + 1;
  const int next = std::min(p + 15, stream_end());
  if (p + 15 > stream_end()) {
    w.damaged = true;
    return next;
  }
  const char letter = static_cast<char>(byte_at(p + 1));
  const int n = byte_at(p + 2);
  const int index = pair_at(p + 13);
  const bool piece_value = letter == 'U' || letter == 'u';
  if (n >= value_count || (piece_value ? index >= max_units : index >= max_classes)) {
    w.damaged = true;
    return next;
  }
  std::uint8_t old_value[4], new_value[4];
  for (int i = 0; i < 4; ++i) {
    old_value[i] = static_cast<std::uint8_t>(byte_at(p + 3 + i));
    new_value[i] = static_cast<std::uint8_t>(byte_at(p + 8 + i));
  }
  const int old_type = byte_at(p + 7), new_type = byte_at(p + 12);
  if (!w.show) return next;
  int seen = 0;
  std::string title, value_name;
  if (!piece_value) {
    title = class_name(index) + " Class";
    value_name = std::string(class_value_names[n], strnlen(class_value_names[n], value_name_size));
    seen = 3;
  } else {
    seen = replay_piece_visibility(w, index);
    value_name = std::string(piece_value_names[n], strnlen(piece_value_names[n], value_name_size));
    if (seen < 3) {
      title = "Hidden/Unknown Piece";
    } else {
      const unit_info_struct& m = piece(index);
      title = std::string(m.name, strnlen(m.name, sizeof m.name)) + " " + class_name(m.class_index);
    }
  }
  // A piece's values are shown only to a watcher who may see the piece fully.
  const bool values_shown = seen >= 3;
  w.describe(
      {wfc::rgb(128, 128, 0),
       description_palette(2),
       title,
       {value_name + " Value Changed:",
        "FROM:  " + (values_shown
                         ? replay_value_text(old_value, old_type) + replay_value_type_suffix(old_type)
                         : std::string("Hidden")),
        "TO:  " + (values_shown ? replay_value_text(new_value, new_type) + replay_value_type_suffix(new_type)
                                : std::string("Hidden"))}});
  const bool marked = piece_value && replay_piece_visibility(w, index) != 0;
  int location = no_location;
  if (marked) {
    location = piece(index).location;
    const int kept_mode = click_mode;
    click_mode = 1;
    mark_only(index);
    blink_marked_piece(w, location);
    click_mode = kept_mode;
    set_redraw_list({location});
  }
  w.pause();
  if (marked) replay_cleanup_pending = 1;
  moving_piece_list[0] = -1;
  return next;
}

int play_multi_placed(replay_player& w, int k) {
  const int p = k + 1;
  if (p + 7 > stream_end()) {
    w.damaged = true;
    return stream_end();
  }
  const int total = pair_at(p), location = pair_at(p + 2), player = byte_at(p + 4), entries = pair_at(p + 5);
  int at = p + 9 + 4 * entries;
  if (at > stream_end()) {
    w.damaged = true;
    return stream_end();
  }
  if (!on_board(location) || total < 0 || total >= max_units) {
    w.damaged = true;
    return at;
  }
  // The group's placements follow it directly, one whole placement each.
  std::vector<std::pair<int, int>> placed;  // piece, class
  std::vector<int> openers;                 // of each placement
  const bool kept_show = w.show;
  w.show = false;
  for (int t = 0; t < total; ++t) {
    if (byte_at(at) != replay_opener || byte_at(at + 1) != replay_kind_unit_placed ||
        replay_action_end(at) < 0) {
      w.damaged = true;
      break;
    }
    placed.emplace_back(pair_at(at + 3), pair_at(at + 5));
    openers.push_back(at);
    at = play_piece_placed_or_removed(w, at + 1, false);
    if (w.damaged) break;
  }
  w.show = kept_show;
  if (w.damaged) return at;
  if (w.show) {
    // Each piece is judged on its own: the count, the classes and the blink tell of the pieces the watcher
    // may see, and a group of none of them is told as one such piece placed alone is.
    int seen = 0, symbol_only = 0;
    std::vector<std::pair<int, int>> counts;  // class, count, in the order the classes come
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const auto [u, c] = placed[i];
      // As the watcher saw it put there, when its record keeps that.
      const std::vector<int> as_made = seen_as_made(openers[i]);
      const int sight = as_made.empty() ? replay_piece_visibility(w, u) : as_made.front();
      if (sight == 0) continue;
      ++seen;
      if (sight < 2) {
        ++symbol_only;
        continue;
      }
      auto entry = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
      if (entry == counts.end())
        counts.emplace_back(c, 1);
      else
        ++entry->second;
    }
    if (seen > 0) {
      std::string classes;
      for (auto [c, n] : counts) {
        if (!classes.empty()) classes += ",  ";
        classes += std::to_string(n) + " x " + class_name(c);
      }
      if (symbol_only > 0) classes += classes.empty() ? "Unknown Classes" : ",  Unknown Classes";
      replay_description d{
          wfc::rgb(0, 0, 128),
          wfc::rgb(255, 255, 255),
          "Player:  " + (player >= 250 ? std::string("Visitor") : w.name_of(player)) + " Adds Multiple Units",
          {std::to_string(seen) + " Total Pieces Placed In Hex.", classes}};
      w.describe(d);
      w.scroll_to(location);
      w.location_changed(location);
      w.blink(location, [&] { invert_hex(location, map_view_canvas); });
      w.pause();
    } else {
      describe_hidden_placement(w);
      w.pause();
    }
  }
  leave_for_cleanup(location);
  return at;
}

}  // namespace kvrgame
