#pragma once
// The checks of the benchmarks that list things: the find dialog's piece box, the pieces' form, the class
// pickers' lists, the pool editor's lists after a pick, and what a player may see of the piece table. Each
// takes what the timed run listed and sets it beside a plain walk of the tables that lists the same things
// one by one, in the order the program promises; "" when they agree, else the first difference.

#include <string>
#include <vector>

#include "platform/testing/form_driver.h"

namespace kvr_bench {

// The lines of a list box or combo box of an open form, in their order.
std::vector<std::string> listed_lines(const wfc::testing::Form& f, const char* box);
// The rows of a grid of an open form, each its cells joined by " | ".
std::vector<std::string> grid_rows(const wfc::testing::Form& f, const char* grid);

// The find dialog's piece box, listed sorted (letter case aside, equal entries in table order) with the
// class first or the name first: every piece on the board whose symbol the logged-on player sees.
std::vector<std::string> plain_find_entries(bool class_first);
std::string check_find_entries(const std::vector<std::string>& listed, bool class_first);

// The pieces' form on selected_hex as it opens: a row for every piece there that the player sees, in table
// order, each marked, its cells as the piece and its class give them.
std::vector<std::string> plain_piece_form_rows(bool with_facing);
std::string check_piece_form_rows(const std::vector<std::string>& rows, bool with_facing);

// The class pickers' name list (byte order, equal names in class order) and the class chooser's lines
// (letter case aside), of the classes whose symbol is a piece symbol of the set.
std::vector<std::string> plain_class_names();
std::string check_class_names(const std::vector<std::string>& listed);
std::vector<std::string> plain_chooser_lines();
std::string check_chooser_lines(const std::vector<std::string>& listed);

// The pool editor's lists after the first piece of `pool` was picked: the pick list holds it, the pool's
// list every other piece of the pool the player may list, in table order.
struct PoolPickLists {
  std::vector<std::string> picked;
  std::vector<std::string> pool_pieces;
};
PoolPickLists plain_pool_pick(int pool, int picked_piece);
std::string check_pool_pick(const PoolPickLists& listed, int pool, int picked_piece);

// What each player may see of the piece table, added up per player: a pass must give what asking piece by
// piece gives. `sums[i]` is player i's, `pool` grades pieces held in pools by the pool rule.
std::vector<int> plain_sight_sums(int players, bool pool);
std::string check_sight_sums(const std::vector<int>& sums, bool pool);

}  // namespace kvr_bench
