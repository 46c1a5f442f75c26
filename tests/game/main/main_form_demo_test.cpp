// The program's main window started on the demo game as the control panel starts it: "0" names recent game 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/open_game.h"
#include "game/data/files/program_lists.h"
#include "game/main/main_form.h"
#include "game/main/main_keys.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/wfc/paint_area.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

TEST(MainFormDemo, CommandLineZeroOpensTheDemoAndDrawsTheBoard) {
  test::ProgramFolder dir;
  kvr_demo::DemoFiles files;
  ASSERT_NO_FATAL_FAILURE(test::make_demo_the_recent_game(dir.folder() + "game/", files));

  wfc::testing::Script script;
  // The start on a game with players asks who plays: Blue, with his password typed in small letters.
  test::log_in_as(script, 1, "blue");
  wfc::set_command_line("0");
  main_form* f = create_main_form();
  ASSERT_NE(f, nullptr);
  f->resize(900, 700);
  wfc::process_pending();
  wfc::testing::Script().deliver_posted();

  EXPECT_EQ(wfc::WFilePath(game_file_path).name(), "DEMO");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(logged_on_player, 1);
  EXPECT_EQ(logged_on, 1);
  EXPECT_EQ(hex_count, kvr_demo::demo_cols * kvr_demo::demo_rows);
  EXPECT_EQ(f->status_bar.pane_text(1).bytes(), "Game:  DEMO");
  EXPECT_EQ(f->Mainmenu.count(), 12);  // the game menus came in with the game
  EXPECT_EQ(f->hscroll_map.range_max(), kvr_demo::demo_cols - 1);

  // The view paints once per change, not again and again on its own.
  int paints = 0;
  f->mapscreen_frame.bind(wfc::ev::paint, [&](wfc::Event&) {
    ++paints;
    return false;
  });
  board_paint(*f);
  for (int i = 0; i < 5; ++i) wfc::process_pending();
  EXPECT_GE(paints, 1);
  const int settled = paints;
  for (int i = 0; i < 5; ++i) wfc::process_pending();
  EXPECT_EQ(paints, settled);
  gdi::Bitmap shown = gdi::paint_area_pixels(f->mapscreen_frame);
  ASSERT_FALSE(shown.empty());
  std::set<std::uint32_t> colours;
  for (int y = 0; y < shown.height(); y += 3)
    for (int x = 0; x < shown.width(); x += 3) {
      const std::uint8_t* p = shown.row(y) + x * 4;
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  EXPECT_GT(colours.size(), 5u) << "the board view looks blank";

  std::string png = (kvr_test::output_dir() / "main_form_demo.png").string();
  EXPECT_TRUE(f->screenshot(png));

  // Keypad scrolling at the closest zoom, where the board is larger than the view: 2 columns or rows
  // without Ctrl, the zoom level's jump size with it.
  zoom_level = 2;
  view_top_left_hex = 0;
  redraw_board();
  auto column = [] { return view_top_left_hex % map_cols; };
  auto row = [] { return view_top_left_hex / map_cols; };
  scroll_jump_size[2] = 6;  // a page step unlike the plain step of 2
  const int jump = scroll_jump_size[2];
  wfc::testing::Form(*f).key(102, 0, "redraw_button");
  EXPECT_EQ(column(), 2);
  EXPECT_TRUE(main_form_key_down(*f, 102, key_ctrl));
  EXPECT_EQ(column(), 2 + jump + jump % 2);  // columns move in pairs on this board
  EXPECT_TRUE(main_form_key_down(*f, 98, 0));
  EXPECT_EQ(row(), 2);
  EXPECT_TRUE(main_form_key_down(*f, 104, key_ctrl));
  EXPECT_EQ(row(), 0);  // kept inside the board
  EXPECT_TRUE(main_form_key_down(*f, 100, 0));
  EXPECT_EQ(column(), jump + jump % 2);
  compute_scroll_positions();
  EXPECT_EQ(f->hscroll_map.position(), hscroll_pos);
  std::string scrolled = (kvr_test::output_dir() / "main_form_demo_scrolled.png").string();
  EXPECT_TRUE(f->screenshot(scrolled));

  wfc::set_command_line("");
  f->destroy();
  delete_main_form();
  close_game_to_nothing();
  for (auto& g : recent_games) g = wfc::WFilePath();
}

// The whole demo seen by each who may log on: each side's gun is out of the other side's sight and its
// infantry shows the hidden symbol; the visitor sees neither side's, the gamemaster everything. Each view
// is left in the test output.
class MainFormDemoViewers : public test::DemoWindow {
 protected:
  void SetUp() override { parts = {}; }
  static int piece_named(const std::string& name) {
    for (int p = 0; p < unit_count; ++p)
      if (name == unit_info[static_cast<std::size_t>(p)].name) return p;
    return -1;
  }
};

TEST_F(MainFormDemoViewers, EachSeesTheHiddenPiecesAsTheirOwnersAllow) {
  const struct {
    int player;
    const char* shot;
    int blue_gun, blue_infantry, red_gun, red_infantry;
  } viewers[] = {{0, "main_form_demo_gamemaster.png", 3, 3, 3, 3},
                 {1, "main_form_demo_blue.png", 3, 3, 0, 1},
                 {2, "main_form_demo_red.png", 0, 1, 3, 3},
                 {-1, "main_form_demo_visitor.png", 0, 1, 0, 1}};
  for (const auto& v : viewers) {
    SCOPED_TRACE(v.shot);
    ASSERT_NO_FATAL_FAILURE(reopen_as(v.player));
    EXPECT_EQ(unit_visibility(piece_named("Blue 2. Art")), v.blue_gun);
    EXPECT_EQ(unit_visibility(piece_named("Blue 6. Inf")), v.blue_infantry);
    EXPECT_EQ(unit_visibility(piece_named("Red 2. Art")), v.red_gun);
    EXPECT_EQ(unit_visibility(piece_named("Red 6. Inf")), v.red_infantry);
    wfc::process_pending();
    EXPECT_TRUE(form->screenshot((kvr_test::output_dir() / v.shot).string()));
  }
}

}  // namespace
}  // namespace kvrgame
