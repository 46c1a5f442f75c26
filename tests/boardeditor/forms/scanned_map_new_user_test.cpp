// A new user makes a board from a scanned map the way the windows lead them: the board editor's "Create New
// Map/Board", "Use Scanned Map", the background board utility's windows with what they offer (the
// recommended map-sheet option, the proposed names), then the board back in the editor's window, saved.
// kvrbase runs in place of its started program, kvrstrip for real.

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
    grid.SetCell(1, 1, "10");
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

}  // namespace
}  // namespace kvrmap
