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
void move_unit_in_array(int from, int to, bool record);
// Goes up each time move_unit_in_array moves a record to another place. A list that keeps piece indices
// notes it when it is made: a different count tells that its indices may name other pieces now.
extern unsigned piece_order_changes;
void copy_unit_to_swap(int n, int slot);
void copy_unit_from_swap(int n, int slot);
void edit_unit_data(int n);

}  // namespace kvrgame
