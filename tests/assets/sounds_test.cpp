// The sound effects the build writes: valid small PCM WAV files, one distinct sound per effect, loaded by
// the player the media layer plays them with, and found by the play program in its program folder.
#include "tests/support/build_paths.h"
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fixtures/fixtures.h"
#include "game/data/model/sounds.h"
#include "platform/media/backend.h"
#include "platform/media/sound.h"
#include "platform/testing/media_recorder.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> seven = {"play-card.wav", "shuffle.wav", "movedone.wav", "move.wav",
                                        "dice.wav",      "delete.wav",  "flip.wav"};

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t little(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

bool tag_at(const std::vector<std::uint8_t>& b, std::size_t at, const char* four) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, four, 4) == 0;
}

// What a player reads of a WAV file, found chunk by chunk as a player finds it; `error` names the first
// thing wrong.
struct Wave {
  std::string error;
  int format = 0, channels = 0, bits = 0, block_align = 0;
  std::uint32_t rate = 0, byte_rate = 0;
  std::vector<int> samples;  // 16-bit ones
};

Wave parse_wave(const std::vector<std::uint8_t>& b) {
  Wave w;
  if (b.size() < 12 || !tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) return w.error = "no RIFF/WAVE", w;
  if (little(b, 4, 4) != b.size() - 8) return w.error = "RIFF size", w;
  bool fmt = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = little(b, at + 4, 4);
    std::size_t body = at + 8;
    if (body + size > b.size()) return w.error = "chunk past the end", w;
    if (tag_at(b, at, "fmt ")) {
      if (size < 16) return w.error = "short fmt", w;
      w.format = static_cast<int>(little(b, body, 2));
      w.channels = static_cast<int>(little(b, body + 2, 2));
      w.rate = little(b, body + 4, 4);
      w.byte_rate = little(b, body + 8, 4);
      w.block_align = static_cast<int>(little(b, body + 12, 2));
      w.bits = static_cast<int>(little(b, body + 14, 2));
      fmt = true;
    } else if (tag_at(b, at, "data")) {
      if (!fmt) return w.error = "data before fmt", w;
      if (body + size != b.size()) return w.error = "data size does not match the file", w;
      if (w.bits == 16)
        for (std::size_t i = 0; i + 1 < size; i += 2)
          w.samples.push_back(static_cast<std::int16_t>(little(b, body + i, 2)));
      return w;
    }
    at = body + size + (size & 1);
  }
  return w.error = "no data chunk", w;
}

// Loads the file into the player the media layer plays sounds with, as it does before playing.
QSoundEffect::Status load_in_player(const std::string& path) {
  media::detail::choose_backend();
  QSoundEffect effect;
  QEventLoop loop;
  QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
    if (effect.status() != QSoundEffect::Loading) loop.quit();
  });
  // A guard only: a file of a few kilobytes loads in milliseconds.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  effect.setSource(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
  if (effect.status() == QSoundEffect::Loading) loop.exec();
  return effect.status();
}

TEST(GameSounds, SevenEffectsUnderTheNamesThePlayProgramLooksFor) {
  EXPECT_EQ(assets::game_sound_names(), seven);
  EXPECT_TRUE(assets::game_sound("MOVE.WAV").empty());
  EXPECT_TRUE(assets::game_sound("").empty());
}

TEST(GameSounds, EachIsAShortSmallMonoPcmWave) {
  for (const std::string& name : seven) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = assets::game_sound(name);
    Wave w = parse_wave(bytes);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);  // PCM
    EXPECT_EQ(w.channels, 1);
    EXPECT_TRUE(w.rate == 11025 || w.rate == 22050) << w.rate;
    ASSERT_EQ(w.bits, 16);
    EXPECT_EQ(w.block_align, 2);
    EXPECT_EQ(w.byte_rate, w.rate * 2);
    double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 0.6);
    EXPECT_GE(bytes.size(), 1000u);
    EXPECT_LE(bytes.size(), 16000u);
    // Loud enough to be heard, never clipped, and ending in silence so that stopping it does not click.
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, s < 0 ? -s : s);
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767);
    EXPECT_EQ(w.samples.back(), 0);
  }
}

TEST(GameSounds, EveryEffectSoundsDifferent) {
  std::set<std::vector<int>> sounds;
  for (const std::string& name : seven) sounds.insert(parse_wave(assets::game_sound(name)).samples);
  EXPECT_EQ(sounds.size(), seven.size());
}

TEST(GameSounds, WrittenFilesLoadInTheMediaLayersPlayer) {
  kvr_test::TempFolder dir;
  std::string error;
  ASSERT_TRUE(assets::write_game_sounds(dir.path() + "game-sounds", error)) << error;
  for (const std::string& name : seven) {
    std::string path = dir.path() + "game-sounds/" + name;
    EXPECT_EQ(file_bytes(path), assets::game_sound(name)) << name;
    EXPECT_EQ(load_in_player(path), QSoundEffect::Ready) << name;
  }
  // A file that is not a WAV file does not load: the check above can fail.
  std::ofstream(dir.path() + "not.wav", std::ios::binary) << std::string(2000, 'x');
  EXPECT_EQ(load_in_player(dir.path() + "not.wav"), QSoundEffect::Error);
}

TEST(GameSounds, WritingAgainRepairsDamagedOrMissingFiles) {
  kvr_test::TempFolder dir;
  std::string error;
  ASSERT_TRUE(assets::write_game_sounds(dir.path(), error)) << error;
  std::ofstream(dir.path() + "dice.wav", std::ios::binary | std::ios::trunc) << "RIFF";
  fs::remove(dir.path() + "flip.wav");
  ASSERT_TRUE(assets::write_game_sounds(dir.path(), error)) << error;
  for (const std::string& name : seven)
    EXPECT_EQ(file_bytes(dir.path() + name), assets::game_sound(name)) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 7);
}

TEST(GameSounds, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  kvr_test::TempFolder dir;
  std::string error;
  // The folder's name is taken by a file.
  std::ofstream(dir.path() + "taken", std::ios::binary) << "x";
  EXPECT_FALSE(assets::write_game_sounds(dir.path() + "taken", error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  // A folder stands where an effect goes: the write stops there, naming it, and leaves no temporary file.
  fs::create_directories(dir.path() + "sounds/move.wav/inside");
  error.clear();
  EXPECT_FALSE(assets::write_game_sounds(dir.path() + "sounds", error));
  EXPECT_NE(error.find("move.wav"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir.path() + "sounds/move.wav.tmp"));
  EXPECT_TRUE(fs::is_directory(dir.path() + "sounds/move.wav/inside"));
}

// The play program plays each effect from the program folder's "game-sounds", where the build puts them.
TEST(GameSounds, EachEffectPlayedByTheProgramFindsItsFile) {
  kvrgame::test::ProgramFolder program;
  std::string error;
  ASSERT_TRUE(assets::write_game_sounds(program.folder() + "game-sounds", error)) << error;
  wfc::testing::Script script;
  media::testing::MediaRecorder recorder;
  kvrgame::sound_on = 1;
  kvrgame::play_card_sound();
  kvrgame::play_shuffle_sound();
  kvrgame::play_move_done_sound();
  kvrgame::play_move_sound();
  kvrgame::play_dice_sound();
  kvrgame::play_delete_sound();
  kvrgame::play_flip_sound();
  std::vector<std::string> expected;
  for (const std::string& name : seven) expected.push_back(program.folder() + "game-sounds/" + name);
  EXPECT_EQ(recorder.sounds(), expected);
}

// The files `make run` plays: the build wrote them into kvrgame's own folder, as the synthesiser makes
// them now.
TEST(GameSounds, TheBuildFilledTheProgramFolder) {
#ifdef KVR_GAME_SOUNDS_DIR
  for (const std::string& name : seven) {
    std::string path = std::string(KVR_GAME_SOUNDS_DIR) + name;
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(file_bytes(path), assets::game_sound(name)) << path;
    EXPECT_EQ(load_in_player(path), QSoundEffect::Ready) << path;
  }
#else
  GTEST_SKIP() << "built without the program folder's name";
#endif
}

}  // namespace
