// A new board made while a board with base maps is open takes nothing of it: made on a symbol set it has no
// base maps, and made from scans it writes no file of the board that was open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basemaps/hand_over.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/hand_over.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/fixtures.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

TEST(NewBoard, OnASymbolSetItStartsWithoutTheOpenBoardsBaseMaps) {
  kvr_test::TempFolder dir, other;
  const kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path());
  ASSERT_FALSE(files.sml_path.empty());
  const std::string saved = other.file("NEW.MAP");
  wfc::testing::Script s;
  s.answer_file(files.set_path);
  on_show(s, "NewMap", [](VclForm& d) {
    d.click("GetSet");
    d.click("OK");
  });
  s.answer_file(saved);
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    ASSERT_FALSE(base_maps.empty());
    EXPECT_TRUE(MainForm->AdjustBaseMaps.Enabled());
    f.pick("CreateNewMap1");
    ASSERT_EQ(new_board_unsaved, 1);
    EXPECT_TRUE(base_maps.empty());
    EXPECT_FALSE(MainForm->AdjustBaseMaps.Enabled());
    EXPECT_EQ(board_path, "") << "a new board has no file yet";
    on_show(s, "MapInfo", [](VclForm& d) {
      EXPECT_EQ(d.text("Label1"), "Map/Board: ") << "the board that was open is not this one";
      d.click("Button1");
    });
    f.pick("Information");
    // Saved into another folder than its set's, alone.
    s.answer_box(wfc::id_no, "Copy Symbol Set?");
    f.pick("SaveMapAs");
    EXPECT_EQ(map_changed, 0);
    f.close();
  });
  start_program(files.board_path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_FALSE(fs::exists(other.file("NEW.SML"))) << "no list of another board's scans";
}

TEST(NewBoard, FromScansItWritesNoFileOfTheOpenBoard) {
  kvr_test::TempFolder dir, elsewhere, moved;
  const kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path());
  const std::vector<std::uint8_t> list_before = bytes_of(files.sml_path);
  // The scan's bitmaps lie neither where the hand-over names them nor beside the set it hands over.
  for (int z = 1; z <= 3; ++z) {
    gdi::Bitmap b;
    ASSERT_TRUE(b.create(10 * z, 8 * z, 24));
    ASSERT_TRUE(gdi::write_bmp_file(moved.file("SCAN-L" + std::to_string(z) + ".BMP"), b));
  }
  std::vector<kvrbase::bmp_mapsheet_struct> sheets(1);
  sheets[0].name = elsewhere.file("SCAN.BMP");
  shell::testing::StartRecorder starts;
  starts.stand_in("kvrbase", [&] {
    return wfc::write_file_safely(HandOverPath(), kvrbase::encode_temp_sim(12, 10, files.set_path, &sheets))
               ? 0
               : 1;
  });
  wfc::testing::Script s;
  on_show(s, "NewMap", [](VclForm& d) { d.click("Digital"); });
  // The new board has no folder of its own yet: the user is asked where the scan's bitmaps are.
  s.answer_file(moved.file("SCAN-L1.BMP"));
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    f.pick("CreateNewMap1");
    ASSERT_EQ(new_board_unsaved, 1);
    ASSERT_EQ(base_maps.size(), 2u);
    EXPECT_FALSE(base_maps[0].bitmaps[2].empty());
    EXPECT_EQ(board_path, "");
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });
    f.close();
  });
  start_program(files.board_path.c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.file_dialogs().size(), 1u);
  EXPECT_EQ(s.file_dialogs()[0].folder, dir.path()) << "the question starts beside the new set";
  EXPECT_EQ(bytes_of(files.sml_path), list_before) << "the open board's list was rewritten";
}

}  // namespace
}  // namespace kvrmap::window_test
