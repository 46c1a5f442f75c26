// The recent games are read when the program starts, whatever its command line, so that a game opened later
// goes in front of them and none is lost: the control panel, which lists the same file, still lists every
// game. Each open is reached as the player reaches it: the tool bar's Open button, File > Open, the start
// with a digit as the control panel gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "panel/panel_files.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class RecentGames : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    kvr_demo::DemoFiles files;
    ASSERT_TRUE(kvr_demo::write_demo_game(dir.file("one/"), files));
    one = files.game_path;
    ASSERT_TRUE(kvr_demo::write_demo_game(dir.file("two/"), files));
    two = files.game_path;
    for (const char* name : {"a/A.OPS", "b/B.OPS", "c/C.OPS"}) dir.touch(name);
  }
  void TearDown() override { reset_program_state(); }

  std::string game(const char* name) const { return dir.file(name); }
  // LASTGAME.LST as the programs write it.
  void write_list(const std::vector<std::string>& games) const {
    std::ofstream out(dir.file("LASTGAME.LST"), std::ios::binary | std::ios::trunc);
    for (const std::string& g : games) {
      out << g;
      out.put('\0');
    }
  }
  // What the control panel lists as the recent games, from the same file.
  std::vector<std::string> panel_games() const {
    std::vector<std::string> games;
    for (const std::string& g : kvr2::read_recent_lists(wfc::program_folder()).games)
      if (!g.empty()) games.push_back(g);
    return games;
  }
  // The program started as the control panel starts it, with `args` on its command line.
  main_form* start(Script& s, const std::string& args) const {
    if (!args.empty()) test::log_in_as(s, 1, kvr_demo::blue_password);
    wfc::set_command_line(args);
    main_form* form = create_main_form();
    wfc::set_command_line("");
    return form;
  }

  test::ProgramFolder dir;
  std::string one, two;
};

TEST_F(RecentGames, TheRecentListsKeepEveryGameWhateverTheStart) {
  const std::string a = game("a/A.OPS"), b = game("b/B.OPS"), c = game("c/C.OPS");
  struct Row {
    const char* what;
    const char* args;  // the command line: "" as Play Game starts the program, a digit for a recent game
    bool button;       // the game opened with the tool bar's Open button, else File > Open
    std::vector<std::string> after;
  };
  const Row rows[] = {
      {"no argument, the Open button", "", true, {two, a, b, one, c}},
      {"no argument, File > Open", "", false, {two, a, b, one, c}},
      {"the third recent game, then the Open button", "2", true, {two, one, a, b, c}},
      {"the third recent game, then File > Open", "2", false, {two, one, a, b, c}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_program_state();
    write_list({a, b, one, c});
    Script s;
    main_form* form = start(s, row.args);
    ASSERT_NE(form, nullptr);
    if (*row.args) {
      ASSERT_EQ(game_file_path.path(), one);
      EXPECT_EQ(panel_games(), (std::vector<std::string>{one, a, b, c})) << "the game opened goes first";
    }
    s.answer_file(two);
    test::log_in_as(s, 1, kvr_demo::blue_password);
    wfc::testing::Form window(*form);
    if (row.button)
      window.click("open_button");
    else
      window.pick_menu(1003);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(game_file_path.path(), two);
    EXPECT_EQ(panel_games(), row.after);
    for (int i = 0; i < recent_game_slots; ++i)
      EXPECT_EQ(recent_games[i].path(), row.after[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace kvrgame
