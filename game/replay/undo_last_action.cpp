#include "game/replay/undo_last_action.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

struct refusal {
  int kind;
  const char* caption;
  const char* text;
};

constexpr refusal refusals[] = {
    {6, "Last Action Is A Die Roll", "Die rolls can not be undone or erased from the replay."},
    {9, "Last Action Is A Multiple Combat Definition",
     "Multiple combat blocks can not be undone or erased from the replay."},
    {11, "Last Action Revealed Hidden Pieces", "Moves that reveal hidden pieces can not be undone."},
    {12, "Last Action Revealed Hidden Pieces",
     "The change of a hidden piece's value to revel it, can not be undone."},
    {13, "Last Action Revealed Hidden Pieces", "Changes in a piece's hidden value can not be undone."},
    {14, "Last Action Deleted a Pool", "Once deleted, a pool can not be brought back into the game."},
    {15, "Last Action Involved Cards", "Card actions can not be undone."},
    {16, "Last Action Involved Cards", "Card actions can not be undone."},
    {17, "Last Action Involved Cards", "Card actions can not be undone."},
    {19, "Last Action Was an Auto-Reveal", "Auto-Reveal actions can not be undone."},
    {20, "Last Action Was an Piece Selection",
     "The action of selecting a piece from a pool can not be undone."},
    {21, "Last Action Was a Piece Return", "The action of returning a piece to a pool can not be undone."},
    // A save's mark and a reveal by range are known records, not unknown codes: a clear keeps them.
    {22, "Last Action Information",
     "The last action was a Game Saved record. The action can not be un-done."},
    {25, "Last Action Was an Auto-Reveal", "Auto-Reveal actions can not be undone."},
};

struct label {
  int kind;
  const char* text;
};

constexpr label labels[] = {
    {0, " Movement"},          {1, " Combat"},       {2, " Remove Piece"}, {3, "n Add Piece"},
    {4, " Flip/Change Class"}, {5, " Value Change"}, {7, "n Add Comment"}, {10, " Delete Class"},
    {23, " Remove Piece"},
};

int byte_at(int i) {
  return replay_array[static_cast<std::size_t>(i)];
}

unit_info_struct* live_piece(int p) {
  return piece_at(p) ? &unit_info[static_cast<std::size_t>(p)] : nullptr;
}

// On the board with a count of its pieces.
bool counted_location(int location) {
  return on_board(location) && static_cast<std::size_t>(location) < hex_piece_count.size();
}

void add_to_hex(int location, int delta) {
  if (!counted_location(location)) return;
  std::int32_t& n = hex_piece_count[static_cast<std::size_t>(location)];
  n = std::max(0, n + delta);
}

void add_to_pool(int pool, int delta) {
  if (!pool_exists(pool)) return;
  std::int32_t& n = pool_array[static_cast<std::size_t>(pool)].count;
  n = std::max(0, n + delta);
}

void redraw(int location) {
  if (counted_location(location)) redraw_hex(location);
}

// The player byte of whoever made the action at `opener`: who was logged on when it was recorded, in this
// sitting or, as the saved game keeps it, an earlier one; or, for an action of a game saved without its
// makers, the player its payload names when its kind names one; -1 when nothing tells. 255 is the visitor
// (and nobody).
int action_player(int opener) {
  const int recorder = replay_action_recorder(opener);
  if (recorder >= 0) return recorder;
  const int p = opener + 2;
  switch (byte_at(opener + 1)) {
    case replay_kind_comment:
      // A comment names the visitor and nobody by 250; a record of the game names nobody.
      if (byte_at(p) == game_record_player_byte) return -1;
      return byte_at(p) == 250 ? 255 : byte_at(p);
    case replay_kind_hidden_change:
    case replay_kind_pool_deleted:
    case replay_kind_deck:
    case replay_kind_hand:
    case replay_kind_board_card:
    case replay_kind_los_reveal:
    case replay_kind_range_reveal:
      return byte_at(p);
    case replay_kind_multi_placed:
      return byte_at(p + 4);
    default:
      return -1;
  }
}

enum class undo_right { granted, another_players, not_recorded };

// Undo takes back only what the logged-on player did: a player his own actions, the gamemaster anyone's,
// the visitor (and nobody) none. A game without players has no one to keep apart.
undo_right right_to_undo(int opener) {
  if (player_count() == 0) return undo_right::granted;
  if (!logged_on_as_player()) return undo_right::another_players;
  if (logged_on_gamemaster()) return undo_right::granted;
  const int player = action_player(opener);
  if (player < 0) return undo_right::not_recorded;
  // What a player did is part of his own record.
  return may_change(Thing::player_record(player)) ? undo_right::granted : undo_right::another_players;
}

// Tells the player he may not undo the action, naming nothing of it: not its kind, its pieces or its place.
bool refuse_others_action(undo_right right) {
  if (right == undo_right::granted) return false;
  wfc::message_box("Undo Last Action",
                   right == undo_right::another_players
                       ? "The last action is another player's.\n\rOnly the player who made it, or the "
                         "gamemaster, can undo it."
                       : "The last action was made before the game was opened, and the game does not "
                         "record who made it.\n\rOnly the gamemaster can undo it.",
                   wfc::Icon::exclamation);
  return true;
}

void refuse_damaged() {
  wfc::message_box("Last Action Information",
                   "The last action of the replay is damaged.\n\rThe action can not be un-done.",
                   wfc::Icon::error);
}

// Where the record at `place` stood before the re-stack of `moves` was played (each move as
// move_unit_in_array makes it: the record at `from` to `to`, those between closing up by one place).
int place_before_restack(const std::vector<std::pair<int, int>>& moves, int place) {
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    const auto [from, to] = *move;
    if (place == to)
      place = from;
    else if (from < to && place >= from && place < to)
      ++place;
    else if (to < from && place > to && place <= from)
      --place;
  }
  return place;
}

// Those of `among` listed by every movement (or, for combat, on one side of every combat) of `openers`
// opened before `limit`. An action names its pieces by their table places when it was made: the pieces
// asked about are followed back through every re-stack since, as playback moves them, so that each action
// is asked about the pieces it named. Only the pieces asked about are kept: a long history lists others
// thousands of times.
std::unordered_set<int> pieces_listed_before(const std::vector<int>& openers, int limit, int kind, int side,
                                             const std::vector<int>& among) {
  // Each piece asked about and its table place as the actions walked back to so far found it.
  std::unordered_map<int, int> asked;
  for (int piece : among)
    if (piece >= 0) asked.emplace(piece, piece);
  std::unordered_set<int> listed;
  auto note = [&](int place) {
    for (const auto& [piece, at] : asked)
      if (at == place) listed.insert(piece);
  };
  for (auto it = openers.rbegin(); it != openers.rend() && !asked.empty(); ++it) {
    const int opener = *it;
    const int k = byte_at(opener + 1);
    if (k == replay_kind_stack_order) {
      std::vector<std::pair<int, int>> moves = replay_stack_moves_at(opener);
      if (moves.empty()) moves.emplace_back(replay_pair_at(opener + 2), replay_pair_at(opener + 4));
      for (auto& [piece, at] : asked) at = place_before_restack(moves, at);
      continue;
    }
    if (opener >= limit || k != kind) continue;
    const int p = opener + 2;
    if (kind == replay_kind_move) {
      // A move found on the way lists its pieces over its parts.
      replay_move m;
      if (!replay_move_found_at(opener).empty() && replay_move_at(opener, m)) {
        for (const replay_move::moved& moved : m.pieces) note(moved.piece);
        continue;
      }
      const int count = replay_pair_at(p + 1);
      for (int j = 0; j < count; ++j) note(replay_pair_at(p + 7 + 6 * j));
    } else {
      const int a = replay_pair_at(p), d = replay_pair_at(p + 2);
      const int from = side == 0 ? 0 : a, to = side == 0 ? a : a + d;
      for (int j = from; j < to; ++j) note(replay_pair_at(p + 4 + 8 * j));
    }
  }
  return listed;
}

void set_flag(int p, std::uint8_t flag, bool on) {
  unit_info_struct* u = live_piece(p);
  if (!u) return;
  u->flags = static_cast<std::uint8_t>(on ? (u->flags | flag) : (u->flags & ~flag));
}

// The placement at kind byte k: its piece, its location, its source and its pool.
struct placement {
  int piece;
  int location;
  int source;
  int pool;
};

placement placement_at(int k) {
  return {replay_pair_at(k + 2), replay_pair_at(k + 8), byte_at(k + 10), replay_unit_placed_pool(k - 1)};
}

// A placement can be taken back: its piece and location exist, and a piece taken from a pool has a force
// pool to go back into.
bool placement_undoable(int k, bool& pool_gone) {
  const placement pl = placement_at(k);
  if (!live_piece(pl.piece) || !counted_location(pl.location)) return false;
  if (pl.source != 0 && !is_force_pool(pl.pool)) pool_gone = true;
  return true;
}

// The placements of the group opened at `group`: the kind bytes of at most its total that follow it.
std::vector<int> group_placements(const std::vector<int>& openers, std::size_t group) {
  std::vector<int> out;
  const int total = replay_pair_at(openers[group] + 2);
  for (std::size_t i = group + 1; i < openers.size() && static_cast<int>(out.size()) < total; ++i)
    out.push_back(openers[i] + 1);
  return out;
}

// The index among `openers` of the group placement that the last action, a placement, belongs to; -1 when
// it stands alone.
int group_of_last_placement(const std::vector<int>& openers) {
  const std::size_t last = openers.size() - 1;
  for (std::size_t j = last; j-- > 0;) {
    if (byte_at(openers[j] + 1) != replay_kind_multi_placed) continue;
    if (static_cast<int>(last - j) <= replay_pair_at(openers[j] + 2)) return static_cast<int>(j);
    break;
  }
  return -1;
}

// Checks what the action names before anything changes: false for an action the tables cannot hold.
bool action_undoable(int opener, int kind, const std::vector<int>& placements, bool& pool_gone) {
  const int p = opener + 2;
  switch (kind) {
    case replay_kind_move: {
      replay_move m;
      if (!replay_move_at(opener, m) || m.pieces.empty() || !counted_location(m.start)) return false;
      for (const replay_move::moved& moved : m.pieces)
        if (!live_piece(moved.piece)) return false;
      return true;
    }
    case replay_kind_combat: {
      const int n = replay_pair_at(p) + replay_pair_at(p + 2);
      for (int j = 0; j < n; ++j)
        if (!live_piece(replay_pair_at(p + 4 + 8 * j))) return false;
      return true;
    }
    case replay_kind_v1_unit_removed:
    case replay_kind_unit_removed:
      return counted_location(replay_pair_at(p + 7)) && replay_pair_at(p + 3) >= 0 &&
             replay_pair_at(p + 3) < static_cast<int>(class_end_index()) && replay_pair_at(p + 1) < max_units;
    case replay_kind_unit_placed:
      for (int k : placements)
        if (!placement_undoable(k, pool_gone)) return false;
      return true;
    case replay_kind_class_change:
      return live_piece(replay_pair_at(p + 1)) && class_at(replay_pair_at(p + 3)) != nullptr;
    case replay_kind_value_change: {
      const int n = byte_at(p + 2), index = replay_pair_at(p + 13);
      const char letter = static_cast<char>(byte_at(p + 1));
      if (n >= value_count) return false;
      return (letter == 'U' || letter == 'u') ? live_piece(index) != nullptr : class_at(index) != nullptr;
    }
    case replay_kind_class_deleted:
      return class_at(replay_pair_at(p)) != nullptr;
    default:
      return true;
  }
}

// Whether the pieces of the action still stand where it left them. Operations that are not recorded (a
// transfer between pools, a piece deleted from a pool) may have taken a piece elsewhere since: taking the
// action back then would act on a piece that is not there, or make a second one.
bool left_where_the_action_put_them(int opener, int kind, const std::vector<int>& placements) {
  const int p = opener + 2;
  switch (kind) {
    case replay_kind_move: {
      replay_move m;
      if (!replay_move_at(opener, m) || m.path.empty()) return false;
      for (const replay_move::moved& moved : m.pieces) {
        const unit_info_struct* u = live_piece(moved.piece);
        if (!u || (u->flags & unit_in_pool) || u->location != m.path.back()) return false;
      }
      return true;
    }
    case replay_kind_v1_unit_removed:
    case replay_kind_unit_removed: {
      const int piece = replay_pair_at(p + 1);
      const int pool = kind == replay_kind_unit_removed ? replay_pair_at(p + 10) : byte_at(p + 10);
      const unit_info_struct* u = piece_at(piece);
      // A piece that left the game comes back in its own record, or in a new one when that was reused.
      return byte_at(p + 9) == 0 || (u && (u->flags & unit_in_pool) && u->location == pool);
    }
    case replay_kind_unit_placed:
      for (int k : placements) {
        const placement pl = placement_at(k);
        const unit_info_struct* u = live_piece(pl.piece);
        if (!u || (u->flags & unit_in_pool) || u->location != pl.location) return false;
      }
      return true;
    default:
      return true;
  }
}

// Takes back the re-stack that ends the stream, every move of it, the last first. Games saved before hold a
// re-stack as one stack-order action a piece: the run of them that ends the stream goes back with the last,
// as long as they moved pieces of its location, and one Undo takes it all back.
bool undo_stack_order(int opener) {
  if (wfc::message_box("Last Action Information",
                       "The last action was a sort order change.  Click OK to undo it.", wfc::Icon::question,
                       wfc::Buttons::ok_cancel) != wfc::id_ok)
    return false;
  const std::vector<int> openers = replay_action_openers();
  // The moves of the action at `at` taken back; gives the place the first of them went back to.
  auto revert = [](int at) {
    const std::vector<std::pair<int, int>> moves = replay_stack_moves_at(at);
    for (auto move = moves.rbegin(); move != moves.rend(); ++move)
      move_unit_in_array(move->second, move->first, false);
    return moves.empty() ? -1 : moves.front().first;
  };
  // A single record, as games saved before hold each piece of a re-stack.
  auto single = [](int at) { return replay_action_end(at) == at + 6; };
  const bool older = single(opener);
  const unit_info_struct* first = piece_at(revert(opener));
  const std::int32_t location = first ? first->location : -1;
  int earliest = opener;
  for (auto it = std::find(openers.rbegin(), openers.rend(), opener); older && it != openers.rend(); ++it) {
    auto before = std::next(it);
    if (before == openers.rend()) break;
    const int at = *before;
    if (replay_array[static_cast<std::size_t>(at) + 1] != replay_kind_stack_order || !single(at)) break;
    if (right_to_undo(at) != undo_right::granted) break;
    const unit_info_struct* moved = piece_at(replay_pair_at(at + 4));
    if (!moved || moved->location != location) break;
    revert(at);
    earliest = at;
  }
  replay_cut_at(earliest);
  game_changed = 1;
  if (!(first && (first->flags & unit_in_pool))) redraw(location);
  return true;
}

// The removal at `opener` taken back. False when no piece could be had for it (nothing changed).
bool undo_removal(int opener, int kind) {
  const int p = opener + 2;
  const int piece = replay_pair_at(p + 1), klass = replay_pair_at(p + 3), location = replay_pair_at(p + 7);
  const int to_pool = byte_at(p + 9);
  const int pool = kind == replay_kind_unit_removed ? replay_pair_at(p + 10) : byte_at(p + 10);
  unit_info_struct* u = live_piece(piece);
  if (to_pool != 0 && u && (u->flags & unit_in_pool) && u->location == pool) {
    u->location = location;
    u->flags &= static_cast<std::uint8_t>(~unit_in_pool);
    add_to_hex(location, 1);
    add_to_pool(pool, -1);
    redraw(location);
    return true;
  }
  // The piece's own record comes back while its slot is still free; else a new piece stands in for it.
  int slot = piece;
  if (!(u && u->location == unit_free_location)) {
    slot = add_unit();
    if (slot < 0) return false;
    u = &unit_info[static_cast<std::size_t>(slot)];
    const int names = p + (kind == replay_kind_unit_removed ? 12 : 11);
    const int size = std::max(replay_name_size_at(names), 0);
    std::memset(u->name, 0, sizeof u->name);
    std::memcpy(u->name, replay_array.get() + names, static_cast<std::size_t>(std::min(size, 25)));
  }
  u->class_index = klass;
  u->location = location;
  u->flags &= static_cast<std::uint8_t>(~unit_in_pool);
  add_to_hex(location, 1);
  redraw(location);
  return true;
}

void undo_action(const std::vector<int>& openers, int opener, int kind, const std::vector<int>& placements) {
  const int p = opener + 2;
  switch (kind) {
    case replay_kind_move: {
      // A move found on the way, in parts, is one move: its pieces go back to where it started.
      replay_move m;
      if (!replay_move_at(opener, m)) break;
      const int start = m.start;
      std::vector<int> pieces;
      int last_location = start;
      for (const replay_move::moved& moved : m.pieces) {
        const int piece = moved.piece;
        unit_info_struct& u = *live_piece(piece);
        add_to_hex(u.location, -1);
        last_location = u.location;
        u.location = start;
        add_to_hex(start, 1);
        pieces.push_back(piece);
      }
      const std::unordered_set<int> moved =
          pieces_listed_before(openers, opener, replay_kind_move, 0, pieces);
      for (int piece : pieces) set_flag(piece, unit_moved, moved.count(piece) != 0);
      redraw(last_location);
      redraw(start);
      break;
    }
    case replay_kind_combat: {
      const int a = replay_pair_at(p), d = replay_pair_at(p + 2);
      std::vector<int> pieces;
      for (int j = 0; j < a + d; ++j) pieces.push_back(replay_pair_at(p + 4 + 8 * j));
      const std::unordered_set<int> attackers =
          pieces_listed_before(openers, opener, replay_kind_combat, 0, pieces);
      const std::unordered_set<int> defenders =
          pieces_listed_before(openers, opener, replay_kind_combat, 1, pieces);
      for (int j = 0; j < a + d; ++j) {
        const int piece = pieces[static_cast<std::size_t>(j)];
        set_flag(piece, unit_attacked, attackers.count(piece) != 0);
        set_flag(piece, unit_defended, defenders.count(piece) != 0);
      }
      break;
    }
    case replay_kind_unit_placed:
      for (int k : placements) unplace_unit(k);
      break;
    case replay_kind_class_change: {
      unit_info_struct& u = *live_piece(replay_pair_at(p + 1));
      u.class_index = replay_pair_at(p + 3);
      if (!(u.flags & unit_in_pool)) redraw(u.location);
      break;
    }
    case replay_kind_value_change: {
      const int n = byte_at(p + 2), index = replay_pair_at(p + 13);
      const char letter = static_cast<char>(byte_at(p + 1));
      std::uint8_t* values;
      std::uint8_t* types;
      if (letter == 'U' || letter == 'u') {
        unit_info_struct& u = *live_piece(index);
        values = u.values[n];
        types = u.value_types;
      } else {
        class_struct& c = class_array[static_cast<std::size_t>(index)];
        values = c.values[n];
        types = c.value_types;
      }
      for (int i = 0; i < 4; ++i) values[i] = static_cast<std::uint8_t>(byte_at(p + 3 + i));
      types[n] = static_cast<std::uint8_t>(byte_at(p + 7));
      if ((letter == 'U' || letter == 'u') && !(live_piece(index)->flags & unit_in_pool))
        redraw(live_piece(index)->location);
      break;
    }
    case replay_kind_class_deleted: {
      class_struct& c = class_array[static_cast<std::size_t>(replay_pair_at(p))];
      if (c.symbol == class_free_symbol)
        c.symbol = replay_pair_at(p + 2);
      else
        wfc::message_box("Restore Piece Class Failed",
                         "The piece class has already been overwritten\n\rand can not be restored",
                         wfc::Icon::error);
      break;
    }
    default:
      break;
  }
}

// A roll's comment is recorded straight behind the roll, whose last byte says that it follows. Taking the
// comment back clears that byte too: left set, playback would take the next action for the roll's comment.
void clear_roll_comment_flag(const std::vector<int>& openers) {
  if (openers.size() < 2) return;
  const int comment = openers.back(), roll = openers[openers.size() - 2];
  if (byte_at(roll + 1) != replay_kind_die_roll) return;
  const int flag_at = roll + 6 + 2 * replay_pair_at(roll + 2);
  if (flag_at + 1 == comment) replay_array[static_cast<std::size_t>(flag_at)] = 0;
}

// Shows the action (from `start`, the kind byte) in the replay player without its window, then asks again.
bool preview_agreed(int start) {
  const int kept_mode = click_mode;
  const std::uint8_t kept_delay = replay_delay;
  click_mode = 5;
  replay_delay = 18;
  replay_start_point = start;
  view_replay();
  replay_delay = kept_delay;
  click_mode = kept_mode;
  return wfc::message_box("Undo Last Action", "Do you still want to undo this action?", wfc::Icon::question,
                          wfc::Buttons::yes_no) == wfc::id_yes;
}

}  // namespace

void recompute_moved_flag(int piece, int limit) {
  const std::vector<int> openers = replay_action_openers();
  set_flag(piece, unit_moved,
           pieces_listed_before(openers, limit, replay_kind_move, 0, {piece}).count(piece) != 0);
}

void recompute_combat_flags(int limit, int piece) {
  const std::vector<int> openers = replay_action_openers();
  set_flag(piece, unit_attacked,
           pieces_listed_before(openers, limit, replay_kind_combat, 0, {piece}).count(piece) != 0);
  set_flag(piece, unit_defended,
           pieces_listed_before(openers, limit, replay_kind_combat, 1, {piece}).count(piece) != 0);
}

void unplace_unit(int k) {
  const placement pl = placement_at(k);
  unit_info_struct* u = live_piece(pl.piece);
  if (!u) return;
  add_to_hex(pl.location, -1);
  if (pl.source != 0 && is_force_pool(pl.pool)) {
    u->flags |= unit_in_pool;
    u->location = pl.pool;
    add_to_pool(pl.pool, 1);
    redraw(pl.location);
  } else {
    u->location = unit_free_location;
    redraw(pl.location);
  }
}

bool undo_last_action() {
  const std::vector<int> openers = replay_action_openers();
  if (openers.empty()) {
    if (replay_header_end() >= 0 && replay_header_end() < replay_stream_length()) {
      refuse_damaged();
      return false;
    }
    wfc::message_box("Replay Empty", "There are no actions in the replay \n\rfile to be undone",
                     wfc::Icon::information);
    return false;
  }
  const int opener = openers.back();
  // Whatever follows the last whole action is a damaged one: cutting before it would take back the wrong
  // action.
  if (replay_action_end(opener) != replay_stream_length()) {
    refuse_damaged();
    return false;
  }
  const int kind = byte_at(opener + 1);
  // A placement of a group is the group's: its player is the group's.
  const int group = kind == replay_kind_unit_placed ? group_of_last_placement(openers) : -1;
  // Whose the action is is asked before anything names it.
  if (refuse_others_action(right_to_undo(group >= 0 ? openers[static_cast<std::size_t>(group)] : opener)))
    return false;
  // A reorder deleted nothing, and says so; like a deletion it renumbered the pools that the actions before
  // it name, so undo stops there too.
  if (replay_pool_renumbering r; replay_pool_renumbering_at(opener, r) && !r.deleted()) {
    wfc::message_box("Last Action Reordered the Pools",
                     "Once reordered, the pools can not be put back into their old order.", wfc::Icon::error);
    return false;
  }
  // A move whose pieces the enemy found on the way showed them as surely as one that revealed his: it stays,
  // refused in the same words.
  const int refused_kind =
      kind == replay_kind_move && !replay_move_found_at(opener).empty() ? replay_kind_move_reveal : kind;
  for (const refusal& r : refusals)
    if (r.kind == refused_kind) {
      wfc::message_box(r.caption, r.text, wfc::Icon::error);
      return false;
    }
  // A gift stays with the player it was given to: only he or the gamemaster gives it back.
  if (replay_action_gave_from_pool(opener)) {
    wfc::message_box("Last Action Gave a Piece Away",
                     "A piece given into another player's pool can not be taken back by undo, nor its record "
                     "erased from the replay.",
                     wfc::Icon::error);
    return false;
  }
  // The rule stays as it was changed, and deleted pieces stay gone: taking the record back would hide the
  // change from the other players. What the game recorded is told by the record's mark, never by its text:
  // a comment a player typed is his to take back, whatever it says.
  if (replay_action_is_lasting_record(opener) || replay_action_took_from_pool(opener)) {
    if (replay_action_is_rule_change(opener))
      wfc::message_box("Last Action Changed a Rule",
                       "Changes of the game's rules can not be undone or erased from the replay.",
                       wfc::Icon::error);
    else if (replay_action_is_pieces_deleted(opener) || replay_action_took_from_pool(opener))
      wfc::message_box("Last Action Deleted Pieces",
                       "Pieces deleted from the game can not be brought back, nor their record erased from "
                       "the replay.",
                       wfc::Icon::error);
    else
      wfc::message_box("Last Action Is a Record of the Game",
                       "What the game records of a change can not be undone or erased from the replay.",
                       wfc::Icon::error);
    return false;
  }
  if (kind == replay_kind_stack_order) return undo_stack_order(opener);
  const label* found = nullptr;
  for (const label& l : labels)
    if (l.kind == kind) found = &l;
  if (!found) {
    wfc::message_box(
        "Last Action Information",
        "The last action was an Unknown (Code=" + std::to_string(kind) + "). The action can not be un-done.",
        wfc::Icon::error);
    return false;
  }
  std::string text = found->text;
  int cut = opener;
  int preview_start = opener + 1;
  std::vector<int> placements;
  if (kind == replay_kind_unit_placed) {
    placements.push_back(opener + 1);
    if (group >= 0) {
      const auto j = static_cast<std::size_t>(group);
      text = "n Add Multiple Pieces (all will be deleted)";
      cut = openers[j];
      preview_start = openers[j] + 1;
      placements = group_placements(openers, j);
    }
  }
  bool pool_gone = false;
  if (!action_undoable(opener, kind, placements, pool_gone)) {
    refuse_damaged();
    return false;
  }
  if (!left_where_the_action_put_them(opener, kind, placements)) {
    wfc::message_box("Last Action Information",
                     "A piece of the last action is no longer where the action left it.\n\rThe action can "
                     "not be un-done.",
                     wfc::Icon::error);
    return false;
  }
  if (pool_gone) {
    wfc::message_box(
        "Last Action Information",
        "The piece was taken from a pool that is no longer a force pool.\n\rThe action can not be "
        "un-done.",
        wfc::Icon::error);
    return false;
  }
  const int answer = wfc::message_box(
      "Last Action Information",
      "The last action was a" + text +
          " command.\n\rDo you want to view this action before undoing it?\n\r\n\r"
          "(Select Yes to view the action first;  No to Undo now;  \n\ror Cancel to abort Undo)",
      wfc::Icon::question, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_cancel) return false;
  if (answer == wfc::id_yes && !preview_agreed(preview_start)) return false;
  if ((kind == replay_kind_v1_unit_removed || kind == replay_kind_unit_removed) &&
      !undo_removal(opener, kind))
    return false;
  undo_action(openers, opener, kind, placements);
  if (kind == replay_kind_comment) clear_roll_comment_flag(openers);
  replay_cut_at(cut);
  game_changed = 1;
  return true;
}

}  // namespace kvrgame
