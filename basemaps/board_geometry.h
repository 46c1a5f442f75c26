#pragma once
// The geometry of a new board: hex steps per zoom level from the hex sizes and the layout, the board size
// in hexes from the picture, the size of the board (or sheet) bitmap at each zoom level, and the limits
// every bitmap the program makes is held to. All of it in single precision, as stored positions and
// sizes depend on the exact truncations.

#include <cstdint>
#include <string>

namespace kvrbase {

// No bitmap the program makes is wider or higher than this, nor holds more pixels.
constexpr int max_zoom_bitmap_side = 2730;
constexpr int max_zoom_bitmap_pixels = 4176000;

// Fills hex_x_step and hex_y_step for the three zoom levels from hex_sizes.
void compute_hex_steps(int column_flag, int row_flag);

// Steps, then width_in_steps, height_in_steps, map_cols and map_rows for a picture of width × height
// pixels at zoom index `zoom` (0 to 2).
void compute_board_geometry(int width, int height, int zoom, int column_flag, int row_flag);

// The geometry, then zoom_bitmap_width and zoom_bitmap_height of every zoom level, each tested against the
// limits. With `show` each limit passed gets its notice. 0 when every zoom level fits, else the number 1 to
// 3 of the last one that does not.
int check_zoom_bitmap_sizes(int width, int height, int zoom, int column_flag, int row_flag, bool show);

// Boards hold at most this many locations (columns × rows) in every program.
bool board_fits(int cols, int rows);
// The notice for a board over the limit.
void show_board_size_notice(int cols, int rows);

// A position as the hand-over file stores it: truncated toward zero, then base 40000, 200, 1. A triple holds
// 0 to 9,999,999.
struct PositionTriple {
  std::uint8_t a, b, c;
};
constexpr int max_triple_position = 9999999;
PositionTriple position_triple(float position);

}  // namespace kvrbase
