// The main window's save, zoom and turn commands, each reached the way a player reaches it: the menu item,
// its Ctrl key, the tool button, the click on the board. The game is the demo, opened as the control panel
// opens it.
#include "game/main/play_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/files/auto_save.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "game/replay/replay_settings.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "platform/wfc/controls.h"
#include "tests/support/demo_window.h"
#include "tests/support/kvrfile_summary.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"
#include "tests/support/write_targets.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int last_action_kind() {
  int opener = replay_last_action();
  return opener < 0 ? -1 : replay_array[static_cast<std::size_t>(opener) + 1];
}

int action_count() {
  return static_cast<int>(replay_action_openers().size());
}

using kvr_test::kvrfile_summary;

// The demo game open in the main window, as the control panel's "0" opens the first recent game.
class PlayCommands : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::DemoWindow::SetUp());
    ASSERT_EQ(game_file_path.path(), files.game_path);
    ASSERT_TRUE(form->save_button.enabled());
  }
  std::vector<std::uint8_t> recent_list() const { return bytes_of(dir.file("LASTGAME.LST")); }
  // The recent list with another game in front of this one.
  void put_other_game_first() {
    dir.touch("game/OTHER.OPS");
    const wfc::WFilePath kept = game_file_path;
    game_file_path = wfc::WFilePath(dir.file("game/OTHER.OPS"));
    write_last_games();
    game_file_path = kept;
    ASSERT_EQ(recent_games[0].name(), "OTHER");
  }

  Script script;
};

TEST_F(PlayCommands, SaveFromTheMenuTheButtonAndCtrlSRecordsEachSaveAndPutsTheGameFirstInTheRecentList) {
  const std::vector<std::string> before = kvrfile_summary(files.game_path);
  ASSERT_EQ(action_count(), 0);
  put_other_game_first();
  game_changed = 1;
  // The logged-on player's record keeps his view with the game.
  logged_on_player = 1;
  player_array[1].saved_view_hex = 99;
  player_array[1].saved_zoom = 2;

  window().pick_menu(1005);
  EXPECT_EQ(player_array[1].saved_view_hex, view_top_left_hex);
  EXPECT_EQ(player_array[1].saved_zoom, zoom_level);
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(last_action_kind(), replay_kind_game_saved);
  EXPECT_EQ(recent_games[0].path(), files.game_path);
  EXPECT_EQ(recent_games[1].name(), "OTHER");
  read_last_games();  // the list on disk says the same
  EXPECT_EQ(recent_games[0].path(), files.game_path);

  // The written game is the demo with one "Game Saved" in its replay, recorded by Blue, and nothing else
  // changed.
  std::vector<std::string> after = kvrfile_summary(files.game_path);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].rfind("replay length: ", 0) == 0) {
      EXPECT_EQ(std::stoi(after[i].substr(15)), std::stoi(before[i].substr(15)) + 2);
    } else if (before[i].rfind("replay actions: ", 0) == 0) {
      EXPECT_EQ(after[i], "replay actions: 1");
    } else if (before[i].rfind("replay makers: ", 0) == 0) {
      EXPECT_EQ(after[i], "replay makers: Blue (own password) 1");
    } else {
      EXPECT_EQ(after[i], before[i]);
    }
  }

  window().click("save_button");
  EXPECT_EQ(action_count(), 2);
  window().key('S', wfc::mod_ctrl, "redraw_button");
  EXPECT_EQ(action_count(), 3);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(script.boxes().empty());

  // The game's file is its players': the Visitor writes none of it, and leaves no save in its replay.
  {
    logged_on_player = -1;
    const std::vector<std::uint8_t> file = bytes_of(files.game_path);
    for (int way = 0; way < 3; ++way) {
      script.answer_box(wfc::id_ok, way == 2 ? "Save Game As" : "Save Game",
                        "The Visitor changes nothing in a game with players: log on as a player to do this.");
      if (way == 0) window().click("save_button");
      if (way == 1) window().key('S', wfc::mod_ctrl, "redraw_button");
      if (way == 2) window().pick_menu(1006);
    }
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(action_count(), 3);
    EXPECT_EQ(bytes_of(files.game_path), file);

    // Nor through the question New Game, Open and Exit ask of a game another player left changed: his Yes
    // is refused and stops the command, as a cancel does. He rolls no dice and writes no comment, which the
    // replay would record, and the auto-save writes no copy while he is logged on.
    const std::string refused = "The Visitor changes nothing in a game with players: log on as a player to do this.";
    struct Way {
      const char* caption;
      std::function<void()> run;
    };
    const Way ways[] = {
        {"Current Game Not Saved!", [this] { window().pick_menu(1001); }},
        {"Current Game Not Saved!", [this] { window().pick_menu(1003); }},
        {"Current Game Not Saved!", [this] { EXPECT_FALSE(form->close()); }},
        {"Roll Dice", [this] { window().key('D', 0, "redraw_button"); }},
        {"Roll Dice", [this] { window().click("roll_die_button"); }},
        {"Add a Comment to Replay", [this] { window().key('C', 0, "redraw_button"); }},
    };
    for (const Way& way : ways) {
      SCOPED_TRACE(way.caption);
      game_changed = 1;
      if (std::string(way.caption) == "Current Game Not Saved!")
        script.answer_box(wfc::id_yes, "Current Game Not Saved!", "");
      script.answer_box(wfc::id_ok, way.caption, refused);
      way.run();
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      EXPECT_EQ(main_form_ptr, form);
      EXPECT_EQ(game_file_path.path(), files.game_path);
    }
    script.on_open("ID_set_autosave_timer_form", [](wfc::testing::Form& f) { f.click("ok"); });
    window().pick_menu(1073);
    ASSERT_GT(autosave_on, 0);
    script.advance(autosave_period_ms(autosave_on) + 1000);
    EXPECT_FALSE(std::filesystem::exists(autosave_path_for(files.game_path)));
    autosave_on = 0;
    form->autosave_timer.stop();
    EXPECT_EQ(action_count(), 3);
    EXPECT_EQ(bytes_of(files.game_path), file);
    game_changed = 0;
    logged_on_player = 1;
  }

  // Opened again (Blue logs on), the game ends its replay with the last save.
  script.answer_file(files.game_path);
  test::log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(action_count(), 3);
  EXPECT_EQ(last_action_kind(), replay_kind_game_saved);
}

// Save As leaves the same mark as Save, in the file it writes: opened again, the game's undo stops at the
// save and takes back nothing that was saved with it.
TEST_F(PlayCommands, SaveAsRecordsTheSaveInTheFileItWritesAndCtrlAReachesIt) {
  const std::string copy = dir.file("game/COPY.OPS");
  replay_record_comment(comment_text_kind, "Before the copy");
  ASSERT_EQ(action_count(), 1);
  game_changed = 1;
  script.answer_file(copy);
  window().key('A', wfc::mod_ctrl, "redraw_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(game_file_path.path(), copy);
  EXPECT_EQ(recent_games[0].path(), copy);
  EXPECT_EQ(recent_games[1].path(), files.game_path);
  EXPECT_EQ(game_changed, 0);
  // The status line says it saved, and where.
  EXPECT_EQ(form->status_bar.pane_text(1).bytes(), "Game saved:  COPY.OPS");
  // The game in memory and the file written hold the save, recorded by Blue.
  EXPECT_EQ(last_action_kind(), replay_kind_game_saved);
  EXPECT_EQ(action_count(), 2);
  const std::vector<std::string> written = kvrfile_summary(copy);
  EXPECT_NE(std::find(written.begin(), written.end(), "replay actions: 2"), written.end());
  EXPECT_NE(std::find(written.begin(), written.end(), "replay makers: Blue (own password) 2"), written.end());

  // A Save As whose file choice is cancelled changes nothing, the replay included.
  const std::vector<std::uint8_t> list = recent_list();
  game_changed = 1;
  script.cancel_file();
  window().pick_menu(1006);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), copy);
  EXPECT_EQ(action_count(), 2);
  EXPECT_EQ(recent_list(), list);

  // Opened again, Blue's undo stops at the save: the comment saved with the game stays.
  game_changed = 0;
  script.answer_file(copy);
  test::log_in_as(script, 1, "blue");
  window().pick_menu(1003);
  ASSERT_EQ(game_file_path.path(), copy);
  ASSERT_EQ(action_count(), 2);
  script.answer_box(wfc::id_ok, "Last Action Information",
                    "The last action was a Game Saved record. The action can not be un-done.");
  update_tool_buttons(*form);
  window().click("undo_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(action_count(), 2);
  EXPECT_EQ(last_action_kind(), replay_kind_game_saved);

  // The save that Open's question makes leaves the mark too.
  const std::string answered = dir.file("game/ANSWERED.OPS");
  replay_record_comment(comment_text_kind, "Before the question");
  script.answer_box(wfc::id_yes, "Current Game Not Saved!");
  script.answer_file(answered);
  script.cancel_file();
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const std::vector<std::string> asked = kvrfile_summary(answered);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "replay actions: 4"), asked.end());
  EXPECT_EQ(last_action_kind(), replay_kind_game_saved);
}

TEST_F(PlayCommands, SaveKeepsTheReplayPauseInThePlayersRecordAndOpenTakesItBackUpToTwenty) {
  const int blue = logged_on_player;
  ASSERT_GE(blue, 0);
  const auto reopen = [&](const std::string& path) {
    script.answer_file(path);
    test::log_in_as(script, 1, "blue");
    window().pick_menu(1003);
    ASSERT_EQ(game_file_path.path(), path);
    ASSERT_EQ(logged_on_player, blue);
  };
  // Save, then Save As: each stores the pause first, so the written file carries it.
  struct Case {
    int menu;
    std::uint8_t saved;      // the pause when saving
    std::uint8_t changed;    // the pause between the save and the open
    std::uint8_t after;      // the pause once the game is opened again
  };
  int copies = 0;
  // 20 is "stop after each action"; a larger byte is no pause and leaves the one in use.
  for (const Case& c : {Case{1005, 7, 0, 7}, Case{1005, 0, 12, 0}, Case{1005, 19, 3, 19},
                        Case{1005, 20, 3, 20}, Case{1005, 21, 3, 3}, Case{1006, 5, 0, 5},
                        Case{1006, 20, 9, 20}}) {
    SCOPED_TRACE(testing::Message() << "menu " << c.menu << ", pause " << int(c.saved));
    replay_delay = c.saved;
    const std::string copy = dir.file("game/COPY" + std::to_string(++copies) + ".OPS");
    if (c.menu == 1006) script.answer_file(copy);
    window().pick_menu(c.menu);
    EXPECT_EQ(player_array[static_cast<std::size_t>(blue)].replay_pause, c.saved);
    replay_delay = c.changed;
    ASSERT_NO_FATAL_FAILURE(reopen(c.menu == 1006 ? copy : files.game_path));
    EXPECT_EQ(replay_delay, c.after);
    EXPECT_TRUE(script.all_answers_used());
  }
}

// The pause that Open restores is the one of the player who logs on, not of whoever was logged on before;
// a start of the program on the game restores it too.
TEST_F(PlayCommands, OpenRestoresThePauseOfThePlayerWhoLogsOn) {
  const int blue = logged_on_player, red = 2;
  ASSERT_EQ(std::string(player_array[static_cast<std::size_t>(red)].name).substr(0, 3), "Red");
  player_array[static_cast<std::size_t>(red)].replay_pause = 4;
  replay_delay = 7;
  window().pick_menu(1005);
  ASSERT_EQ(player_array[static_cast<std::size_t>(blue)].replay_pause, 7);

  script.answer_file(files.game_path);
  test::log_in_as(script, red, "red");
  window().pick_menu(1003);
  ASSERT_EQ(logged_on_player, red);
  EXPECT_EQ(replay_delay, 4);
  EXPECT_TRUE(script.all_answers_used());

  // The program started again on the game, Blue logging on.
  reset_program_state();
  ASSERT_EQ(replay_delay, 0);
  wfc::testing::Script log_on;
  test::log_in_as(log_on, blue, "blue");
  wfc::set_command_line("0");
  form = create_main_form();
  wfc::set_command_line("");
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(logged_on_player, blue);
  EXPECT_EQ(replay_delay, 7);
}

TEST_F(PlayCommands, SaveOfAGameWithoutANameAsksForOne) {
  game_file_path.set_file_name("");
  game_changed = 1;
  script.answer_file(dir.file("game/NAMED.OPS"));
  window().click("save_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(fs::exists(dir.file("game/NAMED.OPS")));
  EXPECT_EQ(game_file_path.name(), "NAMED");
  EXPECT_EQ(game_changed, 0);
}

// A folder that cannot be written into: its name is taken by a file (the tests run as root, who may write
// into any folder that exists).
TEST_F(PlayCommands, AFailedSaveKeepsTheFlagTheRecentListTheReplayAndThePreviousFile) {
  dir.touch("game/blocked");
  const std::vector<std::uint8_t> demo = bytes_of(files.game_path);
  put_other_game_first();
  const std::vector<std::uint8_t> list = recent_list();

  // Save under a name in that folder.
  game_file_path = wfc::WFilePath(dir.file("game/blocked/DEMO.OPS"));
  game_changed = 1;
  script.answer_box(wfc::id_ok, "Game File Error");
  window().pick_menu(1005);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(action_count(), 0);  // the save that did not happen is not in the history
  EXPECT_EQ(recent_list(), list);
  EXPECT_EQ(recent_games[0].name(), "OTHER");

  // Save As into it: the game keeps its own name and file.
  game_file_path = wfc::WFilePath(files.game_path);
  script.answer_file(dir.file("game/blocked/NEW.OPS"));
  script.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
  script.answer_box(wfc::id_ok, "File Copy Error");
  window().key('A', wfc::mod_ctrl, "redraw_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(action_count(), 0);
  EXPECT_EQ(recent_list(), list);
  EXPECT_EQ(bytes_of(files.game_path), demo);

  // Even a game saved a moment before keeps its flag clear after a failed save, as it was.
  window().pick_menu(1005);
  ASSERT_EQ(game_changed, 0);
  const int saved = action_count();
  game_file_path = wfc::WFilePath(dir.file("game/blocked/DEMO.OPS"));
  script.answer_box(wfc::id_ok, "Game File Error");
  window().click("save_button");
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(action_count(), saved);
}

// Save As into another folder that already holds another game's files under the names the copies take:
// its card files and info pages under the new game's name, and a board and set of the demo's names. Each
// copy asks before it replaces them (the game's files in one question, the board's in another), and each
// question says what No does. No to the game's files (as the question's close box answers) brings the file
// dialog back: cancelled, nothing is written and the game keeps its name, cards, pages and board. No to the
// board's, beside another board of its board's name, says so and brings the dialog back too. Yes replaces
// them, and takes away
// the other game's info page that this game does not have and the list of base maps of the board
// replaced, which this board does not have.
TEST_F(PlayCommands, EditorsLoseNothingUnasked) {
  parts.deck = true;
  ASSERT_NO_FATAL_FAILURE(reopen_as(1));
  const std::string game = dir.file("game/");
  const std::string cards = card_set_path.path();
  ASSERT_EQ(wfc::WFilePath(cards).folder(), game);
  // Every file of a folder with its bytes.
  const auto folder_files = [](const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = bytes_of(e.path());
    return files;
  };
  // A folder with another game's files: its deck's set and a strip, its info pages (page 4 a picture) under
  // the new game's name, its board and set under the demo's names with its base-map list, and a file of
  // its own.
  const auto other_folder = [&](const std::string& name) {
    const std::string folder = dir.file(name + "/");
    fs::create_directories(folder);
    for (const char* f : {"NEW-C1.SET", "NEW-C12.BMP", "NEW.IPX", "NEW.T0", "NEW.B4", "DEMO.MAP", "DEMO.SET",
                          "DEMO-T1.BMP", "demo.sml", "NOTES.TXT"})
      std::ofstream(folder + f, std::ios::binary) << "another game's " << f;
    return folder;
  };
  const std::string kept = other_folder("kept"), board_kept = other_folder("board_kept"),
                    replaced = other_folder("replaced");
  const auto kept_before = folder_files(kept);
  const std::string game_question =
      "These files already exist:\n\r    NEW-C1.SET\n\r    NEW-C12.BMP\n\r    NEW.IPX\n\r    NEW.T0\n\r"
      "    NEW.B4\n\rDo you want to replace them?\n\rNo chooses another name for the game.";
  const std::string board_question =
      "These files already exist:\n\r    DEMO.SET\n\r    DEMO-T1.BMP\n\r    DEMO.MAP\n\r    demo.sml\n\r"
      "Do you want to replace them?\n\rNo chooses another folder for the game: beside another map/board of "
      "its "
      "board's name, it would ask which of the two it plays on.";

  // No to the game's files, then the dialog cancelled: nothing anywhere changes.
  const std::vector<std::uint8_t> demo = bytes_of(files.game_path);
  game_changed = 1;
  script.answer_file(kept + "NEW.OPS");
  script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
  script.answer_box(wfc::id_no, "Save Game File As", game_question);
  script.cancel_file();
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(script.file_dialogs().size(), 2u) << "the dialog came back";
  EXPECT_EQ(script.file_dialogs()[1].name, kept + "NEW.OPS") << "at the name refused";
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(card_set_path.path(), cards);
  EXPECT_EQ(info_page_index_path.path(), game + "DEMO.IPX");
  EXPECT_EQ(folder_files(kept), kept_before);
  EXPECT_EQ(bytes_of(files.game_path), demo);

  // Yes to the game's files, No to the board's: beside the other DEMO.MAP the game, sent on alone, would
  // open on that board. The user is told and chooses again; cancelled, nothing anywhere changes.
  const auto board_kept_before = folder_files(board_kept);
  script.answer_file(board_kept + "NEW.OPS");
  script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
  script.answer_box(wfc::id_yes, "Save Game File As", game_question);
  script.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
  script.answer_box(wfc::id_no, "Copy Map and Symbol Files?", board_question);
  script.answer_box(wfc::id_ok, "Save Game File As");
  script.cancel_file();
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(script.boxes().back().text.find("another map/board named DEMO.MAP"), std::string::npos)
      << script.boxes().back().text;
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(card_set_path.path(), cards);
  EXPECT_EQ(map_file_path.path(), game + "DEMO.MAP");
  EXPECT_EQ(folder_files(board_kept), board_kept_before);
  // No to "Copy Map and Symbol Files?" itself: the same.
  script.answer_file(board_kept + "NEW.OPS");
  script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
  script.answer_box(wfc::id_yes, "Save Game File As", game_question);
  script.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
  script.answer_box(wfc::id_ok, "Save Game File As");
  script.cancel_file();
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(folder_files(board_kept), board_kept_before);

  // Into a third such folder, Yes to both: the board and set replace the other game's too.
  script.answer_file(replaced + "NEW.OPS");
  script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
  script.answer_box(wfc::id_yes, "Save Game File As", game_question);
  script.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
  script.answer_box(wfc::id_yes, "Copy Map and Symbol Files?", board_question);
  window().pick_menu(1006);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(card_set_path.path(), replaced + "NEW");
  EXPECT_EQ(info_page_index_path.path(), replaced + "NEW.IPX");
  EXPECT_EQ(map_file_path.path(), replaced + "DEMO.MAP");
  const std::pair<const char*, const char*> copies[] = {
      {"NEW-C1.SET", "DEMO-C1.SET"},   {"NEW-C1.SDX", "DEMO-C1.SDX"},   {"NEW-C11.BMP", "DEMO-C11.BMP"},
      {"NEW-C12.BMP", "DEMO-C12.BMP"}, {"NEW-C13.BMP", "DEMO-C13.BMP"}, {"NEW.IPX", "DEMO.IPX"},
      {"NEW.T0", "DEMO.T0"},           {"DEMO.MAP", "DEMO.MAP"},        {"DEMO.SET", "DEMO.SET"},
      {"DEMO-T1.BMP", "DEMO-T1.BMP"},  {"DEMO-M3.BMP", "DEMO-M3.BMP"}};
  for (const auto& [to, from] : copies) EXPECT_EQ(bytes_of(replaced + to), bytes_of(game + from)) << to;
  EXPECT_FALSE(fs::exists(replaced + "NEW.B4"));
  EXPECT_FALSE(fs::exists(replaced + "demo.sml"));
  EXPECT_EQ(bytes_of(replaced + "NOTES.TXT"), kept_before.at("NOTES.TXT"));
}

// Save As into a folder that holds another game's files under the new game's names (its info pages and its
// deck) and a third game's info pages: whatever becomes of the Save As, the game saved names only files
// that are beside it, whole, or where they were, and no other game's file changes. Each row then opens the
// game saved in place, and again from a copy of its folder sent on by itself (the folders it came from
// gone): its pages and its deck are its own.
TEST_F(PlayCommands, SaveAsNamesOnlyWhatIsBesideIt) {
  parts.deck = true;
  ASSERT_NO_FATAL_FAILURE(reopen_as(1));
  const std::string game = dir.file("game/");
  const std::vector<std::uint8_t> page = bytes_of(game + "DEMO.T0");
  const std::string page_name = ip_array[0].name;
  const std::size_t cards = card_set_symbols[0].size();
  ASSERT_GT(cards, 0u);
  ASSERT_EQ(ip_array[0].kind, 'T');
  // Another game's files under the names the copies take, and a third game's info pages.
  const char* const others[] = {"NEW-C1.SET", "NEW-C1.SDX", "NEW-C11.BMP", "NEW-C12.BMP", "NEW-C13.BMP",
                                "NEW.IPX",    "NEW.T0",     "ALPHA.IPX",   "ALPHA.T0"};
  const auto folder_files = [](const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) files[e.path().filename().string()] = bytes_of(e.path());
    return files;
  };
  const auto open_at = [&](const std::string& path) {
    script.answer_file(path);
    test::log_in_as(script, 1, "blue");
    window().pick_menu(1003);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    ASSERT_EQ(game_file_path.path(), path);
  };
  // The open game shows its own page and has its own deck, both beside it.
  const auto own_pages_and_deck = [&](const std::string& folder) {
    EXPECT_EQ(info_page_index_path.folder(), folder);
    EXPECT_EQ(ip_array[0].name, page_name);
    EXPECT_EQ(bytes_of(ip_array[0].page_file.path()), page);
    EXPECT_EQ(card_set_path.folder(), folder);
    EXPECT_EQ(card_set_symbols[0].size(), cards);
    EXPECT_FALSE(card_strip_bitmaps[0][1].empty());
  };

  struct Row {
    const char* what;
    // The folder's files as the row needs them, then the answers of the Save As.
    std::function<void(const std::string& folder)> prepare, answer;
    const char* saved_as;  // the name the game is saved under in that folder; "" for none, then File > Save
  };
  const auto no_board = [&] { script.answer_box(wfc::id_no, "Copy Map and Symbol Files?"); };
  const auto copy_fails = [&](const char* file) {
    script.answer_box(
        wfc::id_ok, "File Copy Error",
        std::string("This file could not be written:\n\r   ") + file +
            "\n\rA folder has that name.\n\rNo file was changed; the open game is as it was.\n\rThe "
            "game was not saved.");
  };
  const auto in_the_way = [](const std::string& file) {
    fs::remove(file);
    fs::create_directories(file + "/inside");
  };
  const Row rows[] = {
      {"No, then another name", nullptr,
       [&](const std::string& folder) {
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         script.answer_box(wfc::id_no, "Save Game File As");
         script.answer_file(folder + "SECOND.OPS");
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         script.answer_box(wfc::id_yes, "Copy Map and Symbol Files?");
       },
       "SECOND.OPS"},
      {"the question's close box, then no name", nullptr,
       [&](const std::string&) {
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         script.answer_box(wfc::id_no, "Save Game File As");  // the close box answers No
         script.cancel_file();
       },
       ""},
      {"a page copy failing", [&](const std::string& folder) { in_the_way(folder + "NEW.T0"); },
       [&](const std::string&) {
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         script.answer_box(wfc::id_yes, "Save Game File As");
         no_board();
         copy_fails("NEW.T0");
       },
       ""},
      {"a card copy failing", [&](const std::string& folder) { in_the_way(folder + "NEW-C12.BMP"); },
       [&](const std::string&) {
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         script.answer_box(wfc::id_yes, "Save Game File As");
         no_board();
         copy_fails("NEW-C12.BMP");
       },
       ""},
      {"the whole Save As failing",
       [&](const std::string& folder) {
         fs::remove_all(folder);
         std::ofstream(folder.substr(0, folder.size() - 1)) << "a file where the folder should be";
       },
       [&](const std::string&) {
         script.answer_box(wfc::id_ok, "Copying Card Symbol Files");
         no_board();
         script.answer_box(wfc::id_ok, "File Copy Error");
       },
       ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(reopen_as(1));
    const std::string folder = dir.file("row" + std::to_string(++n) + "/");
    fs::create_directories(folder);
    for (const char* f : others)
      std::ofstream(folder + f, std::ios::binary)
          << (std::string(f).rfind("ALPHA", 0) == 0 ? "ALPHA GAME PAGE " : "another game's ") << f;
    if (row.prepare) row.prepare(folder);
    const auto before = fs::is_directory(folder) ? folder_files(folder) : decltype(folder_files(folder)){};
    const std::vector<std::uint8_t> demo = bytes_of(files.game_path);

    script.answer_file(folder + "NEW.OPS");
    row.answer(folder);
    window().pick_menu(1006);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    std::string saved = folder + row.saved_as;
    if (!*row.saved_as) {
      // Nothing was saved, and the open game names what it named before: File > Save writes it there.
      EXPECT_EQ(bytes_of(files.game_path), demo);
      EXPECT_EQ(game_file_path.path(), files.game_path);
      EXPECT_EQ(card_set_path.folder() + card_set_path.name(), game + "DEMO");
      EXPECT_EQ(info_page_index_path.path(), game + "DEMO.IPX");
      EXPECT_EQ(map_file_path.path(), game + "DEMO.MAP");
      window().pick_menu(1005);
      EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
      saved = files.game_path;
    }
    // No other game's file changed, nor did anything of ours go where it was not saved.
    if (fs::is_directory(folder)) {
      auto after = folder_files(folder);
      if (*row.saved_as)
        for (auto it = after.begin(); it != after.end();)
          it = it->first.rfind("SECOND", 0) == 0 || it->first.rfind("DEMO", 0) == 0 ? after.erase(it) : ++it;
      EXPECT_EQ(after, before);
    }

    // Opened again in place: what it names is its own, and lies beside it.
    ASSERT_NO_FATAL_FAILURE(open_at(saved));
    own_pages_and_deck(wfc::WFilePath(saved).folder());
    EXPECT_EQ(wfc::WFilePath(card_set_path_stored).folder(), wfc::WFilePath(saved).folder())
        << "the saved game names its own deck";

    // Its folder sent on by itself, the folders it came from gone: still its own.
    const std::string from = wfc::WFilePath(saved).folder();
    const std::string sent = dir.file("sent" + std::to_string(n) + "/");
    fs::copy(from, sent, fs::copy_options::recursive);
    fs::rename(dir.file("game"), dir.file("game-away"));
    if (from != game) fs::rename(folder, dir.file("row-away"));
    ASSERT_NO_FATAL_FAILURE(open_at(sent + wfc::WFilePath(saved).file_name()));
    own_pages_and_deck(sent);
    if (from != game) fs::rename(dir.file("row-away"), folder);
    fs::rename(dir.file("game-away"), dir.file("game"));
  }
}

// The game saved a while after its auto-save copy was written holds what the copy does not. Opened from
// the copy (File > Open drops "-AUTOSAVE" from the name, so saves write the game's own file), the game says
// so on the status line with the copy's time, and each way of saving it asks before it replaces that newer
// file: No keeps the file and the game as they were, Yes replaces it and keeps it under a numbered backup
// name, and from then on the game is its own. A copy written after the game is asked about too: the game
// file is not the one the game was read from, whatever the files' times say.
TEST_F(PlayCommands, AnAutoSaveCopyAsksBeforeItReplacesANewerGame) {
  const std::string copy = dir.file("game/DEMO-AUTOSAVE.OPS");
  const auto auto_save = [&] {
    game_changed = 1;
    autosave_on = 5;
    start_autosave_timer(*form);
    script.advance(5 * 60000);
    autosave_on = 0;
    start_autosave_timer(*form);
    ASSERT_TRUE(fs::exists(copy));
  };
  const auto open_copy = [&] {
    script.answer_file(copy);
    test::log_in_as(script, 1, "blue");
    window().pick_menu(1003);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    ASSERT_EQ(game_file_path.path(), files.game_path);
  };
  ASSERT_NO_FATAL_FAILURE(auto_save());
  // Another run's copy, which the save of this one leaves where it lies.
  const std::vector<std::uint8_t> copied = bytes_of(copy);
  window().pick_menu(1005);  // a save after the copy: the game file holds it, the copy does not
  ASSERT_TRUE(kvr_test::write_behind(copy, copied));
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(copy, now - std::chrono::minutes(10));
  fs::last_write_time(files.game_path, now);
  const std::vector<std::uint8_t> newer = bytes_of(files.game_path);

  ASSERT_NO_FATAL_FAILURE(open_copy());
  const std::string status = form->status_bar.pane_text(1).bytes();
  EXPECT_EQ(status, "Game:  DEMO  (auto-save of " + autosave_copy_time_text() + ")");
  EXPECT_FALSE(autosave_copy_time_text().empty());
  wfc::process_pending();
  EXPECT_EQ(wfc::testing::cut_captions(*form), std::vector<std::string>{});
  EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / "main_form_autosave_copy.png").string()));
  const int actions = action_count();
  struct Way {
    const char* what;
    std::function<void()> save;
  };
  const Way ways[] = {{"Ctrl+S", [&] { window().key('S', wfc::mod_ctrl, "redraw_button"); }},
                      {"the save button", [&] { window().click("save_button"); }},
                      {"File > Save", [&] { window().pick_menu(1005); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    script.answer_box(wfc::id_no, "Save Game");
    way.save();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    const std::string& text = script.boxes().back().text;
    EXPECT_EQ(text.rfind("This game was opened from its auto-save copy DEMO-AUTOSAVE.OPS of ", 0), 0u) << text;
    EXPECT_NE(text.find("DEMO.OPS was saved later, at "), std::string::npos) << text;
    EXPECT_EQ(bytes_of(files.game_path), newer);
    EXPECT_EQ(action_count(), actions) << "no save recorded";
    EXPECT_EQ(form->status_bar.pane_text(1).bytes(), status);
  }
  script.answer_box(wfc::id_yes, "Save Game");
  window().key('S', wfc::mod_ctrl, "redraw_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(bytes_of(files.game_path), newer);
  EXPECT_EQ(bytes_of(dir.file("game/DEMO(BACKUP).OPS")), newer);
  EXPECT_EQ(form->status_bar.pane_text(1).bytes(), "Game saved:  DEMO.OPS");
  window().pick_menu(1005);  // its own now: no question

  // A copy written after the game: asked all the same, naming the next backup. It is another run's: No to
  // saving this one's play before the open leaves it where it lies.
  ASSERT_NO_FATAL_FAILURE(auto_save());
  reset_autosave_copy();
  fs::last_write_time(files.game_path, fs::file_time_type::clock::now() - std::chrono::minutes(10));
  const std::vector<std::uint8_t> older = bytes_of(files.game_path);
  script.answer_box(wfc::id_no, "Current Game Not Saved!");
  ASSERT_NO_FATAL_FAILURE(open_copy());
  script.answer_box(wfc::id_yes, "Save Game");
  window().key('S', wfc::mod_ctrl, "redraw_button");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const std::string& asked = script.boxes().back().text;
  EXPECT_NE(asked.find("is not the file this game was read from"), std::string::npos) << asked;
  EXPECT_NE(asked.find("kept as DEMO(BACKUP 2).OPS"), std::string::npos) << asked;
  EXPECT_EQ(bytes_of(dir.file("game/DEMO(BACKUP 2).OPS")), older);
  EXPECT_EQ(form->status_bar.pane_text(1).bytes(), "Game saved:  DEMO.OPS");
}

TEST_F(PlayCommands, OpenLeavesTheFlagOfAGameItDidNotSave) {
  // No at the save question, then no file chosen: the changed game stays, still marked changed.
  game_changed = 1;
  script.answer_box(wfc::id_no, "Current Game Not Saved!");
  script.cancel_file();
  window().pick_menu(1003);
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), files.game_path);

  // Yes, and the save fails: the Open stops there.
  dir.touch("game/blocked");
  script.answer_box(wfc::id_yes, "Current Game Not Saved!");
  script.answer_file(dir.file("game/blocked/NEW.OPS"));
  script.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
  script.answer_box(wfc::id_ok, "File Copy Error");
  window().pick_menu(1003);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), files.game_path);
  EXPECT_EQ(script.file_dialogs().size(), 2u);  // the two save dialogs: no open dialog came
  // The save dialog stood alone: no empty window of the form that runs it beside it.
  for (const auto& d : script.file_dialogs()) EXPECT_FALSE(d.owner_visible) << d.owner;
}

// A game whose replay ends in bytes that are not a whole action, opened, saved and opened again: the first
// open keeps every whole action (one this program does not know included, bytes and all) and drops only what
// is not whole, saying so; the game then reads back with the very history it was saved with.
TEST_F(PlayCommands, AReplayWithADamagedEndReadsBackAsItWasSaved) {
  using Bytes = std::vector<std::uint8_t>;
  const Bytes demo(replay_array.get(), replay_array.get() + replay_stream_length());
  struct Case {
    const char* what;
    Bytes tail;        // behind the demo's stream
    std::size_t kept;  // bytes of the tail the opened game holds
    const char* told;  // the damage box's text, if any
  };
  const Case cases[] = {
      // A hand action of an unknown sub-kind is passed over up to the next opener behind its head; the 253
      // inside the head opens nothing, so what follows is not taken for a kind-0 action running off the end.
      {"an unknown hand action whose head holds an opener", {253, 16, 247, 253, 0, 29, 97, 32, 99, 111}, 10,
       nullptr},
      {"a hand action cut before its sub-kind", {253, 16, 247}, 0,
       "A replay action is damaged: action 1.\n\rIt was the last one and was dropped.\n\rNo action before it "
       "is kept."},
      {"a whole action, then a move whose counts run past the end",
       {253, 8, 1, 2, 253, 0, 0, 0, 9, 0, 0},
       4,
       "A replay action is damaged: action 2.\n\rIt was the last one and was dropped.\n\rThe 1 action before "
       "it is kept, with who made each."},
  };
  const auto reopen = [&] {
    script.answer_file(files.game_path);
    test::log_in_as(script, 1, "blue");
    window().pick_menu(1003);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = demo;
    damaged.insert(damaged.end(), c.tail.begin(), c.tail.end());
    ASSERT_TRUE(replay_set_bytes(damaged.data(), static_cast<int>(damaged.size())));
    ASSERT_TRUE(write_game_file());
    game_changed = 0;

    const std::size_t boxes = script.boxes().size();
    if (c.told) script.answer_box(wfc::id_ok, "Replay Damaged", c.told);
    reopen();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_EQ(script.boxes().size(), boxes + (c.told ? 1 : 0));
    Bytes opened = demo;
    opened.insert(opened.end(), c.tail.begin(), c.tail.begin() + static_cast<std::ptrdiff_t>(c.kept));
    EXPECT_EQ(Bytes(replay_array.get(), replay_array.get() + replay_stream_length()), opened);

    window().pick_menu(1005);
    ASSERT_EQ(last_action_kind(), replay_kind_game_saved);
    const Bytes saved(replay_array.get(), replay_array.get() + replay_stream_length());
    reopen();
    EXPECT_EQ(script.boxes().size(), boxes + (c.told ? 1 : 0));
    EXPECT_EQ(Bytes(replay_array.get(), replay_array.get() + replay_stream_length()), saved);
    EXPECT_EQ(last_action_kind(), replay_kind_game_saved);
  }
}

TEST_F(PlayCommands, ZoomInPicksThePointOnTheBoardAndZoomOutGoesBackALevel) {
  EXPECT_EQ(zoom_level, 0);
  EXPECT_TRUE(form->zoom_in_button.enabled());
  EXPECT_FALSE(form->zoom_out_button.enabled());

  window().click("zoom_in_button");
  EXPECT_EQ(click_mode, 1);
  EXPECT_EQ(form->status_mode, status::zoom_in);
  EXPECT_EQ(zoom_level, 0);  // nothing until the board is clicked

  const int x = 200, y = 150;
  const ZoomPlan plan = plan_zoom_in_at(x, y);
  ASSERT_TRUE(plan.changes);
  window().mouse_click("mapscreen_frame", x, y);
  EXPECT_EQ(zoom_level, 1);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(view_top_left_hex, plan.first_row * map_cols + plan.first_column);
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_TRUE(form->zoom_in_button.enabled());
  EXPECT_TRUE(form->zoom_out_button.enabled());
  EXPECT_EQ(form->hscroll_map.position(), hscroll_pos);

  window().click("zoom_in_button").mouse_click("mapscreen_frame", 10, 10);
  EXPECT_EQ(zoom_level, 2);
  EXPECT_FALSE(form->zoom_in_button.enabled());

  // A click on the board outside a zoom pick zooms nothing: it opens the pieces of the location.
  script.on_open("ID_unitactions", [](wfc::testing::Form& f) { f.click("ok_button"); });
  window().mouse_click("mapscreen_frame", 10, 10);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(zoom_level, 2);

  // Undo (its button or the key U) ends a zoom pick where it started, zooming nothing.
  window().click("zoom_out_button");
  EXPECT_EQ(zoom_level, 1);
  window().click("zoom_in_button").click("undo_button");
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(form->status_mode, status::normal);
  window().click("zoom_in_button").key('U', 0, "redraw_button");
  EXPECT_EQ(click_mode, 0);
  script.on_open("ID_unitactions", [](wfc::testing::Form& f) { f.click("ok_button"); });
  window().mouse_click("mapscreen_frame", 10, 10);
  EXPECT_EQ(zoom_level, 1);

  EXPECT_TRUE(form->zoom_in_button.enabled());
  EXPECT_TRUE(form->zoom_out_button.enabled());
  window().click("zoom_out_button");
  EXPECT_EQ(zoom_level, 0);
  EXPECT_FALSE(form->zoom_out_button.enabled());
  EXPECT_EQ(map_paint_enabled, 1);
  EXPECT_TRUE(script.boxes().empty());
}

// Game > Next Turn / Set Turn, Replay > Clear Replay and the Yes after Replay > Show All open the turn window
// alike, on the current turn, so that the routine the README and the help give (one click on the up arrow)
// moves the turn on by one on every route. A turn or a name that only the gamemaster may give is refused by
// name, and the window stays open with what was typed.
TEST_F(PlayCommands, EveryRouteIntoTheTurnWindowOpensOnTheCurrentTurnAndARefusedValueKeepsItOpen) {
  static const char caption[] = "Advance Turn / Clear Replay Options";
  struct Route {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Route> routes = {
      {"Game > Next Turn / Set Turn", [this] { window().pick_menu(1032); }},
      {"Replay > Clear Replay", [this] { window().pick_menu(1030); }},
      {"Replay > Show All, Yes to the further actions",
       [this] {
         script.on_open("ID_set_replay_delay_form", [](wfc::testing::Form& f) {
           f.slide("portion_slide", 100);
           f.click("ok_button");
         });
         script.answer_box(wfc::id_yes, "Further Actions");
         window().pick_menu(1028);
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    const int turn = game_turn;
    const std::string further = std::to_string(turn + 5);
    replay_record_comment(comment_text_kind, "a turn to clear");
    game_changed = 0;
    bool stayed_open = false;
    script.on_open("ID_advance_turn_form", [&](wfc::testing::Form& d) {
      EXPECT_EQ(d.text("textb_1"), std::to_string(turn));
      // A turn further on, and a name, are the gamemaster's: each is named in the refusal.
      d.type("textb_1", further).type("textb_2", "Dusk");
      script.answer_box(wfc::id_ok, caption);
      d.click("ok");
      ASSERT_FALSE(script.boxes().empty());
      const std::string told = script.boxes().back().text;
      EXPECT_NE(told.find("New Turn: " + further + " is refused"), std::string::npos) << told;
      EXPECT_NE(told.find("\"Dusk\""), std::string::npos) << told;
      stayed_open = d.is_open();
      if (!stayed_open) return;
      EXPECT_EQ(d.text("textb_1"), further);
      EXPECT_EQ(d.text("textb_2"), "Dusk");
      // The routine: the current turn, one click on the up arrow, OK.
      d.type("textb_2", "").type("textb_1", std::to_string(turn));
      d.spin("updown_1", +1);
      EXPECT_EQ(d.text("textb_1"), std::to_string(turn + 1));
      d.click("ok");
    });
    route.open();
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(game_turn, turn + 1);
    EXPECT_EQ(game_changed, 1);
    EXPECT_EQ(form->status_bar.pane_text(2).bytes(),
              "Turn:  " + std::to_string(turn + 1) + "  " + turn_name(turn + 1).bytes());
  }
}

TEST_F(PlayCommands, EditTurnNamesSavesTheGrid) {
  // The names are the game's: the gamemaster names the turns, on record.
  const int player = logged_on_player;
  logged_on_player = 0;
  script.on_open("ID_edit_turn_names_form", [](wfc::testing::Form& d) {
    auto* grid = dynamic_cast<wfc::Grid*>(d.control("grid_1"));
    ASSERT_NE(grid, nullptr);
    grid->set_cell(7, 0, wfc::WString("Dusk"));
    d.click("ok");
  });
  window().pick_menu(1033);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(turn_name(7).bytes(), "Dusk");
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_TRUE(replay_action_is_rule_change(replay_last_action()));

  // A player is told so before the form opens, and so is the Visitor, who changes nothing in a game with
  // players.
  logged_on_player = player;
  script.answer_box(wfc::id_ok, "Edit Turn Names",
                    "This is the game's, shown to every player alike: only the gamemaster can change it.");
  window().pick_menu(1033);
  logged_on_player = -1;
  script.answer_box(wfc::id_ok, "Edit Turn Names",
                    "The Visitor changes nothing in a game with players: log on as a player to do this.");
  window().pick_menu(1033);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(turn_name(7).bytes(), "Dusk");
}

}  // namespace
}  // namespace kvrgame

namespace kvrgame {
namespace {

// With no game loaded the board view shows the start picture from the program folder, centred.
TEST(PlayCommandsWithoutAGame, TheViewShowsTheStartPicture) {
  test::ProgramFolder dir;
  close_game_to_nothing();
  const gdi::Color colour = gdi::rgb(200, 30, 60);
  gdi::Bitmap picture;
  ASSERT_TRUE(picture.create(60, 40, 24));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.set_pixel(x, y, colour);
  ASSERT_TRUE(gdi::write_bmp_file(dir.file("mainscrn.bmp"), picture));
  Script script;
  main_form* form = create_main_form();
  ASSERT_NE(form, nullptr);
  form->resize(900, 700);
  wfc::process_pending();
  form->mapscreen_frame.repaint();
  wfc::process_pending();
  ASSERT_FALSE(map_view_bitmap.empty());
  EXPECT_EQ(map_view_bitmap.pixel(map_view_width / 2, map_view_height / 2), colour);
  EXPECT_NE(map_view_bitmap.pixel(2, 2), colour);
  EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / "main_window_without_a_game.png").string()));
  form->destroy();
  delete_main_form();
}

TEST(PlayCommandsWithoutAGame, SaveKeysAndItemsDoNothing) {
  test::ProgramFolder dir;
  close_game_to_nothing();
  Script script;
  main_form* form = create_main_form();
  ASSERT_NE(form, nullptr);
  wfc::testing::Form window(*form);
  // With no game the items are disabled and the save button too: no file dialog comes.
  window.key('S', wfc::mod_ctrl, "open_button").key('A', wfc::mod_ctrl, "open_button");
  save_menu(*form);
  EXPECT_TRUE(script.file_dialogs().empty());
  EXPECT_TRUE(script.boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("LASTGAME.LST")));
  form->destroy();
  delete_main_form();
}

}  // namespace
}  // namespace kvrgame
