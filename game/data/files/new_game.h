#pragma once
// The whole game at once: freeing every subsystem's tables, and the new empty game that every load and the
// New command start from.

namespace kvrgame {

// Frees every table of the game and closes the windows that show it.
void free_game_data();
// False when a table could not be made (the game is then not usable).
bool new_empty_game();
// Forgets every file the game before named, for a game started afresh: its card base and card tables, its
// info pages, its board link, its auto-save copy and the game file it was read from or saved to (a file of
// the new game's name is not the new game's). The game file's name is the caller's.
void forget_previous_game_files();

}  // namespace kvrgame
