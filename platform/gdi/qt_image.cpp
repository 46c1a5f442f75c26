/*
 * Converts between gdi bitmaps and QImages, and writes bitmaps as PNG files. view_qimage wraps the
 * bitmap's own rows, choosing the Qt format from the bit depth and attaching a colour table built
 * from the palette. A 4-bit bitmap has no matching Qt format, so it is expanded into a separate
 * 8-bit image instead. to_qimage copies that view, and save_png encodes to memory before writing
 * the file. from_qimage maps the source format to a depth, converting where the byte order
 * differs, then copies rows and repairs the padding bits and bytes.
 */
#include "platform/gdi/qt_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>
#include <cstring>

#include "platform/base/file_stream.h"
#include "platform/gdi/pixel_format.h"

namespace gdi {

namespace {

// Always gives exactly `entries` colours. Positions past the palette's end become black, so a
// short palette still fills a 2-, 16- or 256-entry table.
QList<QRgb> color_table(const Bitmap& b, int entries) {
  QList<QRgb> table;
  table.reserve(entries);
  for (int i = 0; i < entries; ++i) {
    const Color c =
        static_cast<std::size_t>(i) < b.palette().size() ? b.palette()[static_cast<std::size_t>(i)] : black;
    table.append(qRgb(red(c), green(c), blue(c)));
  }
  return table;
}

// A depth with no matching Qt format gives Format_Invalid; view_qimage handles 4 bits before
// reaching here.
QImage::Format format_for(int bits) {
  switch (bits) {
    case 1:
      return QImage::Format_Mono;
    case 8:
      return QImage::Format_Indexed8;
    case 16:
      return QImage::Format_RGB555;
    case 24:
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_RGB32;
    default:
      return QImage::Format_Invalid;
  }
}

// Each 4-bit value becomes one whole byte, so the 16-entry table indexes it directly. A null image
// (allocation failed) is returned as it is.
QImage expanded_four_bit(const Bitmap& b) {
  QImage image(b.width(), b.height(), QImage::Format_Indexed8);
  if (image.isNull()) return image;
  image.setColorTable(color_table(b, 16));
  for (int y = 0; y < b.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < b.width(); ++x) line[x] = static_cast<uchar>(detail::read_value(b.row(y), x, 4));
  }
  return image;
}

}  // namespace

QImage view_qimage(const Bitmap& b) {
  if (b.empty()) return QImage();
  if (b.bits() == 4) return expanded_four_bit(b);
  // Shares the bitmap's memory, with its stride, so row padding is skipped rather than read as
  // pixels.
  QImage image(b.data(), b.width(), b.height(), b.stride(), format_for(b.bits()));
  // 1 << bits gives 2 entries for 1-bit and 256 for 8-bit bitmaps.
  if (b.bits() <= 8) image.setColorTable(color_table(b, 1 << b.bits()));
  return image;
}

QImage to_qimage(const Bitmap& b) {
  // The expanded image is already independent, so it is not copied a second time.
  if (b.bits() == 4) return expanded_four_bit(b);
  return view_qimage(b).copy();
}

Bitmap from_qimage(const QImage& source) {
  Bitmap b;
  if (source.isNull()) return b;
  QImage image;
  int bits = 32;
  // Layouts that match a bitmap depth are taken as they are. MonoLSB and RGB888 are reordered into
  // the byte order the bitmap uses, and any other format becomes RGB32, which drops alpha.
  switch (source.format()) {
    case QImage::Format_Mono:
      image = source;
      bits = 1;
      break;
    case QImage::Format_MonoLSB:
      image = source.convertToFormat(QImage::Format_Mono);
      bits = 1;
      break;
    case QImage::Format_Indexed8:
      image = source;
      bits = 8;
      break;
    case QImage::Format_Grayscale8:
      image = source;
      bits = 8;
      break;
    case QImage::Format_RGB555:
      image = source;
      bits = 16;
      break;
    case QImage::Format_BGR888:
      image = source;
      bits = 24;
      break;
    case QImage::Format_RGB888:
      image = source.convertToFormat(QImage::Format_BGR888);
      bits = 24;
      break;
    default:
      image = source.convertToFormat(QImage::Format_RGB32);
      bits = 32;
      break;
  }
  Palette palette;
  // Grayscale8 has no colour table and gets an empty palette. An indexed image whose table is
  // empty gets the default palette for its depth.
  if (bits <= 8 && image.format() != QImage::Format_Grayscale8) {
    for (QRgb c : image.colorTable()) palette.push_back(rgb(qRed(c), qGreen(c), qBlue(c)));
    if (palette.empty()) palette = default_palette(bits);
  }
  if (!b.create(image.width(), image.height(), bits, palette)) return Bitmap{};
  // Only the bytes holding pixels are copied, because Qt's scan lines and the bitmap's stride may
  // differ. Width 10 gives (10+7)/8 = 2 bytes at 1 bit and 30 bytes at 24 bits.
  const std::size_t used = (static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(bits) + 7) / 8;
  for (int y = 0; y < image.height(); ++y) std::memcpy(b.row(y), image.constScanLine(y), used);
  // Keep the invariants: no bits past the last pixel, the unused bytes and bits of 32- and 16-bit pixels set
  // as the layer writes them.
  for (int y = 0; y < b.height(); ++y) {
    std::uint8_t* r = b.row(y);
    // Only 1-bit rows can end mid-byte. With width 10, rest is 2 and the mask 0xFF << 6 = 0xC0
    // keeps the two leftmost bits.
    const int rest =
        static_cast<int>((static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(bits)) % 8);
    if (rest) r[used - 1] &= static_cast<std::uint8_t>(0xFF << (8 - rest));
    if (bits == 32)
      for (int x = 0; x < b.width(); ++x) r[4 * static_cast<std::size_t>(x) + 3] = 0xFF;
    if (bits == 16)
      for (int x = 0; x < b.width(); ++x) r[2 * static_cast<std::size_t>(x) + 1] &= 0x7F;
  }
  return b;
}

bool save_png(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // An encoding failure returns before the target file is touched.
  if (!writer.write(to_qimage(bitmap))) return false;
  return wfc::write_file_safely(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace gdi
