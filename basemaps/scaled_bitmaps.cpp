#include "basemaps/scaled_bitmaps.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/base/system_path.h"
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

// The box of a bitmap file that could not be written.
void file_error_box(const std::string& path, const std::string& error) {
  wfc::message_box("File Error",
                   "Could not write the bitmap file:  \n\r" + wfc::shown_path(path) + "\n\r" + error,
                   wfc::Icon::error);
}

// The source offset of each destination column: the source pixel nearest to each destination pixel's
// centre, in bytes for depths of whole bytes, in pixels for smaller ones.
std::vector<std::size_t> column_offsets(const gdi::Bitmap& source, int width) {
  std::vector<std::size_t> offsets(static_cast<std::size_t>(width));
  const long long sw = source.width();
  const int bytes = source.bits() / 8;
  for (int x = 0; x < width; ++x)
    offsets[static_cast<std::size_t>(x)] = static_cast<std::size_t>((x * 2LL + 1) * sw / (2LL * width)) *
                                           static_cast<std::size_t>(std::max(bytes, 1));
  return offsets;
}

// Rows first .. first + rows - 1 of `source` stretched to width x height, into rows 0 .. rows - 1 of
// `band` (as wide as the stretched picture). Depths of whole bytes copy the pixel's bytes; smaller depths go
// through the pixel values. The rows' padding is left as it is.
void stretch_rows(const gdi::Bitmap& source, int height, const std::vector<std::size_t>& offsets, int first,
                  int rows, gdi::Bitmap& band) {
  const int width = band.width();
  const long long sh = source.height();
  for (int i = 0; i < rows; ++i) {
    const int y = first + i;
    const int sy = static_cast<int>((y * 2LL + 1) * sh / (2LL * height));
    const std::uint8_t* from = source.row(sy);
    std::uint8_t* to = band.row(i);
    switch (source.bits() / 8) {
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
          band.set_value(x, i, source.value(static_cast<int>(offsets[static_cast<std::size_t>(x)]), sy));
    }
  }
}

// A band of rows of about this many bytes: large enough that the file is written in few calls, small
// enough to stay in the cache while it is written.
constexpr std::size_t band_bytes = 64 * 1024;

}  // namespace

StretchedSave save_stretched_checked(const std::string& path, const gdi::Bitmap& source, int width,
                                     int height, bool report_failure) {
  if (source.empty() || width < 1 || height < 1) return StretchedSave::not_made;
  // One band's bitmap, made once and cleared, so the padding of its rows stays 0: the rows are drawn over
  // it again and again.
  const std::size_t stride = static_cast<std::size_t>(gdi::Bitmap::stride_for(width, source.bits()));
  const int band_rows =
      static_cast<int>(std::clamp<std::size_t>(band_bytes / stride, 1, static_cast<std::size_t>(height)));
  gdi::Bitmap band;
  std::vector<std::size_t> offsets;
  try {
    offsets = column_offsets(source, width);
  } catch (const std::bad_alloc&) {
    return StretchedSave::not_made;
  }
  if (!band.create(width, band_rows, source.bits(), source.palette())) return StretchedSave::not_made;
  gdi::BmpBandWriter out;
  // The file stores the bottom row first: the bands go from the last one, which may be short, up.
  if (out.open(path, band, height))
    for (int top = (height - 1) / band_rows * band_rows; top >= 0; top -= band_rows) {
      const int rows = std::min(band_rows, height - top);
      stretch_rows(source, height, offsets, top, rows, band);
      out.write_band(band, rows);
    }
  std::string error;
  if (out.commit(&error)) return StretchedSave::saved;
  if (report_failure) file_error_box(path, error);
  return StretchedSave::not_written;
}

std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace kvrbase
