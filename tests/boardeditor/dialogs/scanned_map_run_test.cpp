// "Use Scanned Map" end to end: kvrbase runs in place of its started program with its windows driven as a
// user drives them, kvrstrip runs for real from the program folder, and the board comes back over its scans.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basemaps/application.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/dialogs/new_map.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/controls.h"
#include "tests/boardeditor/dialogs/dialogs_fixture.h"

namespace kvrmap {
namespace {

TEST(ScannedMapRun, SixSheetsFromOneScanBecomeABoardOverItsScans) {
  const std::string games = test::games();
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary) << "pics;snds;" << games << ";pp;vid;";
  std::filesystem::copy_file(KVRSTRIP_PATH, wfc::program_folder() + "kvrstrip",
                             std::filesystem::copy_options::overwrite_existing);
  const auto sheets = kvr_test::write_scanned_map_sheets(games, 6000, 4000, 2000);
  ASSERT_EQ(sheets.size(), 6u);

  wfc::testing::Script script;
  for (const auto& s : sheets) script.answer_file(s.path);
  // The sheet bitmaps go beside the sheets, where the board editor looks for them.
  script.answer_file(games + "SCAN-R1C1-L1.BMP").answer_file(games + "SIX.SET");
  script.answer_box(wfc::id_ok, kvrbase::success_caption);
  script.on_open("ID_mapsheets", [&](wfc::testing::Form& f) {
    auto& grid = *static_cast<wfc::Grid*>(f.control("grid"));
    for (int k = 1; k < 6; ++k) f.click("cb_3");
    for (int k = 0; k < 6; ++k) {
      grid.set_cell(k, 0, wfc::WString(std::to_string(sheets[k].left)));
      grid.set_cell(k, 1, wfc::WString(std::to_string(sheets[k].top)));
    }
    f.type("textb_2", "172").type("textb_3", "115");
    f.click("cb_1");
  });
  shell::testing::StartRecorder starts(true);
  starts.stand_in("kvrbase", [] {
    if (!kvrbase::create_main_window()) return -1;
    wfc::testing::Form(*kvrbase::main_window).click("ok");
    const bool finished = !kvrbase::main_window->created();
    kvrbase::delete_main_window();
    return finished ? 0 : 1;
  });
  wfc::testing::on_show(script, "NewMap", [](wfc::testing::VclForm& f) { f.click("Digital"); });
  ASSERT_EQ(ShowNewMap(), vcl::mrOk);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_EQ(starts.starts().size(), 2u);
  EXPECT_EQ(starts.starts()[1].program, "kvrstrip");

  EXPECT_EQ(map_cols, 172);
  EXPECT_EQ(map_rows, 115);
  EXPECT_EQ(board_set_name, "SIX");
  EXPECT_FALSE(terrain_strips[0].empty()) << "the strips kvrstrip drew load with the set";
  EXPECT_FALSE(mask_strips[2].empty());
  ASSERT_EQ(base_maps.size(), 7u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(std::string(base_maps[k].name), sheets[k].path);
    EXPECT_EQ(base_maps[k].x[2], static_cast<float>(sheets[k].left));
    EXPECT_EQ(base_maps[k].bitmaps[0].width(), 285) << k;
    EXPECT_EQ(base_maps[k].bitmaps[2].width(), 2000) << k;
  }

  const std::string board = games + "SIX.MAP";
  ASSERT_TRUE(SaveBoardTo(board, false));
  base_maps.clear();
  ASSERT_EQ(OpenBoardPath(board), OpenResult::opened);
  EXPECT_EQ(map_cols, 172);
  ASSERT_EQ(base_maps.size(), 7u);
  EXPECT_EQ(base_maps[5].y[2], 2000.0f);
  EXPECT_EQ(base_maps[5].bitmaps[1].width(), 857);
}

}  // namespace
}  // namespace kvrmap
