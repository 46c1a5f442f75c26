#pragma once
// The replay player's settings and state, shared by the settings and pause windows, the player window, the
// playback of each action and undo's preview.

#include <cstdint>

namespace kvrgame {

// The pause after each shown action: 0 none, 1 to 19 steps of 200 ms, 20 the pause window after each.
extern std::uint8_t replay_delay;
// Added, removed and changed pieces blink (1 at start; not saved).
extern std::uint8_t replay_blink;
// Offset of the first action shown; the actions before it are applied without display.
extern int replay_start_point;
// Offset just behind the header.
extern int replay_first_action;
// The playback cursor: the offset of the next byte to dispatch.
extern int replay_position;
// Action openers passed so far, and the number (from 1) of the action being shown.
extern int replay_action_count;
extern int replay_action_number;
// 1 during the fast-forward: a tick that comes then does nothing.
extern std::uint8_t replay_fast_forward;
// Ends the replay after the current action.
extern std::uint8_t replay_quit;
// The last shown action left marks that the next tick clears: the locations to redraw then, 63000 ending
// them.
constexpr int replay_redraw_size = 500;
extern int replay_cleanup_pending;
extern int replay_redraw_list[replay_redraw_size];
// The right and bottom edges of the area the replay windows place themselves against.
extern int replay_window_right;
extern int replay_window_bottom;
// 1 while Replay > Show All runs.
extern int replay_showing_all;

// As the program starts.
void reset_replay_settings();

}  // namespace kvrgame
