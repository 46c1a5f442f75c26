#pragma once
// Auto-save: every few minutes the open game is written to a copy beside it, named after it with
// "-AUTOSAVE" added. The copy is a safety net, not a save: the game still counts as changed afterwards,
// so closing it asks to save the real file. A game opened from its copy says so until it is saved, and its
// first save asks before it replaces the game file, which is not the file the game was read from.
// A copy that this run did not write (one a run left that ended without saving, or another run's on the
// same game) may hold the only record of some play: a tick keeps it under a numbered backup name before it
// writes over it, and opening a game whose copy is newer than it says so.

#include <string>

namespace kvrgame {

// The timer's period for a setting of `autosave_on` minutes (0 when auto-save is off).
int autosave_period_ms(int minutes);

// The path of the auto-save copy of a game: the same folder, the name followed by "-AUTOSAVE", ".OPS".
std::string autosave_path_for(const std::string& game_path);

// True when the player, piece and board tables exist.
bool game_is_loaded();

// What one tick writes, or why it writes nothing.
enum class autosave_outcome { written, failed, no_game, no_file_name, busy, visitor };

// One tick's save: skips a game without a name, a tick while another save or a modal dialog runs, a tick
// with no game loaded and a tick while the Visitor is logged on to a game with players (he saves nothing of
// it); otherwise writes the copy with the saved-game writer and puts game_file_path and game_changed back.
// A copy there that this run neither wrote nor opened the game from is first kept under its numbered
// backup name, told in a box the first time for each copy and on the status line after that
// (autosave_status_note); when it cannot be kept, no copy is written and the tick fails.
autosave_outcome autosave_game();

// What the last tick has to say on the status line ("" for nothing): an earlier copy it kept, once the
// box has told of one for that game.
std::string autosave_status_note();

// Said by open_game once the game it opened (from `opened`) has taken its name: when the game's auto-save
// copy beside it was written after the game file, a box names the copy and its time and how to open it.
// A game opened from its copy says nothing.
void tell_of_newer_autosave_copy(const std::string& opened);

// True while the auto-save itself writes (so a nested tick does not write again).
bool autosave_running();

// A game opened from its auto-save copy takes the game's own name (the next save writes the game), so the
// program remembers the copy it came from and when that copy was written until the game is saved.
// open_game notes every game it opens: `opened` the file read, game_file_path the name the game now has.
void note_opened_game(const std::string& opened);
// Forgets the copy: the game has been saved, or another has replaced it.
void forget_autosave_copy();
// True while the open game is the one read from its auto-save copy and not yet saved.
bool opened_from_autosave_copy();
// When the copy was written, short enough for the status line, in the player's local time ("12 Mar 14:03").
std::string autosave_copy_time_text();
// What the question before a save of a game read from its auto-save copy over the game file `there` says
// of the copy and of that file (whether it was saved after the copy); "" when the open game was not read
// from its copy.
std::string autosave_copy_note(const std::string& there);
// When the file at `path` was last written, in the player's local time ("12 Mar 2025 14:03"); "" when that
// cannot be told.
std::string file_time_text(const std::string& path);
void reset_autosave_copy();

}  // namespace kvrgame
