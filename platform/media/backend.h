#pragma once
// Which Qt Multimedia back end the layer uses. Not for use outside platform/media.

namespace media::detail {

// Picks the FFmpeg back end unless QT_MEDIA_BACKEND names one: the GStreamer back end crashes on machines
// that lack GStreamer's plugins, while the FFmpeg one comes with Qt Multimedia itself. Call before the
// first player, sound or device query of the process.
void choose_backend();

}  // namespace media::detail
