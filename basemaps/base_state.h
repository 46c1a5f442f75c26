#pragma once
// The background board utility's program-wide state: the hex sizes and layout chosen in the main window,
// the geometry worked out from them, the map sheets and the default folders. One instance of each, zero
// at start.

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvrbase {

// Hex display size in pixels at zoom levels 1, 2, 3.
extern int hex_sizes[3];
// Zoom index (0 for zoom 1) at which the board bitmap or the map sheets have their natural size.
extern int bitmap_zoom;
extern int hex_column_flag;
extern int hex_row_flag;
// Pixels between neighbouring hex columns and rows, per zoom index.
extern int hex_x_step[3];
extern int hex_y_step[3];
// The bitmap's width and height in hex steps at bitmap_zoom.
extern float width_in_steps;
extern float height_in_steps;
// The board in hexes.
extern int map_cols;
extern int map_rows;
// The board (or sheet) bitmap's size per zoom index.
extern int zoom_bitmap_width[3];
extern int zoom_bitmap_height[3];

// One map sheet: the source bitmap as the user chose it and its top left corner on the board bitmap of
// each zoom level.
struct bmp_mapsheet_struct {
  std::string name;  // at most max_sheet_name_length bytes
  float x[3] = {};
  float y[3] = {};
  gdi::Bitmap bitmap;
};
// The hand-over file keeps a sheet's name in 200 bytes with its NUL and counts the sheets in one byte.
constexpr std::size_t max_sheet_name_length = 199;
constexpr std::size_t max_sheets = 255;

// The sheets in the order they were added (also the drawing order); no value until the first sheet is
// added, so a run knows whether the map-sheet window ever held one.
extern std::optional<std::vector<bmp_mapsheet_struct>> mapsheet_list;

struct default_path_names_struct {
  std::string program_dir;  // with its trailing "/"
  std::string pictures_dir;
  std::string sounds_dir;
  std::string games_dir;
  std::string player_pictures_dir;
  std::string video_dir;
};
extern default_path_names_struct default_path_names;
// The folder of the scan picked last in this run ("" before the first): the next picker opens there.
extern std::string last_scan_folder;

// Puts every global above back as the program starts (tests run many programs' worth in one process).
void reset_kvrbase_state();

}  // namespace kvrbase
