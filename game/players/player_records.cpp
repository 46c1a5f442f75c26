/*
 * Adds, checks and removes records in the player table, and reports a gamemaster who has no
 * password. add_player_record grows player_array by one record before its end record and grows the
 * alliance matrix to match. player_may_be_deleted must pass before remove_player is called: the
 * first finds anything the player still owns, and the second renumbers every owner byte, the
 * alliances, the logged-on index and the replay before it shifts the records down. pool_end and
 * stack_end find the used length of their tables by scanning for an end marker.
 */
#include "game/players/player_records.h"

#include <cstring>
#include <new>

#include "game/data/files/auto_save.h"
#include "game/data/model/game_model.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/location_names.h"
#include "platform/base/wstring.h"

namespace kvrgame {

namespace {

std::string field_text(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// An owner byte after player i left: later players move down one place, i's own become "no player".
template <class Owner>
Owner owner_after_removal(Owner owner, int i) {
  if (owner == i) return static_cast<Owner>(owner_no_player);
  if (owner > i && owner < max_players) return static_cast<Owner>(owner - 1);
  return owner;
}

std::size_t pool_end() {
  // Counts the records before the first end marker, or the whole table when no marker is found.
  std::size_t n = 0;
  while (n < pool_array.size() && pool_array[n].count != pool_end_count) ++n;
  return n;
}

std::size_t stack_end() {
  std::size_t n = 0;
  while (n < stack_array.size() && stack_array[n].symbol != stack_end_symbol) ++n;
  return n;
}

void refuse(const char* caption, const char* what, const char* edit, const std::string& name) {
  // The "\n\r" pairs break the message box text into lines; the name is shown in parentheses at
  // the end.
  std::string text = "This operation is being cancelled because one or  \n\rmore ";
  text += what;
  text += " were found assigned to this player.   \n\rPlease edit the ";
  text += edit;
  text += " and try again.  \n\r( ";
  text += name;
  text += " )";
  info_box_text(caption, wfc::WString(text));
}

}  // namespace

int add_player_record() {
  const int n = player_count();
  if (n >= max_players) {
    error_box("Player Limit", "The maximum 200 players have already been defined.");
    return -1;
  }
  // Keeps the n players and their end record when a table exists; the table grows to n + 2
  // records, the new one at n and a fresh end record at n + 1.
  const std::size_t keep = player_array ? static_cast<std::size_t>(n) + 1 : 0;
  if (!player_array.resize(keep, static_cast<std::size_t>(n) + 2)) {
    error_box("Memory Allocation Error!", "Can not create player array.  Action Aborted.");
    return -1;
  }
  player_struct& p = player_array[static_cast<std::size_t>(n)];
  // Zeroing the record first means every field not set below starts at zero or as an empty string.
  std::memset(&p, 0, sizeof p);
  p.saved_zoom = 1;
  p.saved_view_hex = 0;
  p.default_hidden_symbol = no_symbol;
  p.reveal_range = 3;
  p.flags = 0;
  p.replay_pause = 10;
  // The empty name marks the record after the new one as the end record.
  player_array[static_cast<std::size_t>(n) + 1].name[0] = 0;
  try {
    grow_alliance_matrix(n);
  } catch (const std::bad_alloc&) {
    // The new record goes again, so the table is as it was.
    player_array.resize(static_cast<std::size_t>(n) + 1, static_cast<std::size_t>(n) + 1);
    error_box("Memory Allocation Error!", "Can not create temp array for player.  Action Aborted.");
    return -1;
  }
  return n;
}

bool player_may_be_deleted(int i) {
  if (i == logged_on_player) {
    info_box("Can Not Delete Logged In Player",
             "Operation Cancelled.  You are logged-in as the player to be deleted.  \n\rPlease log-in as "
             "another player.");
    return false;
  }
  // Checks run in order, and only the first hit is shown.
  const std::size_t classes = class_array ? class_end_index() : 0;
  for (std::size_t c = 0; c < classes; ++c) {
    const class_struct& k = class_array[c];
    // Only live class records count; a symbol at or above class_end_symbol is not a live class.
    if (k.symbol < class_end_symbol && k.owner == i) {
      refuse("Piece Class Condition Found", "piece classes", "class definitions", field_text(k.name, 25));
      return false;
    }
  }
  const std::size_t stacks = stack_array ? stack_end() : 0;
  for (std::size_t s = 0; s < stacks; ++s) {
    const stack_struct& d = stack_array[s];
    if (d.owner != i) continue;
    std::string name;
    // An out-of-range symbol leaves the name shown in the box empty.
    if (d.symbol >= 0 && d.symbol < static_cast<int>(unit_sym_dat.size()))
      name = field_text(unit_sym_dat[static_cast<std::size_t>(d.symbol)].name, 25);
    refuse("Stack Symbol Condition Found", "stack symbols", "stack definitions", name);
    return false;
  }
  // A pool, deck or hand of the player holds his pieces or cards: they cannot just change hands.
  const std::size_t pools = pool_array ? pool_end() : 0;
  for (std::size_t k = 0; k < pools; ++k) {
    const pool_struct& p = pool_array[k];
    // Free pool records are skipped whatever their owner byte holds.
    if (p.count == pool_free_count || p.owner != i) continue;
    refuse("Force Pool Condition Found", "force pools, decks or hands", "pools, decks and hands",
           field_text(p.name, sizeof p.name));
    return false;
  }
  // A card he played face down is his to turn or take: without him it would be anybody's.
  for (const Touched& t : what_a_change_touches({PlannedChange::delete_player, i})) {
    if (t.what != Touched::piece) continue;
    refuse("Card Condition Found", "cards played face down", "cards on the board",
           hex_location_text(unit_info[static_cast<std::size_t>(t.index)].location));
    return false;
  }
  return true;
}

void remove_player(int i) {
  const int n = player_count();
  if (i < 0 || i >= n) return;

  // Renumbers every owner byte before the records move, while i still names the player being
  // removed.
  const std::size_t classes = class_array ? class_end_index() : 0;
  for (std::size_t c = 0; c < classes; ++c)
    class_array[c].owner = owner_after_removal(class_array[c].owner, i);
  const std::size_t stacks = stack_array ? stack_end() : 0;
  for (std::size_t s = 0; s < stacks; ++s)
    stack_array[s].owner = owner_after_removal(stack_array[s].owner, i);
  const std::size_t pools = pool_array ? pool_end() : 0;
  for (std::size_t k = 0; k < pools; ++k) pool_array[k].owner = owner_after_removal(pool_array[k].owner, i);
  if (unit_info) {
    for (std::size_t u = 0; u < unit_info.size() && unit_info[u].location != unit_end_location; ++u) {
      unit_info_struct& piece = unit_info[u];
      // Only cards keep an owner in value_types[1]; other pieces are left untouched.
      if (piece.value_types[0] == card_value_type)
        piece.value_types[1] = owner_after_removal(piece.value_types[1], i);
    }
  }
  remove_alliance_player(i);
  if (logged_on_player > i) --logged_on_player;

  // The recorded actions name players by their numbers: they follow the players' new ones, so that the
  // history keeps what every player did, and tells that this one went.
  const std::string name = player_name(i);
  replay_renumber_players_after_removal(i);
  autosave_player_removed(i);

  // Moves the n - i records from i + 1 to n, the end record included, down one place: for n = 5
  // and i = 2, records 3, 4 and 5 go to 2, 3 and 4, and index 4 becomes the end record.
  std::memmove(static_cast<void*>(&player_array[static_cast<std::size_t>(i)]),
               &player_array[static_cast<std::size_t>(i) + 1],
               static_cast<std::size_t>(n - i) * sizeof(player_struct));
  player_array.resize(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
  // Recorded after the renumbering, so this entry is not itself renumbered.
  replay_record_player_deleted(name);
  game_changed = 1;
}

std::string gamemaster_without_password_text(const std::string& name, const std::string& breaks) {
  return "The gamemaster, " + name + ", has no password: anyone who opens this game" + breaks +
         "can log on as him.  His clear of the replay keeps what was done in" + breaks +
         "earlier sittings, as the clear of a player without a password does.";
}

int gamemaster_without_password() {
  // Returns the first record flagged as gamemaster whose password field is empty.
  for (int i = 0; i < player_count(); ++i) {
    const player_struct& p = player_array[static_cast<std::size_t>(i)];
    if ((p.flags & player_is_gamemaster) && p.password[0] == 0) return i;
  }
  return -1;
}

}  // namespace kvrgame
