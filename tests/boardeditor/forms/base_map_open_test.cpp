// A board over scanned base maps opened through the main window's "Open" command: its scan bitmaps load
// through the loading form, which finds them where they were moved and asks for the ones it cannot find.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrmap {
namespace {

namespace fs = std::filesystem;
using wfc::testing::VclForm;

// The demo board with its set and strips in `dir`, its ".SML" naming the scans `sources` (which need not
// exist) at (100 × i, 50) times the zoom level.
std::string board_over_scans(const kvr_test::TempFolder& dir, const std::vector<std::string>& sources) {
  for (const auto& e : fs::directory_iterator(DEMO_GAME_DIR)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".OPS" || ext == ".IPX") continue;
    fs::copy_file(e.path(), dir.path() + e.path().filename().string());
  }
  std::vector<kvrgame::base_maps_struct> list(sources.size() + 1);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    std::strcpy(list[i].name, sources[i].c_str());
    for (int z = 0; z < 3; ++z) {
      list[i].x[z] = 100.0f * static_cast<float>(i * (z + 1));
      list[i].y[z] = 50.0f * static_cast<float>(z + 1);
    }
  }
  EXPECT_TRUE(wfc::write_file_safely(dir.file("DEMO.SML"), EncodeBaseMapList(list)));
  return dir.file("DEMO.MAP");
}

// The three bitmaps of scan `source`, 30, 60 and 90 pixels wide at zoom levels 1 to 3.
void write_scan_bitmaps(const std::string& source) {
  for (int z = 1; z <= 3; ++z)
    ASSERT_TRUE(kvr_test::write_scanned_map(
        source.substr(0, source.size() - 4) + "-L" + std::to_string(z) + ".BMP", 30 * z, 20 * z));
}

std::vector<kvrgame::base_maps_struct> list_on_disk(const std::string& path) {
  wfc::ByteReader in;
  std::vector<kvrgame::base_maps_struct> list;
  EXPECT_TRUE(in.open(path));
  EXPECT_TRUE(ReadBaseMapList(in, list));
  return list;
}

// "Open Map/Board" from the File menu, the board chosen in its dialog (the script's first file answer).
void open_through_the_menu(wfc::testing::Script& s, const std::string& board) {
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("OpenMapFile1");
    EXPECT_EQ(board_ready, 1);
    EXPECT_EQ(board_path, board);
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
}

TEST(OpenBoardOverScans, ScanBitmapsMovedBesideTheBoardAreFoundAndTheListRewritten) {
  kvr_test::TempFolder dir;
  // The scans were cut in folders that are gone; their bitmaps now lie beside the board.
  const std::string board = board_over_scans(dir, {"/gone/scans/north.bmp", "C:\\old\\south.bmp"});
  write_scan_bitmaps(dir.file("north.bmp"));
  write_scan_bitmaps(dir.file("south.bmp"));
  wfc::testing::Script s;
  s.answer_file(board);
  open_through_the_menu(s, board);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].caption;
  ASSERT_EQ(base_maps.size(), 3u);
  for (int i = 0; i < 2; ++i)
    for (int z = 0; z < 3; ++z) EXPECT_EQ(base_maps[i].bitmaps[z].width(), 30 * (z + 1)) << i << z;
  EXPECT_EQ(std::string(base_maps[0].name), dir.file("north.BMP"));
  EXPECT_EQ(std::string(base_maps[1].name), dir.file("south.BMP"));
  // The list beside the board says where they are now, and keeps the positions.
  const auto list = list_on_disk(dir.file("DEMO.SML"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::string(list[0].name), dir.file("north.BMP"));
  EXPECT_EQ(std::string(list[1].name), dir.file("south.BMP"));
  EXPECT_EQ(list[1].x[2], 300.0f);
  EXPECT_EQ(list[1].y[0], 50.0f);
}

TEST(OpenBoardOverScans, AMissingBitmapIsAskedForThenReportedAndTheBoardStillOpens) {
  kvr_test::TempFolder dir, other;
  const std::string board = board_over_scans(dir, {"/gone/lost.bmp"});
  // The user finds the first level in a folder of their own; the second is then found there by itself;
  // the third is nowhere, and the user gives up on it.
  write_scan_bitmaps(other.file("lost.bmp"));
  fs::remove(other.file("lost-L3.BMP"));
  wfc::testing::Script s;
  s.answer_file(board);
  s.answer_file(other.file("lost-L1.BMP"));
  s.cancel_file();
  s.answer_box(wfc::id_ok, "File Not Found:");
  open_through_the_menu(s, board);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(s.file_dialogs().size(), 3u) << "the board's own dialog, then two for the scan";
  EXPECT_EQ(s.file_dialogs()[1].name, "lost-L1.BMP");
  EXPECT_EQ(s.file_dialogs()[1].folder, dir.path()) << "the dialog starts beside the board";
  EXPECT_EQ(s.file_dialogs()[2].name, "lost-L3.BMP");
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].text, other.file("lost-L3.BMP"));
  ASSERT_EQ(base_maps.size(), 2u);
  EXPECT_EQ(base_maps[0].bitmaps[0].width(), 30);
  EXPECT_EQ(base_maps[0].bitmaps[1].width(), 60);
  EXPECT_TRUE(base_maps[0].bitmaps[2].empty()) << "that zoom level has no scan; the others are shown";
  EXPECT_EQ(std::string(list_on_disk(dir.file("DEMO.SML"))[0].name), other.file("lost.BMP"));
}

}  // namespace
}  // namespace kvrmap
