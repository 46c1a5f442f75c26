// The play program with its game open while another program changes one of the game's files on the disk
// (the board editor saves the board, another copy of the play program saves the game): the play program
// replaces the file only when asked, No leaves every file as it was and says nothing was saved, and Yes
// keeps the other program's file under the backup name before replacing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/forms/program_start.h"
#include "game/data/files/board_file.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_resize.h"
#include "platform/base/file_stream.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/forms.h"
#include "tests/support/demo_window.h"
#include "tests/support/write_targets.h"

namespace kvrgame::test {
namespace {

namespace fs = std::filesystem;

class TwoProgramsOneFile : public DemoWindow {
 protected:
  std::map<std::string, std::string> folder_files() const { return kvr_test::files_below({files.folder}); }
  // Another program's save of `path`: a new file put in its place, as every program of the suite saves.
  static void saved_by_another_program(const std::string& path, const std::string& bytes) {
    const std::string beside = path + ".other";
    { std::ofstream(beside, std::ios::binary) << bytes; }
    fs::rename(beside, path);
  }
  // The open board as the board editor would have saved it with `more` columns added on the right.
  static std::string board_with_more_columns(int more) {
    ResizeWork w = resize_work_from_model();
    run_resize_steps(w, EdgeCounts{0, 0, 0, more});
    const std::vector<std::uint8_t> bytes = encode_board(w.board, sym_set_path.name());
    return std::string(bytes.begin(), bytes.end());
  }
  static int columns_of(const std::string& bytes) {
    Board b;
    BoardReadReport report;
    wfc::ByteReader in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return read_board(in, b, report) ? b.map_cols : -1;
  }
  // Advanced > Resize Board with two columns added on the right (the script accepts the warning first).
  void resize_by_two_columns(wfc::testing::Script& s) {
    s.on_open("ID_adjust_map_size_form", [](wfc::testing::Form& f) {
      f.spin("updown_4", 1);
      f.click("ok_button");
    });
    window().pick_menu(1115);
  }
};

// The board editor saved the game's board with 4 more columns after the game read it. Resize Board asks,
// naming the board and the board editor. No: nothing is written, the box says the board was not resized, and
// the game still plays on the board it read. Yes: the backup is the board editor's file, not the game's copy,
// and the board and the game written agree when the game is opened again.
TEST_F(TwoProgramsOneFile, ResizeBoardAsksBeforeReplacingABoardAnotherProgramSaved) {
  reopen_as(0);  // the board's size is the gamemaster's
  const int cols = map_cols;
  const std::string theirs = board_with_more_columns(4);
  ASSERT_EQ(columns_of(theirs), cols + 4);
  saved_by_another_program(files.board_path, theirs);
  const auto before = folder_files();
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    s.answer_box(wfc::id_no, "File Changed");
    s.answer_box(wfc::id_ok, "Board Not Resized",
                 "DEMO.MAP was changed on disk since the open game was read or saved (perhaps by the "
                 "Map/Board Editor) and was left as it is.\n\r\n\rThe "
                 "board and the game were left as they were.");
    resize_by_two_columns(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_GE(s.boxes().size(), 2u);
    const std::string& question = s.boxes()[s.boxes().size() - 2].text;
    EXPECT_NE(question.find("DEMO.MAP"), std::string::npos) << question;
    EXPECT_NE(question.find("the Map/Board Editor"), std::string::npos) << question;
    // The backup its Yes keeps is named.
    EXPECT_NE(question.find("kept as DEMO(BACKUP).MAP"), std::string::npos) << question;
  }
  EXPECT_EQ(folder_files(), before);
  EXPECT_EQ(map_cols, cols);

  const std::string game_before = kvr_test::file_bytes(files.game_path);
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    s.answer_box(wfc::id_yes, "File Changed");
    resize_by_two_columns(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  EXPECT_EQ(map_cols, cols + 2);
  EXPECT_TRUE(kvr_test::file_bytes(files.folder + "DEMO(BACKUP).MAP") == theirs);
  EXPECT_TRUE(kvr_test::file_bytes(files.folder + "DEMO(BACKUP).OPS") == game_before);
  EXPECT_EQ(columns_of(kvr_test::file_bytes(files.board_path)), cols + 2);
  // Asked once: the game's own saves that follow replace what it now wrote.
  {
    wfc::testing::Script s;
    game_changed = 1;
    window().pick_menu(1005);
    EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].caption;
  }
  reopen_saved_as(0);
  EXPECT_EQ(map_cols, cols + 2);
}

// Another copy of the play program saved the game after this one read it: File > Save and File > Save As
// onto the game's own name ask; No writes nothing and leaves the game unsaved, Yes keeps the other copy's
// file as the backup. Unchanged on disk, nothing is asked.
TEST_F(TwoProgramsOneFile, SavingTheGameAsksBeforeReplacingAGameAnotherCopySaved) {
  for (const bool save_as : {false, true}) {
    SCOPED_TRACE(save_as ? "Save As" : "Save");
    reopen_as(1);
    const std::string theirs = kvr_test::file_bytes(files.game_path) + "another copy's save";
    saved_by_another_program(files.game_path, theirs);
    // The answers the save asks before the question (Save As: the dialog, and its own "already exists").
    const auto before_the_question = [&](wfc::testing::Script& s) {
      if (!save_as) return;
      s.answer_file(files.game_path);
      s.answer_box(wfc::id_yes, "Save Game File As");
    };
    const auto save = [&] {
      game_changed = 1;
      window().pick_menu(save_as ? 1006 : 1005);
    };
    const auto before = folder_files();
    {
      wfc::testing::Script s;
      before_the_question(s);
      s.answer_box(wfc::id_no, "File Changed");
      s.answer_box(wfc::id_ok, "Game File Error");
      save();
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_FALSE(s.boxes().empty());
      EXPECT_NE(s.boxes().back().text.find("DEMO.OPS was changed on disk since the open game was read or "
                                           "saved (perhaps by another copy of the Play Game Module) and "
                                           "was left as it is."),
                std::string::npos)
          << s.boxes().back().text;
    }
    EXPECT_EQ(folder_files(), before);
    EXPECT_EQ(game_changed, 1);
    {
      wfc::testing::Script s;
      before_the_question(s);
      s.answer_box(wfc::id_yes, "File Changed");
      save();
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    }
    EXPECT_EQ(game_changed, 0);
    EXPECT_TRUE(kvr_test::file_bytes(files.folder + "DEMO(BACKUP).OPS") == theirs);
    EXPECT_TRUE(kvr_test::file_bytes(files.game_path) != theirs);
    fs::remove(files.folder + "DEMO(BACKUP).OPS");
    // Its own file since: saved again without a question.
    {
      wfc::testing::Script s;
      game_changed = 1;
      window().pick_menu(1005);
      EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].caption;
    }
    EXPECT_EQ(game_changed, 0);
    EXPECT_FALSE(fs::exists(files.folder + "DEMO(BACKUP).OPS"));
  }
}

// Two Yes to "File Changed" and two resizes, the second asking about a board the board editor saved
// meanwhile: every version of the game and of the board that a write replaced is still on the disk, each
// under a backup name of its own, and each question named the one its Yes would take.
TEST_F(TwoProgramsOneFile, NoBackupIsReplacedUnasked) {
  reopen_as(0);
  std::vector<std::string> replaced;  // every version a write replaced
  std::vector<std::string> named;     // the backups the questions named
  const auto named_backup = [&](const wfc::testing::Script& s) {
    for (const wfc::BoxRecord& b : s.boxes()) {
      const std::size_t at = b.text.find("kept as ");
      if (b.caption == "File Changed" && at != std::string::npos)
        named.push_back(b.text.substr(at + 8, b.text.find(".)", at) - at - 8));
    }
  };
  for (const char* note : {"one copy's save", "another copy's save"}) {
    const std::string theirs = kvr_test::file_bytes(files.game_path) + note;
    saved_by_another_program(files.game_path, theirs);
    replaced.push_back(theirs);
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "File Changed");
    game_changed = 1;
    window().pick_menu(1005);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    named_backup(s);
  }
  replaced.push_back(kvr_test::file_bytes(files.board_path));
  replaced.push_back(kvr_test::file_bytes(files.game_path));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    resize_by_two_columns(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  const std::string editors = board_with_more_columns(4);
  saved_by_another_program(files.board_path, editors);
  replaced.push_back(editors);
  replaced.push_back(kvr_test::file_bytes(files.game_path));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Utility Warning");
    s.answer_box(wfc::id_yes, "File Changed");
    resize_by_two_columns(s);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    named_backup(s);
  }
  EXPECT_EQ(named,
            (std::vector<std::string>{"DEMO(BACKUP).OPS", "DEMO(BACKUP 2).OPS", "DEMO(BACKUP 2).MAP"}));
  const auto now = folder_files();
  for (std::size_t i = 0; i < replaced.size(); ++i) {
    bool kept = false;
    for (const auto& [path, bytes] : now) kept |= bytes == replaced[i];
    EXPECT_TRUE(kept) << "replaced version " << i << " is gone";
  }
  for (const char* backup : {"DEMO(BACKUP).OPS", "DEMO(BACKUP 2).OPS", "DEMO(BACKUP 3).OPS",
                             "DEMO(BACKUP 4).OPS", "DEMO(BACKUP).MAP", "DEMO(BACKUP 2).MAP"})
    EXPECT_TRUE(fs::exists(files.folder + backup)) << backup;
  EXPECT_TRUE(kvr_test::file_bytes(files.folder + "DEMO(BACKUP 2).MAP") == editors);
}

// The board editor has the game's board open while the game's Resize Board adds two columns. The editor's
// Save asks, and the question names the game saved for the resized board and what a Yes does to it; Yes
// writes the editor's board back (the resized one kept as a backup), and the game, opened again, tells the
// gamemaster before anyone plays that its board is not the size it was saved on.
TEST_F(TwoProgramsOneFile, BoardEditorYesAfterTheGamesResizeIsToldAtTheGamesNextOpen) {
  reopen_as(0);
  const int cols = map_cols, rows = map_rows;
  const std::string size_before = std::to_string(cols) + " x " + std::to_string(rows);
  const std::string size_after = std::to_string(cols + 2) + " x " + std::to_string(rows);
  {
    wfc::testing::Script s;
    wfc::testing::on_show(s, "MainForm", [&](wfc::testing::VclForm& f) {
      ASSERT_EQ(kvrmap::board_ready, 1);
      s.answer_box(wfc::id_ok, "Utility Warning");
      resize_by_two_columns(s);
      ASSERT_EQ(map_cols, cols + 2);
      const std::size_t boxes = s.boxes().size();
      s.answer_box(wfc::id_yes, "File Changed");
      f.pick("SaveMapFile");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), boxes + 1);
      const std::string& question = s.boxes()[boxes].text;
      for (const std::string& part :
           {"DEMO.MAP is a map/board of " + size_after + " locations; the open map/board is " + size_before,
            std::string("The game DEMO.OPS was saved for the ") + size_after + " map/board",
            std::string("pieces on other locations"), std::string("kept as DEMO(BACKUP 2).MAP")})
        EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
      f.close();
    });
    kvrmap::start_program(files.board_path.c_str());
    vcl::Application().Run();
    kvrmap::end_program();
  }
  EXPECT_EQ(columns_of(kvr_test::file_bytes(files.board_path)), cols);
  EXPECT_EQ(columns_of(kvr_test::file_bytes(files.folder + "DEMO(BACKUP 2).MAP")), cols + 2);

  reset_program_state();
  form = nullptr;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Board Size Changed");
  log_in_as(s, 0, demo_password(0));
  ASSERT_NO_FATAL_FAILURE(start_with_recent_game());
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_FALSE(s.boxes().empty());
  const std::string& told = s.boxes()[0].text;
  EXPECT_NE(told.find("saved on a map/board of " + size_after + " locations"), std::string::npos) << told;
  EXPECT_NE(told.find("is now " + size_before + " locations"), std::string::npos) << told;
  EXPECT_NE(told.find("those that stood beyond its new edge are off it"), std::string::npos) << told;
  EXPECT_EQ(map_cols, cols);
  // Saved on the board it has now, the game opens without the box.
  game_changed = 1;
  {
    wfc::testing::Script save;
    window().pick_menu(1005);
  }
  ASSERT_NO_FATAL_FAILURE(reopen_saved_as(0));
}

}  // namespace
}  // namespace kvrgame::test
