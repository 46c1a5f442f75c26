// A board made from two scans has no grid: the play program greys "Grid Display", and its tip tells the way
// to one. Here a user takes that way through the windows of the three programs, as the help tells it: a hex
// symbol made in the symbol editor with "X-Image" ticked, picked as the board's overlay in the board editor,
// and the grid turned on in the play program, where it is drawn over the scans and lets them show through.
// kvrbase runs in place of its started program, kvrstrip for real.

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basemaps/application.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/scanned_map.h"
#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/controls.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "tests/support/test_output.h"

namespace {

namespace fs = std::filesystem;
using wfc::testing::VclForm;

std::string shot(const std::string& name) {
  return (kvr_test::output_dir() / name).string();
}

// The play program started afresh with File > New Game on `board`; null when it could not start.
kvrgame::main_form* new_game_on(const std::string& board) {
  kvrgame::reset_program_state();
  kvrgame::main_form* form = kvrgame::create_main_form();
  if (!form) return nullptr;
  wfc::testing::Script s;
  s.on_open("ID_edit_text_form", [](wfc::testing::Form& f) {
    f.type("textbox", "Valley");
    f.click("ok_button");
  });
  s.answer_file(board);
  // The tips window opens beside the main window: closed.
  s.on_any_open([](wfc::testing::Form& f) { f.close(); });
  wfc::testing::Form(*form).pick_menu(1001);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_TRUE(s.boxes().empty());
  return form;
}

TEST(ScannedMapGrid, TheWayTheHelpTellsGivesTheBoardAGridOverTheScans) {
  const std::string games = wfc::program_folder() + "games/", scans = games + "scans/";
  fs::create_directories(scans);
  std::ofstream(wfc::program_folder() + "KVR_DIRS.LST", std::ios::binary)
      << "pics;snds;" << games << ";pp;vid;";
  fs::copy_file(KVRSTRIP_PATH, wfc::program_folder() + "kvrstrip", fs::copy_options::overwrite_existing);
  const auto sheets = kvr_test::write_scanned_map_sheets(scans, 560, 280, 280);
  ASSERT_EQ(sheets.size(), 2u);
  const std::string board = scans + "TWO.map", set = scans + "TWO.SET";

  // The board from the two scans, saved beside them.
  {
    kvrmap::reset_program_state();
    wfc::testing::Script s;
    s.answer_file(sheets[0].path).answer_file(sheets[1].path);
    s.answer_file(scans);
    s.answer_file(scans + "TWO");
    s.answer_box(wfc::id_ok, kvrbase::success_caption);
    s.answer_file(board);
    s.on_open("ID_mapsheets", [&](wfc::testing::Form& w) {
      w.click("cb_3");
      static_cast<wfc::Grid*>(w.control("grid"))->set_cell(1, 0, wfc::WString("280"));
      w.type("textb_2", "16").type("textb_3", "8");
      w.click("cb_1");
    });
    shell::testing::StartRecorder starts(true);
    starts.stand_in("kvrbase", [&] {
      if (!kvrbase::create_main_window()) return -1;
      wfc::testing::Form(*kvrbase::main_window).click("optb_hexcol").click("ok");
      const bool finished = !kvrbase::main_window->created();
      kvrbase::delete_main_window();
      return finished ? 0 : 1;
    });
    wfc::testing::on_show(s, "NewMap", [](VclForm& f) { f.click("Digital"); });
    wfc::testing::on_show(s, "MainForm", [&](VclForm& f) {
      f.pick("CreateNewMap1");
      ASSERT_EQ(kvrmap::board_ready, 1);
      EXPECT_EQ(kvrmap::grid_symbol, kvrmap::no_hex) << "a board from scans has no grid symbol";
      f.pick("SaveMapAs");
      f.close();
    });
    kvrmap::start_program(nullptr);
    vcl::Application().Run();
    kvrmap::end_program();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_TRUE(fs::exists(board));
  }

  // The play program on the board as it came: "Grid Display" is greyed, and its tip tells the way.
  {
    kvrgame::main_form* form = new_game_on(board);
    ASSERT_NE(form, nullptr);
    form->Mainmenu.raise(wfc::ev::menu_init);
    EXPECT_FALSE(form->Mainmenu.enabled(1056));
    const std::string tip = form->Mainmenu.item(1056).help_text().bytes();
    for (const char* step : {"Select Map/Board OverLay Symbol", "Create New", "Hex", "X-Image", "Save"})
      EXPECT_NE(tip.find(step), std::string::npos) << step;
    kvrgame::reset_program_state();
  }

  // The symbol editor: the board's set, "Map/Board Symbols", "Create New", the Hex button at each zoom
  // level, "X-Image", Save.
  int terrain_before = 0;
  {
    kvrsym::reset_program_state();
    wfc::testing::Script s;
    s.answer_file(set);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("TerBtn"); });
    wfc::testing::on_show(s, "Symbols", [&](VclForm& l) {
      EXPECT_EQ(l.caption(), "Map/Board Symbols");
      terrain_before = kvrsym::TerrainCount;
      wfc::testing::on_show(s, "GetTxt", [](VclForm& t) {
        t.type("Edit1", "Grid");
        t.click("OKBtn");
      });
      l.click("NewSym");
    });
    wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
      f.pick("Load");
      ASSERT_EQ(kvrsym::TerrainCount, terrain_before + 1);
      ASSERT_GE(kvrsym::ZoomLevel, 1);
      while (kvrsym::ZoomLevel > 1) f.click("ZmLvMin");
      for (int level = 1; level <= 3; ++level) {
        ASSERT_EQ(kvrsym::ZoomLevel, level);
        f.click("DrwHex");
        if (level < 3) f.click("ZmLvPls");
      }
      f.check("TransBox", true);
      f.screenshot(shot("kvrsym_grid_symbol_for_scans.png"));
      f.click("SaveImg");
      EXPECT_EQ(kvrsym::SymChanged[0], 0) << "Save stores the symbol into the set: nothing is left to ask";
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }

  // The board editor: the board, "Select Map/Board OverLay Symbol", the new symbol, OK, saved.
  {
    kvrmap::reset_program_state();
    wfc::testing::Script s;
    wfc::testing::on_show(s, "SelectTer", [&](VclForm& d) {
      // The list shows the symbols in the set's order, which names them from 1.
      int row = 0;
      while (row < static_cast<int>(kvrmap::symbol_order.size()) &&
             kvrmap::symbol_order[static_cast<std::size_t>(row)] != terrain_before + 1)
        ++row;
      d.grid_click("TerList", row, 0);
      d.click("Button1");
    });
    wfc::testing::on_show(s, "MainForm", [&](VclForm& f) {
      ASSERT_EQ(kvrmap::board_ready, 1);
      f.pick("SelOvrSym");
      EXPECT_EQ(kvrmap::grid_symbol, terrain_before);
      EXPECT_EQ(kvrmap::overlay_shown, 1);
      f.screenshot(shot("kvrmap_grid_over_scans.png"));
      f.pick("SaveMapFile");
      EXPECT_EQ(kvrmap::map_changed, 0);
      f.close();
    });
    kvrmap::start_program(board.c_str());
    vcl::Application().Run();
    kvrmap::end_program();
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }

  // The play program: a new game on the board; "Grid Display" is offered and draws the grid.
  {
    kvrgame::main_form* form = new_game_on(board);
    ASSERT_NE(form, nullptr);
    wfc::testing::Form window(*form);
    form->Mainmenu.raise(wfc::ev::menu_init);
    EXPECT_TRUE(form->Mainmenu.enabled(1056));
    EXPECT_TRUE(form->Mainmenu.checked(1056)) << "a board with a grid symbol opens with the grid on";
    EXPECT_EQ(kvrgame::grid_display, 1);
    // At the largest zoom, the grid off and on again: the lines are drawn over the scans, which show
    // through the rest of each cell.
    kvrgame::zoom_level = 2;
    window.pick_menu(1056);
    EXPECT_EQ(kvrgame::grid_display, 2);
    const gdi::Bitmap off = kvrgame::screen_save_bitmap.clone();
    window.pick_menu(1056);
    EXPECT_EQ(kvrgame::grid_display, 1);
    const gdi::Bitmap& on = kvrgame::screen_save_bitmap;
    window.screenshot(shot("kvrgame_grid_over_scans.png"));
    ASSERT_EQ(on.width(), off.width());
    const gdi::Color table = off.pixel(off.width() - 1, off.height() - 1);
    int lines = 0, scan = 0;
    for (int y = 0; y < off.height(); ++y)
      for (int x = 0; x < off.width(); ++x) {
        if (off.pixel(x, y) == table) continue;
        if (on.pixel(x, y) == off.pixel(x, y))
          ++scan;
        else
          ++lines;
      }
    EXPECT_GT(lines, 0) << "no grid drawn";
    EXPECT_GT(scan, 3 * lines) << "the grid hides the scans";
    kvrgame::reset_program_state();
  }
}

}  // namespace
