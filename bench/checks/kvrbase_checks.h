#pragma once
// The checks of the background board utility's benchmark: each map a run wrote set beside the scan
// stretched plainly to the map's size, and the hand-over file the board editor reads set beside the board
// the run was asked for.

#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvr_bench {

// The scan stretched to width × height by the nearest pixel: each map pixel takes the scan's pixel under
// its centre.
gdi::Bitmap plain_stretch(const gdi::Bitmap& scan, int width, int height);
// The map file at `path` against the plain stretch of `scan` (the scan itself at its own size).
std::string check_map_of_scan(const std::string& path, const gdi::Bitmap& scan, int width, int height);

// The hand-over file at `path`: it reads as the board editor reads it, names the set `set_path`, a board of
// `cols` × `rows`, and as many scanned maps as `maps` names, each by its file name.
std::string check_hand_over(const std::string& path, const std::string& set_path, int cols, int rows,
                            const std::vector<std::string>& maps);

}  // namespace kvr_bench
