#pragma once
// Moves and combat selection on the board: the path of a move grows by clicked locations and shrinks by
// Undo, and OK moves the listed pieces along it and records the move; a combat selection grows by the
// Attack and Defend steps of a location, shrinks step by step, and OK records the combat and marks the
// pieces. Every list stops at its room with a message instead of writing past it.

#include <cstdint>

#include "game/play/rules/auto_reveal.h"

namespace kvrgame {

// Bit 0: a step of the current path showed someone a hidden piece (an enemy piece revealed, or a moving
// piece found by the enemy), so the path can no longer be taken back step by step.
extern std::uint8_t move_reveal_flags;
// The moving pieces' steps on the current path that revealed something.
extern int move_reveal_count;
// 'A' after an Attack step, 'D' after a Defend step, 0 otherwise; current_piece holds the step's count.
extern char combat_side;

// The location of the last left or right click on the board (63000 off the board).
extern int selected_hex;

// The most locations a path holds (the room of move_path less its end value).
constexpr int max_path_steps = 99;

// The reveal check the move steps call: reveal_when_moving, or a stand-in of the same shape in tests.
using reveal_check = int (*)(int piece, int location, int mover);
extern reveal_check move_reveal_check;

// Appends the location to the path and runs the reveal checks of the moving pieces. A full path refuses
// the click with a message; false then.
bool add_move_step(int location);
// Takes the last location off the path, unless a step showed a hidden piece ("Undo Command Error").
void undo_move_step();
// True when a step of the current path showed someone a hidden piece: the move is then kept where it
// reached, however it ends.
bool move_has_shown();
// Moves the listed pieces still standing at the origin (none of them in a pool) to the path's last
// location, marks them moved and records the move.
void commit_move();
// The number of locations on the path.
int move_path_length();

// True when pieces are drawn at the location for the logged-on player and he may play with none of them
// (the Visitor in a game with players): the refusal is told in a box captioned `caption`.
bool play_refused_at(int location, const char* caption);

// The pieces of the location into moving_piece_list, as the right button's Move All Pieces does: those not
// in a pool that the logged-on player sees and may play with, in the order he is shown them. More than the
// list holds are left out with a message. Returns the number taken; with at least one, click_mode is 2.
int move_all_pieces_at(int location);

// An Attack ('A') or Defend ('D') step of the location: its pieces (not in a pool, seen by the logged-on
// player, not already picked) go after the last entry of the side's list and of moving_piece_list;
// current_piece and combat_side tell the step. A full list takes what fits and says so. Returns the number
// appended; click_mode is 3 afterwards. With `picked` (ended by -1) only the pieces it lists are taken, in
// its order; without, in the order the pieces' window shows them.
int combat_step_at(int location, char side, const int* picked = nullptr);
// Takes back the last Attack or Defend step, or, when there is none, the whole selection.
void undo_combat_step();
// Records the combat, rolls the dice when the game asks for it, and marks attackers and defenders.
void commit_combat();

// The dice dialog, modal, for a new roll.
void roll_dice();

// Every play list empty.
void clear_play_lists();
// The play lists empty, no location or combat side chosen, the real reveal check: as the program starts.
void reset_board_play();
// Number of entries of a list ended by `end` within `capacity`.
int list_length(const int* list, int capacity, int end);

}  // namespace kvrgame
