#include "game/play/board_moves.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/random.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/combat_summary.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/roll_dice_form.h"
#include "game/view/draw_board.h"
#include "game/view/info_boxes.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

std::uint8_t move_reveal_flags = 0;
int move_reveal_count = 0;
char combat_side = 0;
int selected_hex = end_location;
reveal_check move_reveal_check = reveal_when_moving;

namespace {

constexpr int max_redrawn_locations = 100;

// The moving pieces the enemy found on the current path: each with its hidden state before and the path
// entry it was found entering. The move's record keeps them, so that the replay shows the move from there.
std::vector<moved_piece_found> found_on_path;

bool is_piece(int p) {
  return p >= 0 && p < unit_count && unit_info && static_cast<std::size_t>(p) < unit_info.size();
}

// The piece stands on the board at the location and the logged-on player may play with it there: a player
// with what he sees drawn, the Visitor with nothing in a game with players.
bool takeable_at(int p, int location) {
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
  return u.location == location && (u.flags & unit_in_pool) == 0 && unit_visibility(p) != 0 &&
         may_change(Thing::piece_of(p), Change::play);
}

// The first piece of the list that the logged-on player may not play with, or -1. A list made for another
// player (one who logged off in the middle of a move) moves nothing and reveals nothing for this one.
int first_unplayable(const int* list, int capacity) {
  for (int i = 0; i < capacity && list[i] != -1; ++i)
    if (is_piece(list[i]) && !may_change(Thing::piece_of(list[i]), Change::play)) return list[i];
  return -1;
}

bool any_player_uses_hidden_pieces() {
  const int n = player_count();
  for (int i = 0; i < n; ++i)
    if (player_array[static_cast<std::size_t>(i)].flags & 1) return true;
  return false;
}

void list_full_message(const char* what) {
  wfc::message_box(
      "List Full",
      std::string("No more pieces fit in the ") + what + ". The pieces that did not fit were left out.",
      wfc::Icon::exclamation);
}

void count_down(int location, int by) {
  if (!on_board(location) || static_cast<std::size_t>(location) >= hex_piece_count.size()) return;
  std::int32_t& c = hex_piece_count[static_cast<std::size_t>(location)];
  c = std::max<std::int32_t>(0, c - by);
}

void count_up(int location, int by) {
  if (!on_board(location) || static_cast<std::size_t>(location) >= hex_piece_count.size()) return;
  hex_piece_count[static_cast<std::size_t>(location)] += by;
}

void note_location(std::vector<int>& seen, int location) {
  if (static_cast<int>(seen.size()) >= max_redrawn_locations) return;
  if (std::find(seen.begin(), seen.end(), location) == seen.end()) seen.push_back(location);
}

// The distinct locations of the attackers and then the defenders, at most 100.
std::vector<int> combat_locations() {
  std::vector<int> seen;
  for (const int* list : {attacker_list, defender_list})
    for (int i = 0; i < max_combat_list && list[i] != -1; ++i)
      if (is_piece(list[i])) note_location(seen, unit_info[static_cast<std::size_t>(list[i])].location);
  return seen;
}

void remove_from_moving_list(int piece) {
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i) {
    if (moving_piece_list[i] != piece) continue;
    for (int j = i; j < max_moving_pieces - 1 && moving_piece_list[j] != -1; ++j)
      moving_piece_list[j] = moving_piece_list[j + 1];
    moving_piece_list[max_moving_pieces - 1] = -1;
    return;
  }
}

bool listed(const int* list, int capacity, int piece) {
  for (int i = 0; i < capacity && list[i] != -1; ++i)
    if (list[i] == piece) return true;
  return false;
}

}  // namespace

int list_length(const int* list, int capacity, int end) {
  int n = 0;
  while (n < capacity && list[n] != end) ++n;
  return n;
}

int move_path_length() {
  return list_length(move_path, max_move_path, end_location);
}

bool add_move_step(int location) {
  const int refused = first_unplayable(moving_piece_list, max_moving_pieces);
  if (refused >= 0) {
    may_change_or_refuse(Thing::piece_of(refused), "Move Pieces", Change::play);
    return false;
  }
  const int n = move_path_length();
  if (n >= max_path_steps) {
    wfc::message_box(
        "Move Path Full",
        "A move path holds at most 99 locations. Click OK to complete this move, or Undo to take "
        "back a step.",
        wfc::Icon::exclamation);
    return false;
  }
  move_path[n] = location;
  move_path[n + 1] = end_location;
  // A path begun afresh starts with nothing shown. A path that has shown something never comes back to no
  // step (its steps are not taken back), so what it showed, and where, is never dropped here.
  if (n == 0 && !move_has_shown()) {
    move_reveal_count = 0;
    move_reveal_flags = 0;
    found_on_path.clear();
  }
  redraw_hex(location);
  play_move_sound();
  if (!any_player_uses_hidden_pieces()) return true;
  // The moving pieces still hidden: the step's checks may find them (or a moving piece of another owner
  // may find one).
  std::vector<std::pair<int, int>> hidden_movers;
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i)
    if (is_piece(moving_piece_list[i]) && unit_info[static_cast<std::size_t>(moving_piece_list[i])].hidden != 0)
      hidden_movers.emplace_back(moving_piece_list[i], unit_info[static_cast<std::size_t>(moving_piece_list[i])].hidden);
  begin_reveal_batch();
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i) {
    const int r = move_reveal_check(moving_piece_list[i], location, 1);
    if (r % 10000 != 0) move_reveal_flags |= 1;
    if (r != 0) ++move_reveal_count;
  }
  end_reveal_batch();
  // A moving piece the enemy found has been shown as surely as an enemy piece revealed: the path is kept
  // from here on, whatever ends the move.
  for (const auto& [p, before] : hidden_movers)
    if (unit_info[static_cast<std::size_t>(p)].hidden == 0) {
      found_on_path.push_back({p, before, n});
      move_reveal_flags |= 1;
    }
  return true;
}

bool move_has_shown() {
  return (move_reveal_flags & 1) != 0;
}

void undo_move_step() {
  if (move_has_shown()) {
    // No enemy piece revealed: the path showed the enemy a moving piece.
    const bool mover_found_only = move_reveal_count == 0 && !found_on_path.empty();
    wfc::message_box("Undo Command Error",
                     mover_found_only ? "The enemy found a moving piece on this movement path. None of the "
                                        "steps may be undone."
                                      : "This movement path has revealed enemy pieces. None of the steps may "
                                        "be undone.",
                     wfc::Icon::error);
    return;
  }
  const int n = move_path_length();
  if (n == 0) return;
  const int taken = move_path[n - 1];
  move_path[n - 1] = end_location;
  redraw_hex(taken);
}

void commit_move() {
  const int n = move_path_length();
  if (n == 0 || moving_piece_list[0] == -1) return;
  const int refused = first_unplayable(moving_piece_list, max_moving_pieces);
  if (refused >= 0) {
    may_change_or_refuse(Thing::piece_of(refused), "Move Pieces", Change::play);
    return;
  }
  // The origin is where the first listed piece still on the board stands; the list keeps only the pieces
  // still there, so that the move moves and records no piece that has gone elsewhere in the meantime.
  int origin = -1;
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i) {
    const int p = moving_piece_list[i];
    if (is_piece(p) && (unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) == 0 &&
        on_board(unit_info[static_cast<std::size_t>(p)].location)) {
      origin = unit_info[static_cast<std::size_t>(p)].location;
      break;
    }
  }
  int p_count = 0;
  if (origin >= 0) {
    for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i) {
      const int p = moving_piece_list[i];
      if (!is_piece(p)) continue;
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location != origin || (u.flags & unit_in_pool) != 0) continue;
      if (std::find(moving_piece_list, moving_piece_list + p_count, p) != moving_piece_list + p_count)
        continue;
      moving_piece_list[p_count++] = p;
    }
  }
  if (p_count < max_moving_pieces) moving_piece_list[p_count] = -1;
  if (p_count == 0) return;

  replay_record_move(move_reveal_count, moving_piece_list, move_path, found_on_path);
  found_on_path.clear();
  const int destination = move_path[n - 1];
  count_down(origin, p_count);
  count_up(destination, p_count);
  for (int i = 0; i < p_count; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(moving_piece_list[i])];
    u.location = destination;
    u.flags |= unit_moved;
  }
  // Drawn without the selection highlight.
  const int kept_mode = click_mode;
  const int first = moving_piece_list[0];
  click_mode = 0;
  moving_piece_list[0] = -1;
  redraw_hex(origin);
  play_move_done_sound();
  // The path's locations in one pass: each by itself would walk the whole piece table again.
  redraw_hexes(move_path, n);
  moving_piece_list[0] = first;
  click_mode = kept_mode;
  show_hex_info(destination);
  show_hex_pieces_info(destination);
}

bool play_refused_at(int location, const char* caption) {
  if (!on_board(location)) return false;
  // The piece a refusal names is the first the pieces' window lists.
  int drawn = -1;
  for (const shown_piece& s : pieces_shown_at(location)) {
    if (may_change(Thing::piece_of(s.piece), Change::play)) return false;
    if (drawn < 0) drawn = s.piece;
  }
  return drawn >= 0 && !may_change_or_refuse(Thing::piece_of(drawn), caption, Change::play);
}

int move_all_pieces_at(int location) {
  moving_piece_list[0] = -1;
  if (!on_board(location)) return 0;
  int taken = 0;
  bool full = false;
  // In the order the player is shown them, as a combat step takes them.
  for (const shown_piece& s : pieces_shown_at(location)) {
    const int p = s.piece;
    if (!is_piece(p) || !takeable_at(p, location)) continue;
    if (taken >= max_moving_pieces - 1) {
      full = true;
      break;
    }
    moving_piece_list[taken++] = p;
  }
  moving_piece_list[taken] = -1;
  if (full) list_full_message("list of moving pieces");
  if (taken > 0) {
    click_mode = 2;
    move_path[0] = end_location;
    redraw_hex(location);
  }
  return taken;
}

int combat_step_at(int location, char side, const int* picked) {
  int* list = side == 'A' ? attacker_list : defender_list;
  int c = list_length(list, max_combat_list, -1);
  int m = list_length(moving_piece_list, max_moving_pieces, -1);
  // The pieces go in the order the player is shown them: the rows he marked as the pieces' window lists
  // them, or the location's pieces as that window would. The table's order would tell him which of the
  // pieces shown alike to him stands where it is.
  std::vector<int> order;
  if (on_board(location)) {
    if (picked) {
      for (int i = 0; i < max_moving_pieces && picked[i] != -1; ++i) order.push_back(picked[i]);
    } else {
      for (const shown_piece& s : pieces_shown_at(location)) order.push_back(s.piece);
    }
  }
  int appended = 0;
  bool full = false;
  for (int p : order) {
    if (!is_piece(p) || !takeable_at(p, location)) continue;
    // Each list is ended after every entry it takes: a piece already picked is looked for among this
    // combat's entries only, never among those an earlier combat left after the end it wrote.
    if (listed(attacker_list, max_combat_list, p) || listed(defender_list, max_combat_list, p)) continue;
    if (c >= max_combat_list - 1 || m >= max_moving_pieces - 1) {
      full = true;
      break;
    }
    list[c++] = p;
    list[c] = -1;
    moving_piece_list[m++] = p;
    moving_piece_list[m] = -1;
    ++appended;
  }
  list[c] = -1;
  moving_piece_list[m] = -1;
  if (full) list_full_message(side == 'A' ? "list of attackers" : "list of defenders");
  current_piece = appended;
  combat_side = side;
  click_mode = 3;
  if (appended > 0) redraw_hex(location);
  return appended;
}

void undo_combat_step() {
  if (current_piece != 0 && (combat_side == 'A' || combat_side == 'D')) {
    int* list = combat_side == 'A' ? attacker_list : defender_list;
    const int c = list_length(list, max_combat_list, -1);
    int location = -1;
    for (int i = std::max(0, c - current_piece); i < c; ++i) {
      if (is_piece(list[i])) location = unit_info[static_cast<std::size_t>(list[i])].location;
      remove_from_moving_list(list[i]);
      list[i] = -1;
    }
    if (location >= 0) redraw_hex(location);
    current_piece = 0;
    combat_side = 0;
    return;
  }
  const std::vector<int> seen = combat_locations();
  std::fill(moving_piece_list, moving_piece_list + max_moving_pieces, -1);
  std::fill(attacker_list, attacker_list + max_combat_list, -1);
  std::fill(defender_list, defender_list + max_combat_list, -1);
  combat_side = 0;
  current_piece = 0;
  for (int location : seen) redraw_hex(location);
}

void commit_combat() {
  show_combat_summary();
  replay_record_combat();
  if (combat_flags & 2) roll_dice();
  for (int i = 0; i < max_combat_list && attacker_list[i] != -1; ++i)
    if (is_piece(attacker_list[i])) unit_info[static_cast<std::size_t>(attacker_list[i])].flags |= 1;
  for (int i = 0; i < max_combat_list && defender_list[i] != -1; ++i)
    if (is_piece(defender_list[i])) unit_info[static_cast<std::size_t>(defender_list[i])].flags |= 2;
  const std::vector<int> seen = combat_locations();
  attacker_list[0] = -1;
  defender_list[0] = -1;
  moving_piece_list[0] = -1;
  for (int location : seen) redraw_hex(location);
}

void roll_dice() {
  // A roll is recorded for every player to see: the Visitor rolls nothing in a game with players.
  if (!may_change_or_refuse(Thing::everybodys(), "Roll Dice")) return;
  run_roll_dice_form();
}

void clear_play_lists() {
  move_reveal_flags = 0;
  move_reveal_count = 0;
  found_on_path.clear();
  move_path[0] = end_location;
  moving_piece_list[0] = -1;
  attacker_list[0] = -1;
  defender_list[0] = -1;
}

void reset_board_play() {
  clear_play_lists();
  combat_side = 0;
  selected_hex = end_location;
  move_reveal_check = reveal_when_moving;
}

}  // namespace kvrgame
