// The panel's files: "intro.def", the default folders it makes, and the recent lists it reads by the play
// program's own rule.
#include "panel/panel_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/files/program_lists.h"
#include "game/data/model/preferences.h"
#include "game/main/command_line.h"
#include "tests/panel/panel_fixture.h"

namespace kvr2::test {
namespace {

namespace fs = std::filesystem;

using PanelFiles = PanelFolder;

TEST_F(PanelFiles, IntroDefReadsWhatIsThereAndZeroForWhatIsMissing) {
  struct Case {
    std::vector<std::uint8_t> file;
    bool present;
    int after, suppress;
  } cases[] = {
      {{}, false, 0, 0},           {{}, true, 0, 0}, {{7}, true, 7, 0}, {{0, 1}, true, 0, 1},
      {{3, 255, 9}, true, 3, 255},
  };
  for (const Case& c : cases) {
    fs::remove(program + "intro.def");
    if (c.present) write_bytes(program + "intro.def", c.file);
    const intro_bytes b = read_intro_def(program);
    EXPECT_EQ(b.after_selection, c.after) << c.file.size();
    EXPECT_EQ(b.suppress_warnings, c.suppress) << c.file.size();
  }
}

TEST_F(PanelFiles, IntroDefIsTwoBinaryBytesWrittenOverTheFileOfAnySpelling) {
  write_bytes(program + "INTRO.DEF", {9, 9, 9});
  ASSERT_TRUE(write_intro_def(program, {10, 13}));
  // A line feed and a carriage return stay single bytes.
  EXPECT_EQ(read_bytes(program + "INTRO.DEF"), (std::vector<std::uint8_t>{10, 13}));
  EXPECT_FALSE(fs::exists(program + "intro.def"));
}

TEST_F(PanelFiles, IntroDefThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  EXPECT_FALSE(write_intro_def(program + "no such folder/", {1, 1}));
  // A folder in the file's place cannot be replaced: the write fails and the folder stays.
  fs::create_directories(program + "intro.def");
  EXPECT_FALSE(write_intro_def(program, {1, 1}));
  EXPECT_TRUE(fs::is_directory(program + "intro.def"));
}

TEST_F(PanelFiles, DefaultDirsNameTheFoldersAboveTheProgramThatExistAndAreReadBackByThePlayProgram) {
  fs::create_directories(root + "Sounds");
  ASSERT_TRUE(make_default_dirs_file(program));
  const std::string text(reinterpret_cast<const char*>(read_bytes(program + "KVR_DIRS.LST").data()),
                         read_bytes(program + "KVR_DIRS.LST").size());
  EXPECT_EQ(text, root + ";" + root + "Sounds/;" + root + ";" + root + ";" + root + ";");

  kvrgame::read_default_dirs();
  EXPECT_EQ(kvrgame::default_path_names.sounds_dir.path(), root + "Sounds/");
  EXPECT_EQ(kvrgame::default_path_names.games_dir.path(), root);
  EXPECT_EQ(kvrgame::default_path_names.video_dir.path(), root);
}

TEST_F(PanelFiles, DefaultDirsAreMadeOnlyWhenMissingWrittenSafelyAndNeverForTheRootFolder) {
  write_bytes(program + "kvr_dirs.lst", {'x', ';'});
  EXPECT_FALSE(make_default_dirs_file(program));
  EXPECT_EQ(read_bytes(program + "kvr_dirs.lst"), (std::vector<std::uint8_t>{'x', ';'}));
  EXPECT_EQ(default_dirs_text("/"), "");
  EXPECT_FALSE(make_default_dirs_file("/"));
  EXPECT_FALSE(fs::exists("/KVR_DIRS.LST"));
  // A folder the file cannot be written in gives no file and no crash.
  EXPECT_FALSE(make_default_dirs_file(program + "gone/"));
  EXPECT_FALSE(fs::exists(program + "gone"));
  // A program one folder below the root has the root above it.
  EXPECT_EQ(default_dirs_text("/KVR2/").substr(0, 2), "/;");
}

TEST_F(PanelFiles, BoardListCountByteIsIgnoredAndOnlyExistingBoardsAreKept) {
  std::vector<std::string> boards;
  for (const char* name : {"a.map", "b b.map", "c.map", "d.map"}) {
    touch(root + name);
    boards.push_back(root + name);
  }
  write_list(program + "maps.lst", boards, {3});
  recent_lists l = read_recent_lists(program);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(l.boards[static_cast<std::size_t>(i)], boards[static_cast<std::size_t>(i)]);
  EXPECT_EQ(l.boards[4], "");

  fs::remove(boards[1]);
  l = read_recent_lists(program);
  EXPECT_EQ(l.boards[1], boards[2]);
  EXPECT_EQ(l.boards[3], "");
}

TEST_F(PanelFiles, RecentListsKeepLongPathsMatchCaseAndDropACutPath) {
  const std::string long_name = std::string(240, 'g') + ".OPS";
  touch(root + long_name);
  touch(root + "Second.ops");
  write_list(program + "lastgame.lst", {root + long_name, root + "SECOND.OPS"});
  std::vector<std::uint8_t> bytes = read_bytes(program + "lastgame.lst");
  const std::string cut = root + "Second.ops";
  bytes.insert(bytes.end(), cut.begin(), cut.end());  // no 0 byte: cut by the end of the file
  write_bytes(program + "lastgame.lst", bytes);

  const recent_lists l = read_recent_lists(program);
  EXPECT_EQ(l.games[0], root + long_name);
  EXPECT_EQ(l.games[1], root + "SECOND.OPS");
  EXPECT_EQ(l.games[2], "");
  EXPECT_EQ(l.boards[0], "");
}

TEST_F(PanelFiles, AtMostFiveOfManyAreKept) {
  std::vector<std::string> games;
  for (int i = 0; i < 8; ++i) {
    games.push_back(root + "g" + std::to_string(i) + ".ops");
    touch(games.back());
  }
  write_list(program + "LASTGAME.LST", games);
  const recent_lists l = read_recent_lists(program);
  EXPECT_EQ(l.games[4], games[4]);
}

// The digit the panel passes for its k-th game is what the play program opens: both count by one rule.
TEST_F(PanelFiles, ThePlayProgramOpensTheGameThePanelShowsForEachDigit) {
  std::vector<std::string> games;
  for (const char* name : {"one.ops", "gone.ops", "Three.OPS", "gone too.ops", "five.ops", "six.ops"}) {
    games.push_back(root + name);
    if (std::string(name).find("gone") == std::string::npos) touch(games.back());
  }
  games[2] = root + "three.ops";  // spelt otherwise in the list than on disk
  write_list(program + "LASTGAME.LST", games);

  const recent_lists l = read_recent_lists(program);
  kvrgame::read_last_games();
  int shown = 0;
  for (int k = 0; k < recent_slots && !l.games[static_cast<std::size_t>(k)].empty(); ++k, ++shown) {
    const int d = kvrgame::recent_game_from_command_line(std::to_string(k));
    ASSERT_EQ(d, k);
    EXPECT_EQ(wfc::resolve_existing(kvrgame::recent_games[d].path()),
              wfc::resolve_existing(l.games[static_cast<std::size_t>(k)]));
  }
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(kvrgame::recent_game_from_command_line("4"), -1);
}

}  // namespace
}  // namespace kvr2::test
