#pragma once
// The play program's command line: a first character "0" to "4" opens that entry of the recent-games
// list, which is how the control panel starts a recent game. Anything else is ignored.

#include <string_view>

namespace kvrgame {

// The recent-games entry the argument string names, or -1: its first character is a digit d from 0 to 4,
// entry d of recent_games is not empty and that file exists (found ignoring letter case).
int recent_game_from_command_line(std::string_view arguments);

}  // namespace kvrgame
