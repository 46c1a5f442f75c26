/*
 * Plays WAV files through QSoundEffect and keeps at most one effect, held in a QPointer that reads
 * as null once the effect is deleted. play_sound resolves the file, offers it to the play hook,
 * and otherwise creates an effect in play_for_real. Each effect deletes itself once it stops or
 * fails. stop_sound, sound_playing and reset_state all act on that same pointer, and an installed
 * probe overrides what sound_playing reports.
 */
#include "platform/media/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/media/backend.h"

namespace media {

namespace {

PlayHook& hook() {
  static PlayHook h;
  return h;
}

// The one sound that may be playing; a new one replaces it.
QPointer<QSoundEffect>& current_effect() {
  static QPointer<QSoundEffect> e;
  return e;
}

bool audio_output_present() {
  return !QMediaDevices::audioOutputs().isEmpty();
}

bool play_for_real(const std::string& file) {
  // Without the application object nothing is played, and there is no parent for the effect.
  if (!QCoreApplication::instance()) return false;
  detail::choose_backend();
  // With no output the call fails here, and a sound already playing keeps playing.
  if (!audio_output_present()) return false;
  stop_sound();
  auto* effect = new QSoundEffect(QCoreApplication::instance());
  // Played out or failed to load: the effect goes, so nothing lingers between sounds.
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
    // The Loading check keeps an effect that reports not playing while still loading from being
    // deleted before it starts.
    if (effect->status() == QSoundEffect::Error) effect->deleteLater();
  });
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
    if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading) effect->deleteLater();
  });
  effect->setSource(QUrl::fromLocalFile(wfc::qt_path(file)));
  effect->play();  // starts once loaded, without waiting here
  current_effect() = effect;
  return true;
}

}  // namespace

bool play_sound(const std::string& path) {
  if (path.empty()) return false;
  const std::string file = wfc::resolve_existing(wfc::normalize_separators(path));
  if (file.empty()) return false;
  // A hook returning true counts as started, but no effect is made, so sound_playing stays false
  // unless a probe says otherwise.
  if (hook() && hook()(Medium::sound, file)) return true;
  return play_for_real(file);
}

void stop_sound() {
  QPointer<QSoundEffect>& e = current_effect();
  if (e) {
    e->stop();
    e->deleteLater();
  }
  // Cleared even when the effect had already deleted itself.
  e = nullptr;
}

namespace {
PlayingProbe& playing_probe() {
  static PlayingProbe p;
  return p;
}
}  // namespace

void set_playing_probe(PlayingProbe probe) { playing_probe() = std::move(probe); }

bool sound_playing() {
  if (playing_probe()) return playing_probe()();
  const QPointer<QSoundEffect>& e = current_effect();
  // A loading effect counts as playing, since play() was already called on it.
  return e && (e->isPlaying() || e->status() == QSoundEffect::Loading);
}

void set_play_hook(PlayHook h) { hook() = std::move(h); }
const PlayHook& play_hook() { return hook(); }

void reset_state() {
  stop_sound();
  // The play hook is left as it is.
  playing_probe() = nullptr;
}

}  // namespace media
