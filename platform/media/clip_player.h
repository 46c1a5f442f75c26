#pragma once
// AVI clips shown in a window of their own size: the picture of the clip control, which embeds this
// widget. Playing never waits; the widget calls back when a clip starts and stops.
//
// A play hook (sound.h) that keeps a clip from playing leaves it undecoded: a clip played a fixed number
// of times then starts and stops at once inside play(), and a clip played until stopped runs until stop()
// or close().

#include <QWidget>
#include <functional>
#include <string>

class QMediaPlayer;
class QVideoWidget;

namespace media {

class ClipPlayer : public QWidget {
 public:
  explicit ClipPlayer(QWidget* parent = nullptr);
  ~ClipPlayer() override;

  // Opens the clip file (found ignoring letter case, "\" taken as "/"), closing the one open before;
  // false, with no clip open, when the file does not exist.
  bool open(const std::string& path);
  // Stops and closes the clip; the widget goes blank.
  void close_clip();
  // Plays the open clip `repeat` times, or until stopped when `repeat` is 0 or less; false when no clip
  // is open or the clip cannot be decoded. A clip that is playing starts again from its beginning.
  bool play(int repeat = 1);
  void stop();

  bool is_open() const { return !path_.empty(); }
  bool playing() const { return playing_; }
  // The file open, as found; "" when none.
  const std::string& path() const { return path_; }

  // Called when a clip starts playing and when it stops (played out, stopped, closed or undecodable).
  void on_started(std::function<void()> f) { on_started_ = std::move(f); }
  void on_stopped(std::function<void()> f) { on_stopped_ = std::move(f); }

 private:
  void ensure_player();
  void set_playing(bool on);

  std::string path_;
  bool playing_ = false;
  int remaining_ = 0;  // passes still to play, -1: until stopped
  QMediaPlayer* player_ = nullptr;
  QVideoWidget* video_ = nullptr;
  std::function<void()> on_started_, on_stopped_;
};

}  // namespace media
