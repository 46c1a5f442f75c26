// The board editor's entry starts from the state every test starts from, whatever the globals held before
// (a fresh process holds their first values, which are the play program's for the shared board record):
// its window sees the same values as a window started from the tests' start, and a new board made in it
// shows the table colour it saves.
#include "boardeditor/forms/program_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/program_pictures.h"
#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/render/board_render.h"
#include "game/data/files/board_file.h"
#include "platform/base/file_stream.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

// What the main window finds as it first shows.
struct StartValues {
  int table_color, map_version;
  std::uint32_t table_rgb, hot_hex_rgb;
  int save_map_position, pre208, fast, elevations_first, grid;
  int placenames, elevations, edit, previous, hexside, line_type, symbol, elevation;
  int ready, unsaved, changed, layers, upper_left, zoom;
  std::vector<int> draw_order;
  std::string caption, status, save_pos_item;
  bool operator==(const StartValues&) const = default;
};

StartValues start_values(VclForm& f) {
  return {board.table_color,
          map_version,
          table_rgb,
          hot_hex_rgb,
          save_map_position,
          pre208_layout,
          fast_scroll,
          elevations_first_byte,
          grid_byte,
          placenames_shown,
          elevations_shown,
          edit_mode,
          previous_mode,
          hexside_mode,
          current_line_type,
          current_symbol,
          current_elevation,
          board_ready,
          new_board_unsaved,
          map_changed,
          draw_layers,
          upper_left_hex,
          zoom_level,
          std::vector<int>(std::begin(board.draw_order), std::end(board.draw_order)),
          f.caption(),
          MainForm->StatusBar.SimpleText(),
          MainForm->SaveMapPos.Caption()};
}

void expect_same(const StartValues& a, const StartValues& b) {
  EXPECT_EQ(a.table_color, b.table_color);
  EXPECT_EQ(a.table_rgb, b.table_rgb);
  EXPECT_EQ(a.save_map_position, b.save_map_position);
  EXPECT_EQ(a.pre208, b.pre208);
  EXPECT_EQ(a.elevations_first, b.elevations_first);
  EXPECT_EQ(a.edit, b.edit);
  EXPECT_EQ(a.hexside, b.hexside);
  EXPECT_EQ(a.placenames, b.placenames);
  EXPECT_TRUE(a == b) << "another start value differs";
}

// The values the globals hold before anything runs in a fresh process, and a few left by an earlier run.
void as_a_fresh_process_holds_them() {
  board = kvrgame::Board{};
  table_rgb = 0;
  hot_hex_rgb = 0;
  placenames_shown = 0;
  edit_mode = 1;
  hexside_mode = 1;
  current_line_type = 3;
  map_changed = 1;
}

StartValues run_main() {
  wfc::testing::Script s;
  StartValues seen{};
  on_show(s, "MainForm", [&](VclForm& f) {
    seen = start_values(f);
    f.close();
  });
  char name[] = "kvrmap";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrmap_main(1, argv), 0);
  EXPECT_TRUE(s.all_answers_used());
  return seen;
}

TEST(KvrmapStart, TheEntryStartsFromTheTestsStartWhateverTheGlobalsHeld) {
  // The window as the tests start it.
  StartValues tests{};
  {
    wfc::testing::Script s;
    on_show(s, "MainForm", [&](VclForm& f) {
      tests = start_values(f);
      f.close();
    });
    start_program(nullptr);
    vcl::Application().Run();
    end_program();
  }
  EXPECT_EQ(tests.table_color, 15);
  EXPECT_EQ(tests.table_rgb, 0xc0c0c0u);
  EXPECT_EQ(tests.save_map_position, 1);
  EXPECT_EQ(tests.pre208, 0);

  as_a_fresh_process_holds_them();
  expect_same(run_main(), tests);
  // And again after a run: nothing of it leaks into the next start.
  expect_same(run_main(), tests);
}

TEST(KvrmapStart, ANewBoardOfAFreshStartShowsTheTableColourItSaves) {
  std::string error;
  ASSERT_TRUE(assets::write_program_pictures(wfc::program_folder(), error)) << error;
  kvr_test::TempFolder dir;
  copy_demo(dir);
  const std::string saved = dir.file("NEW.MAP");
  as_a_fresh_process_holds_them();
  wfc::testing::Script s;
  s.answer_file(dir.file("DEMO.SET"));
  on_show(s, "NewMap", [](VclForm& d) {
    d.click("GetSet");
    d.click("OK");
  });
  s.answer_file(saved);
  on_show(s, "MainForm", [&](VclForm& f) {
    f.pick("CreateNewMap1");
    ASSERT_EQ(board_ready, 1);
    EXPECT_EQ(table_rgb, PaletteColour(board.table_color)) << "the table shown is the table saved";
    f.pick("SaveMapAs");
    EXPECT_EQ(map_changed, 0);
    f.close();
  });
  char name[] = "kvrmap";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrmap_main(1, argv), 0);
  EXPECT_TRUE(s.all_answers_used());

  wfc::ByteReader in;
  ASSERT_TRUE(in.open(saved));
  kvrgame::Board played;
  kvrgame::BoardReadReport report;
  ASSERT_TRUE(kvrgame::read_board(in, played, report)) << static_cast<int>(report.error);
  EXPECT_EQ(played.table_color, 15);
  EXPECT_EQ(played.pre208_hexes, 0) << "a new board has the current hex layout";
}

}  // namespace
}  // namespace kvrmap::window_test
