/*
 * Defines the utility's global state declared in the header; reset_kvrbase_state puts each value
 * back to zero or empty.
 */
#include "basemaps/base_state.h"

namespace kvrbase {

int hex_sizes[3];
int bitmap_zoom;
int hex_column_flag;
int hex_row_flag;
int hex_x_step[3];
int hex_y_step[3];
float width_in_steps;
float height_in_steps;
int map_cols;
int map_rows;
int zoom_bitmap_width[3];
int zoom_bitmap_height[3];
std::optional<std::vector<bmp_mapsheet_struct>> mapsheet_list;
default_path_names_struct default_path_names;
std::string last_scan_folder;

void reset_kvrbase_state() {
  for (int z = 0; z < 3; ++z) {
    hex_sizes[z] = 0;
    hex_x_step[z] = 0;
    hex_y_step[z] = 0;
    zoom_bitmap_width[z] = 0;
    zoom_bitmap_height[z] = 0;
  }
  bitmap_zoom = 0;
  hex_column_flag = 0;
  hex_row_flag = 0;
  width_in_steps = 0;
  height_in_steps = 0;
  map_cols = 0;
  map_rows = 0;
  // reset leaves the optional with no value, not an empty list, which restores the state of a run
  // that never added a sheet.
  mapsheet_list.reset();
  default_path_names = default_path_names_struct{};
  last_scan_folder.clear();
}

}  // namespace kvrbase
