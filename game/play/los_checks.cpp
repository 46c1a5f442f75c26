#include "game/play/los_checks.h"

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/view/draw_board.h"

namespace kvrgame {

namespace {

void clear_marker(int& location) {
  const int was = location;
  location = -1;
  if (was >= 0 && was < hex_count) redraw_hex(was);
}

}  // namespace

void check_single_los() {
  clear_marker(los_spotter_hex);
  clear_marker(los_target_hex);
  if (los_check_mode > 0) los_check_mode = -los_check_mode;
  if (los_check_mode == 0) los_check_mode = -1;
}

void check_area_los() {
  clear_marker(los_spotter_hex);
  clear_marker(los_target_hex);
}

}  // namespace kvrgame
