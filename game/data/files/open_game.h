#pragma once
// Opening a game: a game names its board, the board names its symbol set, and the set's strips and base
// bitmaps, the card decks and the info pages lie beside them. The board and the set are read before the
// game; links that point nowhere are repaired, reported, and written back into the game.
//
// An open that is refused, cancelled or fails at any step leaves the game that was open as it was, in memory
// and on the board, with its name: nothing of a file that was not taken replaces it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/wfilepath.h"

namespace kvrgame {

// The recent game (0 to 4) the next open_game takes, or -1 to ask with the file dialog.
extern int recent_game_to_open;
// Set while opening when a link had to be repaired; the game then counts as changed, to be saved by the user.
extern std::uint8_t link_repair_needed;

// True when a game was opened. A file holding players' unsaved play (an auto-save copy, by whatever name)
// opens only for one of them, known at the log-on that follows: until then the game that was open waits
// aside, and opened_game_admits settles it.
bool open_game();
// The log-on after open_game has logged `player` on (-1 the Visitor, or nobody in a game without players).
// True when the game read is his to open, the open then settled. False when it holds only other players'
// unsaved play: the game that was open before comes back as it was, with its paths, its changed flag and
// its player; `shown_again` puts it back on the screen, and a box names whose play the copy holds.
bool opened_game_admits(int player, const std::function<void()>& shown_again);
// The open waiting for its log-on is settled with nobody logged on (the log-on given up: the caller clears
// the game read), or as a caller that logs nobody on opens a game.
void settle_open();
// True from an open of such a file to its log-on: the game in memory is not yet the player's.
bool open_awaits_log_on();

// The board path a saved game names (".MAP" forced), read from the file's start; for a version-1 game the
// board's name in the game's folder. "" when the file holds none.
std::string linked_board_path(const std::vector<std::uint8_t>& game_file, const wfc::WFilePath& game_path);
// The existing board of the linked board's name beside the game (found ignoring letter case), "" when there
// is none: the game reads that one first, wherever the link points.
std::string board_beside_game(const wfc::WFilePath& linked, const wfc::WFilePath& game_path);

// The repairs of links to classes, players and symbols that do not exist, each reported in one list
// window. Returns the number of records repaired.
int repair_game_links();
// Two of those repairs alone, for the imports: pieces of a class that does not exist go to class 0, and
// classes whose symbol the loaded set lacks go to its first symbol. With `named`, the list names and counts
// only the pieces whose entry there is not 0: the others are mended without a word.
int repair_unit_class_links(const std::vector<std::uint8_t>* named = nullptr);
// Which pieces `viewer` may see fully (1) and which not (0), taken while their classes are still there:
// the repair lists name and count only the first.
std::vector<std::uint8_t> pieces_seen_fully_by(int viewer);
int repair_class_symbol_links();

// Empties the model: no set, no board, an empty game without a file name.
void close_game_to_nothing();
// No game waiting to open and no link to repair, as the program starts.
void reset_open_game();

}  // namespace kvrgame
