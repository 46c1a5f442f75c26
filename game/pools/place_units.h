#pragma once
// Putting pieces into the game: new pieces made from classes, on a location or into a force pool, singly,
// by a placement list or as a group placed again at location after location; and pieces taken from force
// pools. Every piece put on the board is recorded in the replay; pieces put into a pool are not.

namespace kvrgame {

// Pieces at one location (or into pool `location` when into_pool is 1), from the pools or made new as the
// player's placement preferences say. dialog_param holds the class to preselect. The placement list is
// empty afterwards. True when something was placed.
bool add_units_at(int location, int into_pool);
// New pieces of the placement list at the location. With reuse 0 the placement dialog is run first; with
// reuse 1 the current list is placed again (group placement). The list is kept. True when the list held
// at least one entry.
bool create_units_at(int location, int into_pool, int reuse);
// Starts a group: asks for the placement list with no location. Always true.
bool begin_group_placement();
// The prompt of group placement in the piece information box: 1 choose a group, 2 choose another location
// (shown, then a second's wait).
void show_placement_prompt(int kind);

// The hidden state a new or unpooled piece of class `class_index` takes: 2 when its owner is a player who
// hides the pieces he places, else 0.
int hidden_when_placed(int class_index);

}  // namespace kvrgame
