// The play program's boxes, fields and menus name files and folders as the user typed them, in a folder
// "Ordner äé ж": letters of the code page and one outside it alike. Only what the game file stores keeps the
// code page, and the box that asks before such a save names the path in full.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/files/program_lists.h"
#include "platform/base/system_path.h"
#include "platform/shell/program_folder.h"
#include "tests/support/demo_window.h"
#include "tests/support/names_as_typed.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

const std::string folder_name = "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6";
const std::string game_name = "Zug \xC3\xA4\xD0\xB6";

class EveryBoxShowsNamesAsTyped : public DemoWindow {
 protected:
  void SetUp() override {
    DemoWindow::SetUp();
    folder = dir.folder() + folder_name + "/";
    fs::create_directories(folder);
  }
  // Save As to `path`; `board` answers "Copy Map and Symbol Files?". The caller queues what follows.
  void save_as(wfc::testing::Script& s, const std::string& path, int board) {
    s.answer_file(path);
    s.answer_box(board, "Copy Map and Symbol Files?");
  }
  // The text of the last box of `caption`, as it showed.
  static std::string shown_box(const wfc::testing::Script& s, const std::string& caption) {
    const wfc::BoxRecord* b = kvr_test::last_box_captioned(s.boxes(), caption);
    return b ? kvr_test::as_shown(b->text) : "(no box " + caption + ")";
  }
  std::string folder;
};

// Save As's replace question, its refusal beside another board, and its question before a save that would
// name a file the game file cannot hold.
TEST_F(EveryBoxShowsNamesAsTyped, SaveAsQuestions) {
  // Another game's info pages under the chosen name: the question names them.
  std::ofstream(folder + game_name + ".IPX") << "another game's";
  {
    wfc::testing::Script s;
    s.answer_file(folder + game_name + ".OPS");
    s.answer_box(wfc::id_no, "Save Game File As");
    s.cancel_file();
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_NE(shown_box(s, "Save Game File As").find(game_name + ".IPX"), std::string::npos)
        << shown_box(s, "Save Game File As");
  }
  fs::remove(folder + game_name + ".IPX");
  // Saved there with its board.
  {
    wfc::testing::Script s;
    save_as(s, folder + game_name + ".OPS", wfc::id_yes);
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(map_file_path.path(), folder + "DEMO.MAP");
  }
  // Beside another board of its board's name without its own: refused, naming its board's folder.
  const std::string other = dir.folder() + "other/";
  fs::create_directories(other);
  std::ofstream(other + "DEMO.MAP") << "another board";
  {
    wfc::testing::Script s;
    save_as(s, other + "X.OPS", wfc::id_no);
    s.answer_box(wfc::id_ok, "Save Game File As");
    s.cancel_file();
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_NE(shown_box(s, "Save Game File As").find("its own board in " + folder), std::string::npos)
        << shown_box(s, "Save Game File As");
  }
  // Elsewhere without its board, which the game file cannot name: the question names the board in full.
  const std::string plain = dir.folder() + "plain/";
  fs::create_directories(plain);
  {
    wfc::testing::Script s;
    save_as(s, plain + "X.OPS", wfc::id_no);
    s.answer_box(wfc::id_no, "Save Game File As");
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_NE(shown_box(s, "Save Game File As").find(folder + "DEMO.MAP"), std::string::npos)
        << shown_box(s, "Save Game File As");
    EXPECT_TRUE(fs::is_empty(plain));
  }
}

// The log-on's welcome, the recent games in the File menu and the box of a recent list that cannot be
// written.
TEST_F(EveryBoxShowsNamesAsTyped, LogOnRecentGamesAndTheirList) {
  const std::string game = folder + game_name + ".OPS";
  {
    wfc::testing::Script s;
    save_as(s, game, wfc::id_yes);
    window().pick_menu(1006);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  {
    wfc::testing::Script s;
    s.answer_file(game);
    std::string welcome;
    s.on_open("ID_log_on_form", [&](wfc::testing::Form& d) {
      welcome = kvr_test::where_shown("Welcome to the game: " + game_name + ".", false);
      d.select("playerbox", 1);
      d.click("log_in");
    });
    s.on_open("ID_password_form", [](wfc::testing::Form& d) {
      d.type("textbox", kvr_demo::blue_password);
      d.click("ok_button");
    });
    window().pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_FALSE(welcome.empty()) << "the log-on welcomes to the game by its name as typed";
    EXPECT_EQ(logged_on_player, 1);
  }
  EXPECT_FALSE(kvr_test::where_shown(game).empty()) << "the File menu names the recent game as typed";

  // The program folder in a folder of that name, its recent list impossible to write.
  const std::string home = folder + "programs/";
  fs::create_directories(home + "LASTGAME.LST/held");
  setenv("KVR_HOME", home.c_str(), 1);
  ASSERT_EQ(wfc::program_folder(), home);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Recent Games List Not Updated");
  game_changed = 1;
  window().pick_menu(1005);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_NE(shown_box(s, "Recent Games List Not Updated").find(home + "LASTGAME.LST"), std::string::npos)
      << shown_box(s, "Recent Games List Not Updated");
}

// Preferences > File Directories/Folders: a folder typed with letters outside ASCII is found and kept; one
// picked with Change shows as it is named.
TEST_F(EveryBoxShowsNamesAsTyped, DefaultFolders) {
  const std::string games = folder + "Spiele \xD0\xB6/";
  fs::create_directories(games);
  // The other folders are not asked about: they name none.
  for (wfc::WFilePath* f : {&default_path_names.pictures_dir, &default_path_names.sounds_dir,
                            &default_path_names.player_pictures_dir, &default_path_names.video_dir})
    *f = wfc::WFilePath();
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Action Complete");
    s.on_open("ID_set_default_dirs_form", [&](wfc::testing::Form& f) {
      f.type("textb_4", wfc::shown_path(games));
      f.click("ok");
    });
    window().pick_menu(1149);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(default_path_names.games_dir.path(), games);
  }
  wfc::testing::Script s;
  s.answer_file(folder + "Klang \xC3\xA4.wav");
  bool shown_games = false, shown_sounds = false;
  s.on_open("ID_set_default_dirs_form", [&](wfc::testing::Form& f) {
    shown_games = kvr_test::shown_exactly(games);
    f.click("cb_5");
    shown_sounds = kvr_test::shown_exactly(folder);
    f.click("cancel");
  });
  window().pick_menu(1149);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_TRUE(shown_games) << "the games folder shows as typed";
  EXPECT_TRUE(shown_sounds) << "the folder picked with Change shows as it is named";
  EXPECT_EQ(default_path_names.sounds_dir.path(), folder);
}

}  // namespace
}  // namespace kvrgame::test
