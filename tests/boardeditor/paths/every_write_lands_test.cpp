// The board editor's Save and Save As against targets that a plain rename would betray: a symbolic link
// into another folder (the link's target gets the new board, the link stays), a private file (it stays
// private), a write-protected file and a full disk (refused with a box that says why, every file as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/write_targets.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;
using kvr_test::WriteTarget;
using kvr_test::WriteTargetRow;

TEST(EveryWriteLandsWhereTheUserMeant, BoardEditorLinksPermissionsAndFullDisks) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string shared = dir.path() + "shared/";
  fs::create_directories(shared);
  wfc::testing::Script s;
  kvr_test::answer_yes_to_every_question(s);
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    for (const bool save_as : {false, true}) {
      for (const WriteTargetRow& row : kvr_test::write_target_rows) {
        SCOPED_TRACE(std::string(save_as ? "Save As, " : "Save, ") + row.what);
        const fs::path target = save_as ? dir.file("OTHER.MAP") : demo;
        const fs::path real = row.target == WriteTarget::link ? fs::path(shared + "LINKED.MAP") : target;
        kvr_test::stage_write_target(row, target, real, demo);
        const auto before = kvr_test::files_below({dir.path()});
        const std::string old_bytes = kvr_test::file_bytes(real);
        const std::size_t boxes = s.boxes().size();
        if (save_as) {
          s.answer_file(target.string());
          f.pick("SaveMapAs");
        } else {
          f.pick("SaveMapFile");
        }
        kvr_test::end_write_target();
        kvr_test::expect_write_landed(row, target, real, old_bytes, before,
                                      kvr_test::files_below({dir.path()}), s, boxes);
        // The next row starts from a plain board where the demo was.
        if (row.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0644));
        if (row.target == WriteTarget::link) {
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
  kvr_test::end_write_target();
}

}  // namespace
}  // namespace kvrmap::window_test
