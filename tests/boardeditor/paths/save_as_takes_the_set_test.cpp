// Save Map/Board As into another folder: the board names its symbol set by name alone and finds it only
// beside itself, so the user is asked whether the set goes along. Yes copies it with its strips, all or
// nothing; No saves the board alone, told that it will not find its set; Cancel saves nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folder_files(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
  }
  return files;
}

// The demo set's files of `folder`: the set, its order file, strips and digital maps (not the board, its
// list, pages or deck).
std::map<std::string, std::string> set_files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : folder_files(folder)) {
    const std::string ext = fs::path(name).extension().string();
    if (name.rfind("DEMO", 0) == 0 && name.rfind("DEMO-C", 0) != 0 &&
        (ext == ".SET" || ext == ".SDX" || ext == ".BMP"))
      files[name] = bytes;
  }
  return files;
}

TEST(BoardEditorSaveAsIntoAnotherFolder, TheSetGoesAlongStaysOrNothingIsSavedAsTheUserSays) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  struct Row {
    const char* what;
    int answer;            // to "Copy Symbol Set?", 0 when it is not asked
    bool other_set_there;  // a different set of the demo set's name in the folder, with a digital map
    bool same_set_there;   // the demo set there already
    bool full_disk;
    bool saved, set_there;
  };
  const Row rows[] = {
      {"Yes: the set goes along", wfc::id_yes, false, false, false, true, true},
      {"No: the board alone", wfc::id_no, false, false, false, true, false},
      {"Cancel: nothing", wfc::id_cancel, false, false, false, false, false},
      {"Yes over another set of that name: it is replaced whole", wfc::id_yes, true, false, false, true,
       true},
      {"No beside another set of that name: it stays", wfc::id_no, true, false, false, true, false},
      {"the same set there already: no question", 0, false, true, false, true, true},
      {"Yes on a full disk: nothing", wfc::id_yes, false, false, true, false, false},
  };
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    const std::map<std::string, std::string> demo_set = set_files(dir.path());
    ASSERT_GE(demo_set.size(), 11u);  // the set, its order file and nine strips
    int n = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const std::string folder = dir.path() + "row " + std::to_string(++n) + "/";
      fs::create_directories(folder);
      if (row.same_set_there)
        for (const auto& [name, bytes] : demo_set) std::ofstream(folder + name, std::ios::binary) << bytes;
      if (row.other_set_there) {
        for (const auto& [name, bytes] : demo_set)
          std::ofstream(folder + name, std::ios::binary) << bytes + "another set";
        std::ofstream(folder + "DEMO-Z1.BMP", std::ios::binary) << "another set's digital map";
      }
      const auto before = folder_files(folder);
      const std::string board = folder + "MOVED.MAP";
      s.answer_file(board);
      if (row.answer) s.answer_box(row.answer, "Copy Symbol Set?");
      if (row.full_disk) {
        s.answer_box(wfc::id_ok, "File Error");
        wfc::fail_writes_for_tests(ENOSPC);
      }
      f.pick("SaveMapAs");
      wfc::fail_writes_for_tests(0);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      if (row.answer) {
        // The question names the set and says what becomes of the board without it.
        const std::string& text = s.boxes().at(s.boxes().size() - (row.full_disk ? 2 : 1)).text;
        EXPECT_NE(text.find("DEMO"), std::string::npos) << text;
        EXPECT_NE(text.find(wfc::shown_path(dir.path())), std::string::npos) << text;
        EXPECT_NE(text.find(row.other_set_there ? "different set" : "will not find"), std::string::npos)
            << text;
      }
      EXPECT_EQ(fs::exists(board), row.saved);
      if (!row.saved) {
        // Nothing of the board or the set is written, and the board in edit is the one it was.
        EXPECT_TRUE(folder_files(folder) == before);
        EXPECT_EQ(board_path, demo);
        EXPECT_EQ(set_folder, dir.path());
        continue;
      }
      EXPECT_EQ(board_path, board);
      // The set beside the board is the demo set byte for byte, nothing of another set left in it; or, when
      // it stayed, whatever was there is as it was.
      if (row.set_there) {
        EXPECT_TRUE(set_files(folder) == demo_set);
      } else {
        auto now = folder_files(folder);
        now.erase("MOVED.MAP");
        now.erase("MOVED.SML");
        EXPECT_TRUE(now == before);
      }
      // Only a set copied is the board's set from there on.
      EXPECT_EQ(set_folder, row.answer == wfc::id_yes ? folder : dir.path());
      // Opened from there, the board finds its set beside it, asking nothing.
      if (row.set_there) {
        const std::size_t boxes = s.boxes().size();
        s.answer_file(board);
        f.pick("OpenMapFile1");
        EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
        EXPECT_EQ(s.boxes().size(), boxes);
        EXPECT_EQ(board_ready, 1);
        EXPECT_EQ(set_folder, folder);
        EXPECT_EQ(strips_missing, 0);
      }
      // Back to the demo board for the next row.
      s.answer_file(demo);
      f.pick("OpenMapFile1");
      ASSERT_EQ(board_ready, 1);
      ASSERT_EQ(set_folder, dir.path());
    }
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

}  // namespace
}  // namespace kvrmap::window_test
