/*
 * Tests how the command-line argument picks a game from the recent-games list. Each test writes
 * LASTGAME.LST, loads it with read_last_games, and then checks the entry index that
 * recent_game_from_command_line returns, or -1 when nothing opens. The fixture resets program
 * state before and after each test, so no list carries over.
 */
#include "game/main/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/files/program_lists.h"
#include "game/main/program_state.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    // Four real game files exist, so every listed path can pass an existence check unless a test
    // deletes it.
    for (int i = 0; i < 4; ++i) dir.touch("games/game" + std::to_string(i) + ".OPS");
  }
  void TearDown() override { reset_program_state(); }
  // LASTGAME.LST as the programs write it: each path ended by a 0 byte.
  void write_list(int count) {
    std::ofstream out(dir.file("LASTGAME.LST"), std::ios::binary);
    for (int i = 0; i < count; ++i) {
      out << game(i);
      out.put('\0');
    }
  }
  std::string game(int i) const { return dir.file("games/game" + std::to_string(i) + ".OPS"); }
  test::ProgramFolder dir;
};

TEST_F(CommandLine, FirstCharacterPicksAnExistingRecentGame) {
  write_list(4);
  read_last_games();
  struct Case {
    const char* args;
    int entry;
  };
  // Only the first character counts: "12" picks entry 1, " 1" fails on the space, and "4" lies
  // past the four entries.
  const Case cases[] = {{"3", 3}, {"0", 0}, {"12", 1}, {"4", -1}, {"7", -1}, {"x", -1}, {"", -1}, {" 1", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(recent_game_from_command_line(c.args), c.entry) << "'" << c.args << "'";
}

TEST_F(CommandLine, ZeroWithTheFirstFileDeletedOpensTheNextListedGame) {
  write_list(3);
  std::filesystem::remove(game(0));
  read_last_games();
  // Entry 0 still succeeds because the deleted first file drops out of the list and the rest move
  // up.
  ASSERT_EQ(recent_game_from_command_line("0"), 0);
  EXPECT_EQ(recent_games[0].path(), game(1));
  EXPECT_EQ(recent_games[1].path(), game(2));

  // With no listed file left, nothing opens.
  for (auto& g : recent_games) g = wfc::WFilePath();
  // The list was emptied first, so this second read must find both remaining files gone.
  std::filesystem::remove(game(1));
  std::filesystem::remove(game(2));
  read_last_games();
  EXPECT_EQ(recent_game_from_command_line("0"), -1);
}

TEST_F(CommandLine, AFileDeletedAfterTheListWasReadOpensNothing) {
  write_list(2);
  read_last_games();
  // The file goes after the list was read, so the existence check must happen when the argument is
  // taken.
  std::filesystem::remove(game(1));
  EXPECT_EQ(recent_game_from_command_line("1"), -1);
}

}  // namespace
}  // namespace kvrgame
