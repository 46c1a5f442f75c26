/*
 * Tests reading "KVR_DIRS.LST" from the program folder. Fields ended by semicolons fill the
 * pictures, sounds, games, player pictures and video folders in that order, and anything after the
 * fifth is ignored. A missing list, or a field that names no existing folder, leaves that folder
 * empty, while the program folder is set in both tests.
 */
#include "basemaps/default_dirs.h"

#include <gtest/gtest.h>

#include "basemaps/base_state.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

void write_list(const std::string& text) {
  std::ofstream(test::program_folder() + "KVR_DIRS.LST", std::ios::binary) << text;
}

TEST(DefaultDirs, FiveFieldsEachEndedBySemicolon) {
  const std::string f = test::program_folder();
  for (const char* d : {"p", "s", "g", "pp", "v"}) std::filesystem::create_directory(f + d);
  write_list(f + "p;" + f + "s;" + f + "g;" + f + "pp;" + f + "v;" + f + "ignored;");
  read_default_dirs();
  const auto& d = default_path_names;
  EXPECT_EQ(d.program_dir, f);
  EXPECT_EQ(d.pictures_dir, f + "p");
  EXPECT_EQ(d.sounds_dir, f + "s");
  EXPECT_EQ(d.games_dir, f + "g");
  EXPECT_EQ(d.player_pictures_dir, f + "pp");
  EXPECT_EQ(d.video_dir, f + "v");
}

TEST(DefaultDirs, MissingListOrFoldersLeaveThemEmpty) {
  read_default_dirs();
  EXPECT_EQ(default_path_names.program_dir, test::program_folder());
  EXPECT_TRUE(default_path_names.games_dir.empty());

  const std::string f = test::program_folder();
  std::filesystem::create_directory(f + "g");
  // A folder that is not there, a line break that becomes part of the next field, and a cut list.
  write_list(f + "nowhere;\r\n" + f + "g;" + f + "g;");
  read_default_dirs();
  EXPECT_TRUE(default_path_names.pictures_dir.empty());
  EXPECT_TRUE(default_path_names.sounds_dir.empty());  // "\r\n" + the folder names no folder
  EXPECT_EQ(default_path_names.games_dir, f + "g");
  // The list holds only three fields, so the last two folders stay empty.
  EXPECT_TRUE(default_path_names.player_pictures_dir.empty());
  EXPECT_TRUE(default_path_names.video_dir.empty());
}

}  // namespace
}  // namespace kvrbase
