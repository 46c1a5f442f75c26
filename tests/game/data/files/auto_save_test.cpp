#include "game/data/files/auto_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/model/hand_over.h"
#include "game/main/program_state.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

// Writes an empty file where the game would go, as the saved-game writer does, and clears the flag.
bool fake_writer(std::vector<std::string>& written) {
  wfc::WFilePath p = game_file_path;
  p.set_extension(".OPS");
  written.push_back(p.path());
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  game_changed = 0;
  return true;
}

class AutoSave : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    test::make_small_game({"Alice"});
    game_file_path = wfc::WFilePath(dir.file("Battle.OPS"));
    set_autosave_writer([this] { return fake_writer(written); });
  }
  void TearDown() override { reset_program_state(); }
  test::ProgramFolder dir;
  std::vector<std::string> written;
};

TEST_F(AutoSave, WritesTheCopyBesideTheGameAndKeepsTheChangedFlag) {
  for (std::uint8_t flag : {1, 0}) {
    game_changed = flag;
    EXPECT_EQ(autosave_game(), autosave_outcome::written);
    EXPECT_EQ(game_changed, flag);
    EXPECT_EQ(game_file_path.path(), dir.file("Battle.OPS"));
  }
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], dir.file("Battle-AUTOSAVE.OPS"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("Battle-AUTOSAVE.OPS")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Battle.OPS")));
}

TEST_F(AutoSave, SkipsAGameWithoutNameNoGameABusyTimeAndReportsAFailedWrite) {
  game_file_path = wfc::WFilePath(dir.folder());
  EXPECT_EQ(autosave_game(), autosave_outcome::no_file_name);

  game_file_path = wfc::WFilePath(dir.file("Battle.OPS"));
  set_autosave_blocker([] { return true; });
  EXPECT_EQ(autosave_game(), autosave_outcome::busy);
  set_autosave_blocker(nullptr);

  set_autosave_writer([] {
    game_changed = 0;
    return false;
  });
  game_changed = 1;
  EXPECT_EQ(autosave_game(), autosave_outcome::failed);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), dir.file("Battle.OPS"));

  test::clear_small_game();
  EXPECT_EQ(autosave_game(), autosave_outcome::no_game);
  EXPECT_TRUE(written.empty());
}

TEST_F(AutoSave, ANestedTickWhileWritingDoesNotWriteAgain) {
  autosave_outcome nested = autosave_outcome::written;
  set_autosave_writer([&] {
    nested = autosave_game();
    return true;
  });
  EXPECT_EQ(autosave_game(), autosave_outcome::written);
  EXPECT_EQ(nested, autosave_outcome::busy);
  EXPECT_FALSE(autosave_running());
}

TEST(AutoSavePath, NamesTheCopyAfterTheGame) {
  EXPECT_EQ(autosave_path_for("D:\\Games\\Battle.OPS"), "D:/Games/Battle-AUTOSAVE.OPS");
  EXPECT_EQ(autosave_path_for("/g/Long name.ops"), "/g/Long name-AUTOSAVE.OPS");
  EXPECT_EQ(autosave_period_ms(10), 600000);
  EXPECT_EQ(autosave_period_ms(0), 0);
}

}  // namespace
}  // namespace kvrgame
