#pragma once
// Every file of the open game that a command writing some other file must not replace: the game file and
// its auto-save copy, the board with its list of base maps and their bitmaps, the symbol set with its
// display order, strips and digital maps, every deck's card files and the info pages with their index.

#include <string>
#include <vector>

namespace kvrgame {

std::vector<std::string> open_game_files();

// What the refusal box calls them.
constexpr const char* open_game_owner = "the open game";

}  // namespace kvrgame
