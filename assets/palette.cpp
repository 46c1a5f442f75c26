/*
 * Encodes the palette picture as BMP bytes and writes them to `path`, returning early when an
 * existing file already holds exactly those bytes.
 */
#include "assets/palette.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "symbols/set/set_prefs.h"

namespace assets {

bool write_palette_picture(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes = gdi::write_bmp(kvrsym::PalettePicture());
  // A missing or unopenable file skips the comparison and goes straight to the write.
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (have == bytes) return true;
  }
  if (!wfc::write_file_safely(path, bytes)) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace assets
