// Sounds and clips: what would play is recorded in the scripted mode, missing files stay silent, and the
// clip widget reports its start and stop.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/media/clip_player.h"
#include "platform/media/sound.h"
#include "platform/testing/media_recorder.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace media {
namespace {

// A folder of small files named as the programs name them, with letter case that differs.
class MediaFolder {
 public:
  MediaFolder() {
    fs::create_directories(dir_ / "game-sounds");
    for (const char* n : {"game-sounds/Dice.WAV", "game-sounds/move.wav", "Intro.AVI"})
      std::ofstream(dir_ / n, std::ios::binary) << "RIFF";
  }
  std::string operator/(const std::string& n) const { return (dir_ / n).string(); }

 private:
  kvr_test::TempFolder folder_;
  fs::path dir_ = fs::path(folder_.path()).parent_path();
};

TEST(Sound, ScriptedModeRecordsWhatWouldPlayInOrder) {
  MediaFolder f;
  testing::MediaRecorder rec;
  EXPECT_TRUE(play_sound(f / "game-sounds/dice.wav"));  // found ignoring case
  EXPECT_TRUE(play_sound(f / "game-sounds\\MOVE.WAV"));
  EXPECT_TRUE(play_sound(f / "game-sounds/dice.wav"));
  ASSERT_EQ(rec.sounds().size(), 3u);
  EXPECT_EQ(rec.sounds()[0], f / "game-sounds/Dice.WAV");
  EXPECT_EQ(rec.sounds()[1], f / "game-sounds/move.wav");
  EXPECT_EQ(rec.sounds()[2], f / "game-sounds/Dice.WAV");
  stop_sound();  // nothing playing: no effect
}

TEST(Sound, MissingFilesAreSilent) {
  MediaFolder f;
  testing::MediaRecorder rec;
  EXPECT_FALSE(play_sound(f / "game-sounds/flip.wav"));
  EXPECT_FALSE(play_sound(f / "no-such-folder/dice.wav"));
  EXPECT_FALSE(play_sound(""));
  EXPECT_TRUE(rec.sounds().empty());
}

TEST(Sound, RecordersNestAndNothingPlaysWithoutOne) {
  MediaFolder f;
  EXPECT_TRUE(play_sound(f / "game-sounds/move.wav"));  // scripted mode without a recorder: dropped
  testing::MediaRecorder outer;
  {
    testing::MediaRecorder inner;
    play_sound(f / "game-sounds/move.wav");
    EXPECT_EQ(inner.sounds().size(), 1u);
  }
  play_sound(f / "game-sounds/dice.wav");
  ASSERT_EQ(outer.sounds().size(), 1u);
  EXPECT_EQ(outer.sounds()[0], f / "game-sounds/Dice.WAV");
}

// Played for real: on a machine without an audio output (the test machines) it stays silent; with one,
// the new sound replaces the old. Either way it returns at once and leaves nothing behind.
TEST(Sound, RealPlayNeverWaitsOrFails) {
  MediaFolder f;
  testing::MediaRecorder rec(true);
  const bool dice = play_sound(f / "game-sounds/dice.wav");
  // Asked only now: the first sound picks the multimedia back end, before any device query.
  const bool audio_output = !QMediaDevices::audioOutputs().isEmpty();
  EXPECT_EQ(dice, audio_output);
  EXPECT_EQ(play_sound(f / "game-sounds/move.wav"), audio_output);
  EXPECT_FALSE(play_sound(f / "game-sounds/none.wav"));
  stop_sound();
  EXPECT_EQ(rec.sounds(), (std::vector<std::string>{f / "game-sounds/Dice.WAV", f / "game-sounds/move.wav"}));
}

TEST(ClipPlayer, OpensExistingClipsOnly) {
  MediaFolder f;
  ClipPlayer clip;
  EXPECT_FALSE(clip.play());
  EXPECT_FALSE(clip.open(f / "missing.avi"));
  EXPECT_FALSE(clip.is_open());
  ASSERT_TRUE(clip.open(f / "intro.avi"));
  EXPECT_EQ(clip.path(), f / "Intro.AVI");
  EXPECT_FALSE(clip.open(f / "missing.avi"));  // the clip open before is closed
  EXPECT_FALSE(clip.is_open());
}

TEST(ClipPlayer, ScriptedPlayStartsAndStopsAndIsRecorded) {
  MediaFolder f;
  testing::MediaRecorder rec;
  ClipPlayer clip;
  struct Count {
    int n = 0;
    int count() const { return n; }
  } started, stopped;
  clip.on_started([&] { ++started.n; });
  clip.on_stopped([&] { ++stopped.n; });
  ASSERT_TRUE(clip.open(f / "Intro.AVI"));
  // A clip played a number of times has run through when play returns.
  ASSERT_TRUE(clip.play(2));
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(stopped.count(), 1);
  EXPECT_FALSE(clip.playing());
  // Played until stopped, it runs until stop; a second stop says nothing.
  ASSERT_TRUE(clip.play(0));
  EXPECT_TRUE(clip.playing());
  EXPECT_EQ(started.count(), 2);
  EXPECT_EQ(stopped.count(), 1);
  clip.stop();
  clip.stop();
  EXPECT_FALSE(clip.playing());
  EXPECT_EQ(stopped.count(), 2);
  // Closing a playing clip stops it.
  ASSERT_TRUE(clip.play(-1));
  clip.close_clip();
  EXPECT_EQ(stopped.count(), 3);
  EXPECT_FALSE(clip.is_open());
  EXPECT_EQ(rec.clips(), (std::vector<std::string>{f / "Intro.AVI", f / "Intro.AVI", f / "Intro.AVI"}));
}

}  // namespace
}  // namespace media
