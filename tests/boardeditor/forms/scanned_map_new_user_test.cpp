// A new user makes a board from a scanned map the way the windows lead them: the board editor's "Create New
// Map/Board", "Use Scanned Map", the background board utility's windows with what they offer (the
// recommended map-sheet option, the proposed names), then the board back in the editor's window, saved.
// kvrbase runs in place of its started program, kvrstrip for real.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basemaps/application.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/dialogs/base_maps.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/controls.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

namespace fs = std::filesystem;
using wfc::testing::VclForm;

std::string shot(const std::string& name) {
  return (kvr_test::output_dir() / name).string();
}

TEST(NewUserWithAScan, GetsABoardOverTheScanFromTheMenusAndSavesIt) {
  const std::string games = wfc::program_folder() + "games/";
  fs::create_directories(games);
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary)
      << "pics;snds;" << games << ";pp;vid;";
  fs::copy_file(KVRSTRIP_PATH, wfc::program_folder() + "kvrstrip", fs::copy_options::overwrite_existing);
  // One scan, smaller than the limits, in the games folder where every dialog starts.
  const std::string scan = games + "valley.bmp";
  ASSERT_TRUE(kvr_test::write_scanned_map(scan, 1200, 900));

  wfc::testing::Script s;
  // The map-sheet window asks for the first sheet as it opens; the sheet bitmaps go where it proposes
  // (beside the scan); the set takes the name it proposes.
  s.answer_file(scan);
  s.answer_file(games + "valley-L1.BMP");
  s.answer_file(games + "NewSet");
  s.answer_box(wfc::id_ok, kvrbase::success_caption);
  s.answer_file(games + "valley.map");  // Save As

  s.on_open("ID_mapsheets", [&](wfc::testing::Form& w) {
    w.screenshot(shot("kvrbase_new_user_mapsheets.png"));
    EXPECT_EQ(w.text("label_3"), "3");
    EXPECT_EQ(w.text("textb_2"), "1") << "no single bitmap: the size is set here";
    // The board must reach over the 1,200 x 900 scan: 35 x 26 hexes of this size.
    w.type("textb_2", "35").type("textb_3", "26");
    w.click("cb_1");
  });
  shell::testing::StartRecorder starts(true);
  starts.stand_in("kvrbase", [&] {
    if (!kvrbase::create_main_window()) return -1;
    wfc::testing::Form form1(*kvrbase::main_window);
    form1.screenshot(shot("kvrbase_new_user_form1.png"));
    EXPECT_TRUE(form1.checked("checkbox_1")) << "the recommended option";
    form1.click("ok");
    const bool finished = !kvrbase::main_window->created();
    kvrbase::delete_main_window();
    return finished ? 0 : 1;
  });
  wfc::testing::on_show(s, "NewMap", [](VclForm& f) {
    f.screenshot(shot("kvrmap_new_user_new_map.png"));
    f.click("Digital");
  });
  on_show(s, "AdjustBaseMapsForm", [](VclForm& f) {
    auto& grid = static_cast<TAdjustBaseMapsForm*>(f.vcl_form())->Grid;
    EXPECT_EQ(grid.Cell(0, 1), "valley.bmp");
    f.type_in_cell("Grid", 1, 1, "10");
    f.click("OK");
  });
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("CreateNewMap1");
    ASSERT_EQ(board_ready, 1);
    EXPECT_EQ(map_changed, 1);
    EXPECT_EQ(board_set_name, "NewSet");
    ASSERT_EQ(base_maps.size(), 2u);
    EXPECT_EQ(base_maps[0].bitmaps[2].width(), 1200);
    EXPECT_EQ(map_cols, 35);
    EXPECT_EQ(map_rows, 26);
    f.screenshot(shot("kvrmap_new_user_board_over_scan.png"));
    // The scan is nudged 10 pixels right at zoom 1 in "Adjust Base Maps", and the board saved with it.
    f.pick("AdjustBaseMaps");
    EXPECT_EQ(base_maps[0].x[0], 10.0f);
    f.pick("SaveMapAs");
    EXPECT_EQ(map_changed, 0);
    EXPECT_EQ(board_path, games + "valley.map");
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(starts.starts().size(), 2u);
  for (const char* f :
       {"NewSet.SET", "NewSet-t1.bmp", "valley-L1.BMP", "valley-L3.BMP", "valley.map", "valley.SML"})
    EXPECT_TRUE(fs::exists(games + f)) << f;
  std::string boxes;
  for (const auto& b : s.boxes()) boxes += b.caption + ": " + b.text + "\n";
  EXPECT_EQ(s.boxes().size(), 1u) << boxes;  // the new set's notice only
}

// Two scans cut from one map, from "Create New Map/Board" to the board drawn over them: the user answers the
// sheets, the folder for the generated bitmaps (a folder of its own, picked as a folder) and the set's name,
// and nothing more is asked until the board is saved, beside its set. Bitmaps an earlier run left beside the
// scans are not taken for this run's.
TEST(ScannedMapRun, TwoScansToABoardAskNothing) {
  const std::string games = wfc::program_folder() + "games/", scans = games + "scans/", out = games + "out/";
  fs::create_directories(scans);
  fs::create_directories(out);
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary)
      << "pics;snds;" << games << ";pp;vid;";
  fs::copy_file(KVRSTRIP_PATH, wfc::program_folder() + "kvrstrip", fs::copy_options::overwrite_existing);
  const auto sheets = kvr_test::write_scanned_map_sheets(scans, 560, 280, 280);
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_TRUE(kvr_test::write_scanned_map(scans + "SCAN-R1C1-L1.BMP", 8, 8));

  wfc::testing::Script s;
  s.answer_file(sheets[0].path).answer_file(sheets[1].path);
  s.answer_file(out);  // the folder itself, as a user picks it in the dialog
  s.answer_file(out + "TWO");
  s.answer_box(wfc::id_ok, kvrbase::success_caption);
  s.on_open("ID_mapsheets", [&](wfc::testing::Form& w) {
    w.click("cb_3");
    static_cast<wfc::Grid*>(w.control("grid"))->set_cell(1, 0, wfc::WString("280"));
    w.type("textb_2", "16").type("textb_3", "8");
    w.click("cb_1");
  });
  shell::testing::StartRecorder starts(true);
  starts.stand_in("kvrbase", [&] {
    if (!kvrbase::create_main_window()) return -1;
    wfc::testing::Form(*kvrbase::main_window).click("ok");
    const bool finished = !kvrbase::main_window->created();
    kvrbase::delete_main_window();
    return finished ? 0 : 1;
  });
  wfc::testing::on_show(s, "NewMap", [](VclForm& f) { f.click("Digital"); });
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("CreateNewMap1");
    ASSERT_EQ(board_ready, 1);
    ASSERT_EQ(base_maps.size(), 3u);
    ASSERT_EQ(zoom_level, 0);
    // Both sheets are drawn where the run placed them: each sampled pixel of the window's board is the
    // sheet's, and the second sheet starts where the first ends.
    const gdi::Bitmap& view = static_cast<TMainForm*>(f.vcl_form())->MapWin.Picture();
    for (int k = 0; k < 2; ++k) {
      const gdi::Bitmap& b = base_maps[k].bitmaps[0];
      ASSERT_EQ(b.width(), 40) << k;
      EXPECT_EQ(base_maps[k].x[0], 40.0f * static_cast<float>(k));
      int differ = 0;
      for (int y = 1; y < b.height(); y += 3)
        for (int x = 1; x < b.width(); x += 3)
          if (view.pixel(40 * k + x, y) != b.pixel(x, y)) ++differ;
      EXPECT_EQ(differ, 0) << "sheet " << k;
    }
    // The board's list names the bitmaps where they are, for its first save.
    EXPECT_EQ(std::string(base_maps[1].name), out + "SCAN-R1C2.BMP");
    EXPECT_EQ(base_maps[1].bitmaps[2].width(), 280);
    f.screenshot(shot("kvrmap_two_scans_board.png"));
    // Save is Save As for a board never saved; its dialog starts beside the new set.
    s.answer_file(out + "TWO.MAP");
    f.pick("SaveMapAs");
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(starts.starts().size(), 2u);
  EXPECT_EQ(starts.starts()[1].program, "kvrstrip");

  // Five questions: the two sheets, the folder (once, in a folder dialog opened on the first sheet's
  // folder), the set's name, which starts in that folder, and the board's name, beside the set. No bitmap
  // was asked for and no file was reported missing.
  const auto& dialogs = s.file_dialogs();
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[2].title, "Select Folder/Directory for Generated Mapsheets ");
  EXPECT_TRUE(dialogs[2].folder_dialog);
  EXPECT_EQ(dialogs[2].folder, scans);
  EXPECT_EQ(dialogs[3].folder, out);
  EXPECT_EQ(dialogs[4].folder, out);
  std::string boxes;
  for (const auto& b : s.boxes()) boxes += b.caption + ": " + b.text + "\n";
  EXPECT_EQ(s.boxes().size(), 1u) << boxes;
  for (const char* f : {"SCAN-R1C1-L1.BMP", "SCAN-R1C2-L2.BMP", "SCAN-R1C2-L3.BMP", "TWO.SET", "TWO.MAP"})
    EXPECT_TRUE(fs::exists(out + f)) << f;
}

}  // namespace
}  // namespace kvrmap
