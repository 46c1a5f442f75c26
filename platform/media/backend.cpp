/*
 * Sets QT_MEDIA_BACKEND to ffmpeg once per process, leaving any value already set; later calls do
 * nothing.
 */
#include "platform/media/backend.h"

#include <QByteArray>
#include <QtGlobal>

namespace media::detail {

void choose_backend() {
  static const bool chosen = [] {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return true;
  }();
  (void)chosen;
}

}  // namespace media::detail
