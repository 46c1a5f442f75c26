#pragma once
// The checks of the benchmarks that change the game's tables: pieces added one at a time, a class deleted
// with its pieces, Save New Order, the board resized. Each sets the tables the timed run left beside the
// tables a plain run makes, record by record.

#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/play/board_resize.h"

namespace kvr_bench {

// `n` pieces added to an empty table, piece i of class `cls` at location i (on a board of hex_count
// locations, counted there).
std::string check_pieces_added(int n, int cls);

// The class with symbol `doomed_symbol` deleted: every piece of it gone from the game, and of the stack and
// flip definitions only those of the class with symbol `other_symbol` left (`stacks_left`, `flips_left`).
std::string check_class_deleted(std::int32_t doomed_symbol, std::int32_t other_symbol, int stacks_left,
                                int flips_left);

// The piece table against the table a plain run makes, piece by piece.
std::string check_piece_table(const std::vector<kvrgame::unit_info_struct>& plain, const std::string& what);

// The resize of the loaded board (with its pieces) by `top` rows trimmed at the top and `left` and `right`
// columns added: each location moved by the trims and additions, each new one blank terrain at the first
// location's elevation, each piece moved with its location or out of the game with a trimmed one.
std::string check_resized(const kvrgame::ResizeWork& w, int top, int left, int right);

}  // namespace kvr_bench
