#include "platform/media/clip_player.h"

#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/media/backend.h"
#include "platform/media/sound.h"

namespace media {

ClipPlayer::ClipPlayer(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

ClipPlayer::~ClipPlayer() {
  if (player_) {
    // No stop call-back from a widget that is going away.
    player_->disconnect(this);
    player_->stop();
  }
}

// The decoder is made on the first real play only: a clip control that never plays (and every test)
// needs no video back end.
void ClipPlayer::ensure_player() {
  if (player_) return;
  detail::choose_backend();
  player_ = new QMediaPlayer(this);
  video_ = new QVideoWidget(this);
  layout()->addWidget(video_);
  player_->setVideoOutput(video_);
  // The end of a pass: play it again while repeats remain. (The player's own looping is not relied on; some
  // back ends play once whatever it says.)
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::InvalidMedia) set_playing(false);
    if (s != QMediaPlayer::EndOfMedia || !playing_) return;
    if (remaining_ < 0 || --remaining_ > 0) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!playing_ || !player_) return;
            player_->setPosition(0);
            player_->play();
          },
          Qt::QueuedConnection);
    } else {
      set_playing(false);
    }
  });
  // A clip that cannot be decoded stays blank and counts as stopped; nothing is reported.
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] { set_playing(false); });
}

void ClipPlayer::set_playing(bool on) {
  if (playing_ == on) return;
  playing_ = on;
  const std::function<void()>& f = on ? on_started_ : on_stopped_;
  if (f) f();
}

bool ClipPlayer::open(const std::string& path) {
  close_clip();
  const std::string file = path.empty() ? std::string() : wfc::resolve_existing(wfc::normalize_separators(path));
  if (file.empty()) return false;
  path_ = file;
  if (player_) player_->setSource(QUrl::fromLocalFile(wfc::qt_path(file)));
  return true;
}

void ClipPlayer::close_clip() {
  stop();
  path_.clear();
  if (player_) player_->setSource(QUrl());
}

bool ClipPlayer::play(int repeat) {
  if (!is_open()) return false;
  if (playing_) stop();
  if (play_hook() && play_hook()(Medium::clip, path_)) {
    set_playing(true);
    if (repeat > 0) set_playing(false);
    return true;
  }
  ensure_player();
  if (player_->source().isEmpty()) player_->setSource(QUrl::fromLocalFile(wfc::qt_path(path_)));
  // A file the decoder refuses at once is not played at all.
  if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia)
    return false;
  remaining_ = repeat > 0 ? repeat : -1;
  player_->setPosition(0);
  set_playing(true);
  player_->play();
  return true;
}

void ClipPlayer::stop() {
  if (player_) player_->stop();
  set_playing(false);
}

}  // namespace media
