// Folders and names with letters outside ASCII, and spaces, through the board editor's own file dialogs:
// Save As, Open of the result, and the folder copied elsewhere and opened there. The recent list, which the
// control panel reads too, names the board as the disk does; the caption shows the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "panel/panel_files.h"
#include "platform/base/system_path.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/long_paths.h"
#include "tests/support/write_targets.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The set's name as a board file stores it: the header's bytes after the version, up to the NUL.
std::string stored_set_name(const std::string& board) {
  const std::string bytes = file_bytes(board);
  return bytes.substr(3, bytes.find('\0', 3) - 3);
}

// The demo board at `to`, naming `stored` (the bytes a board file holds) as its set.
void write_board_naming(const std::string& demo_board, const std::string& to, const std::string& stored) {
  std::string bytes = file_bytes(demo_board);
  bytes.replace(3, bytes.find('\0', 3) - 3, stored);
  std::ofstream(to, std::ios::binary) << bytes;
}

// The demo set's own files (the set, its strips and display order, not the deck's cards) copied into
// `folder` under the name `set`.
void copy_demo_set(const std::string& from, const std::string& folder, const std::string& set) {
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("DEMO", 0) != 0 || name.rfind("DEMO-C", 0) == 0) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".SET" && ext != ".BMP" && ext != ".SDX") continue;
    fs::copy_file(e.path(), folder + set + name.substr(4), fs::copy_options::overwrite_existing);
  }
}

TEST(AnyFolderNameRoundTrips, BoardEditor) {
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

// A board whose set is named with letters outside ASCII, as kvrbase names new sets and as boards from another
// machine hold them: the editor finds the set beside the board by the name the board stores, in the code page
// of the suite's files (or as the system's bytes, as some files hold them), or takes the one the user picks
// for a set that is not there; saved, the board names the set so that both programs find it again.
TEST(AnyFolderNameRoundTrips, BoardEditorFindsASetNamedInAnyLetters) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  struct Row {
    const char* set;     // the set's name on the disk
    const char* stored;  // what the board file names
    bool picked;         // the board names a set that is not there: the user picks this one
    const char* named = nullptr;  // the name the board keeps for it, when not `set`
  };
  const Row rows[] = {
      {"S\xC3\xA4tz", "S\xE4tz", false},
      {"Brett \xC3\xA9", "Brett \xE9", false},
      {"S\xC3\xA4tz", "S\xC3\xA4tz", false},  // the system's bytes, as a file written elsewhere may hold them
      {"S\xC3\xA4tz", "Fehlt", true},
      {"Brett \xC3\xA9", "Fehlt", true},
      // Named in capitals, as a disk blind to letter case lets a board name it.
      {"S\xC3\xA4tz", "S\xC4TZ", false, "S\xC3\x84TZ"},
  };
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    int n = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.stored) + " naming " + row.set +
                   (row.picked ? ", picked" : ", beside the board"));
      const std::string named = row.named ? row.named : row.set;
      const std::string folder = dir.path() + "row " + std::to_string(++n) + "/";
      copy_demo_set(dir.path(), folder, row.set);
      const std::string board = folder + "Karte.MAP";
      write_board_naming(demo, board, row.stored);

      s.answer_file(board);
      if (row.picked) s.answer_file(folder + row.set + ".SET");
      f.pick("OpenMapFile1");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(board_ready, 1);
      EXPECT_EQ(board_set_name, named);
      EXPECT_EQ(set_folder, folder);
      EXPECT_EQ(strips_missing, 0);

      f.pick("SaveMapFile");
      EXPECT_EQ(stored_set_name(board), wfc::stored_path(named));
      // Read back by the play program's reader and by the editor's, each in a process of its own.
      const KvrfileRun game = run_kvrfile({"board", board});
      EXPECT_EQ(game.exit_code, 0) << game.describe();
      // The play program names the file it found.
      EXPECT_NE(game.out.find(std::string("set: ") + row.set + ".SET\n"), std::string::npos) << game.out;
      const KvrfileRun editor = run_kvrfile({"--with", "kvrmap", "board", board});
      EXPECT_EQ(editor.exit_code, 0) << editor.describe();
      EXPECT_NE(editor.out.find(std::string("set: ") + named + "\n"), std::string::npos) << editor.out;

      // Opened again, the set is found beside the board without a question.
      s.answer_file(board);
      f.pick("OpenMapFile1");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(board_set_name, named);
      EXPECT_EQ(set_folder, folder);

      // Its set's name in capitals is the set's file, which a Save As refuses as it refuses the name as
      // spelt.
      if (std::string(row.set) != "S\xC3\xA4tz") continue;
      const auto before = kvr_test::files_below({folder});
      s.answer_file(folder + "S\xC3\x84TZ.set");
      s.answer_box(
          wfc::id_ok, "File In Use",
          wfc::shown_path(std::string(row.set) + ".SET") +
              " is a file of the open map/board and cannot be replaced.  \n\rPlease choose another name.");
      s.cancel_file();
      f.pick("SaveMapAs");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(kvr_test::files_below({folder}), before);
    }
    for (const wfc::BoxRecord& b : s.boxes())
      if (b.caption != "File In Use") ADD_FAILURE() << b.caption << ": " << b.text;
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

// A board in a folder of 250 characters, most of them Cyrillic (well over 255 bytes): saved, opened and
// reopened from the recent boards, as the system takes the path.
TEST(AnyFolderNameRoundTrips, BoardEditorTakesAPathAsLongAsTheSystemDoes) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string folder = kvr_test::long_cyrillic_folder(dir.path(), 250, "DEMO.MAP");
  copy_demo_set(dir.path(), folder, "DEMO");
  const std::string board = folder + "DEMO.MAP";
  ASSERT_EQ(kvr_test::characters_of(board), 250u);
  ASSERT_GT(board.size(), 300u);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    s.answer_file(board);
    f.pick("SaveMapAs");
    EXPECT_EQ(board_path, board);
    EXPECT_TRUE(fs::exists(board));
    s.answer_file(demo);
    f.pick("OpenMapFile1");
    EXPECT_EQ(board_path, demo);
    EXPECT_EQ(kvr2::read_recent_lists(wfc::program_folder()).boards[1], board);
    f.pick("MapB1");
    EXPECT_EQ(board_ready, 1);
    EXPECT_EQ(board_path, board);
    EXPECT_EQ(set_folder, folder);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    for (const wfc::BoxRecord& b : s.boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

}  // namespace
}  // namespace kvrmap::window_test
