// The line-type and hexside dialogs closed by their close box with an edit made, each opened by the main
// window's own command: the save question comes first, and only a Yes keeps the edit. Nothing is written
// to the board's folder either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> folder_files(const kvr_test::TempFolder& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    wfc::ByteReader in;
    EXPECT_TRUE(in.open(e.path().string()));
    files[e.path().filename().string()] = in.bytes();
  }
  return files;
}

struct CloseBoxCommand {
  const char* command;
  const char* dialog;
  const char* question;
  // Sets the window up for the command (the hexside mode, the tool), then the command opens the dialog.
  std::function<void(VclForm&)> prepare;
  std::function<void(VclForm&)> open;
  std::function<void(VclForm&)> edit;
};

TEST(EditorCloseBoxes, EditorsLoseNothingUnasked) {
  kvr_test::TempFolder dir;
  const std::string path = copy_demo(dir);
  int side_hex = -1;
  const auto set_hexside_mode = [](VclForm& f, int mode) {
    if (hexside_mode != mode) f.pick("SetHxSdeMde");
    ASSERT_EQ(hexside_mode, mode);
  };
  const CloseBoxCommand commands[] = {
      {"HexLines > Place Hex Lines", "HexLines", "Save changes to Line Definition?", [](VclForm&) {},
       [](VclForm& f) { f.pick("PlaceHexLines"); }, [](VclForm& d) { d.spin("Lv1S", 1); }},
      {"HexSides > Place Hex Sides, map mode", "HexLines", "Save changes to Line Definition?",
       [&](VclForm& f) { set_hexside_mode(f, 2); }, [](VclForm& f) { f.pick("PlaceHexSides"); },
       [](VclForm& d) {
         d.click("NewBtn");
         d.type("LNam", "Wall");
       }},
      {"a hex clicked with the hexside tool, form mode", "HexSides", "Save changes to HexSide?",
       [&](VclForm& f) {
         set_hexside_mode(f, 1);
         f.pick("PlaceHexSides");
       },
       [&](VclForm& f) { click(f, side_hex); }, [](VclForm& d) { d.click("Btn1"); }},
  };
  struct Answer {
    const char* what;
    int id;
  };
  // The close box of the question answers as its Cancel button does.
  const Answer answers[] = {{"No", wfc::id_no}, {"Cancel", wfc::id_cancel}, {"Yes", wfc::id_yes}};

  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    scroll_to_top_left(f);
    // The demo's first hexside lies on the hex that keeps it, in the view.
    side_hex = hexside_array[0].hex;
    ASSERT_LT(side_hex, hex_count);
    for (const CloseBoxCommand& c : commands)
      for (const Answer& a : answers) {
        SCOPED_TRACE(std::string(c.command) + ", " + a.what);
        c.prepare(f);
        const kvrgame::Board before = board;
        const int changed = map_changed;
        bool shown = false;
        on_show(s, c.dialog, [&](VclForm& d) {
          shown = true;
          c.edit(d);
          s.answer_box(a.id, "Save Changes?", c.question);
          d.close();
          if (a.id != wfc::id_cancel) return;
          // Unanswered, the dialog stays with the edit: closing it again asks again.
          EXPECT_TRUE(d.vcl_form()->Visible());
          s.answer_box(wfc::id_no, "Save Changes?", c.question);
          d.close();
        });
        c.open(f);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
        if (a.id == wfc::id_yes) {
          EXPECT_NE(board, before) << "Yes keeps the edit";
          EXPECT_EQ(map_changed, 1);
        } else {
          EXPECT_EQ(board, before) << "the edit is dropped";
          EXPECT_EQ(map_changed, changed);
        }
      }
    map_changed = 0;
    f.close();
  });
  const auto files = folder_files(dir);
  start_program(path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(folder_files(dir), files) << "nothing was written beside the board";
}

}  // namespace
}  // namespace kvrmap::window_test
