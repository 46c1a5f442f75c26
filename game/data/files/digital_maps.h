#pragma once
// The digital map: one board-sized bitmap per zoom level beside the symbol set, named after the set with
// "-Z" and the zoom digit. It loads with the set and lies under the board's terrain.

#include <string>

#include "platform/gdi/bitmap.h"

namespace kvrgame {

// The digital map per zoom level (index 0 to 2); empty when there is none.
extern gdi::Bitmap base_board_bitmaps[3];

struct DigitalMaps {
  gdi::Bitmap maps[3];
};

// The digital-map file of zoom level 1 to 3 beside the set at `set_path`, found ignoring letter case; the
// name as it would be spelt when no such file exists.
std::string digital_map_path(const std::string& set_path, int zoom);

// Loads the digital maps beside the set at `set_path` into `out`, showing the loading status window while
// it works (no window when there are none).
void load_digital_maps_into(const std::string& set_path, DigitalMaps& out);
// Makes them the board's digital maps.
void install_digital_maps(DigitalMaps&& maps);
// Loads or empties the three digital maps for the current sym_set_path.
void load_base_map_bitmaps();

}  // namespace kvrgame
