#include "basemaps/scaled_bitmaps.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

namespace {

// Copies the pixels of one row: `bytes` per pixel, the source offsets given per destination pixel.
template <int bytes>
void copy_row(const std::uint8_t* from, std::uint8_t* to, const std::vector<std::size_t>& offsets) {
  for (std::size_t at : offsets) {
    std::memcpy(to, from + at, bytes);
    to += bytes;
  }
}

}  // namespace

bool stretched_copy(const gdi::Bitmap& source, int width, int height, gdi::Bitmap& out) {
  out.reset();
  if (source.empty() || width < 1 || height < 1) return false;
  if (!out.create(width, height, source.bits(), source.palette())) return false;
  // The source pixel nearest to each destination pixel's centre. Depths of whole bytes copy the pixel's
  // bytes; smaller depths go through the pixel values.
  const int bytes = source.bits() / 8;
  std::vector<std::size_t> offsets;
  try {
    offsets.resize(static_cast<std::size_t>(width));
  } catch (const std::bad_alloc&) {
    out.reset();
    return false;
  }
  const long long sw = source.width(), sh = source.height();
  for (int x = 0; x < width; ++x)
    offsets[static_cast<std::size_t>(x)] = static_cast<std::size_t>((x * 2LL + 1) * sw / (2LL * width));
  if (bytes >= 1)
    for (std::size_t& at : offsets) at *= static_cast<std::size_t>(bytes);
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((y * 2LL + 1) * sh / (2LL * height));
    const std::uint8_t* from = source.row(sy);
    std::uint8_t* to = out.row(y);
    switch (bytes) {
      case 1:
        copy_row<1>(from, to, offsets);
        break;
      case 2:
        copy_row<2>(from, to, offsets);
        break;
      case 3:
        copy_row<3>(from, to, offsets);
        break;
      case 4:
        copy_row<4>(from, to, offsets);
        break;
      default:
        for (int x = 0; x < width; ++x)
          out.set_value(x, y, source.value(static_cast<int>(offsets[static_cast<std::size_t>(x)]), sy));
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
