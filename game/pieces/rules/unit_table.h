#pragma once
// The piece table's operations: adding and growing pieces, taking them off the board and reordering them.
// They record what the replay must know and ask their questions through the program's services.

namespace kvrgame {

// Index of a piece slot for a new piece (a free slot until its caller gives it a location), or -1 after a
// message.
int add_unit();
int init_unit_slot(int n);
// As grow_class_array_to, for pieces.
int grow_unit_array_to(int n);
// Grows the piece table so that index n exists (n >= unit_count); false when it could not.
bool extend_unit_array_to(int n);
void remove_unit_from_map(int n);
// Moves the record at `from` to `to`, the records between closing up; every list naming pieces follows them
// (game/data/model/record_moves.h).
void move_unit_in_array(int from, int to, bool record);
void copy_unit_to_swap(int n, int slot);
void copy_unit_from_swap(int n, int slot);
void edit_unit_data(int n);

}  // namespace kvrgame
