/*
 * Tests the file dialog forms that pick saved games, boards and symbol sets. Each test shows a
 * form with run_form, which creates it with no parent, while a Script supplies the dialog's
 * answers and records every file dialog and box the form showed. The tests then check what the
 * dialog was given, which global path received the choice, and the two results dialog_param and
 * file_resolved, which SetUp seeds with 5 so a form that sets neither is caught. Forms differ in
 * whether they save, force an extension, refuse network paths or ask before a cancel.
 */
#include "game/data/forms/file_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "game/data/files/base_map_list.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "game/main/program_state.h"
#include "platform/testing/script.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class FileChoice : public ::testing::Test {
 protected:
  // Distinct folders for the game, board, set and last choice let StartingFoldersAndNames tell
  // which one each form starts from.
  void SetUp() override {
    reset_program_state();
    dialog_param = 5;
    file_resolved = 5;
    game_file_path = wfc::WFilePath("/games/war/WAR.OPS");
    map_file_path = wfc::WFilePath("/boards/EUROPE.MAP");
    sym_set_path = wfc::WFilePath("/sets/OLD.SET");
    chosen_file_path = wfc::WFilePath("/chosen/thing.MAP");
  }
  void TearDown() override { reset_program_state(); }

  template <class F>
  void run() {
    F form;
    form.create(nullptr);
    EXPECT_FALSE(form.created());
  }
};

// One row of expectations for a form: name labels failures, run shows the form, title, filter and
// pattern are what its dialog must be given, save says whether it is a save dialog that asks
// before replacing, and target is the global that receives the choice.
struct Member {
  const char* name;
  std::function<void()> run;
  const char* title;
  const char* filter;
  const char* pattern;
  bool save;
  wfc::WFilePath* target;
};

template <class F>
void run_form() {
  F form;
  form.create(nullptr);
}

std::vector<Member> members() {
  return {
      {"OpenOpsForm", run_form<OpenOpsForm>, "Select a KVR Saved Game to Load", "KVR Saved Games (*.OPS)", "*.OPS",
       false, &game_file_path},
      {"OpsSaveFileName", run_form<OpsSaveFileName>, "Save Game File As", "KVR Saved Games (*.OPS)", "*.OPS", true,
       &game_file_path},
      {"GetMapFileToLink", run_form<GetMapFileToLink>, "Select The Map/Game Board To Use With This Game",
       "KVR Maps/Game Boards (*.MAP)", "*.MAP", false, &map_file_path},
      {"OpenV1MapForm", run_form<OpenV1MapForm>, "Select a KVR v1 Map to Convert", "KVR v1 Saved Maps (xx.MAP)",
       "??.MAP", false, &map_file_path},
      {"GetSymFileToLink", run_form<GetSymFileToLink>, "Select The Symbol Set To Use With This Map",
       "KVR Symbols Sets (*.SET)", "*.SET", false, &sym_set_path},
      {"MapSaveFileName", run_form<MapSaveFileName>, "Save Map/Board File As", "KVR Map/Boards (*.MAP)", "*.MAP",
       true, &map_file_path},
      {"OpenMapForm", run_form<OpenMapForm>, "Select a KVR Map/Board to Load", "KVR Saved Maps (*.MAP)", "*.MAP",
       false, &map_file_path},
      {"OpenV1SymForm", run_form<OpenV1SymForm>, "Select a KVR v1 Symbol Set to Convert",
       "KVR v1 Symbol Sets (xx.SET)", "??.SET", false, &sym_set_path},
      {"OpenSymForm", run_form<OpenSymForm>, "Select a KVR Symbol Set to Load", "KVR Symbol Sets (*.SET)", "*.SET",
       false, &sym_set_path},
  };
}

TEST_F(FileChoice, EachFormAsksWithItsTitleAndFiltersAndStoresTheChoice) {
  kvr_test::TempFolder dir;
  for (const auto& m : members()) {
    // Called again so each form starts from the same globals, since the fixture ran SetUp only
    // once for the whole loop.
    SetUp();
    // The game form only accepts a file that exists.
    const std::string chosen = dir.path() + "CHOSEN.OPS";
    // Every form gets the same existing .OPS file, so the game form's existence check passes while
    // other forms may change its extension.
    std::ofstream(chosen) << "x";
    Script s;
    s.answer_file(chosen);
    // A save form asks before it replaces the file that is there.
    if (m.save) s.answer_box(wfc::id_yes, m.title, "CHOSEN.OPS already exists.\n\rDo you want to replace it?");
    m.run();
    ASSERT_EQ(s.file_dialogs().size(), 1u) << m.name;
    const auto& r = s.file_dialogs()[0];
    EXPECT_EQ(r.save, m.save) << m.name;
    EXPECT_EQ(r.title, m.title) << m.name;
    ASSERT_EQ(r.filters.size(), 2u) << m.name;
    EXPECT_EQ(r.filters[0].first, m.filter) << m.name;
    EXPECT_EQ(r.filters[0].second, m.pattern) << m.name;
    EXPECT_EQ(r.filters[1].first, "All Files (*.*)") << m.name;
    EXPECT_EQ(r.filters[1].second, "*.*") << m.name;
    EXPECT_EQ(r.ok_text, "OK") << m.name;
    EXPECT_EQ(dialog_param, 1) << m.name;
    EXPECT_EQ(file_resolved, 1) << m.name;
    // Only the folder is compared because forms that force their extension change the chosen name.
    EXPECT_EQ(wfc::WFilePath(chosen).folder(), m.target->folder()) << m.name;
    // Only a save form shows a box: the replace question.
    EXPECT_EQ(s.boxes().size(), m.save ? 1u : 0u) << m.name;
    EXPECT_TRUE(s.all_answers_used()) << m.name;
  }
}

// A board saved over another takes that board's list of base maps with it (written over, or removed when
// this board has none): the question before the replace names both, and No asks for another name. Over the
// board's own file the list is left alone and only the board is named.
TEST_F(FileChoice, TheBoardSaveQuestionNamesTheListBesideTheBoardItReplaces) {
  kvr_test::TempFolder dir;
  // other.sml is lower case beside OTHER.MAP, and the question names it as it is on disk.
  for (const char* f : {"OTHER.MAP", "other.sml", "OWN.MAP", "OWN.SML"}) std::ofstream(dir.path() + f) << "x";
  // OWN.MAP is marked as the board whose list is loaded, so saving over it names only the board.
  base_map_list_board = dir.path() + "OWN.MAP";
  struct Row {
    const char* chosen;
    int answer;
    const char* question;
  } rows[] = {
      {"OTHER.MAP", wfc::id_no,
       "These files already exist:\n\r    OTHER.MAP\n\r    other.sml\n\rDo you want to replace them?"},
      {"OTHER.MAP", wfc::id_yes,
       "These files already exist:\n\r    OTHER.MAP\n\r    other.sml\n\rDo you want to replace them?"},
      {"OWN.MAP", wfc::id_yes, "OWN.MAP already exists.\n\rDo you want to replace it?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chosen);
    SetUp();
    // Set again because SetUp resets program state.
    base_map_list_board = dir.path() + "OWN.MAP";
    Script s;
    s.answer_file(dir.path() + row.chosen);
    s.answer_box(row.answer, "Save Map/Board File As", row.question);
    // After No the dialog comes back; cancelling it ends the save with dialog_param 0.
    if (row.answer == wfc::id_no) s.cancel_file();
    run_form<MapSaveFileName>();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(dialog_param, row.answer == wfc::id_yes ? 1 : 0);
  }
}

// Every answer ends in .TXT: the save forms and GetSymFileToLink replace it with their own
// extension, while the open forms and GetMapFileToLink keep it.
TEST_F(FileChoice, ExtensionIsForcedOnlyWhereTheFormSaysSo) {
  struct Case {
    std::function<void()> run;
    wfc::WFilePath* target;
    const char* expected;
  } cases[] = {
      {run_form<MapSaveFileName>, &map_file_path, "/out/NAME.MAP"},
      {run_form<OpsSaveFileName>, &game_file_path, "/out/NAME.OPS"},
      {run_form<GetSymFileToLink>, &sym_set_path, "/out/NAME.SET"},
      {run_form<OpenMapForm>, &map_file_path, "/out/NAME.TXT"},
      {run_form<OpenSymForm>, &sym_set_path, "/out/NAME.TXT"},
      {run_form<GetMapFileToLink>, &map_file_path, "/out/NAME.TXT"},
  };
  for (const auto& c : cases) {
    Script s;
    s.answer_file("/out/NAME.TXT");
    c.run();
    EXPECT_EQ(c.target->path(), c.expected);
    EXPECT_EQ(dialog_param, 1);
  }
}

TEST_F(FileChoice, CancelReturnsAtOnceWithNothingResolved) {
  // The two link forms are left out because they ask before accepting a cancel.
  for (auto run : {run_form<OpenOpsForm>, run_form<OpsSaveFileName>, run_form<OpenV1MapForm>,
                   run_form<MapSaveFileName>, run_form<OpenMapForm>, run_form<OpenV1SymForm>, run_form<OpenSymForm>}) {
    Script s;
    s.cancel_file();
    // Reseeded each pass, since the previous form already set them to 0.
    dialog_param = 5;
    file_resolved = 5;
    run();
    EXPECT_EQ(dialog_param, 0);
    EXPECT_EQ(file_resolved, 0);
    EXPECT_TRUE(s.boxes().empty());
    // The game path from SetUp survives, so a cancel writes no global.
    EXPECT_EQ(game_file_path.path(), "/games/war/WAR.OPS");
  }
}

TEST_F(FileChoice, LinkFormsAskBeforeACancelAndNoShowsTheDialogAgain) {
  for (auto run : {run_form<GetSymFileToLink>, run_form<GetMapFileToLink>}) {
    Script s;
    // The first cancel is answered No, which brings the dialog back; the second cancel is
    // confirmed with Yes.
    s.cancel_file()
        .answer_box(wfc::id_no, "Confirmation", "Really want to cancel file conversion?")
        .cancel_file()
        .answer_box(wfc::id_yes, "Confirmation");
    run();
    EXPECT_EQ(s.file_dialogs().size(), 2u);
    EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::question);
    EXPECT_EQ(s.boxes()[0].buttons, wfc::Buttons::yes_no);
    EXPECT_EQ(dialog_param, 0);
    EXPECT_EQ(file_resolved, 0);
    EXPECT_TRUE(s.all_answers_used());
  }
  Script s;
  // After No the second dialog picks B.MAP; the set form keeps its folder and forces .SET.
  s.cancel_file().answer_box(wfc::id_no).answer_file("/maps/B.MAP");
  run_form<GetSymFileToLink>();
  EXPECT_EQ(dialog_param, 1);
  EXPECT_EQ(file_resolved, 1);
  EXPECT_EQ(sym_set_path.path(), "/maps/B.SET");
}

TEST_F(FileChoice, NetworkPathIsRefusedByOpeningFormsAfterTheGlobalIsOverwritten) {
  struct Case {
    std::function<void()> run;
    const char* caption;
    wfc::WFilePath* target;
  } cases[] = {
      {run_form<GetMapFileToLink>, "Map File Error", &map_file_path},
      {run_form<OpenV1MapForm>, "Map File Error", &map_file_path},
      {run_form<OpenMapForm>, "Map File Error", &map_file_path},
      {run_form<GetSymFileToLink>, "Symbol File Error", &sym_set_path},
      {run_form<OpenV1SymForm>, "Symbol File Error", &sym_set_path},
      {run_form<OpenSymForm>, "Symbol File Error", &sym_set_path},
  };
  for (const auto& c : cases) {
    Script s;
    s.answer_file("\\\\server\\share\\B.MAP").answer_box(wfc::id_ok, c.caption,
                                                           "Error Code: File or Path does not exist.");
    c.run();
    EXPECT_EQ(dialog_param, 0);
    EXPECT_EQ(file_resolved, 0);
    // The global already holds the refused path, in forward slashes, even though the form reports
    // failure.
    EXPECT_EQ(c.target->path(), "//server/share/B.MAP");
    // A refused open ends the form: no second dialog is shown.
    EXPECT_EQ(s.file_dialogs().size(), 1u);
    EXPECT_TRUE(s.all_answers_used());
  }
}

TEST_F(FileChoice, SavingFormsRefuseANetworkPathAndAskAgainFromIt) {
  struct Case {
    std::function<void()> run;
    const char* caption;
    wfc::WFilePath* target;
    const char* expected;
  } cases[] = {
      {run_form<MapSaveFileName>, "Map File Error", &map_file_path, "/home/B.MAP"},
      {run_form<OpsSaveFileName>, "Game File Error", &game_file_path, "/home/B.OPS"},
  };
  for (const auto& c : cases) {
    Script s;
    // The refused name is offered again in the second dialog; the second answer, a local path
    // without extension, is accepted with the form's extension added.
    s.answer_file("//server/share/B")
        .answer_box(wfc::id_ok, c.caption, "Error Code: File or path can not be created.")
        .answer_file("/home/B");
    c.run();
    ASSERT_EQ(s.file_dialogs().size(), 2u);
    EXPECT_EQ(s.file_dialogs()[1].name, "//server/share/B");
    EXPECT_EQ(dialog_param, 1);
    EXPECT_EQ(file_resolved, 1);
    EXPECT_EQ(c.target->path(), c.expected);
  }
}

TEST_F(FileChoice, OpenOpsFormRefusesAFileThatDoesNotExistAndFindsOneInAnotherCase) {
  kvr_test::TempFolder dir;
  std::ofstream(dir.path() + "Real.OPS") << "x";
  {
    Script s;
    s.answer_file(dir.path() + "missing.OPS")
        .answer_box(wfc::id_ok, "Game File Error", "Error Code: File or Path does not exist.");
    run_form<OpenOpsForm>();
    EXPECT_EQ(dialog_param, 0);
    EXPECT_EQ(file_resolved, 0);
    // The refused path is still left in game_file_path.
    EXPECT_EQ(game_file_path.path(), dir.path() + "missing.OPS");
  }
  Script s;
  // The file on disk is Real.OPS; asking for REAL.OPS succeeds, so the existence check finds it in
  // another case.
  s.answer_file(dir.path() + "REAL.OPS");
  run_form<OpenOpsForm>();
  EXPECT_EQ(dialog_param, 1);
  EXPECT_EQ(file_resolved, 1);
}

TEST_F(FileChoice, StartingFoldersAndNames) {
  default_path_names.games_dir = wfc::WFilePath("/home/player/Game Sets/");
  // Per the rows: the open game form starts in the games folder with no name; the save forms start
  // in the folder of the current game or board with its full path as name; the map link form
  // starts beside the game with the board's file name; the set link form starts beside the board;
  // the V1 map and board open forms start in the last chosen folder; the two set open forms start
  // at "C:\\".
  struct Case {
    std::function<void()> run;
    const char* folder;
    const char* name;
    bool asks_on_cancel = false;
  } cases[] = {
      {run_form<OpenOpsForm>, "/home/player/Game Sets/", ""},
      {run_form<OpsSaveFileName>, "/games/war/", "/games/war/WAR.OPS"},
      {run_form<GetMapFileToLink>, "/games/war/", "EUROPE.MAP", true},
      {run_form<OpenV1MapForm>, "/chosen/", ""},
      {run_form<GetSymFileToLink>, "/boards/", "", true},
      {run_form<MapSaveFileName>, "/boards/", "/boards/EUROPE.MAP"},
      {run_form<OpenMapForm>, "/chosen/", ""},
      {run_form<OpenV1SymForm>, "C:\\", ""},
      {run_form<OpenSymForm>, "C:\\", ""},
  };
  for (const auto& c : cases) {
    Script s;
    s.cancel_file();
    // Link forms ask before a cancel; Yes lets it end.
    if (c.asks_on_cancel) s.answer_box(wfc::id_yes);
    c.run();
    ASSERT_EQ(s.file_dialogs().size(), 1u);
    EXPECT_EQ(s.file_dialogs()[0].folder, c.folder);
    EXPECT_EQ(s.file_dialogs()[0].name, c.name);
  }
  // No folder for saved games: the root of the original system, which the dialog turns into home.
  default_path_names.games_dir = wfc::WFilePath();
  Script s;
  s.cancel_file();
  run_form<OpenOpsForm>();
  EXPECT_EQ(s.file_dialogs()[0].folder, "C:\\");
}

// The form's own window stays hidden behind each dialog; its rectangle is either fixed or taken
// from dialog_pos_x and dialog_pos_y.
TEST_F(FileChoice, NoFormShowsAnEmptyWindowBehindItsDialog) {
  {
    Script s;
    s.answer_file("/x/A");
    run_form<OpsSaveFileName>();
    const auto& r = s.file_dialogs()[0];
    EXPECT_EQ(r.owner, "ID_OpsSaveFileName");
    EXPECT_FALSE(r.owner_visible);
    EXPECT_EQ(r.owner_rect, (wfc::Rect{0, 0, 150, 200}));
  }
  {
    Script s;
    s.answer_file("/x/A");
    // These positions stay set into the next block, since SetUp does not run between blocks; that
    // block zeroes them.
    dialog_pos_x = 40;
    dialog_pos_y = 60;
    run_form<GetSymFileToLink>();
    const auto& r = s.file_dialogs()[0];
    EXPECT_FALSE(r.owner_visible);
    EXPECT_EQ(r.owner_rect, (wfc::Rect{40, 60, 500, 300}));
  }
  {
    Script s;
    s.answer_file("/x/A");
    dialog_pos_x = dialog_pos_y = 0;
    run_form<OpenV1MapForm>();
    // With the saved position at 0, 0 the owner is expected at 300, 100 instead.
    EXPECT_EQ(s.file_dialogs()[0].owner_rect, (wfc::Rect{300, 100, 500, 300}));
  }
  {
    Script s;
    s.answer_file("/x/A");
    run_form<MapSaveFileName>();
    EXPECT_FALSE(s.file_dialogs()[0].owner_visible);
    EXPECT_EQ(s.file_dialogs()[0].owner_rect, (wfc::Rect{150, 150, 500, 300}));
  }
}

TEST_F(FileChoice, FileInUseGivesTheSharingErrorAndTheDialogStaysUp) {
  Script s;
  // The first choice is reported as already in use: the error box comes, then the dialog's second
  // answer is taken.
  s.answer_file_in_use("/maps/A.MAP")
      .answer_box(wfc::id_ok, "File Sharing Error!", "The selected file is already loaded into KVR")
      .answer_file("/maps/B.MAP");
  run_form<OpenMapForm>();
  EXPECT_EQ(map_file_path.path(), "/maps/B.MAP");
  EXPECT_EQ(dialog_param, 1);
  EXPECT_EQ(s.boxes()[0].icon, wfc::Icon::error);
  EXPECT_TRUE(s.all_answers_used());
}

// A Windows drive path and a rooted POSIX path count as local; UNC paths in either slash style, a
// bare name and an empty string do not.
TEST(HasDrivePart, LocalPathsOnlyPass) {
  EXPECT_TRUE(has_drive_part("C:\\games\\a.OPS"));
  EXPECT_TRUE(has_drive_part("/home/a.OPS"));
  EXPECT_FALSE(has_drive_part("\\\\server\\share\\a.OPS"));
  EXPECT_FALSE(has_drive_part("//server/share/a.OPS"));
  EXPECT_FALSE(has_drive_part("a.OPS"));
  EXPECT_FALSE(has_drive_part(""));
}

}  // namespace
}  // namespace kvrgame
