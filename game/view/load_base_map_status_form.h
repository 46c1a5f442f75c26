#pragma once
// The small status window shown while the digital maps load: one line per zoom level, the level being read
// in blue, the levels read in dark blue with a check mark.

namespace kvrgame {

// Opens the window for the length of one load and closes it on every way out.
class LoadBaseMapStatus {
 public:
  LoadBaseMapStatus();
  ~LoadBaseMapStatus();
  LoadBaseMapStatus(const LoadBaseMapStatus&) = delete;
  LoadBaseMapStatus& operator=(const LoadBaseMapStatus&) = delete;
  // Zoom level 1 to 3 has been read (or found missing).
  void zoom_loaded(int zoom);
};

// How often the window was opened, and the check marks shown when it last closed (tests).
extern int load_base_map_status_opened;
extern int load_base_map_status_checks;

}  // namespace kvrgame
