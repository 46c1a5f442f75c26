/*
 * Finds the three per-zoom bitmaps beside a symbol set, reads them into a DigitalMaps holder, then
 * moves them into the board's global bitmaps; load_base_map_bitmaps runs both steps for the
 * current set path.
 */
#include "game/data/files/digital_maps.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "platform/gdi/bmp_file.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

gdi::Bitmap base_board_bitmaps[3];

std::string digital_map_path(const std::string& set_path, int zoom) {
  wfc::WFilePath p(set_path);
  // Zoom 2 appends "-Z2.BMP" to the set's folder and name; the single-character digit holds only
  // for zooms 0 to 9.
  wfc::WFilePath map(p.folder() + p.name() + "-Z" + static_cast<char>('0' + zoom) + ".BMP");
  std::string found = map.resolved();
  return found.empty() ? map.path() : found;
}

void load_digital_maps_into(const std::string& set_path, DigitalMaps& out) {
  std::string paths[3];
  bool any = false;
  for (int z = 0; z < 3; ++z) {
    paths[z] = wfc::resolve_existing(digital_map_path(set_path, z + 1));
    any = any || !paths[z].empty();
    out.maps[z].reset();
  }
  // With no file found, all three slots stay reset and no DigitalMapsLoading is created.
  if (!any) return;
  DigitalMapsLoading status;
  for (int z = 0; z < 3; ++z) {
    // A failed read resets the slot, so a half-read bitmap never stays.
    if (paths[z].empty() || !gdi::read_bmp_file(paths[z], out.maps[z])) out.maps[z].reset();
    status.zoom_loaded(z + 1);
  }
}

void install_digital_maps(DigitalMaps&& maps) {
  for (int z = 0; z < 3; ++z) base_board_bitmaps[z] = std::move(maps.maps[z]);
}

void load_base_map_bitmaps() {
  DigitalMaps maps;
  load_digital_maps_into(sym_set_path.path(), maps);
  install_digital_maps(std::move(maps));
}

}  // namespace kvrgame
