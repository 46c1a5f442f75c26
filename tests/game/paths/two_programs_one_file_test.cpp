// The play program with its game open while another program changes one of the game's files on the disk
// (the board editor saves the board, another copy of the play program saves the game): the play program
// replaces the file only when asked, No leaves every file as it was and says nothing was saved, and Yes
// keeps the other program's file under the backup name before replacing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/files/board_file.h"
#include "game/data/model/game_settings.h"
#include "game/play/board_resize.h"
#include "platform/base/file_stream.h"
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
  EXPECT_TRUE(kvr_test::file_bytes(backup_path_of(files.board_path)) == theirs);
  EXPECT_TRUE(kvr_test::file_bytes(backup_path_of(files.game_path)) == game_before);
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
    EXPECT_TRUE(kvr_test::file_bytes(backup_path_of(files.game_path)) == theirs);
    EXPECT_TRUE(kvr_test::file_bytes(files.game_path) != theirs);
    fs::remove(backup_path_of(files.game_path));
    // Its own file since: saved again without a question.
    {
      wfc::testing::Script s;
      game_changed = 1;
      window().pick_menu(1005);
      EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].caption;
    }
    EXPECT_EQ(game_changed, 0);
    EXPECT_FALSE(fs::exists(backup_path_of(files.game_path)));
  }
}

}  // namespace
}  // namespace kvrgame::test
