#pragma once
// One piece moved one location along, as the board's Move does when the player clicks the next location and
// OK: the move recorded in the replay as a player's move is.

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_moves.h"

namespace kvr_test {

inline void move_one_step(int piece, int from, int to) {
  using namespace kvrgame;
  moving_piece_list[0] = piece;
  moving_piece_list[1] = -1;
  move_path[0] = from;
  move_path[1] = to;
  move_path[2] = end_location;
  commit_move();
}

}  // namespace kvr_test
