#pragma once
// Saving a game under a name the user chooses, and the save question asked before a game in memory is
// replaced. Saving into another folder carries the card, board, symbol and info-page files along.

#include "platform/base/wfilepath.h"

namespace kvrgame {

// Asks whether to save the unsaved game. Leaves dialog_param 0 when the asking command must stop (Cancel,
// or Yes and then no file chosen or written), 1 when the game was saved, 2 when the user chose not to save.
// Always returns false.
bool ask_save_game();

// The Save As command. True when the game was written (game_changed is then cleared); false when the
// choice was cancelled or the write failed, the game's name and game_changed then being as they were.
bool save_game_as();

// Writes the game under game_file_path, which the user has just chosen in place of `old_path`: copies the
// card, board, symbol and info-page files as the new place needs, asking before the copies replace files
// that are there and reporting every file that could not be copied, then writes the game. False when the game
// file could not be written (game_file_path is then `old_path` again).
bool save_game_under_new_name(const wfc::WFilePath& old_path);

}  // namespace kvrgame
