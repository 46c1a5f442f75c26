#pragma once
// Which existing file a save of the open game writes over without asking: only the file the game was read
// from or last wrote, as it was then. Any other file of the game's name is asked about first, naming it:
// the one a new game's first save would replace (in any letter case), the game file that a game read from
// its auto-save copy goes back to, one put or saved there since the game read or wrote it. No writes
// nothing; Yes keeps the file as it is under a numbered backup name the question gives.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// The open game was read from `path`, whose bytes were `bytes`.
void note_game_file_read(const std::string& path, const std::vector<std::uint8_t>& bytes);
// A save of the open game wrote `path`, with bytes whose hash_of_bytes is `hash`.
void note_game_file_written(const std::string& path, std::uint64_t hash);
// The open game has no file of its own yet (a new game), or there is no game.
void forget_game_file();
void reset_save_target();

// What the file at a save's target is to the open game.
enum class SaveTarget {
  none,     // there is none
  own,      // the file the game was read from or last wrote, unchanged since
  changed,  // that file, changed on disk since
  other,    // a file the game was neither read from nor saved to
};
SaveTarget save_target(const std::string& target);

// The name of the file at `path`, as the boxes show it.
std::string shown_file_name(const std::string& path);

// Before a save of the open game writes `target` (command `caption`): true when it may, the file there
// being the game's own or none, or the user's Yes to the question, which keeps the file as it is under its
// numbered backup name (the caller writes the backup when it gives the name as `kept_as`). False for No or
// a backup that could not be kept, the reason noted for the writers' failure box; with `tell`, a file
// changed since the game read it, or a backup that failed, is told in the game file's error box, as the
// writers tell it (No to a file the game never had needs no more words).
bool game_save_may_replace(const std::string& target, const std::string& caption,
                           const std::string& kept_as = "", bool tell = true);
// The same for a name the user chose in the save dialog, which has asked before replacing a file of that
// name: a file the game was never read from nor saved to is asked about again only when the game was read
// from its auto-save copy, whose question says what the copy may lack.
bool game_save_may_replace_chosen(const std::string& target, const std::string& caption);

}  // namespace kvrgame
