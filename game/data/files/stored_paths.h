#pragma once
// The game file names its board, card files and info-page index in the Windows-1252 code page of the
// texts in the suite's files. A path the code page cannot hold (a folder named in Cyrillic) names no file
// when the game is read again; the reader then finds the file only beside the game, by a name the code page
// holds. Before such a save the user is told which files the game would lose.

#include <string>
#include <vector>

#include "platform/base/wfilepath.h"

namespace kvrgame {

// The files the game names (board, card set, info-page index) that it could not find again when read
// from `game`: paths outside the code page that are not beside it by a name inside it.
std::vector<std::string> files_the_game_could_lose(const wfc::WFilePath& game);

// Asks, when the game saved as `game` would lose files, whether to save all the same. True for a save
// that loses nothing, or Yes; `caption` is the command's.
bool save_may_lose_paths(const wfc::WFilePath& game, const std::string& caption);

}  // namespace kvrgame
