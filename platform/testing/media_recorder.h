#pragma once
// What the scripted mode keeps from playing: the sounds and clips a test's program started.

#include <string>
#include <vector>

namespace media::testing {

// While one exists, the sounds and clips that scripted mode keeps from playing are written down here in
// the order they were started (recorders nest; the innermost one records). With play_for_real the sounds
// are also played as outside scripted mode.
class MediaRecorder {
 public:
  explicit MediaRecorder(bool play_for_real = false);
  ~MediaRecorder();
  MediaRecorder(const MediaRecorder&) = delete;
  MediaRecorder& operator=(const MediaRecorder&) = delete;

  // Full paths of the existing files, as found.
  const std::vector<std::string>& sounds() const { return sounds_; }
  const std::vector<std::string>& clips() const { return clips_; }
  bool play_for_real() const { return play_for_real_; }
  void clear() {
    sounds_.clear();
    clips_.clear();
  }

  // Used by the scripted mode.
  void add_sound(const std::string& path) { sounds_.push_back(path); }
  void add_clip(const std::string& path) { clips_.push_back(path); }

 private:
  std::vector<std::string> sounds_;
  std::vector<std::string> clips_;
  bool play_for_real_ = false;
  MediaRecorder* outer_ = nullptr;
};

// The innermost recorder, or none.
MediaRecorder* current_recorder();

}  // namespace media::testing
