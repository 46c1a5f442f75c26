#pragma once
// The line-of-sight engine: how much of the line from a spotting location to a target location the ground
// and the terrain block. It lays the line on a plane in hundredths of a hex, walks it location by location,
// smooths the ground, lays the sight line between the two eye heights and adds the block points of every
// terrain layer that rises above it. Every use of line of sight goes through los_test; the path and the
// outcome of the last test stay in the globals below for the results window.

#include <cstdint>
#include <vector>

#include "game/view/info_boxes.h"

namespace kvrgame {

struct los_place {
  int hex = 60001;        // 60001 no location (the path's end); -1 behind the left end, not reached
  float level = 0;        // ground level, smoothed when smoothing is on
  float line_height = 0;  // 0 outside the stretch between the two ends
  int points = 0;         // block points this place added
  int distance = -1;      // from the left end's centre, truncated
};

constexpr int los_no_location = 60001;
// The left end's place; the places before it lie behind it.
constexpr int los_left_place = 10;
// The least room of the path; a larger board gets more when the board loads (or at its first test).
constexpr int los_min_path_places = 200;

extern std::vector<los_place> los_path;
extern int los_first_place;
extern int los_last_place;

// The outcome of the last test.
extern int los_distance;
extern int los_left_agl;
extern int los_right_agl;
extern int los_ends_exchanged;
extern int los_past_max_range;
extern int los_result_percent;
extern int los_target_silhouetted;
// 1 when the walk never reached the right end (the line then counts as blocked).
extern int los_end_not_reached;

// The results window an interactive test opens; installed by the windows above (nothing in between).
using los_results_window_fn = void (*)();
extern los_results_window_fn los_results_window;

// The path made long enough for the loaded board, so that a test allocates nothing and the longest line
// reaches its end.
void los_size_path_for_board();
int los_path_places();

// -1 when blocked (and, not interactive, past the maximum range), else the percent of the points to block
// the line collects (0 to 99).
int los_test(int spotter, int target, int spotter_agl, int target_agl, int interactive, int silhouette);

// A bound on the ground levels of the loaded board, taken before a run of tests: `top` is above every level
// a line of this board can have, smoothed or not. Not usable on a board of extreme levels.
struct LosGroundRange {
  bool usable = false;
  float top = 0;
};
LosGroundRange los_ground_range();
// True only when los_test (spotter, target, spotter_agl, target_agl, not interactive, no silhouette) returns
// -1, known from the first stretch of the line: the ground there rises above the highest sight line the far
// end could give. False says nothing; the full test decides. The board must be as when `ground` was taken.
bool los_surely_blocked(int spotter, int target, int spotter_agl, int target_agl, const LosGroundRange& ground);

// The ground level of a location is hex_elevation (game/view/info_boxes.h), which the location box shows.
// The base elevation of the primary terrain plus the tallest layer of the location.
int los_terrain_top(int hex);
// The test's line in red on the view.
void draw_los_line();

// The steps of the test, for the tests and the cross-section.
void los_hex_centre(int hex, int& x, int& y);
int los_point_hex(int x, int y);
int los_build_path(float slope, float intercept, int distance, int direction);
void los_smooth_ground();
void los_smooth_ramp(int a, int b, int dir);
void los_smooth_hump(int a, int b, int dir);
void los_sight_line();
int los_sum_block_points();
int los_place_points(int hex, int ground, int line);
int los_silhouette_test();
// The number of terrain layers of a location that have a record and the symbols of them, in the order
// primary, secondary, attributes (at most `room`).
int los_layers(int hex, int* symbols, int room);
// True when the terrain symbol has a line-of-sight record.
bool los_has_record(int symbol);

// Every global of the engine as the program starts.
void reset_los_engine();

}  // namespace kvrgame
