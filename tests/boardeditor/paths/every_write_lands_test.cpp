// The board editor's Save and Save As against targets that a plain rename would betray: a symbolic link
// into another folder (the link's target gets the new board, the link stays), a private file (it stays
// private), a write-protected file and a full disk (refused with a box that says why, every file as it was).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_bits(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(EveryWriteLandsWhereTheUserMeant, BoardEditorLinksPermissionsAndFullDisks) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string shared = dir.path() + "shared/";
  fs::create_directories(shared);
  const auto all_files = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
      if (e.is_symlink())
        all[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        all[e.path().string()] = contents(e.path());
    }
    return all;
  };
  enum class Target { link, private_file, write_protected, full_disk };
  struct Row {
    const char* what;
    Target target;
    const char* reason;  // in the box of a refused write
  };
  const Row rows[] = {{"a link into another folder", Target::link, nullptr},
                      {"a private file", Target::private_file, nullptr},
                      {"a write-protected file", Target::write_protected, "The file is write-protected."},
                      {"a full disk", Target::full_disk, "The disk is full."}};
  wfc::testing::Script s;
  s.answer_unqueued([](const wfc::BoxRecord& b) {
    return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                         : wfc::id_ok;
  });
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    for (const bool save_as : {false, true}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(save_as ? "Save As, " : "Save, ") + row.what);
        const fs::path target = save_as ? dir.file("OTHER.MAP") : demo;
        const fs::path real = row.target == Target::link ? fs::path(shared + "LINKED.MAP") : target;
        if (!fs::exists(real)) fs::copy_file(demo, real);
        std::ofstream(real, std::ios::binary | std::ios::app) << "old";
        if (row.target == Target::link) {
          fs::remove(target);
          fs::create_symlink(real, target);
        }
        if (row.target == Target::private_file) fs::permissions(real, fs::perms(0600));
        if (row.target == Target::write_protected) fs::permissions(real, fs::perms(0444));
        const auto before = all_files();
        const std::size_t boxes = s.boxes().size();

        if (row.target == Target::full_disk) wfc::fail_writes_for_tests(ENOSPC);
        if (save_as) {
          s.answer_file(target.string());
          f.pick("SaveMapAs");
        } else {
          f.pick("SaveMapFile");
        }
        wfc::fail_writes_for_tests(0);

        const auto after = all_files();
        if (!row.reason) {
          EXPECT_TRUE(contents(real) != before.at(real.string())) << "the target holds its old bytes";
          if (row.target == Target::link) {
            EXPECT_TRUE(fs::is_symlink(target));
            EXPECT_EQ(fs::read_symlink(target), real);
          }
          if (row.target == Target::private_file) {
            EXPECT_EQ(mode_bits(real), 0600u);
          }
          for (const auto& [path, bytes] : before) {
            if (path != real.string()) {
              EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", bytes) << path;
            }
          }
        } else {
          EXPECT_EQ(after, before);
          bool told = false;
          for (std::size_t i = boxes; i < s.boxes().size(); ++i)
            if (s.boxes()[i].text.find(row.reason) != std::string::npos) told = true;
          EXPECT_TRUE(told) << "no box says: " << row.reason;
        }
        // The next row starts from a plain board where the demo was.
        if (row.target == Target::write_protected) fs::permissions(real, fs::perms(0644));
        if (row.target == Target::link) {
          fs::remove(target);
          fs::copy_file(real, target);
          fs::remove(real);
        }
        if (save_as) {
          // Back to the demo's own board.
          s.answer_file(demo);
          f.pick("SaveMapAs");
        }
      }
    }
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
  wfc::fail_writes_for_tests(0);
}

}  // namespace
}  // namespace kvrmap::window_test
