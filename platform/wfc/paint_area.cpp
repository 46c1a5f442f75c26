#include "platform/wfc/paint_area.h"

#include <QImage>
#include <QPainter>

#include "platform/gdi/qt_image.h"

namespace gdi {

void copy_to_paint_area(const Bitmap& source, const Rect& part, wfc::PaintArea& area, int dx, int dy,
                        bool repaint) {
  auto* screen = static_cast<QImage*>(area.screen_image());
  if (!screen || source.empty() || part.empty()) return;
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
