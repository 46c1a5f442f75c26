#include "platform/wfc/paint_area.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gdi/qt_image.h"

namespace gdi {

namespace {

// Most pictures are 24-bit and every screen image is 32-bit: copying them pixel by pixel here is
// several times cheaper than a painter, which converts large pictures on a thread pool and pays for the
// hand-over on every small repaint.
bool copy_24_to_rgb32(const Bitmap& source, const Rect& part, QImage& screen, int dx, int dy) {
  if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || source.bits() != 24 || screen.format() != QImage::Format_RGB32)
    return false;
  int sx = part.left, sy = part.top, w = part.width(), h = part.height();
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min(w, source.width() - sx);
  h = std::min(h, source.height() - sy);
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min(w, screen.width() - dx);
  h = std::min(h, screen.height() - dy);
  if (w <= 0 || h <= 0) return true;
  // A 24-bit pixel is blue, green, red in memory, and a 32-bit one the same with the alpha byte after them
  // (little-endian), so each pixel but a row's last is one 4-byte load with the alpha byte set: its fourth
  // byte, the next pixel's blue, is overwritten.
  const std::uint8_t* from = source.row(sy) + 3 * sx;
  const std::ptrdiff_t from_stride = source.stride();
  auto* to = screen.scanLine(dy) + 4 * static_cast<std::ptrdiff_t>(dx);
  const std::ptrdiff_t to_stride = screen.bytesPerLine();
  for (int r = 0; r < h; ++r, from += from_stride, to += to_stride) {
    const std::uint8_t* s = from;
    auto* d = reinterpret_cast<QRgb*>(to);
    for (int i = 0; i + 1 < w; ++i, s += 3) {
      std::uint32_t v;
      std::memcpy(&v, s, 4);
      d[i] = v | 0xff000000u;
    }
    d[w - 1] = qRgb(s[2], s[1], s[0]);
  }
  return true;
}

}  // namespace

void copy_to_paint_area(const Bitmap& source, const Rect& part, wfc::PaintArea& area, int dx, int dy,
                        bool repaint) {
  auto* screen = static_cast<QImage*>(area.screen_image());
  if (!screen || source.empty() || part.empty()) return;
  if (copy_24_to_rgb32(source, part, *screen, dx, dy)) {
    if (repaint) area.invalidate();
    return;
  }
  QImage view = view_qimage(source);
  {
    QPainter p(screen);
    p.drawImage(QPoint(dx, dy), view, QRect(part.left, part.top, part.width(), part.height()));
  }
  if (repaint) area.invalidate();
}

Bitmap paint_area_pixels(const wfc::PaintArea& area) {
  auto* screen = static_cast<QImage*>(area.screen_image());
  if (!screen) return {};
  return from_qimage(*screen);
}

}  // namespace gdi
