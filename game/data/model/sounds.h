#pragma once
// The seven sound effects of play. They are WAV files in the folder "game-sounds" beside the program,
// played without waiting; with the game's sound setting off, a file missing or no audio device, play is
// silently skipped and the caller's action goes on.

#include <cstdint>
#include <string>

#include "platform/base/wfilepath.h"

namespace kvrgame {

// The game's sound setting, kept in the saved game: effects play when it is not 0.
extern std::uint8_t sound_on;
// The path of the effect about to be played.
extern wfc::WFilePath game_sound_path;

// Builds game_sound_path for an effect's file name (looked up as that name with the extension ".WAV" in
// "game-sounds", ignoring letter case); true when such a file exists.
bool find_game_sound(const std::string& file_name);
// The sound setting and path as the program starts.
void reset_sounds();

void play_card_sound();
void play_shuffle_sound();
void play_move_done_sound();
void play_move_sound();
void play_dice_sound();
void play_delete_sound();
void play_flip_sound();

}  // namespace kvrgame
