#pragma once
// Hidden pieces found by the enemy: by range, when an enemy piece stands within its owner's reveal range,
// and by line of sight, when an enemy piece can see them. The two full searches hide every piece of a
// player first, so that their outcome depends only on where the pieces stand; the search at each step of
// a move only reveals. Every search that reveals records it in the replay.

namespace kvrgame {

// The range search over the whole board ("Run (Range) Auto-Reveal Now"). Any player may run it; while the
// visitor is logged on it does nothing.
void run_range_auto_reveal();
// The line-of-sight search over the whole board ("Run (LOS) Auto-Reveal Now"); likewise.
void run_los_auto_reveal();
// What the piece entering the location reveals, by range and by line of sight as the two options say, and
// whether the enemy finds the piece itself. Returns the number of enemy pieces revealed (not the piece's
// own reveal). With `redraw` the locations that changed are drawn again.
int reveal_when_moving(int piece, int location, int redraw);
// The pieces of one move step enter one location together: between these two calls they share what the
// board holds (the pieces by location, the outcome of each line of sight). Nothing may move in between.
// The locations the step's reveals changed are drawn again when the batch ends, each once.
void begin_reveal_batch();
void end_reveal_batch();
// 1 when the location (column, row) stays in the reveal box of a spotter at (spotter column, spotter
// row) whose bounds are given, 0 when the grid cuts it as a corner.
int reveal_corner_test(int first_col, int last_col, int first_row, int last_row, int col, int row,
                       int spotter_col, int spotter_row);

// The most distinct locations one reveal (or one move step's batch) redraws one by one; more redraw the
// whole board.
constexpr int max_reveal_redraws = 500;
// How often a reveal redrew the whole board instead (only ever counted up).
extern int reveal_board_redraws;
// How many locations reveals redrew one by one (only ever counted up): each changed location once per
// reveal, or once per move step when its pieces share a batch, however many of them it revealed.
extern int reveal_location_redraws;

}  // namespace kvrgame
