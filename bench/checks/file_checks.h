#pragma once
// The checks of the file benchmarks: what a load left in the tables, and what a save wrote read back, set
// beside the tables that were saved, record by record.

#include <string>
#include <vector>

#include "game/data/model/board.h"

namespace kvr_bench {

// The game's tables, one line per piece, class and player (a password aside: the model keeps it in
// capitals), then the replay stream in lines of 1,000 bytes.
std::vector<std::string> game_table_rows();

// Two boards' locations (terrain and elevation: the two programs keep the flags of what else names a
// location each in its own way) and lists, record by record.
std::string board_difference(const kvrgame::Board& timed, const kvrgame::Board& plain,
                             const std::string& what);

// A board the play program's reader gave against the file it read: written again, it gives the file's bytes.
std::string check_board_rewrites_to(const kvrgame::Board& b, const std::vector<std::uint8_t>& file,
                                    const std::string& what);

}  // namespace kvr_bench
