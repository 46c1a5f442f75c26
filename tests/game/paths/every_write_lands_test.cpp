// Every command of the play program that writes a game file, against targets that a plain rename would
// betray: a symbolic link into another folder (the link's target gets the new bytes, the link stays), a
// private file (it stays private), a write-protected file and a full disk (refused with a box that says why,
// every file as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/model/game_settings.h"
#include "tests/support/demo_window.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;
using kvr_test::WriteTarget;
using kvr_test::WriteTargetRow;

class EveryWriteLandsWhereTheUserMeant : public DemoWindow {
 protected:
  void TearDown() override {
    kvr_test::end_write_target();
    DemoWindow::TearDown();
  }
  // Every file under the program folder's game folders.
  std::map<std::string, std::string> folder_files() const {
    return kvr_test::files_below({dir.folder() + "game", dir.folder() + "shared", dir.folder() + "far"});
  }
};

enum class Command { save, save_as, save_as_with_copies, autosave };

TEST_F(EveryWriteLandsWhereTheUserMeant, LinksPermissionsAndFullDisks) {
  struct CommandRow {
    const char* what;
    Command command;
    const char* target;  // under the program folder
  };
  const CommandRow commands[] = {
      {"File > Save", Command::save, "game/DEMO.OPS"},
      {"File > Save As, no copies", Command::save_as, "game/OTHER.OPS"},
      {"File > Save As into another folder, with copies", Command::save_as_with_copies, "far/OTHER.OPS"},
      {"auto-save", Command::autosave, "game/DEMO-AUTOSAVE.OPS"},
  };
  for (const CommandRow& c : commands) {
    for (const WriteTargetRow& t : kvr_test::write_target_rows) {
      SCOPED_TRACE(std::string(c.what) + ", " + t.what);
      reopen_as(1);
      game_changed = 1;
      const fs::path target = dir.folder() + c.target;
      fs::create_directories(target.parent_path());
      fs::create_directories(dir.folder() + "shared");
      // The target there before, as another copy of the game.
      const fs::path real =
          t.target == WriteTarget::link ? fs::path(dir.folder() + "shared/LINKED.OPS") : target;
      wfc::testing::Script s;
      kvr_test::answer_yes_to_every_question(s);
      kvr_test::stage_write_target(t, target, real, files.game_path);
      const auto before = folder_files();
      const std::string old_bytes = kvr_test::file_bytes(real);
      switch (c.command) {
        case Command::save:
          window().pick_menu(1005);
          break;
        case Command::save_as:
        case Command::save_as_with_copies:
          s.answer_file(target.string());
          window().pick_menu(1006);
          break;
        case Command::autosave:
          form->autosave_timer.raise(wfc::ev::timer);
          break;
      }
      kvr_test::end_write_target();
      // No file that was there changes but the target (a copy into the other folder may replace its own).
      kvr_test::expect_write_landed(
          t, target, real, old_bytes, before, folder_files(), s, 0, [&](const std::string& path) {
            return c.command == Command::save_as_with_copies && path.rfind(dir.folder() + "far/", 0) == 0;
          });
      if (t.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0644));
      fs::remove_all(dir.folder() + "far");
      fs::remove_all(dir.folder() + "shared");
      fs::remove(target);
    }
  }
}

}  // namespace
}  // namespace kvrgame::test
