/*
 * Tests the file-name checks. is_bad_file_name_char judges single characters.
 * check_file_name_chars shows an error box only for a refused name. file_name_taken asks only when
 * the file already exists. Each case gets its own Script, which supplies the expected answer.
 * all_answers_used and boxes() then show exactly which boxes appeared.
 */
#include "game/data/model/file_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"

namespace kvrgame {
namespace {

TEST(FileNames, AllowedAndRefusedCharacters) {
  const std::string allowed = " ()+-0123456789=@ABCXYZabcxyz[]^_`{|}";
  for (char c : allowed) EXPECT_FALSE(is_bad_file_name_char(c)) << c;
  const std::string refused = "*,./:;<>?\\&!\"#$%'~";
  for (char c : refused) EXPECT_TRUE(is_bad_file_name_char(c)) << c;
  EXPECT_TRUE(is_bad_file_name_char('\t'));
  // The byte 0xE9 is refused like the punctuation above.
  EXPECT_TRUE(is_bad_file_name_char(static_cast<char>(0xE9)));  // accented letters are refused too
}

TEST(FileNames, CheckShowsTheBoxOnlyForARefusedName) {
  struct Case {
    const char* name;
    int length;
    bool refused;
  } cases[] = {{"MY GAME 2 (A)", 13, false}, {"GAME.1", 6, true}, {"A&B", 3, true},
               {"ABC.DEFGHI", 3, false},  // only the first three characters count
               {"AB\0.X", 5, false}};     // the check stops at the NUL
  for (const auto& c : cases) {
    wfc::testing::Script s;
    if (c.refused)
      s.answer_box(wfc::id_ok, "File Name Error",
                   "The file name you entered contains prohibited characters.\n\rPlease enter a new name.");
    // The view is at least 5 bytes, so "AB\0.X" keeps its NUL and '.'. The length argument bounds
    // the check, so "ABC.DEFGHI" with 3 looks only at "ABC". In "AB\0.X" the check stops at the
    // NUL before reaching '.'.
    EXPECT_EQ(check_file_name_chars(std::string_view(c.name, 5 > c.length ? 5 : c.length), c.length), c.refused)
        << c.name;
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), c.refused ? 1u : 0u);
  }
}

TEST(FileNames, FileNameTakenAsksOnlyForAnExistingFile) {
  kvr_test::TempFolder dir;
  const std::string path = dir.file("GAME.OPS");
  {
    wfc::testing::Script s;
    // With no file there is no question and the result is false.
    EXPECT_FALSE(file_name_taken(path));
    EXPECT_TRUE(s.boxes().empty());
  }
  std::ofstream(path) << "x";
  EXPECT_EQ(file_exists(path), 1);
  for (int answer : {wfc::id_yes, wfc::id_no}) {
    wfc::testing::Script s;
    s.answer_box(answer, "File Name Warning",
                 "The file name you entered already exists!\n\rDo you want to re-enter a new name?");
    // Yes, meaning re-enter a name, gives true, and No gives false.
    EXPECT_EQ(file_name_taken(path), answer == wfc::id_yes);
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::exclamation);
    EXPECT_EQ(s.boxes()[0].buttons, wfc::Buttons::yes_no);
  }
}

}  // namespace
}  // namespace kvrgame
