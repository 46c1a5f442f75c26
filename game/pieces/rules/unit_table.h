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
// A re-stack by the logged-on player: the records at `places` (rising table indices) take the order of
// `order` (the same ones in their new order, the first drawn on top). Where every other watcher who sees
// some of them but not all sees the same ones (restack_watched), those trade places among themselves and the
// others move past them (restack_order), so that no such watcher learns of what he does not see; where two
// of them may see different ones (a gamemaster's re-stack over two sides' hidden pieces, an ally shown
// some), the records go to the table's end in the new order (restack_to_end), which tells nobody anything:
// the end of the records every replay holds (replay_table_end), ahead of those made unrecorded since;
// else order[i] goes to places[i]. Every other record keeps its place, or its order where a record moves
// past it.
// With record, one stack-order action holds the moves that do it (restack_moves); every list naming pieces
// follows.
void restack_units(const std::vector<int>& places, const std::vector<int>& order, bool record);
// The moves of single records (from, to), each as move_unit_in_array makes it, that played in turn re-stack
// so: each exchange of two places is two moves, the second of neighbouring places a move to where the record
// stands, so that their number depends on the new order alone, never on the records between the places. An
// order that changes nothing is one move of the first place to itself.
std::vector<std::pair<int, int>> restack_moves(const std::vector<int>& places, const std::vector<int>& order);

// The records of `places` whose order the re-stack shows the other watchers, from what each of them sees
// (`seen`: per watcher, the records of `places` he sees, rising). One who sees all of them or none learns
// nothing from any order; where all the others see the same ones, those are the ones; where nobody sees only
// some, all of `places`; and none (an empty list) where two see different ones: no order of the places
// themselves keeps what each of them sees, and the re-stack takes them to the table's end.
std::vector<int> restack_watched(const std::vector<int>& places, const std::vector<std::vector<int>>& seen);
// The same, by what every player but the logged-on one, and the Visitor, sees fully of each record: a piece
// shown to him only by its class or its hidden symbol is listed after those he sees fully, in an order its
// table place does not decide, so it moves past the others as an unseen one does (else which of two hidden
// pieces alike was put on top would move his own pieces in the table). None wherever two of those who are
// not gamemasters may each miss some kind of piece the logged-on player sees, and not the same kinds (by the
// rules of sight, whatever lies at the location: which form a re-stack takes must not tell one who sees all
// of it what another sees there).
std::vector<int> restack_watched(const std::vector<int>& places);
// The table from the first of `places` to the last after a re-stack to `order` that shows those who see the
// records `watched` (some of `places`, rising, not none) nothing but those records in their new order: they
// trade their places among themselves; every other record of `places` goes between the watched ones that
// order puts around it, in its old gap among the records that stay where it may, else in the nearest one it
// may; every record that is not re-stacked keeps its order. Each entry is the index the record had; empty for
// an order that is not `places` once each.
std::vector<int> restack_order(const std::vector<int>& places, const std::vector<int>& order,
                               const std::vector<int>& watched);
// The moves of single records (from, to) that played in turn give the table restack_order gives. Only
// records of `places` move, each at most once, and as few of them as can; as restack_moves when every record
// is watched; one move of the first place to itself when nothing moves.
std::vector<std::pair<int, int>> restack_moves(const std::vector<int>& places, const std::vector<int>& order,
                                               const std::vector<int>& watched);
// The re-stack that tells no watcher anything, whatever each sees: the records of `places` go to the end of
// a table of `count` records in the order of `order`, every other record keeping its order, so that what any
// watcher sees of them ends the table in that order, whatever he does not see. The table from the first of
// `places` to its end, each entry the index the record had; empty for an order that is not `places` once
// each, or places outside the table.
std::vector<int> restack_to_end(const std::vector<int>& places, const std::vector<int>& order, int count);
// Its moves: each record of `order` in turn from where it then stands to the table's last place, one a
// record, so that their number is the number of records re-stacked, wherever they stood.
std::vector<std::pair<int, int>> restack_to_end_moves(const std::vector<int>& places,
                                                      const std::vector<int>& order, int count);
// The end of the table that records moved to the top of their stack or pool go to, `last` the highest of
// them: the end of the records every replay holds (replay_table_end), so that each replay plays the moves to
// the places the game gave them, the records made unrecorded since the replay began (a pool filled, a new
// deck's cards) staying behind it. Where such a record already stands on the board at `location` (-1 for
// none), the moved ones must still go over it, and take the table's end; so do records that lie behind that
// end themselves, which no replay plays.
int table_end_for_top(int last, int location);
void copy_unit_to_swap(int n, int slot);
void copy_unit_from_swap(int n, int slot);
void edit_unit_data(int n);

}  // namespace kvrgame
