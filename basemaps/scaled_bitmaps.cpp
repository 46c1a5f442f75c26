#include "basemaps/scaled_bitmaps.h"

#include <new>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

bool stretched_copy(const gdi::Bitmap& source, int width, int height, gdi::Bitmap& out) {
  out.reset();
  if (source.empty() || width < 1 || height < 1) return false;
  if (!out.create(width, height, source.bits(), source.palette())) return false;
  // Nearest source pixel to each destination pixel's centre, whole bytes at a time: every depth of 8 bits
  // or more copies its pixel bytes; smaller depths go through the pixel values.
  std::vector<int> column;
  try {
    column.resize(static_cast<std::size_t>(width));
  } catch (const std::bad_alloc&) {
    out.reset();
    return false;
  }
  const int sw = source.width(), sh = source.height();
  for (int x = 0; x < width; ++x)
    column[static_cast<std::size_t>(x)] =
        static_cast<int>((static_cast<long long>(x) * 2 + 1) * sw / (2LL * width));
  const int bytes = source.bits() / 8;
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((static_cast<long long>(y) * 2 + 1) * sh / (2LL * height));
    if (bytes >= 1) {
      const std::uint8_t* from = source.row(sy);
      std::uint8_t* to = out.row(y);
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = from + static_cast<std::size_t>(column[static_cast<std::size_t>(x)]) * bytes;
        for (int b = 0; b < bytes; ++b) *to++ = p[b];
      }
    } else {
      for (int x = 0; x < width; ++x)
        out.set_value(x, y, source.value(column[static_cast<std::size_t>(x)], sy));
    }
  }
  return true;
}

bool save_bitmap_checked(const std::string& path, const gdi::Bitmap& bitmap) {
  std::string error;
  if (gdi::write_bmp_file(path, bitmap, &error)) return true;
  wfc::message_box("File Error", "Could not write the bitmap file:  \n\r" + path + "\n\r" + error,
                   wfc::Icon::error);
  return false;
}

std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace kvrbase
