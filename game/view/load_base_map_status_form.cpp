/*
 * Counts, for tests, how often the load status window opened and how many zoom levels it checked;
 * each opening restarts that count.
 */
#include "game/view/load_base_map_status_form.h"

namespace kvrgame {

int load_base_map_status_opened = 0;
int load_base_map_status_checks = 0;

LoadBaseMapStatus::LoadBaseMapStatus() {
  ++load_base_map_status_opened;
  load_base_map_status_checks = 0;
}

LoadBaseMapStatus::~LoadBaseMapStatus() = default;

void LoadBaseMapStatus::zoom_loaded(int) {
  ++load_base_map_status_checks;
}

}  // namespace kvrgame
