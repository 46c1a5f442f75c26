// The line-of-sight commands played through the main window of the demo: the check dialog and its single
// and area checks with the results window, the settings and terrain values dialogs, and the auto-reveal
// items of the Advanced menu.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/main/main_form.h"
#include "game/main/play_commands.h"
#include "game/main/program_state.h"
#include "game/play/los_checks.h"
#include "game/play/los_xsection_form.h"
#include "game/play/rules/los_engine.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Script;

class LosCommands : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    use_elevations = 1;
  }
  static int last_kind() {
    const int opener = replay_last_action();
    return opener < 0 ? -1 : replay_array[static_cast<std::size_t>(opener) + 1];
  }
  static std::string shot(const char* name) { return (kvr_test::output_dir() / name).string(); }

  Script script;
};

// Check Line Of Sight: the dialog shows the game's values; a single check takes the spotter, the target,
// then follows the results window: Pick New Target, Pick Both, Done.
TEST_F(LosCommands, ASingleCheckFollowsTheResultsWindow) {
  los_check_mode = 1;
  los_spotter_agl = 2;
  script.on_open("ID_get_los_check_values_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Check Line Of Sight");
    EXPECT_TRUE(f.checked("single_check"));
    EXPECT_FALSE(f.enabled("direction"));
    EXPECT_FALSE(f.enabled("radius"));
    EXPECT_EQ(f.selected("direction"), 4);
    EXPECT_EQ(f.text("radius"), "10");
    EXPECT_EQ(f.text("spot_agl_text"), "2");
    f.screenshot(shot("los_check_values_form.png"));
    f.type("tgt_agl_text", "1");
    f.click("ok");
  });
  window().pick_menu(1127);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(click_mode, 7);
  EXPECT_EQ(los_target_agl, 1);
  EXPECT_EQ(form->status_mode, status::los_spotter);

  left_click(0);
  EXPECT_EQ(click_mode, 9);
  EXPECT_EQ(los_spotter_hex, 0);
  EXPECT_EQ(form->status_mode, status::los_target);

  script.on_open("ID_show_los_xsection_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), los_results_caption());
    EXPECT_NE(f.caption().find(" LOS Results: "), std::string::npos);
    f.screenshot(shot("los_results_form.png"));
    f.click("new_tgt");
  });
  left_click(3);
  EXPECT_EQ(los_follow_up, 2);
  EXPECT_EQ(click_mode, 9);
  EXPECT_EQ(los_spotter_hex, 0);
  EXPECT_EQ(los_target_hex, -1);

  script.on_open("ID_show_los_xsection_form", [](wfc::testing::Form& f) { f.click("new_both"); });
  left_click(2);
  EXPECT_EQ(click_mode, 7);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(form->status_mode, status::los_spotter);

  left_click(1);
  EXPECT_EQ(click_mode, 9);
  script.on_open("ID_show_los_xsection_form", [](wfc::testing::Form& f) { f.click("done"); });
  left_click(map_cols + 1);
  EXPECT_EQ(click_mode, 0);
  EXPECT_LT(los_check_mode, 0);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(form->status_mode, status::normal);
  EXPECT_TRUE(script.all_answers_used());
  // The window opens again where it was closed.
  EXPECT_NE(los_results_rect[2], -1);
}

// While dialogs may be resized the results window follows its size: a size change hides the drawing and
// the buttons until the size stays still, then shows them again, the drawing stretched and the buttons at
// the bottom; its choice still works. With fixed dialogs nothing hides.
TEST_F(LosCommands, TheResultsWindowHidesWhileItsSizeChanges) {
  for (std::uint8_t resizable : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(resizable));
    resizable_forms = resizable;
    los_check_mode = 1;
    script.on_open("ID_get_los_check_values_form", [](wfc::testing::Form& f) { f.click("ok"); });
    window().pick_menu(1127);
    left_click(0);
    ASSERT_EQ(click_mode, 9);
    script.on_open("ID_show_los_xsection_form", [&](wfc::testing::Form& f) {
      wfc::Form& w = f.form();
      auto& dialog = static_cast<show_los_xsection_form&>(w);
      const wfc::Rect r = w.rect(), drawing = dialog.display_frame.rect(), done = dialog.done.rect();
      const std::string caption = f.caption();
      EXPECT_FALSE(w.contents_hidden());  // opening, at the size it had last time, is no change of size
      w.resize(r.width + 100, r.height + 60);
      EXPECT_EQ(w.contents_hidden(), resizable != 0);
      script.advance(300);
      EXPECT_FALSE(w.contents_hidden());
      EXPECT_EQ(f.caption(), caption);
      EXPECT_EQ(dialog.display_frame.rect().width, drawing.width + 100);
      EXPECT_EQ(dialog.display_frame.rect().height, drawing.height + 30);
      EXPECT_EQ(dialog.done.rect().y, done.y + 60);
      EXPECT_EQ(dialog.done.rect().x, done.x);
      if (resizable) f.screenshot(shot("los_results_form_resized.png"));
      f.click("done");
    });
    left_click(3);
    EXPECT_TRUE(script.all_answers_used());
    EXPECT_EQ(los_follow_up, 0);
    EXPECT_EQ(click_mode, 0);
  }
}

// Cancel leaves the board mode alone and makes the check's mode negative; the next opening shows the
// single check again.
TEST_F(LosCommands, CancelInTheCheckDialog) {
  los_check_mode = 2;
  script.on_open("ID_get_los_check_values_form", [](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("area_check"));
    EXPECT_TRUE(f.enabled("direction"));
    f.click("single_check");
    EXPECT_FALSE(f.enabled("radius"));
    f.click("cancel");
  });
  window().pick_menu(1127);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(los_check_mode, -2);
  EXPECT_EQ(form->status_mode, status::normal);
}

// An area check at the top-left corner facing Up: the box shrinks to rows 0 to 1 and columns 0 to R; its
// locations are marked in the view, the spotter's own not, nothing outside the box, and no spotter stays.
TEST_F(LosCommands, AnAreaCheckAtTheTopLeftCornerFacingUp) {
  script.on_open("ID_get_los_check_values_form", [](wfc::testing::Form& f) {
    f.click("area_check");
    f.select("direction", 0);
    f.type("radius", "3");
    f.click("ok");
  });
  window().pick_menu(1127);
  EXPECT_EQ(click_mode, 8);
  EXPECT_EQ(los_area_direction, 1);
  EXPECT_EQ(los_area_radius, 3);
  int fc = 0, lc = 0, fr = 0, lr = 0;
  los_area_box(0, 0, fc, lc, fr, lr);
  EXPECT_EQ(fc, 0);
  EXPECT_EQ(lc, 3);
  EXPECT_EQ(fr, 0);
  EXPECT_EQ(lr, 1);

  // The view before the check, to see which cells the marks changed.
  gdi::Bitmap before;
  ASSERT_TRUE(before.create(screen_save_canvas.width(), screen_save_canvas.height(), 32));
  gdi::Canvas copy(&before);
  auto changed = [&](int location) {
    hex_cell_origin(location);
    const int w = hex_width_by_zoom[zoom_level];
    int n = 0;
    for (int y = hex_pixel_y; y < hex_pixel_y + w; ++y)
      for (int x = hex_pixel_x; x < hex_pixel_x + w; ++x)
        if (copy.pixel(x, y) != screen_save_canvas.pixel(x, y)) ++n;
    return n;
  };
  script.answer_box(wfc::id_no, "Check Another LOS?");
  // Take the view just after the spotter is drawn: the check's marks come in the same click, so compare
  // with the picture after a plain redraw of the same state.
  left_click(0);
  EXPECT_EQ(click_mode, 0);
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_TRUE(script.all_answers_used());
  // The marks stay in the view until it is redrawn.
  copy.bit_blt(0, 0, before.width(), before.height(), screen_save_canvas, 0, 0, gdi::srccopy);
  redraw_board();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c <= 3; ++c) {
      const int n = r * map_cols + c;
      if (n == 0) continue;
      EXPECT_GT(changed(n), 30) << "location " << n << " not marked";
    }
  // Outside the box only the edges of the neighbours' marks reach a cell (hex cells overlap).
  EXPECT_LT(changed(2 * map_cols), 30);
  EXPECT_LT(changed(4), 30);
  EXPECT_LT(changed(2 * map_cols + 1), 30);
}

// The settings dialog: "Unlimited" for no range, shown again when the range is typed or stepped to 0; OK
// stores the values, the hex size kept within what the saved game holds.
TEST_F(LosCommands, TheSettingsKeepUnlimited) {
  // The game's rules: the gamemaster sets them.
  logged_on_player = 0;
  los_max_range = -1;
  script.on_open("ID_los_settings_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("range"), "Unlimited");
    f.screenshot(shot("los_settings_form.png"));
    f.type("range", "0");
    EXPECT_EQ(f.text("range"), "Unlimited");
    f.type("range", "2");
    EXPECT_EQ(f.text("range"), "2");
    f.spin("range_ud", -1);
    f.spin("range_ud", -1);
    EXPECT_EQ(f.text("range"), "Unlimited");
    f.type("points_to_block_text", "0");
    f.type("hex_size_text", "99999");
    f.type("hex_units_text", "kilometres");
    f.type("elev_text", "twenty characters!!!");
    f.click("ok");
  });
  window().pick_menu(1126);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(los_max_range, -1);
  EXPECT_EQ(los_points_to_block, 1);
  EXPECT_EQ(los_hex_size, 63999);
  EXPECT_EQ(std::string(los_hex_units, 10), "kilometres");
  EXPECT_EQ(std::string(los_elev_text, 20), "twenty characters!!!");
  EXPECT_EQ(game_changed, 1);

  script.on_open("ID_los_settings_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("elev_text"), "twenty characters!!!");
    f.type("range", "25");
    f.type("hex_size_text", "letters");
    f.type("elev_text", "5 m");
    f.spin("cliff_ud", -1);
    f.spin("cliff_ud", -1);
    f.spin("cliff_ud", -1);
    f.click("ok");
  });
  window().pick_menu(1126);
  EXPECT_EQ(los_max_range, 25);
  EXPECT_EQ(los_hex_size, 0);
  EXPECT_EQ(std::string(los_elev_text), "5 m");
  EXPECT_EQ(los_cliff_elevation, 999);  // 2 stepped down three times goes on from 999

  script.on_open("ID_los_settings_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("range"), "25");
    f.type("range", "7");
    f.click("cancel");
  });
  window().pick_menu(1126);
  EXPECT_EQ(los_max_range, 25);
}

// The terrain values: edits live in a copy; Reset puts back the shown terrain's values, Reset All asks
// first; a base elevation above 0 asks to replace the board's elevations, Cancel keeping the dialog open.
// OK switches Use Elevations on, a rule of the game: the gamemaster's, and recorded.
TEST_F(LosCommands, TerrainValuesResetAndTheElevationQuestion) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(0));
  ASSERT_GE(terrain_sym_count, 2);
  const los_vals_struct first = los_vals_array[0];
  use_terrain_elevations = 0;
  use_elevations = 0;
  for (std::size_t i = 0; i < los_vals_array.size(); ++i) los_vals_array[i].base_elevation = 0;
  script.on_open("ID_los_terrain_vals_form", [&](wfc::testing::Form& f) {
    EXPECT_FALSE(f.enabled("last"));
    EXPECT_FALSE(f.enabled("reset"));
    script.advance(600);  // the dialog counts edits once it is ready
    f.type("blockpts_text", "45");
    EXPECT_TRUE(f.enabled("reset"));
    f.click("reset");
    EXPECT_EQ(f.text("blockpts_text"), std::to_string(first.block_points));
    EXPECT_FALSE(f.enabled("reset"));
    f.type("gl_text", "3");
    f.click("next");
    EXPECT_TRUE(f.enabled("last"));
    EXPECT_TRUE(f.enabled("reset_all"));
    f.type("agl_text", "0");
    EXPECT_FALSE(f.enabled("change_color"));
    f.type("agl_text", "4");
    EXPECT_TRUE(f.enabled("change_color"));
    f.screenshot(shot("los_terrain_vals_form.png"));
    // Reset All, cancelled then confirmed.
    script.answer_box(wfc::id_cancel, "Action Verification");
    f.click("reset_all");
    EXPECT_EQ(f.text("agl_text"), "4");
    script.answer_box(wfc::id_ok, "Action Verification");
    f.click("reset_all");
    EXPECT_EQ(f.text("agl_text"), std::to_string(los_vals_array[1].height));
    f.click("last");
    EXPECT_EQ(f.text("gl_text"), "0");
    // A base elevation: OK asks; Cancel keeps the dialog open and writes nothing.
    f.type("gl_text", "6");
    script.answer_box(wfc::id_cancel, "Replace Map Elevations with Terrain?");
    f.click("ok");
    EXPECT_TRUE(f.is_open());
    EXPECT_EQ(los_vals_array[0].base_elevation, 0);
    script.answer_box(wfc::id_ok, "Replace Map Elevations with Terrain?");
    f.click("ok");
  });
  window().pick_menu(1125);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(los_vals_array[0].base_elevation, 6);
  EXPECT_EQ(use_terrain_elevations, 1);
  EXPECT_EQ(use_elevations, 1);
  EXPECT_EQ(last_kind(), replay_kind_comment);
  EXPECT_EQ(game_changed, 1);
  // With terrain elevations on, OK asks nothing.
  script.on_open("ID_los_terrain_vals_form", [](wfc::testing::Form& f) { f.click("ok"); });
  window().pick_menu(1125);
  EXPECT_TRUE(script.all_answers_used());
}

// Without terrain symbols the values are disabled and OK writes nothing.
TEST_F(LosCommands, TerrainValuesWithoutTerrainSymbols) {
  const int saved = terrain_sym_count;
  terrain_sym_count = 0;
  game_changed = 0;
  script.on_open("ID_los_terrain_vals_form", [](wfc::testing::Form& f) {
    EXPECT_FALSE(f.enabled("gl_text"));
    EXPECT_FALSE(f.enabled("terrain_box"));
    f.click("ok");
  });
  window().pick_menu(1125);
  EXPECT_EQ(game_changed, 0);
  terrain_sym_count = saved;
}

// The Advanced menu's reveal items: the range search and the sight search record their actions; the
// options, rules of the game, switch for the gamemaster and each switch is recorded.
TEST_F(LosCommands, TheAutoRevealItems) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(0));
  use_elevations = 1;
  window().pick_menu(1117);
  EXPECT_EQ(last_kind(), replay_kind_range_reveal);
  window().pick_menu(1118);
  EXPECT_EQ(last_kind(), replay_kind_los_reveal);
  auto_reveal_moving_range = 0;
  auto_reveal_moving_los = 0;
  window().pick_menu(1119);
  window().pick_menu(1120);
  EXPECT_EQ(auto_reveal_moving_range, 1);
  EXPECT_EQ(auto_reveal_moving_los, 1);
  EXPECT_EQ(last_kind(), replay_kind_comment);
  window().pick_menu(1124);
  EXPECT_EQ(use_elevations, 0);
  const int length = replay_stream_length();
  window().pick_menu(1124);
  EXPECT_EQ(use_elevations, 1);
  EXPECT_GT(replay_stream_length(), length);
  EXPECT_EQ(last_kind(), replay_kind_comment);
}

}  // namespace
}  // namespace kvrgame
