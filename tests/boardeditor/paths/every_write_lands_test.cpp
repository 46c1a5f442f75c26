// The board editor's Save and Save As against targets that a plain rename would betray: a symbolic link
// into another folder (the link's target gets the new board, the link stays), a private file (it stays
// private), a write-protected file and a full disk (refused with a box that says why, every file as it was).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"
#include "tests/support/write_targets.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;
using kvr_test::WriteTarget;
using kvr_test::WriteTargetRow;

TEST(EveryWriteLandsWhereTheUserMeant, BoardEditorLinksPermissionsAndFullDisks) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string shared = dir.path() + "shared/";
  fs::create_directories(shared);
  wfc::testing::Script s;
  kvr_test::answer_yes_to_every_question(s);
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    for (const bool save_as : {false, true}) {
      for (const WriteTargetRow& row : kvr_test::write_target_rows) {
        SCOPED_TRACE(std::string(save_as ? "Save As, " : "Save, ") + row.what);
        const fs::path target = save_as ? dir.file("OTHER.MAP") : demo;
        const fs::path real = row.target == WriteTarget::link ? fs::path(shared + "LINKED.MAP") : target;
        kvr_test::stage_write_target(row, target, real, demo);
        const auto before = kvr_test::files_below({dir.path()});
        const std::string old_bytes = kvr_test::file_bytes(real);
        const std::size_t boxes = s.boxes().size();
        if (save_as) {
          s.answer_file(target.string());
          f.pick("SaveMapAs");
        } else {
          f.pick("SaveMapFile");
        }
        kvr_test::end_write_target();
        kvr_test::expect_write_landed(row, target, real, old_bytes, before,
                                      kvr_test::files_below({dir.path()}), s, boxes);
        // The next row starts from a plain board where the demo was.
        if (row.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0644));
        if (row.target == WriteTarget::link) {
          fs::remove(target);
          fs::copy_file(real, target);
          fs::remove(real);
        }
        if (save_as) {
          // Back to the demo's own board.
          s.answer_file(demo);
          f.pick("SaveMapAs");
        }
      }
    }
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
  kvr_test::end_write_target();
}

// Save Map/Board As under the name of a file of the board in edit (its set, a strip or a digital map of
// it, its order file, the board's list of base maps or a base map's bitmap), in any letter case, is refused
// with a box naming that file before anything is asked, and the dialog comes again: every file stays byte
// for byte. A name that differs only in letter case from a file there replaces that file under its own
// name, the board's own file included: no second file beside it.
TEST(EveryWriteLandsWhereTheUserMeant, BoardEditorSaveAsKeepsOffTheBoardsFiles) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  // A base map under the board: its list beside the board, its bitmaps beside that.
  std::vector<kvrgame::base_maps_struct> list(2);
  const std::string scan = dir.file("north.bmp");
  std::strcpy(list[0].name, scan.c_str());
  ASSERT_TRUE(kvr_test::write_behind(dir.file("DEMO.SML"), EncodeBaseMapList(list)));
  for (int z = 1; z <= 3; ++z)
    ASSERT_TRUE(
        kvr_test::write_scanned_map(dir.file("north-L" + std::to_string(z) + ".BMP"), 30 * z, 20 * z));
  ASSERT_TRUE(kvr_test::write_scanned_map(dir.file("DEMO-Z1.BMP"), 60, 40));
  fs::copy_file(demo, dir.file("OTHER.MAP"));
  const auto all_files = [&] { return kvr_test::files_below({dir.path()}); };
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    ASSERT_EQ(base_maps.size(), 2u);
    const struct {
      const char* typed;
      const char* named;  // the board's file the box names
    } refused[] = {{"DEMO.SET", "DEMO.SET"},       {"DEMO-T1.BMP", "DEMO-T1.BMP"},
                   {"demo-t1.bmp", "DEMO-T1.BMP"}, {"Demo-U3.bmp", "DEMO-U3.BMP"},
                   {"demo.sdx", "DEMO.SDX"},       {"DEMO-Z1.BMP", "DEMO-Z1.BMP"},
                   {"demo.sml", "DEMO.SML"},       {"NORTH-L2.BMP", "north-L2.BMP"}};
    for (const auto& row : refused) {
      SCOPED_TRACE(row.typed);
      const auto before = all_files();
      s.answer_file(dir.file(row.typed));
      s.answer_box(
          wfc::id_ok, "File In Use",
          std::string(row.named) +
              " is a file of the open map/board and cannot be replaced.  \n\rPlease choose another name.");
      s.cancel_file();
      f.pick("SaveMapAs");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(all_files(), before);
      EXPECT_EQ(board_path, demo);
    }
    // The board's own name in other letters: saved over itself, asked first as any file there is.
    s.answer_file(dir.file("demo.map"));
    s.answer_box(wfc::id_yes, "Save As");
    f.pick("SaveMapAs");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_FALSE(fs::exists(dir.file("demo.map")));
    EXPECT_EQ(board_path, demo);
    // Another board's name in other letters: that board is replaced under its own name.
    const std::string other_before = kvr_test::file_bytes(dir.file("OTHER.MAP"));
    f.pick("Pre208Hexes");  // a change, so that the bytes written differ
    s.answer_file(dir.file("other.map"));
    s.answer_box(wfc::id_yes, "Save As");
    f.pick("SaveMapAs");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_FALSE(fs::exists(dir.file("other.map")));
    EXPECT_NE(kvr_test::file_bytes(dir.file("OTHER.MAP")), other_before);
    EXPECT_EQ(board_path, dir.file("OTHER.MAP"));
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// The board editor's boxes of a save name the file as the user typed it, in a folder whose name holds
// letters of the code page and one outside it: a Save As on a full disk, and a Save As refused as a file of
// the board in edit.
TEST(EveryBoxShowsNamesAsTyped, BoardEditorSaveBoxesNameTheFileAsTyped) {
  kvr_test::TempFolder dir;
  const std::string demo = copy_demo(dir);
  const std::string folder = dir.path() + "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6/";
  fs::create_directories(folder);
  const std::string board = "Brett \xC3\xA4 \xD0\xB6.MAP", list = "Brett \xC3\xA4 \xD0\xB6.SML";
  const auto names = [](const std::string& text, const std::string& name) {
    return text.find(wfc::shown_path(name)) != std::string::npos;
  };
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    // The board goes into another folder alone: its set stays where it is.
    s.answer_file(folder + board);
    s.answer_box(wfc::id_no, "Copy Symbol Set?");
    s.answer_box(wfc::id_ok, "Warning");
    wfc::fail_writes_for_tests(ENOSPC);
    f.pick("SaveMapAs");
    wfc::fail_writes_for_tests(0);
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_TRUE(names(s.boxes().back().text, board)) << s.boxes().back().text;
    s.answer_file(folder + board);
    s.answer_box(wfc::id_no, "Copy Symbol Set?");
    f.pick("SaveMapAs");
    ASSERT_EQ(board_path, folder + board);
    // A base map makes the list beside the board its own file.
    std::vector<kvrgame::base_maps_struct> scans(2);
    std::strcpy(scans[0].name, (folder + "north.bmp").c_str());
    base_maps = std::move(scans);
    s.answer_file(folder + list);
    s.answer_box(wfc::id_ok, "File In Use");
    s.cancel_file();
    f.pick("SaveMapAs");
    EXPECT_TRUE(names(s.boxes().back().text, list)) << s.boxes().back().text;
    base_maps.clear();
    f.close();
  });
  start_program(demo.c_str());
  vcl::Application().Run();
  end_program();
  wfc::fail_writes_for_tests(0);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
}  // namespace kvrmap::window_test
