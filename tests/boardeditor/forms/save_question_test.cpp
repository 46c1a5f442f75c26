// The save question of a changed board closed with its close box answers nothing: the command that asked
// (Exit, Open, a recent board, New) does not go on, and the board stays open with its changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// Save Map/Board As over another board answered No, Yes or with the box's close, and the place-name
// editor's save question closed: No and the close box leave every file as it was, and the closed question
// leaves the editor open with its edits.
TEST(KvrmapSaveAs, SaveQuestionsLoseNothing) {
  namespace fs = std::filesystem;
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  const std::string other = dir.file("OTHER.MAP");
  fs::copy_file(path, other);
  auto files = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      std::ifstream in(e.path(), std::ios::binary);
      all[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  };
  const auto before = files();
  struct Row {
    const char* what;
    int answer;  // to the replace question; its close box answers No
  };
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    f.pick("Pre208Hexes");  // a change to the board
    for (const Row& row : {Row{"No", wfc::id_no}, Row{"close box", wfc::id_no}}) {
      SCOPED_TRACE(row.what);
      s.answer_file(other);
      s.answer_box(row.answer, "Save As", "OTHER.MAP already exists.\n\rDo you want to replace it?");
      // No chooses again: the dialog comes back, and is cancelled.
      s.cancel_file();
      f.pick("SaveMapAs");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(files(), before);
      EXPECT_EQ(board_path, path);
      EXPECT_EQ(map_changed, 1);
    }

    // The place-name editor on a hex without a name: a name typed, then Done.
    int c = 0, r = 0;
    SplitUpperLeftHex(c, r);
    const int hex = hex_of(c + 1, r + 1);
    const int names = placename_count();
    struct Answer {
      const char* what;
      bool editor_close_box;  // the editor closed with its close box, which is Done
      int answer;             // to "Save changes to PlaceName?"; its close box is Cancel
      bool stays_open, stored;
    };
    const Answer answers[] = {{"close box", false, wfc::id_cancel, true, false},
                              {"the editor's close box, then the question's", true, wfc::id_cancel, true, false},
                              {"No", false, wfc::id_no, false, false},
                              {"the editor's close box, then Yes", true, wfc::id_yes, false, true},
                              {"Yes", false, wfc::id_yes, false, true}};
    f.pick("PlaceCity");
    for (const Answer& a : answers) {
      SCOPED_TRACE(a.what);
      on_show(s, "AddLocation", [&](VclForm& d) {
        d.type("LocText", "Mill");
        s.answer_box(a.answer, "Save Changes?", "Save changes to PlaceName?");
        if (a.editor_close_box)
          d.close();
        else
          d.click("CancelBtn");
        EXPECT_EQ(d.vcl_form()->Visible(), a.stays_open);
        if (!a.stays_open) return;
        // Still open with the name typed: Save stores it after all.
        EXPECT_EQ(d.text("LocText"), "Mill");
        d.click("UpdteBtn");
      });
      click(f, hex);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      // The list ends with its end record: a new name goes in before it.
      const bool named = placename_count() == names + 1 && placename_array[names - 1].hex == hex;
      EXPECT_EQ(named, a.stays_open || a.stored);
      EXPECT_EQ(files(), before);
      // The next row starts from a hex without a name.
      if (named) RemovePlaceName(names - 1);
    }

    // Yes replaces the other board.
    s.answer_file(other);
    s.answer_box(wfc::id_yes, "Save As");
    f.pick("SaveMapAs");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(board_file_name, "OTHER.MAP");
    EXPECT_EQ(map_changed, 0);
    const auto after = files();
    EXPECT_NE(after.at(other), before.at(other));
    EXPECT_EQ(after.at(path), before.at(path));
    f.close();
  });
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvrmap::window_test
