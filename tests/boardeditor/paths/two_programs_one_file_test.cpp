// The board editor with a board open while another program (the play program's Resize Board) saves that
// board: the editor's Save replaces it only when asked, No leaves it as the other program wrote it, Yes keeps
// the other program's file under the backup name first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/program_start.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/write_targets.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

// Another program's save of `path`: a new file put in its place, as every program of the suite saves.
void saved_by_another_program(const std::string& path, const std::string& bytes) {
  const std::string beside = path + ".other";
  { std::ofstream(beside, std::ios::binary) << bytes; }
  fs::rename(beside, path);
}

// Save with nothing changed since the board was opened, after the play program resized the board on the
// disk: asked, naming the board and the program; No writes nothing (the game saved for the resized board
// still finds it) and says the board was not saved; Yes keeps the resized board as DEMO(BACKUP).MAP. The
// board is the editor's own from then on: saved again without a question.
TEST(TwoProgramsOneFile, BoardEditorSaveAsksBeforeReplacingABoardAnotherProgramSaved) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    const std::string theirs = kvr_test::file_bytes(demo) + "resized by the play program";
    saved_by_another_program(demo, theirs);
    const auto before = kvr_test::files_below({dir.path()});
    s.answer_box(wfc::id_no, "File Changed");
    s.answer_box(wfc::id_ok, "Warning");
    f.pick("SaveMapFile");
    ASSERT_EQ(s.boxes().size(), 2u);
    EXPECT_NE(s.boxes()[0].text.find("DEMO.MAP was changed on disk since the open map/board was read or "
                                     "saved, perhaps by the Play Game Module (Resize Board)"),
              std::string::npos)
        << s.boxes()[0].text;
    EXPECT_EQ(
        s.boxes()[1].text,
        "The map/board could not be saved as DEMO.MAP.\n\rDEMO.MAP was changed on disk since the open "
        "map/board was read or saved (perhaps by the Play Game Module (Resize Board) or another Map/Board "
        "Editor) and was left as it is.\n\rThe map/board file is unchanged.");
    EXPECT_EQ(kvr_test::files_below({dir.path()}), before);

    s.answer_box(wfc::id_yes, "File Changed");
    f.pick("SaveMapFile");
    EXPECT_TRUE(kvr_test::file_bytes(dir.file("DEMO(BACKUP).MAP")) == theirs);
    EXPECT_TRUE(kvr_test::file_bytes(demo) != theirs);
    const std::size_t boxes = s.boxes().size();
    f.pick("SaveMapFile");
    EXPECT_EQ(s.boxes().size(), boxes);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
}

}  // namespace
}  // namespace kvrmap::window_test
