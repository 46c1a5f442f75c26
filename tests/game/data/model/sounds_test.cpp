#include "game/data/model/sounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/main/program_state.h"
#include "platform/media/sound.h"
#include "platform/testing/media_recorder.h"
#include "platform/testing/script.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
  const std::vector<std::string>& played() const { return recorder.sounds(); }
  test::ProgramFolder dir;
  wfc::testing::Script script;
  media::testing::MediaRecorder recorder;
};

TEST_F(Sounds, EachEffectPlaysItsFileFoundWithoutRegardToCase) {
  // Files as a user might have named them.
  for (const char* name :
       {"Play-Card.WAV", "SHUFFLE.wav", "movedone.wav", "Move.Wav", "dice.WAV", "delete.wav", "FLIP.WAV"})
    dir.touch(std::string("Game-Sounds/") + name);
  sound_on = 7;  // any value but 0 plays
  play_card_sound();
  play_shuffle_sound();
  play_move_done_sound();
  play_move_sound();
  play_dice_sound();
  play_delete_sound();
  play_flip_sound();
  std::vector<std::string> names;
  for (const auto& p : played()) names.push_back(std::filesystem::path(p).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"Play-Card.WAV", "SHUFFLE.wav", "movedone.wav", "Move.Wav",
                                             "dice.WAV", "delete.wav", "FLIP.WAV"}));
  EXPECT_TRUE(std::filesystem::exists(played()[0]));
}

TEST_F(Sounds, SoundOffLooksNothingUp) {
  dir.touch("game-sounds/dice.wav");
  game_sound_path = wfc::WFilePath("untouched");
  sound_on = 0;
  play_dice_sound();
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(game_sound_path.path(), "untouched");
}

TEST_F(Sounds, MissingFileOrFolderIsSilent) {
  play_move_sound();  // no folder at all
  dir.touch("game-sounds/dice.wav");
  play_move_sound();  // folder without the file
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(find_game_sound("move.wav"));
  EXPECT_EQ(game_sound_path.path(), dir.folder() + "game-sounds/move.WAV");
}

// Folders left alone for a while: what was found in them may be remembered. Files added, removed or renamed
// afterwards must still be found as a fresh search finds them.
void age(const std::string& folder) {
  std::filesystem::last_write_time(folder,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(Sounds, FilesAddedOrRemovedWhileTheProgramRunsAreFoundAsTheyAreNow) {
  auto names = [this] {
    std::vector<std::string> n;
    for (const auto& p : played()) n.push_back(std::filesystem::path(p).filename().string());
    return n;
  };
  sound_on = 1;
  age(dir.folder());
  play_flip_sound();  // no sound folder yet
  play_flip_sound();
  dir.touch("Game-Sounds/dice.wav");
  play_dice_sound();  // the folder came into the program folder
  age(dir.folder());
  age(dir.folder() + "Game-Sounds");
  play_dice_sound();
  play_move_sound();  // not there
  play_move_sound();
  dir.touch("Game-Sounds/MOVE.wav");
  play_move_sound();  // added
  std::filesystem::remove(dir.file("Game-Sounds/dice.wav"));
  play_dice_sound();  // removed
  age(dir.folder() + "Game-Sounds");
  play_move_sound();
  std::filesystem::rename(dir.file("Game-Sounds/MOVE.wav"), dir.file("Game-Sounds/Move.WAV"));
  play_move_sound();  // renamed
  age(dir.folder() + "Game-Sounds");
  dir.touch("Game-Sounds/move.wav");
  play_move_sound();  // two names in other cases: neither is taken
  EXPECT_EQ(names(), (std::vector<std::string>{"dice.wav", "dice.wav", "MOVE.wav", "MOVE.wav", "Move.WAV"}));
  EXPECT_FALSE(find_game_sound("move.wav"));
  EXPECT_TRUE(find_game_sound("Move.wav"));  // the exact name is taken first
}

}  // namespace
}  // namespace kvrgame
