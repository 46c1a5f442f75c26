/*
 * Tests the board editor's command functions, which read and change shared global board state
 * (map_cols, map_rows, map_changed, the overlay, zoom and file-name fields) rather than objects
 * passed to them. Each test sets the grid size and calls NewBoard first, because the commands work
 * on the board NewBoard builds. Boxes a command shows are answered by a wfc::testing::Script,
 * which must exist before the call that shows them. The tests cover opening a board with its set,
 * settings that mark the board changed, the overlay symbol, zooming out, status texts and saving
 * with the recent list.
 */
#include "boardeditor/board/board_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/program_lists.h"
#include "fixtures/fixtures.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"

namespace kvrmap {
namespace {

TEST(BoardCommands, OpeningTheFixtureBoardLoadsItsSetBesideIt) {
  kvr_test::TempFolder dir;
  auto files = kvr_test::write_fixture(dir.path());
  // The set is looked for in the board's own folder, so board_folder and set_folder both end up as
  // the temp folder.
  ASSERT_EQ(OpenBoardPath(files.board_path), OpenResult::opened);
  EXPECT_EQ(board_file_name, "FIXTURE.MAP");
  EXPECT_EQ(board_folder, dir.path());
  EXPECT_EQ(set_folder, dir.path());
  EXPECT_EQ(terrain_sym_count, kvr_test::fixture_terrain_count);
  EXPECT_EQ(table_rgb, PaletteColour(table_color));
  EXPECT_GT(base_maps.size(), 1u);
  EXPECT_FALSE(base_maps[0].bitmaps[0].empty()) << "base-map bitmaps load from where their names say";

  // Only the set file goes, so the board itself still reads and the result is set_missing, not
  // board_failed.
  std::filesystem::remove(files.set_path);
  EXPECT_EQ(OpenBoardPath(files.board_path), OpenResult::set_missing);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Warning", "Could not open selected file.");
  // A board file that does not exist shows one warning box, answered OK by the script, and gives
  // board_failed.
  EXPECT_EQ(OpenBoardPath(dir.file("NONE.MAP")), OpenResult::board_failed);
}

TEST(BoardCommands, StoredSettingsMarkTheBoardChanged) {
  map_cols = map_rows = 4;
  ASSERT_TRUE(NewBoard());
  // Each of these settings is stored in the board file, so each toggle must set map_changed;
  // clearing it before each command keeps one command's mark from hiding another's.
  for (auto command : {TogglePre208Layout, ToggleFastScroll, ToggleSaveMapPosition}) {
    map_changed = 0;
    command();
    EXPECT_EQ(map_changed, 1);
  }
  // A second toggle must flip the value again, not just set it.
  int before = pre208_layout;
  TogglePre208Layout();
  EXPECT_NE(pre208_layout, before);
  map_changed = 0;
  // A colour beyond range is not kept as given: 300 comes back as 44, and the change still marks
  // the board.
  SetTableColour(300);
  EXPECT_EQ(table_color, 44);
  EXPECT_EQ(map_changed, 1);
}

TEST(BoardCommands, OverlaySymbolZeroTurnsItOffAndHidingKeepsTheSymbol) {
  kvr_test::TempFolder dir;
  map_cols = map_rows = 4;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  // Symbol 0 turns the overlay off altogether and stores no_hex as the grid symbol.
  ChooseOverlaySymbol(0);
  EXPECT_EQ(grid_symbol, no_hex);
  EXPECT_EQ(overlay_shown, 0);
  ChooseOverlaySymbol(3);
  EXPECT_EQ(overlay_shown, 1);
  // Hiding clears only overlay_shown; symbol 3 stays, so showing the overlay again needs no new
  // choice.
  ToggleOverlayShown();
  EXPECT_EQ(overlay_shown, 0);
  EXPECT_EQ(grid_symbol, 3);
  save_path = dir.file("O.MAP");
  ASSERT_TRUE(SaveBoard());
  // A stored overlay symbol reads back as shown, even though it was hidden when the board was
  // saved.
  ASSERT_TRUE(LoadBoard());
  EXPECT_EQ(overlay_shown, 1);
  EXPECT_EQ(grid_symbol, 3);
}

TEST(BoardCommands, ZoomingOutNearTheBottomRightStaysOnTheBoardAtEvenPlaces) {
  map_cols = 41;
  map_rows = 33;
  ASSERT_TRUE(NewBoard());
  int xs[3] = {10, 20, 40}, ys[3] = {10, 20, 40};
  zoom_level = 2;
  // Column 35 of row 29 on a board 41 columns wide: near the bottom right corner.
  upper_left_hex = 29 * 41 + 35;
  // From zoom 2 to 1 the cell size becomes xs[1] = 20, so the 400 x 320 view shows 20 columns and
  // 16 rows that must stay on the board.
  ZoomOutView(400, 320, xs, ys);
  EXPECT_EQ(zoom_level, 1);
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  // The new upper left hex sits on an even column and an even row.
  EXPECT_EQ(c % 2, 0);
  EXPECT_EQ(r % 2, 0);
  // With 20 columns shown, c may be at most 21; with 16 rows, r at most 17, which being even means
  // 16.
  EXPECT_LE(c + 400 / 20, 41);
  EXPECT_LE(r + 320 / 20, 33);
  // The second zoom goes from 1 to 0 and the third leaves zoom_level at 0.
  ZoomOutView(400, 320, xs, ys);
  ZoomOutView(400, 320, xs, ys);
  EXPECT_EQ(zoom_level, 0);
}

TEST(BoardCommands, StatusTextsShowThePlaceNameFirstThenTheTerrain) {
  map_cols = map_rows = 4;
  ASSERT_TRUE(NewBoard());
  symbol_set.hex_sym_dat.resize(3);
  std::strcpy(symbol_set.hex_sym_dat[0].name, "Clear");
  std::strcpy(symbol_set.hex_sym_dat[2].name, "Forest");
  hex_array[5].secondary_symbol = 2;
  hex_array[5].elevation = 12;
  staging_placename = placename_struct{};
  staging_placename.hex = 5;
  std::strcpy(staging_placename.text, "Mill");
  // AddPlaceName takes its record from staging_placename, so that record must be filled in before
  // the call.
  ASSERT_TRUE(AddPlaceName());
  // The place name comes first and first_is_place_name marks it; the terrain names follow it, and
  // the elevation is shown as "Elv:" plus the number.
  HexStatus s = HexStatusTexts(5);
  EXPECT_EQ(s.location, "5");
  EXPECT_EQ(s.lines[0], "Mill");
  EXPECT_TRUE(s.first_is_place_name);
  EXPECT_EQ(s.lines[1], "Clear");
  EXPECT_EQ(s.lines[2], "Forest");
  EXPECT_EQ(s.elevation, "Elv:12");
  // A hex with no_hex as elevation and as primary symbol gives an empty first line and "---" for
  // the elevation.
  hex_array[6].elevation = no_hex;
  hex_array[6].primary_symbol = no_hex;
  s = HexStatusTexts(6);
  EXPECT_FALSE(s.first_is_place_name);
  EXPECT_EQ(s.lines[0], "");
  EXPECT_EQ(s.elevation, "---");
}

}  // namespace
}  // namespace kvrmap

namespace kvrmap {
namespace {

// The second argument of SaveBoardTo decides whether the path enters the recent list; a failed
// save must change none of the marks, names or lists.
TEST(BoardCommands, OnlyARealSaveClearsTheChangeMarkAndEntersTheRecentList) {
  kvr_test::TempFolder dir;
  ReadRecentBoards();
  map_cols = map_rows = 4;
  ASSERT_TRUE(NewBoard());
  board_set_name = "S";
  map_changed = 1;
  new_board_unsaved = 1;
  wfc::testing::Script s;
  s.answer_box(
      wfc::id_ok, "Warning",
      "The map/board could not be saved as N.MAP.\n\rThe folder does not exist.\n\rThe map/board file is "
      "unchanged.");
  // The missing folder fails the save before anything is written, and the box names only the file
  // name.
  EXPECT_FALSE(SaveBoardTo(dir.file("missing/N.MAP"), true));
  EXPECT_EQ(map_changed, 1);
  EXPECT_EQ(new_board_unsaved, 1);
  EXPECT_TRUE(recent_boards.empty());
  EXPECT_EQ(board_file_name, "");

  // A real save clears both marks, sets board_path and board_file_name, and puts the full path in
  // the recent list.
  ASSERT_TRUE(SaveBoardTo(dir.file("N.MAP"), true));
  EXPECT_EQ(map_changed, 0);
  EXPECT_EQ(new_board_unsaved, 0);
  EXPECT_EQ(board_path, dir.file("N.MAP"));
  EXPECT_EQ(board_file_name, "N.MAP");
  EXPECT_EQ(recent_boards, std::vector<std::string>{dir.file("N.MAP")});

  // The save question's save writes the board but leaves the recent list alone.
  map_changed = 1;
  // map_changed is cleared whatever the second argument is; only the recent list is left alone.
  ASSERT_TRUE(SaveBoardTo(dir.file("Q.MAP"), false));
  EXPECT_EQ(map_changed, 0);
  EXPECT_EQ(recent_boards, std::vector<std::string>{dir.file("N.MAP")});
}

}  // namespace
}  // namespace kvrmap
