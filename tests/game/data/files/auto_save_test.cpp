#include "game/data/files/auto_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;

class AutoSave : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_small_game({"Alice"});
    game_file_path = wfc::WFilePath(dir.file("Battle.OPS"));
  }
  void TearDown() override {
    install_services(nullptr);
    test::clear_small_game();
    game_file_path = wfc::WFilePath();
    game_changed = 0;
  }
  std::string copy() const { return dir.file("Battle-AUTOSAVE.OPS"); }
  test::ProgramFolder dir;
};

// A game with unsaved changes is written to the copy and still counts as unsaved; one with nothing unsaved
// gives the copy nothing to hold, and no copy is written.
TEST_F(AutoSave, WritesTheCopyBesideTheGameOnlyWhileSomethingIsUnsavedAndKeepsTheChangedFlag) {
  game_changed = 1;
  EXPECT_EQ(autosave_game(), autosave_outcome::written);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), dir.file("Battle.OPS"));
  EXPECT_GT(fs::file_size(copy()), 0u);

  fs::remove(copy());
  game_changed = 0;
  EXPECT_EQ(autosave_game(), autosave_outcome::nothing_unsaved);
  EXPECT_EQ(game_changed, 0);
  EXPECT_FALSE(fs::exists(copy()));
  EXPECT_FALSE(fs::exists(dir.file("Battle.OPS")));
}

// A dialog of the user's own while the tick comes.
const wfc::DialogTemplate ID_autosave_test_dialog{
    "ID_autosave_test_dialog", "Busy", {0, 0, 100, 40}, wfc::modal_frame, "8.MS Sans Serif", {}};

TEST_F(AutoSave, SkipsAGameWithoutNameNoGameABusyTimeAndReportsAFailedWrite) {
  game_changed = 1;
  game_file_path = wfc::WFilePath(dir.folder());
  EXPECT_EQ(autosave_game(), autosave_outcome::no_file_name);

  game_file_path = wfc::WFilePath(dir.file("Battle.OPS"));
  wfc::testing::Script script;
  autosave_outcome while_open = autosave_outcome::written;
  script.on_open("ID_autosave_test_dialog", [&](wfc::testing::Form& f) {
    while_open = autosave_game();
    f.close();
  });
  wfc::Form dialog(ID_autosave_test_dialog, wfc::FormKind::modal);
  dialog.create(nullptr);
  EXPECT_EQ(while_open, autosave_outcome::busy);
  EXPECT_FALSE(fs::exists(copy()));

  // A folder where the copy should go: nothing can be written there. The box says it was the auto-save.
  fs::create_directory(copy());
  script.answer_box(wfc::id_ok, "Auto-Save Failed");
  game_changed = 1;
  EXPECT_EQ(autosave_game(), autosave_outcome::failed);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), dir.file("Battle.OPS"));
  EXPECT_TRUE(script.all_answers_used());

  test::clear_small_game();
  EXPECT_EQ(autosave_game(), autosave_outcome::no_game);
}

// A tick that comes while the copy is written (the progress window lets waiting events through).
struct TickWhileSaving : ProgramServices {
  autosave_outcome nested = autosave_outcome::written;
  int ticks = 0;
  void progress_open(const std::string&, const std::string&) override {
    ++ticks;
    nested = autosave_game();
  }
};

TEST_F(AutoSave, ANestedTickWhileWritingDoesNotWriteAgain) {
  TickWhileSaving services;
  install_services(&services);
  game_changed = 1;
  EXPECT_EQ(autosave_game(), autosave_outcome::written);
  EXPECT_EQ(services.ticks, 1);
  EXPECT_EQ(services.nested, autosave_outcome::busy);
  EXPECT_FALSE(autosave_running());
  EXPECT_TRUE(fs::exists(copy()));
}

TEST(AutoSavePath, NamesTheCopyAfterTheGame) {
  EXPECT_EQ(autosave_path_for("D:\\Games\\Battle.OPS"), "D:/Games/Battle-AUTOSAVE.OPS");
  EXPECT_EQ(autosave_path_for("/g/Long name.ops"), "/g/Long name-AUTOSAVE.OPS");
  EXPECT_EQ(autosave_period_ms(10), 600000);
  EXPECT_EQ(autosave_period_ms(0), 0);
}

}  // namespace
}  // namespace kvrgame
