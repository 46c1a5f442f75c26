/*
 * Tests the base-map list. Sheet bitmaps are found under new folders and the list is rewritten,
 * and the adjust dialog edits sheet positions. set_entries fills the global base_maps, and the
 * loader and dialogs read and change it. write_sheet_bitmaps and the scripted answers stand in for
 * the files and the user. Each test then checks base_maps, the list file beside the board or the
 * boxes and file dialogs the script saw.
 */
#include "boardeditor/dialogs/base_maps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/boardeditor/dialogs/dialogs_fixture.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

void set_entries(const std::vector<std::string>& names) {
  base_maps.clear();
  // One entry more than the names is pushed, matching the extra entry the list reader returns (two
  // names read back as three below).
  for (std::size_t i = 0; i <= names.size(); ++i) {
    kvrgame::base_maps_struct e;
    if (i < names.size()) std::strcpy(e.name, names[i].c_str());
    for (int z = 0; z < 3; ++z) {
      // x grows with the index and the zoom, y with the zoom only. Entry 1 at zoom 3 gives x = 100
      // x 1 x 3 = 300, the value checked in the grid and the list.
      e.x[z] = 100.0f * static_cast<float>(i) * static_cast<float>(z + 1);
      e.y[z] = 50.0f * static_cast<float>(z + 1);
    }
    base_maps.push_back(std::move(e));
  }
}

TEST(BaseMapBitmaps, SheetsMovedBesideTheBoardAreFoundAndTheListRewritten) {
  const std::string dir = test::games();
  board_path = dir + "B.MAP";
  // The scans were made in a folder that is gone; their bitmaps now lie beside the board.
  test::write_sheet_bitmaps(dir + "north.bmp", 90, 60);
  test::write_sheet_bitmaps(dir + "south.bmp", 90, 60);
  // Both old paths, one with slashes and one with backslashes, are matched by file name alone
  // against the board's folder.
  set_entries({"/gone/scans/north.bmp", "C:\\old\\south.bmp"});
  wfc::testing::Script s;
  TKVRLdBaseBmps progress;
  ASSERT_TRUE(progress.Create());
  progress.Show();
  ASSERT_TRUE(LoadBaseBitmaps(&progress));
  // The caption names the last file loaded, the level-3 bitmap of the second sheet.
  EXPECT_EQ(progress.position, 100);
  EXPECT_EQ(progress.Caption(), "Loading Base Bitmap: " + dir + "south-L3.BMP");
  EXPECT_TRUE(progress.Screenshot((kvr_test::output_dir() / "kvrmap_loading_base_bitmaps.png").string()));
  progress.Hide();
  // Every file was found, so no box was shown.
  EXPECT_TRUE(s.boxes().empty());
  for (int i = 0; i < 2; ++i)
    for (int z = 0; z < 3; ++z) EXPECT_EQ(base_maps[i].bitmaps[z].width(), 30 * (z + 1)) << i << z;
  // The stored name is rewritten to the board's folder with an upper-case .BMP extension.
  EXPECT_EQ(std::string(base_maps[0].name), dir + "north.BMP");
  EXPECT_EQ(std::string(base_maps[1].name), dir + "south.BMP");
  // The list beside the board says where they are now.
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(BaseMapListPath()));
  std::vector<kvrgame::base_maps_struct> list;
  ASSERT_TRUE(ReadBaseMapList(in, list));
  // Three entries means the two sheets plus the extra entry.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::string(list[0].name), dir + "north.BMP");
  EXPECT_EQ(list[1].x[2], 300.0f);
}

TEST(BaseMapBitmaps, AMissingBitmapIsAskedForThenReported) {
  const std::string dir = test::games();
  board_path = dir + "B.MAP";
  set_entries({"/gone/lost.bmp"});
  // The user finds the first level in a folder of their own; the others are looked for there.
  const std::string other = wfc::program_folder() + "elsewhere/";
  std::filesystem::create_directories(other);
  // Level 3 is deleted again below, so only levels 1 and 2 can be found in this folder.
  test::write_sheet_bitmaps(other + "lost.bmp", 90, 60);
  std::filesystem::remove(other + "lost-L3.BMP");
  wfc::testing::Script s;
  // The first file dialog opens in the board's folder and gets level 1 from the other folder.
  // Level 2 is then found there, the level-3 dialog is cancelled and File Not Found follows.
  s.answer_file(other + "lost-L1.BMP");
  s.cancel_file();
  s.answer_box(wfc::id_ok, "File Not Found:");
  EXPECT_TRUE(ShowLoadBaseBitmaps(nullptr));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_FALSE(base_maps[0].bitmaps[0].empty());
  EXPECT_FALSE(base_maps[0].bitmaps[1].empty());
  EXPECT_TRUE(base_maps[0].bitmaps[2].empty());
  // The sheet's name moves to the folder where the user found level 1.
  EXPECT_EQ(std::string(base_maps[0].name), other + "lost.BMP");
  ASSERT_GE(s.file_dialogs().size(), 1u);
  EXPECT_EQ(s.file_dialogs()[0].folder, dir);
}

TEST(AdjustBaseMaps, EveryCellIsCheckedBeforeAnyPositionIsStored) {
  set_entries({"/s/a.bmp", "/s/b.bmp"});
  map_changed = 0;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Error");
  wfc::testing::on_show(s, "AdjustBaseMapsForm", [&](wfc::testing::VclForm& f) {
    auto& d = *static_cast<TAdjustBaseMapsForm*>(f.vcl_form());
    // Three rows are the header and the two named entries. Columns run name, then X and Y for each
    // zoom, so (5, 2) is entry 1's zoom-3 X and (6, 2) its zoom-3 Y.
    EXPECT_EQ(d.Grid.RowCount(), 3);
    EXPECT_EQ(d.Grid.Cell(0, 1), "a.bmp");
    EXPECT_EQ(d.Grid.Cell(1, 0), "  X: Zoom 1");
    EXPECT_EQ(d.Grid.Cell(5, 2), "300");
    f.screenshot((kvr_test::output_dir() / "kvrmap_adjust_base_maps.png").string());
    d.Grid.SetCell(1, 1, "12.5");
    // One unreadable cell makes OK show Error and store nothing, even the valid 12.5 already
    // typed.
    d.Grid.SetCell(6, 2, "abc");
    f.click("OK");
    EXPECT_TRUE(d.Visible()) << "the form stays open";
    EXPECT_EQ(base_maps[0].x[0], 0.0f) << "nothing stored before every cell was read";
    d.Grid.SetCell(6, 2, "777");
    f.click("OK");
  });
  // When positions are stored the dialog returns mrCancel. When nothing is stored it returns mrOk,
  // as in the next test.
  EXPECT_EQ(ShowAdjustBaseMaps(), vcl::mrCancel) << "stored: the board is redrawn";
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(base_maps[0].x[0], 12.5f);
  EXPECT_EQ(base_maps[1].y[2], 777.0f);
  EXPECT_EQ(map_changed, 1) << "the next save writes them, and closing asks first";
}

TEST(AdjustBaseMaps, CancelTheCloseBoxAndNoListStoreNothing) {
  EXPECT_EQ(ShowAdjustBaseMaps(), vcl::mrOk) << "no list: nothing shown";
  set_entries({"/s/a.bmp"});
  map_changed = 0;
  // Both Cancel and the close box must discard the typed 5 and leave map_changed at 0.
  for (bool close_box : {false, true}) {
    wfc::testing::Script s;
    wfc::testing::on_show(s, "AdjustBaseMapsForm", [&](wfc::testing::VclForm& f) {
      static_cast<TAdjustBaseMapsForm*>(f.vcl_form())->Grid.SetCell(1, 1, "5");
      if (close_box)
        f.close();
      else
        f.click("Cancel");
    });
    EXPECT_EQ(ShowAdjustBaseMaps(), vcl::mrOk);
    EXPECT_EQ(base_maps[0].x[0], 0.0f);
    EXPECT_EQ(map_changed, 0);
  }
}

}  // namespace
}  // namespace kvrmap
