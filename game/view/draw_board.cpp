#include "game/view/draw_board.h"

namespace kvrgame {

int redraw_board_calls = 0;

void redraw_board() {
  ++redraw_board_calls;
}

}  // namespace kvrgame
