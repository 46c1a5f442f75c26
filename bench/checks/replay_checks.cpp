/*
 * Reads a replay stream's bytes plainly and builds what the replay benchmarks expect: the moves it
 * holds, where pieces end after moves, what a watched replay drew, which pieces each action names,
 * and the hidden states reveals leave. Each check turns both sides into text rows and hands them
 * to rows_difference, so its report is the first row that differs. Counts and piece numbers are
 * two-byte pairs read as first × 250 + second. action_piece_rows and plain_reveal_ends walk the
 * live replay_array through replay_action_openers, so they see the stream as it stands when
 * called.
 */
#include "bench/checks/replay_checks.h"

#include <algorithm>

#include "bench/checks/differences.h"
#include "game/data/model/game_model.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"

namespace kvr_bench {

using namespace kvrgame;

namespace {

// Numbers joined by single spaces with none leading; an empty list gives "".
std::string list_text(const std::vector<int>& v) {
  std::string t;
  for (std::size_t i = 0; i < v.size(); ++i) t += (i ? " " : "") + std::to_string(v[i]);
  return t;
}

// Moves are numbered from 1, so a difference names the move, its pieces and its path.
std::vector<std::string> move_rows(const std::vector<PlainMove>& moves) {
  std::vector<std::string> rows;
  for (std::size_t k = 0; k < moves.size(); ++k)
    rows.push_back("move " + std::to_string(k + 1) + ": pieces " + list_text(moves[k].pieces) + ", path " +
                   list_text(moves[k].path));
  return rows;
}

}  // namespace

// A move is a 9-byte head, 6 bytes per piece with the piece number in their first two, and 2 bytes
// per step. Two pieces and three steps take 9 + 12 + 6 = 27 bytes.
std::vector<PlainMove> moves_in_stream(const std::vector<std::uint8_t>& s, int header_end) {
  std::vector<PlainMove> moves;
  const std::size_t end = s.size();
  // Bytes 1 and 7 give 1 × 250 + 7 = 257.
  auto pair = [&s](std::size_t at) { return s[at] * 250 + s[at + 1]; };
  // A negative header end starts the walk at the stream's first byte.
  std::size_t at = static_cast<std::size_t>(std::max(header_end, 0));
  while (at < end) {
    // The opener, the kind, the lowest hidden state, the counts and the first piece's location.
    if (at + 9 > end || s[at] != replay_opener || s[at + 1] != replay_kind_move) {
      // A short or foreign action adds an empty move and stops. Any stream holding more than whole
      // moves then differs from the recorded list.
      moves.push_back({});
      break;
    }
    const int pieces = pair(at + 3), steps = pair(at + 5);
    const std::size_t size = 9 + 6 * static_cast<std::size_t>(pieces) + 2 * static_cast<std::size_t>(steps);
    // A move whose pieces and steps would run past the stream's end is cut off the same way.
    if (at + size > end) {
      moves.push_back({});
      break;
    }
    PlainMove m;
    for (int k = 0; k < pieces; ++k) m.pieces.push_back(pair(at + 9 + 6 * static_cast<std::size_t>(k)));
    for (int k = 0; k < steps; ++k)
      m.path.push_back(pair(at + 9 + 6 * static_cast<std::size_t>(pieces) + 2 * static_cast<std::size_t>(k)));
    moves.push_back(std::move(m));
    at += size;
    // What each watcher saw of a hidden move, when it keeps it, stands behind it.
    at += static_cast<std::size_t>(
        sight_as_made_size(s.data(), static_cast<int>(end), static_cast<int>(at), pieces));
  }
  return moves;
}

// A length of zero or less gives an empty vector without touching replay_array.
std::vector<std::uint8_t> stream_bytes() {
  const int n = replay_stream_length();
  if (n <= 0) return {};
  return std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + n);
}

std::string check_recorded_moves(const std::vector<std::uint8_t>& stream, int header_end,
                                 const std::vector<PlainMove>& recorded) {
  return rows_difference(move_rows(moves_in_stream(stream, header_end)), move_rows(recorded),
                         "the replay stream");
}

// Moves with no path leave pieces where they are, and piece numbers outside `start` are ignored.
// Later moves overwrite earlier ones: start {5, 6}, piece 0 along 10 11, then piece 0 to 12, gives
// {12, 6}.
std::vector<int> plain_move_ends(const std::vector<int>& start, const std::vector<PlainMove>& moves) {
  std::vector<int> at = start;
  for (const PlainMove& m : moves) {
    if (m.path.empty()) continue;
    for (int p : m.pieces)
      if (p >= 0 && static_cast<std::size_t>(p) < at.size()) at[static_cast<std::size_t>(p)] = m.path.back();
  }
  return at;
}

// Each side becomes "piece p at l" rows, so the report names the first piece whose location
// differs.
std::string check_piece_locations(const std::vector<int>& locations, const std::vector<int>& plain,
                                  const std::string& what) {
  std::vector<std::string> a, b;
  for (std::size_t p = 0; p < locations.size(); ++p)
    a.push_back("piece " + std::to_string(p) + " at " + std::to_string(locations[p]));
  for (std::size_t p = 0; p < plain.size(); ++p)
    b.push_back("piece " + std::to_string(p) + " at " + std::to_string(plain[p]));
  return rows_difference(a, b, what);
}

// `n` must not exceed the size of unit_info.
std::vector<int> piece_locations(int n) {
  std::vector<int> v;
  for (int p = 0; p < n; ++p) v.push_back(unit_info[static_cast<std::size_t>(p)].location);
  return v;
}

// With whole_every 0, draw never redraws the whole view, which is how the timed run samples.
SamplingPlayer::SamplingPlayer(int whole_every) : whole_every_(whole_every) {
  show = true;
  delay = 0;
}

void SamplingPlayer::location_changed(int location) {
  draw(&location, 1);
}

void SamplingPlayer::locations_changed(const int* locations, int count) {
  draw(locations, count);
}

// With whole_every 3, drawings 0, 3, 6 and on are whole, the first one included. After drawing,
// each location's colour is read from screen_save_bitmap half a cell width right of and below its
// cell's position.
void SamplingPlayer::draw(const int* locations, int count) {
  const bool all = whole_every_ > 0 && ends.size() % static_cast<std::size_t>(whole_every_) == 0;
  if (all)
    redraw_board();
  else if (count == 1)
    replay_view_player::location_changed(locations[0]);
  else
    replay_view_player::locations_changed(locations, count);
  // One flag per drawing, so check_watch can tell which of the plain run's colours show the whole
  // view.
  whole.push_back(all);
  const gdi::Bitmap& view = screen_save_bitmap;
  for (int i = 0; i < count; ++i) {
    drawn.push_back(locations[i]);
    const gdi::Point cell = location_position(locations[i]);
    middles.push_back(view.pixel(cell.x + cell_width() / 2, cell.y + cell_width() / 2));
  }
  // A running total: drawing k covers drawn from ends[k-1] (or 0) up to ends[k].
  ends.push_back(static_cast<int>(drawn.size()));
}

std::string check_watch(const SamplingPlayer& timed, const SamplingPlayer& plain,
                        const std::vector<PlainMove>& moves) {
  std::size_t next = 0, from = 0;
  // Each drawing can match at most one move, and moves are matched in order: a drawing holding the
  // current move's last step moves on to the next. A move with no path is never matched and is
  // reported as such.
  for (int end : timed.ends) {
    const auto first = timed.drawn.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = timed.drawn.begin() + end;
    if (next < moves.size() && !moves[next].path.empty() &&
        std::find(first, last, moves[next].path.back()) != last)
      ++next;
    from = static_cast<std::size_t>(end);
  }
  if (next < moves.size())
    return "the watched replay: move " + std::to_string(next + 1) + " of " + std::to_string(moves.size()) +
           " was never drawn where it ends (" +
           (moves[next].path.empty() ? std::string("no path") : std::to_string(moves[next].path.back())) +
           ")";
  // One row per drawn location. The colour is added only where `sampled` drew that drawing whole.
  // Both sides take the plain run's flags, so timed colours are compared exactly where the plain
  // run's show the whole view.
  auto rows = [](const SamplingPlayer& w, const SamplingPlayer& sampled) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t k = 0; k < w.ends.size(); ++k)
      for (; at < static_cast<std::size_t>(w.ends[k]); ++at) {
        std::string row = "drawing " + std::to_string(k + 1) + ", location " + std::to_string(w.drawn[at]);
        if (k < sampled.whole.size() && sampled.whole[k]) row += ": colour " + std::to_string(w.middles[at]);
        out.push_back(std::move(row));
      }
    return out;
  };
  return rows_difference(rows(timed, plain), rows(plain, plain), "the watched replay");
}

// The kind sits one byte after each opener. A move lists its pieces at the same offsets
// moves_in_stream reads. A combat holds attacker and defender counts at +2 and +4, then 8 bytes
// per piece from +6: two attackers and a defender give " p0 p1 / p2". A placed piece or class
// change names one piece at +3, and other kinds list only the kind.
std::vector<std::string> action_piece_rows() {
  std::vector<std::string> rows;
  const std::uint8_t* s = replay_array.get();
  auto pair = [s](int at) { return s[at] * 250 + s[at + 1]; };
  for (int o : replay_action_openers()) {
    const int kind = s[o + 1];
    std::string row = "kind " + std::to_string(kind) + ":";
    switch (kind) {
      case replay_kind_move:
        for (int k = 0; k < pair(o + 3); ++k) row += " " + std::to_string(pair(o + 9 + 6 * k));
        break;
      case replay_kind_combat: {
        const int a = pair(o + 2), d = pair(o + 4);
        for (int k = 0; k < a + d; ++k) row += (k == a ? " / " : " ") + std::to_string(pair(o + 6 + 8 * k));
        break;
      }
      case replay_kind_unit_placed:
      case replay_kind_class_change:
        row += " " + std::to_string(pair(o + 3));
        break;
      default:
        break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// `n` must not exceed the size of unit_info.
std::vector<std::uint8_t> hidden_states(int n) {
  std::vector<std::uint8_t> v;
  for (int p = 0; p < n; ++p) v.push_back(unit_info[static_cast<std::size_t>(p)].hidden);
  return v;
}

// Only range and line-of-sight reveals count. Byte i sets piece i's state, so a reveal covers
// pieces 0 to n-1 in order, stopping at the stream's end or the table's end. A later reveal
// overwrites an earlier one.
std::vector<std::uint8_t> plain_reveal_ends(const std::vector<std::uint8_t>& start) {
  std::vector<std::uint8_t> hidden = start;
  const std::uint8_t* s = replay_array.get();
  const int end = replay_stream_length();
  for (int opener : replay_action_openers()) {
    const int kind = s[opener + 1];
    if (kind != replay_kind_range_reveal && kind != replay_kind_los_reveal) continue;
    // The player's byte, the count of pieces, then a byte for each.
    const int n = s[opener + 3] * 250 + s[opener + 4];
    for (int i = 0; i < n && opener + 5 + i < end && static_cast<std::size_t>(i) < hidden.size(); ++i)
      hidden[static_cast<std::size_t>(i)] = s[opener + 5 + i];
  }
  return hidden;
}

// As check_piece_locations, with each hidden byte printed as a number.
std::string check_hidden_states(const std::vector<std::uint8_t>& hidden,
                                const std::vector<std::uint8_t>& plain, const std::string& what) {
  std::vector<std::string> a, b;
  for (std::size_t p = 0; p < hidden.size(); ++p)
    a.push_back("piece " + std::to_string(p) + " hidden " + std::to_string(hidden[p]));
  for (std::size_t p = 0; p < plain.size(); ++p)
    b.push_back("piece " + std::to_string(p) + " hidden " + std::to_string(plain[p]));
  return rows_difference(a, b, what);
}

}  // namespace kvr_bench
