/*
 * Keeps the current turn and a table of per-turn name slots, and carries out what the advance-turn
 * and name-grid dialogs ask of them. Each slot is a fixed 50-byte record whose first byte marks it
 * as the end slot (0), an unnamed turn (1) or the start of a name. Every reader goes through
 * slots_before_end, so the first end slot, not the allocated size, sets how many turns the table
 * holds. A slot must exist before put_turn_name will write it, which is why advance_turn calls
 * grow_turn_name_array_to first. Operations that alter the turn, the flags, the replay or the
 * names set game_changed.
 */
#include "game/replay/record/turns.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/message_boxes.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {

std::int32_t game_turn = 0;
GameTable<turn_name_struct> turn_name_array;
advance_turn_options_struct advance_turn_options;

// Releasing the table makes turn_name and turn_names_for_grid read every turn as unnamed until the
// table is allocated again.
void reset_turns() {
  game_turn = 0;
  turn_name_array.release();
  advance_turn_options = advance_turn_options_struct{};
}

namespace {

// First-byte markers of a slot; any other first byte begins a name.
constexpr char end_slot = 0;
constexpr char unnamed_slot = 1;

// The slots before the end slot, counting no further than `most`.
int slots_before_end(int most) {
  // Stops at the first end slot, at `most`, or at the allocated size, whichever comes first; with
  // slots [named, unnamed, end] and most 5 the result is 2.
  int n = 0;
  const auto& table = turn_name_array;
  while (n < most && static_cast<std::size_t>(n) < table.size() &&
         table[static_cast<std::size_t>(n)].name[0] != end_slot)
    ++n;
  return n;
}

// Zeroes the whole slot first, so a shorter name leaves no bytes of an older one behind; a
// 60-character name keeps its first 50, with no terminator.
void fill_slot(turn_name_struct& slot, const wfc::WString& name) {
  std::size_t n = std::min<std::size_t>(name.length(), turn_name_size);
  std::memset(slot.name, 0, turn_name_size);
  std::memcpy(slot.name, name.c_str(), n);
}

// strnlen bounds the read at 50 bytes because a full-length name has no terminator.
wfc::WString slot_text(const turn_name_struct& slot) {
  if (slot.name[0] == end_slot || slot.name[0] == unnamed_slot) return {};
  return wfc::WString(std::string(slot.name, strnlen(slot.name, turn_name_size)));
}

}  // namespace

// Asking slots_before_end for turn + 1 slots tells whether the end slot comes after `turn`; with
// the end slot at index 2, turn 3 gets a count of 2, which is not past 3, so the result is empty.
wfc::WString turn_name(int turn) {
  if (!turn_name_array || turn < 0) return {};
  if (slots_before_end(turn + 1) <= turn) return {};
  return slot_text(turn_name_array[static_cast<std::size_t>(turn)]);
}

// A new table gets turn + 2 slots, and slots 0 to turn are marked unnamed. An existing table is
// measured up to its end slot; when it is too short, it is resized to turn + 2 slots, passing the
// current count. The slots from the old end slot through turn become unnamed, and slot turn + 1 is
// zeroed as the new end slot. Example: count 3, turn 5 gives slots 3 to 5 unnamed and slot 6 as
// the end.
int grow_turn_name_array_to(int turn) {
  if (turn < 0 || turn > max_proposed_turn) return 0;
  if (!turn_name_array) {
    if (!turn_name_array.allocate(static_cast<std::size_t>(turn) + 2)) return 0;
    for (int i = 0; i <= turn; ++i) turn_name_array[static_cast<std::size_t>(i)].name[0] = unnamed_slot;
    return 1;
  }
  int count = slots_before_end(max_turn_name_slots);
  // A table already holding 32000 slots before its end is not grown, even when `turn` is inside
  // it.
  if (count >= max_turn_name_slots) return 0;
  if (count > turn) return 2;
  if (!turn_name_array.resize(static_cast<std::size_t>(count), static_cast<std::size_t>(turn) + 2)) return 0;
  for (int i = count; i <= turn + 1; ++i) {
    turn_name_struct& slot = turn_name_array[static_cast<std::size_t>(i)];
    std::memset(slot.name, 0, turn_name_size);
    if (i <= turn) slot.name[0] = unnamed_slot;
  }
  return 3;
}

void put_turn_name(int turn, const wfc::WString& name) {
  // Checks only the allocated size, not the end slot, so callers grow the table to `turn` first.
  if (turn < 0 || static_cast<std::size_t>(turn) >= turn_name_array.size()) return;
  fill_slot(turn_name_array[static_cast<std::size_t>(turn)], name);
}

// With param 0 and game_turn 10 the proposal is 11; with game_turn 32000 it stays 32000.
int proposed_turn(int dialog_param_value) {
  if (dialog_param_value != 0) return game_turn;
  return game_turn >= max_proposed_turn ? max_proposed_turn : game_turn + 1;
}

// Turn 7 named "Dawn" gives "7  (Dawn)"; an unnamed turn gives "7  " with its two blanks.
wfc::WString current_turn_text() {
  std::string text = std::to_string(game_turn) + "  ";
  wfc::WString name = turn_name(game_turn);
  if (!name.empty()) text += "(" + name.bytes() + ")";
  return wfc::WString(text);
}

int turn_after_arrow_click(int position, int step) {
  // Adding in long keeps position + step from overflowing int before the clamp; 4998 + 5 gives
  // 5000, and 0 - 1 gives 0.
  long turn = static_cast<long>(position) + step;
  return static_cast<int>(std::clamp<long>(turn, 0, turn_arrows_max));
}

int turn_from_typed_text(const wfc::WString& text, int fallback) {
  // Anything other than 1 to 9 digits after trimming, including a sign, gives `fallback`. Nine
  // digits always fit stoi's int, and the result is then capped, so "40000" gives 32000 and "-3"
  // gives `fallback`.
  const std::string s = text.trimmed().bytes();
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return fallback;
  return std::min(std::stoi(s), max_proposed_turn);
}

void advance_turn(int new_turn, const wfc::WString& name, const advance_turn_options_struct& options,
                  int keep_actions_of) {
  // A change of turn number alone is enough to mark the game changed.
  bool changed = game_turn != new_turn;
  game_turn = new_turn;
  std::uint8_t cleared = 0;
  if (options.clear_move_flags) cleared |= unit_moved;
  if (options.clear_combat_flags) cleared |= unit_attacked | unit_defended;
  // Walks the unit records up to and including the first one at unit_end_location, and notes a
  // change only when some record actually had one of the cleared bits set.
  if (cleared && unit_info) {
    for (std::size_t i = 0; i < unit_info.size(); ++i) {
      unit_info_struct& u = unit_info[i];
      if (u.flags & cleared) changed = true;
      u.flags &= static_cast<std::uint8_t>(~cleared);
      if (u.location == unit_end_location) break;
    }
  }
  // The replay counts as changed only when replay_start_new_keeping reports true.
  if (options.clear_replay && replay_start_new_keeping(keep_actions_of)) changed = true;
  // A grow result of 0 means no slot exists for the turn, so the name is dropped. The new name is
  // compared cut to 50 characters, as it will be stored, so re-entering the same long name does
  // not mark a change.
  if (!name.empty() && grow_turn_name_array_to(game_turn) != 0) {
    if (turn_name(game_turn) != name.left(turn_name_size)) changed = true;
    put_turn_name(game_turn, name);
  }
  if (changed) game_changed = 1;
}

std::vector<wfc::WString> turn_names_for_grid() {
  // Always 5000 rows; rows for unnamed slots and for turns at or past the end slot stay empty.
  std::vector<wfc::WString> rows(turn_name_grid_rows);
  int slots = slots_before_end(turn_name_grid_rows);
  for (int i = 0; i < slots; ++i)
    rows[static_cast<std::size_t>(i)] = slot_text(turn_name_array[static_cast<std::size_t>(i)]);
  return rows;
}

bool save_turn_names_from_grid(const std::vector<wfc::WString>& rows) {
  int grid_rows = std::min<int>(static_cast<int>(rows.size()), turn_name_grid_rows);
  // Index of the last non-empty grid row, or -1 when every row is empty.
  int last = -1;
  for (int i = grid_rows - 1; i >= 0; --i)
    if (!rows[static_cast<std::size_t>(i)].empty()) {
      last = i;
      break;
    }
  // Names of turns beyond the grid were given in the advance-turn dialog; the grid must not drop them.
  int old_slots = turn_name_array ? slots_before_end(static_cast<int>(turn_name_array.size())) : 0;
  // Highest named slot at turn 5000 or later, found before the table changes; when there is one,
  // the table keeps its length through that slot even if the grid's tail rows are empty.
  int last_beyond = -1;
  for (int i = old_slots - 1; i >= turn_name_grid_rows; --i)
    if (turn_name_array[static_cast<std::size_t>(i)].name[0] != unnamed_slot) {
      last_beyond = i;
      break;
    }
  // Example: rows 0 to 2 filled, with no named slot from 5000 on, gives last_slot 2, so the table
  // becomes three slots plus an end slot. All rows empty with nothing beyond the grid gives -1,
  // which leaves only the end slot.
  int last_slot = last_beyond >= 0 ? last_beyond : last;

  // Builds a slot exactly as saving would write it, so the comparison below and the rewrite
  // produce the same bytes.
  auto grid_slot = [&](int i, turn_name_struct& slot) {
    std::memset(slot.name, 0, turn_name_size);
    if (i < grid_rows && !rows[static_cast<std::size_t>(i)].empty())
      fill_slot(slot, rows[static_cast<std::size_t>(i)]);
    else
      slot.name[0] = unnamed_slot;
  };
  // A different slot count is a change by itself; otherwise each rebuilt grid slot is compared
  // with the stored one, stopping at the first difference.
  bool changed = old_slots != last_slot + 1;
  for (int i = 0; !changed && i <= last_slot && i < turn_name_grid_rows; ++i) {
    turn_name_struct slot;
    grid_slot(i, slot);
    changed = std::memcmp(slot.name, turn_name_array[static_cast<std::size_t>(i)].name, turn_name_size) != 0;
  }
  // The slots from the grid's end on stay where they are; the rest is rewritten in place.
  std::size_t slots = static_cast<std::size_t>(last_slot) + 2;
  // The change is worked out before this resize, so failing here returns without having rewritten
  // any slot.
  if (!turn_name_array.resize(std::min(slots, turn_name_array.size()), slots)) {
    info_box("Turn Name Allocation Error",
             "Can not allocate Turn Name array.  You should save your game now, and re-boot your computer.");
    return false;
  }
  for (int i = 0; i <= last_slot && i < turn_name_grid_rows; ++i)
    grid_slot(i, turn_name_array[static_cast<std::size_t>(i)]);
  // Slot last_slot + 1 becomes the end slot, closing the table right after the last kept slot.
  std::memset(turn_name_array[slots - 1].name, 0, turn_name_size);
  if (changed) game_changed = 1;
  return true;
}

}  // namespace kvrgame
