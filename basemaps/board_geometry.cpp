/*
 * Derives a new board's geometry from the three hex sizes and the layout flags, and tests the
 * bitmaps that geometry implies. compute_board_geometry calls compute_hex_steps first, and
 * check_zoom_bitmap_sizes calls compute_board_geometry first. Each writes only the shared state
 * declared in base_state.h, so callers read the results after the call. position_triple packs a
 * sheet position for the hand-over file.
 */
#include "basemaps/board_geometry.h"

#include "basemaps/base_state.h"
#include "game/data/model/board.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

void compute_hex_steps(int column_flag, int row_flag) {
  for (int z = 0; z < 3; ++z) {
    const int s = hex_sizes[z];
    // Four fifths in single precision, truncated: the steps of stored boards were made that way.
    const int four_fifths = static_cast<int>(static_cast<float>(s) * 4.0f / 5.0f);
    // The column flag wins when both flags are set. For s = 35 a column layout steps 28 across and
    // 34 down, and a row layout steps 35 across and 27 down.
    if (column_flag) {
      hex_x_step[z] = four_fifths;
      hex_y_step[z] = s - 1;
    } else if (row_flag) {
      hex_x_step[z] = s;
      hex_y_step[z] = four_fifths - 1;
    } else {
      hex_x_step[z] = s;
      hex_y_step[z] = s;
    }
  }
}

void compute_board_geometry(int width, int height, int zoom, int column_flag, int row_flag) {
  compute_hex_steps(column_flag, row_flag);
  // Hex sizes start at 5, so a step is at least 3; a step below 1 only comes from sizes never set.
  const int x_step = hex_x_step[zoom] > 0 ? hex_x_step[zoom] : 1;
  const int y_step = hex_y_step[zoom] > 0 ? hex_y_step[zoom] : 1;
  // Worked: a 1000 × 700 picture at size 35 with no hex flag gives 28.57 and 20 steps, so 29
  // columns and 21 rows. The + 1 counts a part step as a hex, and an exact multiple still gets one
  // more.
  width_in_steps = static_cast<float>(width) / static_cast<float>(x_step);
  height_in_steps = static_cast<float>(height) / static_cast<float>(y_step);
  map_cols = static_cast<int>(width_in_steps) + 1;
  map_rows = static_cast<int>(height_in_steps) + 1;
}

int check_zoom_bitmap_sizes(int width, int height, int zoom, int column_flag, int row_flag, bool show) {
  compute_board_geometry(width, height, zoom, column_flag, row_flag);
  for (int z = 0; z < 3; ++z) {
    if (z == zoom) {
      zoom_bitmap_width[z] = width;
      zoom_bitmap_height[z] = height;
    } else {
      // Other zoom levels keep the chosen level's step counts. With 28.57 steps across and an x
      // step of 15, the width is 428 pixels, truncated.
      zoom_bitmap_width[z] = static_cast<int>(static_cast<float>(hex_x_step[z]) * width_in_steps);
      zoom_bitmap_height[z] = static_cast<int>(static_cast<float>(hex_y_step[z]) * height_in_steps);
    }
  }
  // failed ends as the last level over any limit. A level over several limits shows one notice for
  // each.
  int failed = 0;
  auto notice = [show](const std::string& text) {
    if (show) wfc::message_box("Bitmap Size Notice", text, wfc::Icon::exclamation);
  };
  for (int z = 0; z < 3; ++z) {
    const std::string n = std::to_string(z + 1);
    const float area = static_cast<float>(zoom_bitmap_width[z]) * static_cast<float>(zoom_bitmap_height[z]);
    if (area > static_cast<float>(max_zoom_bitmap_pixels)) {
      notice(
          "The bitmap for zoom " + n +
          " will be over 4.176 MB in size and can not be created.  \n\rPlease adjust your size/zoom values.");
      failed = z + 1;
    }
    if (zoom_bitmap_width[z] > max_zoom_bitmap_side) {
      notice("The bitmap width (x) for zoom " + n +
             " will be over 2730 pixels and the bitmap can not be created.  \n\rPlease adjust your size/zoom "
             "values.");
      failed = z + 1;
    }
    if (zoom_bitmap_height[z] > max_zoom_bitmap_side) {
      notice("The bitmap height (y) for zoom " + n +
             " will be over 2730 pixels and the bitmap can not be created.  \n\rPlease adjust your size/zoom "
             "values.");
      failed = z + 1;
    }
  }
  return failed;
}

bool board_fits(int cols, int rows) {
  // The product is taken in 64 bits, so two large counts cannot overflow int before the
  // comparison.
  return cols >= 1 && rows >= 1 && static_cast<long long>(cols) * rows <= kvrgame::max_board_locations;
}

void show_board_size_notice(int cols, int rows) {
  wfc::message_box("Board Size Notice",
                   "A board of " + std::to_string(cols) + " x " + std::to_string(rows) + " hexes has " +
                       std::to_string(static_cast<long long>(cols) * rows) +
                       " locations; a board holds at most 63,000.  \n\rPlease adjust your size/zoom values.",
                   wfc::Icon::exclamation);
}

PositionTriple position_triple(float position) {
  long long v = 0;
  // NaN and negative positions give 0, because neither test holds for them. Worked: 1234567 gives
  // 30, 172, 167, since 30 × 40000 + 172 × 200 + 167 = 1234567.
  if (position >= static_cast<float>(max_triple_position))
    v = max_triple_position;
  else if (position > 0)
    v = static_cast<long long>(position);
  return PositionTriple{static_cast<std::uint8_t>(v / 40000), static_cast<std::uint8_t>((v % 40000) / 200),
                        static_cast<std::uint8_t>(v % 200)};
}

}  // namespace kvrbase
