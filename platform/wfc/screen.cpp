/*
 * Reports the primary screen's size and colour depth. A test override is used when one is set,
 * else Qt's primary screen, else fixed fallbacks.
 */
#include "platform/wfc/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace wfc {
namespace {

ScreenSize override_size{0, 0};
int override_depth = 0;

}  // namespace

ScreenSize screen_size() {
  // Both sides must be positive, so {0, 0} or a half-set size falls through to the real screen.
  if (override_size.width > 0 && override_size.height > 0) return override_size;
  if (qGuiApp) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect r = s->geometry();
      return {r.width(), r.height()};
    }
  }
  return {800, 600};
}

void set_screen_size_override(ScreenSize size) {
  override_size = size;
}

int screen_depth() {
  if (override_depth > 0) return override_depth;
  if (qGuiApp)
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->depth();
  return 24;
}

void set_screen_depth_override(int bits) {
  override_depth = bits;
}

}  // namespace wfc
