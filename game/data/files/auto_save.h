#pragma once
// Auto-save: every few minutes the open game is written to a copy beside it, named after it with
// "-AUTOSAVE" added. The copy is a safety net, not a save: the game still counts as changed afterwards,
// so closing it asks to save the real file.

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
autosave_outcome autosave_game();

// True while the auto-save itself writes (so a nested tick does not write again).
bool autosave_running();

}  // namespace kvrgame
