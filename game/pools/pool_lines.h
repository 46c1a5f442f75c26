#pragma once
// What the pool dialogs list: which pieces of a pool the logged-in player may see there, and the one-line
// texts of pools and pieces.

#include <string>
#include <vector>

namespace kvrgame {

class PieceSight;

// True when pool `pool` holds piece p, the piece is not on the pick list and the logged-in player is shown
// it there, if only by its hidden symbol with its owner named: every list and count judges a piece by the
// rule the commands judge it by (PieceSight::where_it_lies).
bool is_listable(int pool, int p);
int count_listable_pieces(int pool);

// The pools' lines in one walk over the pieces. A pool with no piece to list reads as the player sees it:
// "Empty" when it holds none he sees, as though the pieces hidden from him were not there; one whose pieces
// he sees all lie on his pick list reads "Empty" in the pool editor and "Unknown" in the other two dialogs.
enum class pool_line_rule { editor, count_only };
struct pool_listing {
  std::vector<int> listable;    // per record before the end record
  std::vector<int> first_held;  // the first piece each record holds, -1 for none
  std::vector<int> seen_held;   // the pieces each record holds that the player sees, picked ones included
  // When a pool was asked for: its listable pieces, those the player sees fully first, in table order
  // (order_pieces_by_sight).
  std::vector<int> rows;
};
pool_listing list_pools(int rows_of_pool = -1);
std::string pool_list_line(const pool_listing& listing, int pool, pool_line_rule rule);
// Every line of the table, in table order.
std::vector<std::string> pool_list_lines(const pool_listing& listing, pool_line_rule rule);

// A piece seen fully by its name, class and values; one seen without its values by its class and owner; one
// shown only by its hidden symbol by its owner ("Unknown (Blue)").
std::string pool_piece_line(int p);
std::string pool_piece_line(int p, const PieceSight& sight);
std::string picked_piece_line(int p);
// Name, class and values, with no rule of who may see them.
std::string unit_list_line(int p);

// True when a pick-list entry still names a piece held by an existing force pool; entries that do not (the
// pool was deleted, another game was opened) are left alone by placing, transferring and editing.
bool pick_entry_usable(int p);

}  // namespace kvrgame
