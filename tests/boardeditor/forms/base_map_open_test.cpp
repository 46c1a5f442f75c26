// A board over scanned base maps opened through the main window's "Open" command: its scan bitmaps load
// through the loading form, which finds them where they were moved and asks for the ones it cannot find.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/scanned_map.h"
#include "game/data/files/board_file.h"
#include "game/data/files/map_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "platform/base/file_stream.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"
#include "tests/support/write_targets.h"

namespace kvrmap {
namespace {

namespace fs = std::filesystem;
using wfc::testing::VclForm;

// The demo board with its set and strips in `dir`.
void demo_files_into(const kvr_test::TempFolder& dir) {
  for (const auto& e : fs::directory_iterator(DEMO_GAME_DIR)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".OPS" || ext == ".IPX") continue;
    fs::copy_file(e.path(), dir.path() + e.path().filename().string(), fs::copy_options::overwrite_existing);
  }
}

// A ".SML" naming the scans `sources` (which need not exist) at (100 × i, 50) times the zoom level.
void write_scan_list(const std::string& path, const std::vector<std::string>& sources) {
  std::vector<kvrgame::base_maps_struct> list(sources.size() + 1);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    std::strcpy(list[i].name, sources[i].c_str());
    for (int z = 0; z < 3; ++z) {
      list[i].x[z] = 100.0f * static_cast<float>(i * (z + 1));
      list[i].y[z] = 50.0f * static_cast<float>(z + 1);
    }
  }
  EXPECT_TRUE(wfc::write_file_safely(path, EncodeBaseMapList(list)));
}

// The demo board with its set and strips in `dir`, its ".SML" naming the scans `sources`.
std::string board_over_scans(const kvr_test::TempFolder& dir, const std::vector<std::string>& sources) {
  demo_files_into(dir);
  write_scan_list(dir.file("DEMO.SML"), sources);
  return dir.file("DEMO.MAP");
}

// The three bitmaps of scan `source`, 30, 60 and 90 pixels wide at zoom levels 1 to 3.
void write_scan_bitmaps(const std::string& source) {
  for (int z = 1; z <= 3; ++z)
    ASSERT_TRUE(kvr_test::write_scanned_map(
        source.substr(0, source.size() - 4) + "-L" + std::to_string(z) + ".BMP", 30 * z, 20 * z));
}

std::vector<std::uint8_t> contents_of(const std::string& path) {
  wfc::ByteReader in;
  return in.open(path) ? in.bytes() : std::vector<std::uint8_t>{};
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

// The positions are typed into the cells as a user types them, and the board is drawn with the scan moved.
TEST(AdjustBaseMaps, BaseMapPositionsAreTyped) {
  kvr_test::TempFolder dir;
  demo_files_into(dir);
  // A board of bare hexes over one scan, so that the board shows the scan wherever it lies.
  map_cols = 12;
  map_rows = 8;
  ASSERT_TRUE(NewBoard());
  for (auto& h : hex_array) h.primary_symbol = no_hex;
  grid_type = 1;
  board_set_name = "DEMO";
  save_path = dir.file("BARE.MAP");
  ASSERT_TRUE(SaveBoard());
  write_scan_list(dir.file("BARE.SML"), {dir.file("scan.bmp")});
  write_scan_bitmaps(dir.file("scan.bmp"));

  wfc::testing::Script s;
  on_show(s, "AdjustBaseMapsForm", [](VclForm& f) {
    // Zoom 1's X and Y: the first row's first two position columns. Enter ends the typing in a cell; OK
    // pressed while a cell is still open finds what was typed there too.
    f.type_in_cell("Grid", 1, 1, "40");
    f.press_enter();
    EXPECT_TRUE(f.is_open());
    f.type_in_cell("Grid", 1, 2, "25");
    f.screenshot((kvr_test::output_dir() / "kvrmap_adjust_base_maps_typed.png").string());
    f.click("OK");
  });
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    ASSERT_EQ(zoom_level, 0);
    ASSERT_EQ(base_maps.size(), 2u);
    const gdi::Bitmap scan = base_maps[0].bitmaps[0].clone();
    ASSERT_EQ(scan.width(), 30);
    const gdi::Bitmap& view = MainForm->MapWin.Picture();
    // The scan lies 50 pixels down the board's left edge: the view shows its pixels there.
    EXPECT_EQ(view.pixel(3, 50 + 3), scan.pixel(3, 3));
    EXPECT_EQ(view.pixel(27, 50 + 17), scan.pixel(27, 17));
    f.pick("AdjustBaseMaps");
    EXPECT_EQ(base_maps[0].x[0], 40.0f);
    EXPECT_EQ(base_maps[0].y[0], 25.0f);
    EXPECT_EQ(base_maps[0].y[1], 100.0f) << "the other zoom levels keep theirs";
    EXPECT_EQ(base_maps[0].y[2], 150.0f);
    // Drawn again at once: where it lay is bare, and its pixels are 40 across and 25 down.
    EXPECT_EQ(view.pixel(3, 50 + 3), table_rgb);
    EXPECT_EQ(view.pixel(40 + 3, 25 + 3), scan.pixel(3, 3));
    EXPECT_EQ(view.pixel(40 + 27, 25 + 17), scan.pixel(27, 17));
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });  // closing: not saved
    f.close();
  });
  start_program(dir.file("BARE.MAP").c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// The scans that both programs' readers find under `board`, named as the list names them.
void expect_scans_in_both_readers(const std::string& board, const std::vector<std::string>& scans) {
  SCOPED_TRACE(board);
  // The board editor's reader.
  board_path = board;
  ASSERT_TRUE(LoadBoard());
  std::vector<std::string> names;
  for (const auto& m : base_maps)
    if (m.name[0]) names.push_back(wfc::normalize_separators(m.name));
  EXPECT_EQ(names, scans);
  // The play program's reader.
  kvrgame::map_file_path = wfc::WFilePath(board);
  kvrgame::file_resolved = 1;
  ASSERT_TRUE(kvrgame::load_map_file());
  names.clear();
  for (const auto& m : kvrgame::base_maps_array)
    if (m.name[0]) names.push_back(wfc::normalize_separators(m.name));
  EXPECT_EQ(names, scans);
  if (!scans.empty()) {
    EXPECT_FALSE(kvrgame::base_maps_array[0].bitmaps[0].empty()) << "its scan is drawn";
  }
}

// Save As over a board that had base maps: the saved board's list is its own, in both programs' readers.
TEST(SaveAs, ASavedBoardCarriesOnlyItsOwnBaseMaps) {
  kvr_test::TempFolder dir;
  demo_files_into(dir);
  write_scan_bitmaps(dir.file("north.bmp"));
  write_scan_bitmaps(dir.file("south.bmp"));
  // OTHER had two scans; SCANNED has the north one, THIRD the south one.
  for (const char* board : {"OTHER.MAP", "SCANNED.MAP", "THIRD.MAP"})
    fs::copy_file(dir.file("DEMO.MAP"), dir.file(board));
  write_scan_list(dir.file("OTHER.SML"), {dir.file("north.bmp"), dir.file("south.bmp")});
  write_scan_list(dir.file("SCANNED.SML"), {dir.file("north.bmp")});
  write_scan_list(dir.file("THIRD.SML"), {dir.file("south.bmp")});
  const auto scanned_list = contents_of(dir.file("SCANNED.SML"));

  const auto other_list = contents_of(dir.file("OTHER.SML"));
  const auto replaces = [](const char* board, const char* list) {
    return std::string("These files already exist:\n\r    ") + board + "\n\r    " + list +
           "\n\rDo you want to replace them?";
  };

  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    ASSERT_EQ(board_ready, 1);
    ASSERT_TRUE(base_maps.empty()) << "the demo board has no base maps";
    // The demo board over OTHER: the question names the list that goes with the old board. No asks for
    // another name, and the dialog cancelled leaves both files.
    s.answer_file(dir.file("OTHER.MAP"));
    s.answer_box(wfc::id_no, "Save As", replaces("OTHER.MAP", "OTHER.SML"));
    s.cancel_file();
    f.pick("SaveMapAs");
    EXPECT_EQ(board_path, dir.file("DEMO.MAP"));
    EXPECT_EQ(contents_of(dir.file("OTHER.SML")), other_list);
    s.answer_file(dir.file("OTHER.MAP"));
    s.answer_box(wfc::id_yes, "Save As", replaces("OTHER.MAP", "OTHER.SML"));
    f.pick("SaveMapAs");
    EXPECT_EQ(board_path, dir.file("OTHER.MAP"));
    EXPECT_FALSE(fs::exists(dir.file("OTHER.SML")));
    // A board with its own scan over THIRD: the list is SCANNED's.
    s.answer_file(dir.file("SCANNED.MAP"));
    f.pick("OpenMapFile1");
    ASSERT_EQ(base_maps.size(), 2u);
    s.answer_file(dir.file("THIRD.MAP"));
    s.answer_box(wfc::id_yes, "Save As", replaces("THIRD.MAP", "THIRD.SML"));
    f.pick("SaveMapAs");
    EXPECT_EQ(contents_of(dir.file("THIRD.SML")), scanned_list);
    // A list that cannot be written fails the save whole, and the message says the board was not saved.
    const auto third_board = contents_of(dir.file("THIRD.MAP"));
    fs::remove(dir.file("THIRD.SML"));
    fs::create_directories(dir.file("THIRD.SML/inside"));
    f.pick("Pre208Hexes");  // a change to the board
    s.answer_box(wfc::id_ok, "File Error",
                 "Could not write the base mapsheet file:\n\r" + dir.file("THIRD.SML") +
                     "\n\rA folder has that name.\n\rThe map/board was not saved.");
    f.pick("SaveMapFile");
    EXPECT_EQ(contents_of(dir.file("THIRD.MAP")), third_board);
    EXPECT_EQ(map_changed, 1);
    fs::remove_all(dir.file("THIRD.SML"));
    ASSERT_TRUE(kvr_test::write_behind(dir.file("THIRD.SML"), scanned_list));
    on_show(s, "KVRMsgBox", [](VclForm& q) { q.click("Button2"); });  // leave without saving
    f.close();
  });
  start_program(dir.file("DEMO.MAP").c_str());
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();

  expect_scans_in_both_readers(dir.file("OTHER.MAP"), {});
  expect_scans_in_both_readers(dir.file("THIRD.MAP"), {dir.file("north.bmp")});
}

// The play program saves a board under another name when asked to keep the board it had to sort: the
// saved board carries its own base maps, or none, whatever list lay beside the file it replaced.
TEST(SaveAs, ThePlayProgramsSavedBoardCarriesOnlyItsOwnBaseMaps) {
  kvr_test::TempFolder dir;
  demo_files_into(dir);
  write_scan_bitmaps(dir.file("north.bmp"));
  write_scan_bitmaps(dir.file("south.bmp"));
  // The demo board with two hexsides out of order, which the play program sorts and offers to save.
  kvrgame::Board board;
  {
    wfc::ByteReader in(contents_of(dir.file("DEMO.MAP")));
    kvrgame::BoardReadReport report;
    ASSERT_TRUE(kvrgame::read_board(in, board, report));
  }
  ASSERT_GE(board.hexside_array.size(), 3u);
  std::swap(board.hexside_array[0], board.hexside_array[1]);
  const auto unsorted = kvrgame::encode_board(board, "DEMO");
  // SCANNED lies over the north scan, PLAIN over none; OTHER had both scans, THIRD the south one.
  for (const char* name : {"SCANNED.MAP", "PLAIN.MAP"})
    ASSERT_TRUE(wfc::write_file_safely(dir.file(name), unsorted));
  for (const char* name : {"OTHER.MAP", "THIRD.MAP"}) fs::copy_file(dir.file("DEMO.MAP"), dir.file(name));
  write_scan_list(dir.file("SCANNED.SML"), {dir.file("north.bmp")});
  write_scan_list(dir.file("OTHER.SML"), {dir.file("north.bmp"), dir.file("south.bmp")});
  write_scan_list(dir.file("THIRD.SML"), {dir.file("south.bmp")});
  const auto scanned_list = contents_of(dir.file("SCANNED.SML"));

  const struct {
    const char* board;
    const char* saved_as;
    std::vector<std::string> scans;
  } cases[] = {{"SCANNED.MAP", "OTHER.MAP", {dir.file("north.bmp")}}, {"PLAIN.MAP", "THIRD.MAP", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Save File");
    s.answer_file(dir.file(c.saved_as));
    s.answer_box(wfc::id_yes, "Save Map/Board File As",
                 std::string(c.saved_as) + " already exists.\n\rDo you want to replace it?");
    kvrgame::map_file_path = wfc::WFilePath(dir.file(c.board));
    kvrgame::file_resolved = 1;
    ASSERT_TRUE(kvrgame::load_map_file());
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(kvrgame::map_file_path.path(), dir.file(c.saved_as));
    const std::string list = dir.file(fs::path(c.saved_as).replace_extension(".SML").string());
    if (c.scans.empty())
      EXPECT_FALSE(fs::exists(list));
    else
      EXPECT_EQ(contents_of(list), scanned_list);
    expect_scans_in_both_readers(dir.file(c.saved_as), c.scans);
  }
  // The board that was sorted keeps its own list.
  EXPECT_EQ(contents_of(dir.file("SCANNED.SML")), scanned_list);
}

}  // namespace
}  // namespace kvrmap
