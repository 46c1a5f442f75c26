#pragma once
// Turns: the current turn and the names of the turns, and what advancing the turn and editing the names do
// to the game. The two dialogs (turn_name_form.h) call these.

#include <cstdint>
#include <vector>

#include "game/data/model/game_table.h"
#include "platform/base/wstring.h"

namespace kvrgame {

constexpr int turn_name_size = 50;
// The table stops growing once this many slots stand before its end slot.
constexpr int max_turn_name_slots = 32000;
// The proposal for the next turn never goes beyond this turn.
constexpr int max_proposed_turn = 32000;
// The name grid shows turns 0 to 4999.
constexpr int turn_name_grid_rows = 5000;

// One slot per turn, in turn order. First byte 0: the end slot; 1: a turn without a name; otherwise the name
// (up to 50 characters, no terminator when 50 long).
struct turn_name_struct {
  char name[turn_name_size];
};

extern std::int32_t game_turn;
extern GameTable<turn_name_struct> turn_name_array;

// The name of the turn, at most 50 characters; empty for a turn without a name or past the end slot, for a
// negative turn and when there is no table.
wfc::WString turn_name(int turn);

// Makes the slot of `turn` part of the table: 1 when the table was created, 2 when the slot existed, 3 when
// the table grew, 0 when it cannot be (32000 slots already, or no memory; the table is then unchanged).
int grow_turn_name_array_to(int turn);

// Writes a name into an existing slot of the table, cut to 50 characters.
void put_turn_name(int turn, const wfc::WString& name);

// The check boxes of the advance-turn dialog as it was last closed; all ticked when the program starts.
struct advance_turn_options_struct {
  bool clear_replay = true;
  bool clear_move_flags = true;
  bool clear_combat_flags = true;
};
extern advance_turn_options_struct advance_turn_options;

// Turn 0, no names, every option ticked, as the program starts.
void reset_turns();

// The turn the advance-turn dialog proposes: with dialog_param 0 the next one (at most 32000), otherwise the
// current one.
int proposed_turn(int dialog_param_value);

// The arrows of the advance-turn dialog step the new turn within 0 to 5000.
constexpr int turn_arrows_max = 5000;

// The advance-turn dialog's "Current Turn:" text: the number, two blanks and, for a named turn, the name in
// brackets.
wfc::WString current_turn_text();

// The new turn after an arrow click: the arrows' position before the click plus the step the click reports,
// kept within the arrows' range.
int turn_after_arrow_click(int position, int step);

// The new turn for a number typed into the turn box: the number, kept within 0 and 32000; `fallback` when
// the box holds no number.
int turn_from_typed_text(const wfc::WString& text, int fallback);

// What the advance-turn dialog's OK does: sets the turn, clears the ticked flags of every piece record
// (removed and pooled ones included), starts a new replay when asked (its header holds the new turn), and
// names the turn when `name` is not empty (an empty name leaves the slot alone). Marks the game changed
// when anything changed. The new replay keeps what a clear by player `keep_actions_of` may not erase
// (replay_start_new_keeping; nothing for -1).
void advance_turn(int new_turn, const wfc::WString& name, const advance_turn_options_struct& options,
                  int keep_actions_of = -1);

// The rows of the turn-name grid: row n holds the name of turn n.
std::vector<wfc::WString> turn_names_for_grid();

// What Save Changes of the name grid does: the table becomes the rows up to the last non-empty one (longer
// names cut to 50 characters, empty rows unnamed slots). Named slots from turn 5000 on, which the grid does
// not show, are kept. Marks the game changed when the names changed. When the new table cannot be had, the
// old one stays, a box says so, and the result is false.
bool save_turn_names_from_grid(const std::vector<wfc::WString>& rows);

}  // namespace kvrgame
