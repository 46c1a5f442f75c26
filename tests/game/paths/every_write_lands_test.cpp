// Every command of the play program that writes a game file, against targets that a plain rename would
// betray: a symbolic link into another folder (the link's target gets the new bytes, the link stays), a
// private file (it stays private), a write-protected file and a full disk (refused with a box that says why,
// every file as it was).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/data/model/game_settings.h"
#include "platform/base/file_stream.h"
#include "tests/support/demo_window.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_of(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

class EveryWriteLandsWhereTheUserMeant : public DemoWindow {
 protected:
  void TearDown() override {
    wfc::fail_writes_for_tests(0);
    DemoWindow::TearDown();
  }
  // Every file under the program folder's game folders, links as the text they point at.
  std::map<std::string, std::string> folder_files() const {
    std::map<std::string, std::string> all;
    for (const char* sub : {"game", "shared", "far"}) {
      const fs::path root = dir.folder() + sub;
      std::error_code ec;
      if (!fs::exists(root, ec)) continue;
      for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_symlink())
          all[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
          all[e.path().string()] = bytes_of(e.path());
      }
    }
    return all;
  }
};

enum class Target { link, private_file, write_protected, full_disk };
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
  struct TargetRow {
    const char* what;
    Target target;
    const char* reason;  // in the box of a refused write
  };
  const TargetRow targets[] = {
      {"a link into another folder", Target::link, nullptr},
      {"a private file", Target::private_file, nullptr},
      {"a write-protected file", Target::write_protected, "The file is write-protected."},
      {"a full disk", Target::full_disk, "The disk is full."},
  };
  for (const CommandRow& c : commands) {
    for (const TargetRow& t : targets) {
      SCOPED_TRACE(std::string(c.what) + ", " + t.what);
      reopen_as(1);
      game_changed = 1;
      const fs::path target = dir.folder() + c.target;
      fs::create_directories(target.parent_path());
      fs::create_directories(dir.folder() + "shared");
      // The target there before, as another copy of the game.
      const fs::path real = t.target == Target::link ? fs::path(dir.folder() + "shared/LINKED.OPS") : target;
      if (!fs::exists(real)) fs::copy_file(files.game_path, real);
      std::ofstream(real, std::ios::binary | std::ios::app) << "old";
      if (t.target == Target::link) {
        if (target == fs::path(files.game_path)) fs::remove(target);
        fs::create_symlink(real, target);
      }
      if (t.target == Target::private_file) fs::permissions(real, fs::perms(0600));
      if (t.target == Target::write_protected) fs::permissions(real, fs::perms(0444));
      const auto before = folder_files();
      const std::string old_bytes = bytes_of(real);

      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord& b) {
        return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                             : wfc::id_ok;
      });
      if (t.target == Target::full_disk) wfc::fail_writes_for_tests(ENOSPC);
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
      wfc::fail_writes_for_tests(0);

      if (!t.reason) {
        EXPECT_TRUE(bytes_of(real) != old_bytes) << "the target holds its old bytes";
        if (t.target == Target::link) {
          EXPECT_TRUE(fs::is_symlink(target));
          EXPECT_EQ(fs::read_symlink(target), real);
        }
        if (t.target == Target::private_file) {
          EXPECT_EQ(mode_of(real), 0600u);
        }
        // No file that was there changed but the target (a copy into the other folder may replace its own).
        const auto after = folder_files();
        for (const auto& [path, content] : before) {
          if (path == real.string() ||
              (c.command == Command::save_as_with_copies && path.rfind(dir.folder() + "far/", 0) == 0))
            continue;
          EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", content) << path;
        }
      } else {
        EXPECT_EQ(folder_files(), before);
        bool told = false;
        for (const wfc::BoxRecord& b : s.boxes())
          if (b.text.find(t.reason) != std::string::npos) told = true;
        EXPECT_TRUE(told) << "no box says: " << t.reason;
        if (t.target == Target::write_protected) {
          EXPECT_EQ(mode_of(real), 0444u);
        }
      }
      if (t.target == Target::write_protected) fs::permissions(real, fs::perms(0644));
      fs::remove_all(dir.folder() + "far");
      fs::remove_all(dir.folder() + "shared");
      fs::remove(target);
    }
  }
}

}  // namespace
}  // namespace kvrgame::test
