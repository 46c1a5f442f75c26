/*
 * Reads the clipboard picture into a gdi bitmap, answering from the scripted mode when one is
 * active.
 */
#include "platform/wfc/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/gdi/qt_image.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {

bool clipboard_bitmap(gdi::Bitmap& out) {
  if (ScriptedMode* scripted = scripted_mode()) return scripted->clipboard_bitmap(out);
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // When no GUI application exists, for example when only a core application does, there is no
  // clipboard to read.
  if (!app) return false;
  const QImage image = QGuiApplication::clipboard()->image();
  if (image.isNull()) return false;
  gdi::Bitmap b = gdi::from_qimage(image);
  // `out` is replaced only on success, so a null or unconvertible image leaves it as it was.
  if (b.empty()) return false;
  out = std::move(b);
  return true;
}

}  // namespace wfc
