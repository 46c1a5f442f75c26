/*
 * Tests the main window. It covers the options of a first run and the deletion of a stale
 * "temp_sim.fil", and choosing a scan through Change with the board size it yields at other zooms,
 * sizes and layouts. It also covers a scan that fails to load, the layout pictures, the map-sheet
 * tick box and Cancel. Most tests use BaseWindowTest, which opens the window in a program folder
 * whose "KVR_DIRS.LST" names a games folder; the first test builds the window itself to see what
 * creating it does. Results are read both from the controls and from the shared globals map_cols,
 * map_rows, bitmap_zoom and the hex flags.
 */
#include "basemaps/form1.h"

#include <gtest/gtest.h>

#include "basemaps/hand_over.h"
#include "tests/basemaps/base_fixture.h"

namespace kvrbase {
namespace {

using test::BaseWindowTest;

TEST(Form1Start, OpensWithTheOptionsOfAFirstRunAndDeletesAnEarlierHandOver) {
  // Written before the window is made, so that default_path_names.games_dir, checked below, names
  // this folder.
  test::write_dirs_list(test::program_folder() + "games/");
  std::ofstream(test::program_folder() + "temp_sim.fil") << "an earlier run";
  ASSERT_TRUE(create_main_window());
  wfc::testing::Form user(*main_window);
  EXPECT_FALSE(test::exists(test::program_folder() + "temp_sim.fil"));
  EXPECT_EQ(user.caption(), "Background Board Utility  KVR 2");
  EXPECT_TRUE(user.checked("checkbox_1"));
  EXPECT_TRUE(user.checked("zoom3"));
  EXPECT_TRUE(user.checked("optb_square"));
  EXPECT_TRUE(user.enabled("ok"));
  EXPECT_EQ(user.text("z1_text"), "5");
  EXPECT_EQ(user.text("z2_text"), "15");
  EXPECT_EQ(user.text("z3_text"), "35");
  EXPECT_EQ(user.text("label_2"), "");
  EXPECT_EQ(user.text("textb_1"), "Single Bitmap ONLY: Click the Change Button to pick");
  // bitmap_zoom counts from 0, so 2 matches the zoom 3 option ticked above.
  EXPECT_EQ(bitmap_zoom, 2);
  EXPECT_EQ(default_path_names.games_dir, test::program_folder() + "games/");
  EXPECT_TRUE(user.screenshot(test::shot_path("kvrbase_form1.png")));
  delete_main_window();
}

TEST_F(BaseWindowTest, ChoosingABitmapShowsItsSizeAndTheBoardItGives) {
  const std::string path = scan("board.bmp", 2000, 1500);
  user->click("optb_hexcol");
  wfc::testing::Script script;
  choose(script, path);
  ASSERT_EQ(script.file_dialogs().size(), 1u);
  const auto& d = script.file_dialogs()[0];
  EXPECT_FALSE(d.save);
  EXPECT_EQ(d.title, "Select Bitmap for Board/Map");
  EXPECT_EQ(d.folder, games);
  ASSERT_EQ(d.filters.size(), 2u);
  EXPECT_EQ(d.filters[0].first, "Bitmap Files (*.BMP)");
  EXPECT_EQ(d.filters[1].second, "*.*");
  EXPECT_EQ(script.opened_forms(), std::vector<std::string>{"ID_please_wait"});
  EXPECT_EQ(user->text("textb_1"), path);
  EXPECT_EQ(user->text("label_2"), "2000");
  EXPECT_EQ(user->text("label_4"), "1500");
  EXPECT_FALSE(user->checked("checkbox_1"));
  EXPECT_TRUE(user->enabled("ok"));
  // Hex columns with 35-pixel cells step 28 across and 34 down: 2000 / 28 = 71, plus one is 72,
  // and 1500 / 34 = 44, plus one is 45.
  EXPECT_EQ(user->text("hex_x_box"), "72");
  EXPECT_EQ(user->text("hex_y_box"), "45");
  EXPECT_EQ(map_cols, 72);
  EXPECT_EQ(map_rows, 45);
  EXPECT_TRUE(user->screenshot(test::shot_path("kvrbase_form1_bitmap.png")));

  // The same picture at zoom 1 covers 5-pixel hexes.
  user->click("zoom1");
  EXPECT_EQ(bitmap_zoom, 0);
  EXPECT_EQ(map_cols, 501);  // 2000 / trunc(4) + 1
  EXPECT_EQ(map_rows, 376);  // 1500 / 4 + 1
  // A size arrow recomputes at once.
  user->click("optb_square");
  // One step up the zoom 1 arrow raises its size from 5 to 10; square cells then step 10, so 2000
  // / 10 + 1 = 201 columns.
  user->spin("z1_size", 1);
  EXPECT_EQ(user->text("z1_text"), "10");
  EXPECT_EQ(map_cols, 201);
}

TEST_F(BaseWindowTest, BitmapThatDoesNotLoadIsReportedAndChangesNothingShown) {
  const std::string good = scan("good.bmp", 300, 200);
  wfc::testing::Script script;
  choose(script, good);
  std::ofstream(games + "bad.bmp") << "not a bitmap";
  script.answer_box(wfc::id_ok, "File Error", "Could not load bitmap");
  choose(script, games + "bad.bmp");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(script.boxes().back().icon, wfc::Icon::information);
  // After the failed load the shown path, size and bitmap still belong to the good scan, while
  // bitmap_path already holds the bad file's name.
  EXPECT_EQ(user->text("textb_1"), good);
  EXPECT_EQ(user->text("label_2"), "300");
  EXPECT_EQ(form().board_bitmap.width(), 300);
  EXPECT_EQ(form().bitmap_path, games + "bad.bmp");
  // Cancelling the dialog changes nothing at all.
  script.cancel_file();
  // With the dialog cancelled, bitmap_path keeps the last name chosen.
  user->click("cb_1");
  EXPECT_EQ(form().bitmap_path, games + "bad.bmp");
}

TEST_F(BaseWindowTest, LayoutPicturesSelectTheirOption) {
  struct Case {
    const char* picture;
    const char* option;
    Layout layout;
    int column_flag, row_flag, grid_type, hex_grid;
  } cases[] = {{"pictb_2", "optb_hexrow", Layout::hex_row, 0, 1, 2, 1},
               {"pictb_3", "optb_hexcol", Layout::hex_column, 1, 0, 1, 1},
               {"pictb_4", "optb_offset_col", Layout::offset_column, 0, 0, 1, 0},
               {"pictb_5", "optb_offset_row", Layout::offset_row, 0, 0, 2, 0},
               {"pictb_1", "optb_square", Layout::square, 0, 0, 3, 0}};
  // Each picture is clicked inside its bounds; the table gives the flags and grid values each
  // layout maps to, for example hex rows give row flag 1, grid type 2 and hex grid 1.
  for (const Case& c : cases) {
    user->mouse_click(c.picture, 10, 10);
    EXPECT_TRUE(user->checked(c.option)) << c.picture;
    EXPECT_EQ(form().selected_layout(), c.layout);
    EXPECT_EQ(hex_column_flag, c.column_flag);
    EXPECT_EQ(hex_row_flag, c.row_flag);
    EXPECT_EQ(grid_type_of(c.layout), c.grid_type);
    EXPECT_EQ(hex_grid_of(c.layout), c.hex_grid);
  }
}

TEST_F(BaseWindowTest, MapSheetOptionSwitchesBetweenTheTwoModes) {
  // With no bitmap and the option ticked the board is one hex.
  user->click("zoom2");
  EXPECT_EQ(map_cols, 1);
  EXPECT_EQ(map_rows, 1);
  user->click("checkbox_1");  // unticked: a bitmap is needed first
  EXPECT_FALSE(user->enabled("ok"));
  wfc::testing::Script script;
  choose(script, scan("b.bmp", 700, 350));
  EXPECT_TRUE(user->enabled("ok"));
  const int cols = map_cols, rows = map_rows;
  user->click("checkbox_1");  // ticked again: the path and sizes shown go, the board size stays
  EXPECT_TRUE(user->enabled("ok"));
  EXPECT_TRUE(form().bitmap_path.empty());
  EXPECT_EQ(form().bitmap_width, 0);
  EXPECT_EQ(user->text("label_2"), "");
  EXPECT_EQ(user->text("label_4"), "");
  EXPECT_EQ(user->text("textb_1"), "Single Bitmap ONLY: Click the Change Button to pick");
  EXPECT_EQ(map_cols, cols);
  EXPECT_EQ(map_rows, rows);
  // The loaded bitmap is kept even though its path and sizes are cleared from the window.
  EXPECT_FALSE(form().board_bitmap.empty());
}

TEST_F(BaseWindowTest, CancelClosesTheWindowAndWritesNothing) {
  user->click("cancel");
  // Cancel destroys the window and writes neither hand-over file.
  EXPECT_FALSE(form().created());
  EXPECT_FALSE(test::exists(temp_sim_path()));
  EXPECT_FALSE(test::exists(symvals_path()));
}

}  // namespace
}  // namespace kvrbase
