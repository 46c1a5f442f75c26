// The save question of a changed board closed with its close box answers nothing: the command that asked
// (Exit, Open, a recent board, New) does not go on, and the board stays open with its changes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

TEST(SaveQuestion, ItsCloseBoxCancelsTheCommandAndKeepsTheChanges) {
  kvr_test::TempFolder dir, other;
  const std::string path = copy_demo(dir);
  const std::string other_path = copy_demo(other);
  // The other board in the recent list.
  {
    std::ofstream list(wfc::program_folder() + "maps.lst", std::ios::binary);
    list.put(1);
    list << other_path;
    list.put(0);
  }
  const char* commands[] = {"Exit1", "OpenMapFile1", "MapA1", "CreateNewMap1"};
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    f.pick("Pre208Hexes");  // a change to the board
    ASSERT_EQ(map_changed, 1);
    const int layout = pre208_layout;
    for (const char* command : commands) {
      SCOPED_TRACE(command);
      bool asked = false;
      on_show(s, "KVRMsgBox", [&](VclForm& q) {
        EXPECT_EQ(q.caption(), "Save Changes?");
        asked = true;
        q.close();
      });
      // Open would choose this board; nothing is chosen, as the command ends at the question.
      f.pick(command);
      EXPECT_TRUE(asked);
      EXPECT_TRUE(f.vcl_form()->Visible());
      EXPECT_EQ(board_ready, 1);
      EXPECT_EQ(board_path, path);
      EXPECT_EQ(map_changed, 1);
      EXPECT_EQ(pre208_layout, layout);
    }
    // No drops the changes and closes.
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  EXPECT_FALSE(MainForm->Visible());
  end_program();
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
}  // namespace kvrmap::window_test
