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
// choice was cancelled or the write failed, every path of the game and game_changed then being as they were.
// No to the question before the copies replace files of the chosen name brings the file dialog back.
bool save_game_as();

// Writes the game under game_file_path, which the user has just chosen in place of `old_path`, with the
// card, board, symbol and info-page files the new place needs, asking before the copies replace files that
// are there. The copies and the game are written as one, the game naming the copies: either all of it is
// there or, after a message, none of it. False when the user would not have files replaced or anything
// failed; game_file_path is then `old_path` again and the game names what it named before.
bool save_game_under_new_name(const wfc::WFilePath& old_path);

}  // namespace kvrgame
