/*
 * Defines the replay player's shared state with its starting values, and a reset that puts every
 * one of them back, blink on and no delay.
 */
#include "game/replay/replay_settings.h"

#include <algorithm>
#include <iterator>

namespace kvrgame {

std::uint8_t replay_delay = 0;
std::uint8_t replay_blink = 1;
int replay_start_point = 0;
int replay_first_action = 0;
int replay_position = 0;
int replay_action_count = 0;
int replay_action_number = 0;
std::uint8_t replay_fast_forward = 0;
std::uint8_t replay_quit = 0;
int replay_cleanup_pending = 0;
int replay_redraw_list[replay_redraw_size] = {63000};
int replay_window_right = 0;
int replay_window_bottom = 0;
int replay_showing_all = 0;

void reset_replay_settings() {
  replay_delay = 0;
  replay_blink = 1;
  replay_start_point = replay_first_action = replay_position = 0;
  replay_action_count = replay_action_number = 0;
  replay_fast_forward = replay_quit = 0;
  replay_cleanup_pending = 0;
  // Every entry of the redraw list is set to 63000, so no stale location survives a reset.
  std::fill(std::begin(replay_redraw_list), std::end(replay_redraw_list), 63000);
  replay_window_right = replay_window_bottom = 0;
  replay_showing_all = 0;
}

}  // namespace kvrgame
