#pragma once
// Auto-save: every few minutes the open game's unsaved play is written to a copy beside it, named after it
// with "-AUTOSAVE" added. The copy is a safety net, not a save: the game still counts as changed afterwards,
// so closing it asks to save the real file. It belongs to the sitting that wrote it and lives only while the
// play it holds is unsaved: a save of the game removes it, and so does No to the question whether to save
// before Exit, Open or New Game, once that command goes through; a tick writes nothing while nothing is
// unsaved, nor while a box, dialog or modal form of the program is open. So a copy lies beside a game only
// after a run that ended without its player's word.
// The copy says which game file its play goes on from and whose that play is (the players who recorded it or
// sat at the keyboard while it was unsaved). Opening that very file offers the copy, after the log-on, to the
// player whose unsaved play it holds, and to nobody else, under the name it has then (a tick may have kept it
// under a backup name); a copy of another state of the game, or holding nothing more, says nothing. The copy
// itself, under any name, opens for those players alone (open_game waits for the log-on to know). A game
// opened from its copy says so until it is saved, and its first save asks before it replaces the game file,
// which is not the file the game was read from.
// A copy that this run did not write (one a run left that ended without saving, or another run's on the
// same game) may hold the only record of some play: a tick keeps it under a numbered backup name before it
// writes over it. So it keeps the file the open game was read from (a copy the player followed, a game he
// named like one): No to saving drops only the play of the sitting, and only a save of the game, which holds
// all that file held, removes it. A symbolic link under the copy's name is kept so too, the link itself: no
// tick writes through it into the file it leads to.
// No to saving drops the sitting's play wherever its copies lie: two runs open on one game each keep the
// other's copy under a backup name, so a run knows the copies it wrote by their bytes, and removes those
// another run kept, and never offers nor opens one kept after the No.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// The timer's period for a setting of `autosave_on` minutes (0 when auto-save is off).
int autosave_period_ms(int minutes);

// The path of the auto-save copy of a game: the same folder, the name followed by "-AUTOSAVE", ".OPS".
std::string autosave_path_for(const std::string& game_path);
// The game's name of a file named as an auto-save copy ("DEMO-AUTOSAVE") or as a backup a tick kept of one
// ("DEMO-AUTOSAVE(BACKUP 2)"), in any letter case, each without its extension; "" for any other name.
std::string game_name_of_autosave_copy(const std::string& name);
// True, after a box that says why, when a game saved as `file_name` (a name or path, with or without its
// extension) would be named as an auto-save copy or a backup of one: opened, it would be taken for that, and
// auto-save would write over it. The user is to choose another name.
bool autosave_copy_name_refused(const std::string& file_name);

// True when the player, piece and board tables exist.
bool game_is_loaded();

// What one tick writes, or why it writes nothing.
enum class autosave_outcome { written, failed, no_game, no_file_name, nothing_unsaved, busy, visitor };

// One tick's save: skips a game without a name, a game with nothing unsaved, a tick while another save or a
// modal dialog runs or an open waits for its log-on, a tick with no game loaded and a tick while the Visitor
// is logged on to a game with players (he saves nothing of it); otherwise writes the copy with the saved-game
// writer, with the sitting's mark (SittingMark), and puts game_file_path and game_changed back. A copy there
// whose bytes this run did not write, and any symbolic link there (moved itself, never written through), is
// first kept under its numbered backup name: another run's is told in a box the first time for each copy and
// on the status line after that (autosave_status_note) when it holds unsaved play of the player logged on, on
// this very game, and on the status line alone otherwise (another player's play, a copy of another game); the
// file the game was read from on the status line; when it cannot be kept, no copy is written and the tick
// fails.
autosave_outcome autosave_game();

// What the last tick has to say on the status line ("" for nothing): an earlier copy it kept, once the
// box has told of one for that game, or the file the game was read from, which it kept.
std::string autosave_status_note();

// Once a player has logged on to a game just opened, or another logs on: when one of the game's auto-save
// copies (the copy beside it, or one a tick kept under a backup name) goes on from the very file the game
// was read from with unsaved play of his, a box names it as it lies then, its time and turn, and how to open
// it (the newest, and any other with play of his); once for each player. Nobody else is told of it. A copy
// this run wrote is none to offer, wherever another run kept it; one holding play declined in this run goes.
void offer_autosave_copy();

// A save of the open game wrote `path`, whose bytes have the hash `hash`: the sitting's play goes on from
// that file now, and the copies of its play this run wrote, the game was read from, or a tick kept of the
// file read, are removed while they hold the bytes this run knows.
void autosave_game_saved(const std::string& path, std::uint64_t hash);
// The player would not save the game (No to the save question of Exit, Open or New Game): the copies of its
// play that this run wrote, and nothing else, are removed once the command goes through (another game opened
// or made, or the program left: autosave_program_left), the copy under its own name and those another run
// kept of it, byte for byte, under backup names beside it. A command the player then cancels drops nothing:
// the next tick writes the play again.
void autosave_play_dropped();
// The file an open reads for `path`, chosen after No to saving the open game's play. The play is dropped for
// good: an open of a copy of it that this run wrote settles the drop first (the copies of the play go), and
// reads in its place what lay under that name before this run wrote there (the file the game was read from,
// another run's copy), from the numbered backup a tick kept of it; a name that held only the play dropped
// reads nothing: "" after a box that says so, as does a copy of it that another run kept under a backup name
// (which goes), at any later open of the run too. Any other path is read as it is.
std::string autosave_file_to_open(const std::string& path);
// The players whose unsaved play the bytes of a file hold, as the mark an auto-save copy carries names them
// (whatever the file is called): each player who recorded play in the sitting that wrote it, or sat at the
// keyboard while it held changes not saved. Read with that file's game in memory, whose players they
// name. Empty for a file without a mark, or whose play is nobody's (the Visitor's in a game without
// players). Such a file opens only for one of them.
std::vector<int> players_whose_unsaved_play_it_holds(const std::vector<std::uint8_t>& bytes);
// The names of `players` in the game in memory: "Red", "Red and Blue", "Red, Blue and Green".
std::string names_of_players(const std::vector<int>& players);
// The player logged on gives the keyboard to another (Log-In as Another Player): changes not saved so far
// may be his, and the copies name him with them.
void autosave_player_logs_off();
// Player `removed` has left the table: the sitting's players follow their new numbers.
void autosave_player_removed(int removed);

// The program is left, its exit confirmed.
void autosave_program_left();
// A new game, or none: no file for the sitting's play to go on from.
void autosave_new_sitting();

// True while the auto-save itself writes (so a nested tick does not write again).
bool autosave_running();

// A game opened from its auto-save copy takes the game's own name (the next save writes the game), so the
// program remembers the copy it came from and when that copy was written until the game is saved.
// open_game notes every game it opens: `opened` the file read, `bytes` what it read there, game_file_path
// the name the game now has; its copy beside it is looked at then, and offered at the log-on.
void note_opened_game(const std::string& opened, const std::vector<std::uint8_t>& bytes);
// Forgets the copy and any offer of it: the game has been saved, or another has replaced it.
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
