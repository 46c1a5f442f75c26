// Folders and names with letters outside ASCII, and spaces, through the board editor's own file dialogs:
// Save As, Open of the result, and the folder copied elsewhere and opened there. The recent list, which the
// control panel reads too, names the board as the disk does; the caption shows the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "panel/panel_files.h"
#include "platform/base/system_path.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

TEST(AnyFolderNameRoundTrips, BoardEditor) {
  namespace fs = std::filesystem;
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  struct Row {
    const char* folder;
    const char* name;
  };
  const Row rows[] = {{"Karte ä", "Brett ä 1"}, {"Carte é", "Plateau é"}, {"Карта ж", "Доска ж 2"}};
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.folder);
      const std::string folder = dir.path() + row.folder + "/";
      fs::create_directories(folder);
      // The board names its symbol set by name alone: the set goes beside it.
      for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.is_regular_file() && e.path().extension() != ".MAP")
          fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
      const std::string board = folder + row.name + ".MAP";
      s.answer_file(board);
      f.pick("SaveMapAs");
      EXPECT_EQ(board_path, board);
      EXPECT_TRUE(fs::exists(board));
      EXPECT_EQ(f.caption(), "KVR 2 Map/Board Editor: " + wfc::shown_path(std::string(row.name) + ".MAP"));

      s.answer_file(board);
      f.pick("OpenMapFile1");
      EXPECT_EQ(board_ready, 1);
      EXPECT_EQ(board_path, board);

      const std::string copied = dir.path() + "copy of " + row.folder + "/";
      fs::copy(folder, copied, fs::copy_options::recursive);
      s.answer_file(copied + row.name + ".MAP");
      f.pick("OpenMapFile1");
      EXPECT_EQ(board_ready, 1);
      EXPECT_EQ(board_path, copied + row.name + ".MAP");
      EXPECT_EQ(kvr2::read_recent_lists(wfc::program_folder()).boards[0], copied + row.name + ".MAP");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    }
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

// A board whose symbol set is named in letters outside the code page cannot name it in its file: the user is
// told before anything is written; No writes nothing, Yes saves.
TEST(AnyFolderNameRoundTrips, ASetTheBoardCannotNameIsToldBeforeTheSave) {
  namespace fs = std::filesystem;
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    board_set_name = "\xD0\xBD\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x80";  // a set named in Cyrillic
    for (const int answer : {wfc::id_no, wfc::id_yes}) {
      SCOPED_TRACE(answer == wfc::id_yes ? "Yes" : "No");
      s.answer_file(dir.file("NEW.MAP"));
      s.answer_box(answer, "Save Map/Board");
      f.pick("SaveMapAs");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(fs::exists(dir.file("NEW.MAP")), answer == wfc::id_yes);
      EXPECT_EQ(board_path, answer == wfc::id_yes ? dir.file("NEW.MAP") : demo);
    }
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

}  // namespace
}  // namespace kvrmap::window_test
