#pragma once
// Redrawing the board view after the model changed.
//
// Waiting for the board view: until it is built there is nothing to draw, and redraw_board only counts its
// calls, so that tests can see that a change asked for a redraw.

namespace kvrgame {

void redraw_board();
extern int redraw_board_calls;

}  // namespace kvrgame
