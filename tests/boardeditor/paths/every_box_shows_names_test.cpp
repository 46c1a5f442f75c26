// The board editor's boxes and menus name files as the user typed them, in a folder "Ordner äé ж": letters of
// the code page and one outside it alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/hand_over.h"
#include "boardeditor/dialogs/new_map.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/names_as_typed.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

const std::string folder_name = "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6";

TEST(EveryBoxShowsNamesAsTyped, BoardEditor) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string folder = dir.path() + folder_name + "/";
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.is_regular_file()) fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
  const std::string board = folder + "Brett \xC3\xA4 \xD0\xB6.MAP";
  fs::copy_file(demo, board);

  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    // Save As over a board of that name: the question names it.
    s.answer_file(board);
    s.answer_box(wfc::id_no, "Save As");
    s.cancel_file();
    f.pick("SaveMapAs");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(kvr_test::as_shown(s.boxes().back().text).find("Brett \xC3\xA4 \xD0\xB6.MAP already exists"),
              std::string::npos)
        << kvr_test::as_shown(s.boxes().back().text);

    // Opened, the board is named in the recent boards as it is on the disk.
    s.answer_file(board);
    f.pick("OpenMapFile1");
    EXPECT_EQ(board_path, board);
    EXPECT_FALSE(kvr_test::where_shown(board).empty()) << "the recent boards name the board as typed";

    // Changed and closed: the save question names it.
    f.pick("Pre208Hexes");
    bool asked = false;
    on_show(s, "KVRMsgBox", [&asked](VclForm& q) {
      asked = true;
      EXPECT_TRUE(kvr_test::shown_exactly("Save changes to Brett \xC3\xA4 \xD0\xB6.MAP?"))
          << "the question does not name the board as typed";
      q.click("Button2");
    });
    f.close();
    EXPECT_TRUE(asked);
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

// The new board from scans: kvrbase handed nothing over, and the box names the file it looked for in a
// program folder of that name.
TEST(EveryBoxShowsNamesAsTyped, BoardEditorHandOverNotFound) {
  kvr_test::TempFolder dir;
  const std::string home = dir.path() + folder_name + "/";
  fs::create_directories(home);
  setenv("KVR_HOME", home.c_str(), 1);
  ASSERT_EQ(HandOverPath(), home + "temp_sim.fil");
  shell::testing::StartRecorder starts;
  starts.stand_in("kvrbase", [] { return 0; });
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "File Error");
  wfc::testing::on_show(s, "NewMap", [](VclForm& f) {
    f.click("Digital");
    f.click("Cancel");
  });
  EXPECT_EQ(ShowNewMap(), vcl::mrCancel);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  const wfc::BoxRecord* box = kvr_test::last_box_captioned(s.boxes(), "File Error");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kvr_test::as_shown(box->text), "Could not open file: " + home + "temp_sim.fil");
}

}  // namespace
}  // namespace kvrmap::window_test
