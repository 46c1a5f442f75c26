/*
 * Decides whether the logged-on player may change a class, a piece or a piece's hidden state,
 * using the player table and the class's owner byte. Each check builds on the one below it: a
 * piece asks about its class, and a class asks about its owner. The owner check passes for the
 * owner himself, for an owner byte at or above owner_all_players, or for a gamemaster.
 */
#include "game/pieces/rules/hidden_changes.h"

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"

namespace kvrgame {

namespace {
constexpr unsigned gamemaster_flag = 8;

// The logged-on player's index when he names a player of the table, else -1.
int logged_on_index() {
  const int w = logged_on_player;
  // A negative index (the Visitor or nobody) or one past the table gives -1, so callers never
  // index player_array out of range.
  if (w < 0 || !player_array || w >= player_count()) return -1;
  return w;
}
}  // namespace

bool logged_on_gamemaster() {
  const int w = logged_on_index();
  return w >= 0 && (player_array[static_cast<std::size_t>(w)].flags & gamemaster_flag) != 0;
}

bool may_change_owned_by(int owner) {
  const int w = logged_on_index();
  if (w < 0) return false;
  return owner == w || owner >= owner_all_players || logged_on_gamemaster();
}

bool may_change_class(int c) {
  const class_struct* k = class_at(c);
  return k != nullptr && may_change_owned_by(k->owner);
}

bool may_change_piece(int p) {
  const unit_info_struct* u = piece_at(p);
  return u != nullptr && may_change_class(u->class_index);
}

bool may_change_every_piece() {
  // Otherwise every piece not at unit_free_location must pass, so one piece of another's refuses
  // them all.
  if (logged_on_gamemaster()) return true;
  for (int p = 0; p < unit_count; ++p)
    if (unit_info[static_cast<std::size_t>(p)].location != unit_free_location && !may_change_piece(p))
      return false;
  return true;
}

bool may_change_hidden_state(int p) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return false;
  const class_struct* k = class_at(u->class_index);
  if (k == nullptr || !player_array) return false;
  const int owner = k->owner;
  // An owner byte with no player behind it has no options to apply, so this is false even where
  // may_change_piece would pass.
  if (owner >= owner_all_players || owner >= player_count()) return false;
  // Flags of zero count as options never set up.
  if (player_array[static_cast<std::size_t>(owner)].flags == 0) return false;
  return may_change_piece(p);
}

const char* hidden_state_name(int state) {
  switch (state) {
    case 0:
      return "NOT Hidden";
    case 1:
      return "INFO Hidden";
    // Any other state, such as 2 or -1, reads "HIDDEN".
    default:
      return "HIDDEN";
  }
}

}  // namespace kvrgame
