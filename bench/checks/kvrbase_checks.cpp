/*
 * Checks the background board utility's outputs. Each map file must exist and read as a bitmap,
 * and it is then compared with the scan itself or with a nearest-pixel stretch of it. The
 * hand-over file is parsed with the board editor's reader, and its set path, board size and map
 * file names are compared in that order with what the run was given.
 */
#include "bench/checks/kvrbase_checks.h"

#include <cstring>
#include <filesystem>

#include "bench/checks/differences.h"
#include "boardeditor/board/hand_over.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"

namespace kvr_bench {

gdi::Bitmap plain_stretch(const gdi::Bitmap& scan, int width, int height) {
  gdi::Bitmap map;
  // The map takes the scan's depth and palette, so raw values can be copied across. If creation
  // fails, the empty bitmap is returned and the size check in picture_difference reports it.
  if (!map.create(width, height, scan.bits(), scan.palette())) return map;
  for (int y = 0; y < height; ++y) {
    // Computes sy = floor((2y+1)·H / 2h), the scan row under the centre of map row y, in 64-bit
    // arithmetic. A scan 10 rows high stretched to 4 rows takes rows 1, 3, 6 and 8.
    const int sy = static_cast<int>((y * 2LL + 1) * scan.height() / (2LL * height));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((x * 2LL + 1) * scan.width() / (2LL * width));
      map.set_value(x, y, scan.value(sx, sy));
    }
  }
  return map;
}

std::string check_map_of_scan(const std::string& path, const gdi::Bitmap& scan, int width, int height) {
  const std::string name = std::filesystem::path(path).filename().string();
  gdi::Bitmap map;
  if (!std::filesystem::exists(path)) return "the map " + name + " was not written";
  if (!gdi::read_bmp_file(path, map)) return "the map " + name + " does not read";
  // At the scan's own size the map must equal the scan exactly, with no stretch worked out.
  if (width == scan.width() && height == scan.height())
    return picture_difference(map, scan, "the map " + name);
  return picture_difference(map, plain_stretch(scan, width, height), "the map " + name);
}

std::string check_hand_over(const std::string& path, const std::string& set_path, int cols, int rows,
                            const std::vector<std::string>& maps) {
  if (!std::filesystem::exists(path)) return "the hand-over file for the board editor was not written";
  wfc::ByteReader in;
  kvrmap::HandOver h;
  if (!in.open(path) || kvrmap::ReadHandOver(in.bytes(), h) != kvrmap::HandOverResult::ok)
    return "the hand-over file for the board editor does not read";
  if (h.set_path != set_path)
    return "the hand-over file names the set " + h.set_path + " where the run wrote " + set_path;
  if (h.cols != cols || h.rows != rows)
    return "the hand-over file gives a board of " + std::to_string(h.cols) + " x " + std::to_string(h.rows) +
           " where the run was for " + std::to_string(cols) + " x " + std::to_string(rows);
  std::vector<std::string> named, plain;
  for (const kvrgame::base_maps_struct& m : h.base_maps) {
    // Each name is bounded by its field. Empty slots are skipped, and only file names are
    // compared, in order, so folders in either path do not matter.
    const std::string n(m.name, strnlen(m.name, sizeof m.name));
    if (!n.empty()) named.push_back(std::filesystem::path(n).filename().string());
  }
  for (const std::string& m : maps) plain.push_back(std::filesystem::path(m).filename().string());
  return rows_difference(named, plain, "the scanned maps the hand-over file names");
}

}  // namespace kvr_bench
