#pragma once
// The piece table's operations: adding and growing pieces, taking them off the board and reordering them.
// They record what the replay must know and ask their questions through the program's services.

#include <utility>
#include <vector>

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
// A re-stack: the records at `places` (rising table indices) take the records of `order` (the same ones in
// their new order: order[i] goes to places[i]); every other record keeps its index, whatever lies between.
// With record, one stack-order action holds the moves that do it (restack_moves); every list naming pieces
// follows them.
void restack_units(const std::vector<int>& places, const std::vector<int>& order, bool record);
// The moves of single records (from, to), each as move_unit_in_array makes it, that played in turn re-stack
// so: each exchange of two places is two moves, the second of neighbouring places a move to where the record
// stands, so that their number depends on the new order alone, never on the records between the places. An
// order that changes nothing is one move of the first place to itself.
std::vector<std::pair<int, int>> restack_moves(const std::vector<int>& places, const std::vector<int>& order);
void copy_unit_to_swap(int n, int slot);
void copy_unit_from_swap(int n, int slot);
void edit_unit_data(int n);

}  // namespace kvrgame
