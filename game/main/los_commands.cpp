/*
 * Binds the line-of-sight and auto-reveal commands of the Advanced menu and two board popup items
 * that start a check from the right-clicked hex. The popup path sets click_mode to 7 or 8 and
 * los_check_mode to 1 or 2, then replays a left click at the stored click position, so the check
 * begins in its new mode. Most commands do nothing while use_elevations is 0. The state they share
 * (click_mode, los_check_mode, los_spotter_hex, selected_hex) is global and is read by the board's
 * click handling.
 */
#include "game/main/los_commands.h"

#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/main_form.h"
#include "game/main/menu_binding.h"
#include "game/main/play_commands.h"
#include "game/play/board_moves.h"
#include "game/play/los_checks.h"
#include "game/play/los_settings_form.h"
#include "game/play/los_terrain_vals_form.h"
#include "game/play/rules/auto_reveal.h"
#include "game/players/reveal_rules.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/wfc/cursor.h"

namespace kvrgame {

// The mode before the dialog is kept so that replace_board_mode can end it. For example, while
// moving (mode 2), choosing a check that sets click_mode to 7 calls replace_board_mode(form, 2);
// if the earlier mode was already 7 to 9, nothing is replaced.
void check_los_menu(main_form& form) {
  const int before = click_mode;
  run_get_los_check_values_form(&form);
  // A check started here ends whatever else was under way but another check.
  if (los_check_mode > 0 && (click_mode == 7 || click_mode == 8) && (before < 7 || before > 9))
    replace_board_mode(form, before);
  if (los_check_mode > 0) {
    show_status_line(form, status::los_spotter);
    update_tool_buttons(form);
  }
}

void bind_los_menu_items(main_form& form) {
  auto bind = [&form](int id, void (*command)(main_form&)) {
    bind_menu_click(form.Mainmenu, id, [&form, command] { command(form); });
  };
  bind(1117, [](main_form&) {
    if (auto_reveal_run_allowed("Run (Range) Auto-Reveal Now")) run_range_auto_reveal();
  });
  bind(1118, [](main_form&) {
    // LOS auto-reveal needs elevations, so it is skipped without them; the wait cursor stays up
    // for the whole run.
    if (use_elevations == 0 || !auto_reveal_run_allowed("Run (LOS) Auto-Reveal Now")) return;
    wfc::begin_wait_cursor();
    run_los_auto_reveal();
    wfc::end_wait_cursor();
  });
  // The switches are rules of the game: each change needs the gamemaster (or the other side's agreement)
  // and is recorded.
  bind(1119,
       [](main_form&) { switch_reveal_rule(auto_reveal_moving_range, "Auto-Reveal When Moving (Range)"); });
  bind(1120, [](main_form&) {
    if (use_elevations == 0) return;
    switch_reveal_rule(auto_reveal_moving_los, "Auto-Reveal When Moving (LOS)");
  });
  bind(1124, [](main_form&) { switch_reveal_rule(use_elevations, "Use Elevations"); });
  bind(1125, [](main_form& f) {
    los_terrain_vals_form dialog;
    dialog.create(&f);
  });
  bind(1126, [](main_form& f) {
    los_settings_form dialog;
    dialog.create(&f);
  });
  bind(1127, [](main_form& f) {
    if (use_elevations != 0) check_los_menu(f);
  });
}

void bind_los_popup_items(main_form& form) {
  wfc::Menu& r = form.rmb_options;
  auto start = [&form](int mode) {
    if (use_elevations == 0) return;
    // Going from mode 9 to a new spotter check (7) with a valid spotter clears los_spotter_hex
    // first, then repaints the board and the old spotter's hex without it.
    if (mode == 7 && click_mode == 9 && los_spotter_hex >= 0 && los_spotter_hex < hex_count) {
      const int old_spotter = los_spotter_hex;
      los_spotter_hex = -1;
      board_paint(form);
      redraw_hex(old_spotter);
    }
    // A right click off the board chose no location to look from.
    if (selected_hex < 0 || selected_hex >= hex_count) return;
    // Modes 7 to 9 are the LOS modes. Any other mode is ended first, while a switch between LOS
    // modes goes on without ending.
    if (click_mode < 7 || click_mode > 9) end_board_mode(form);
    click_mode = mode;
    // Mode 7 maps to los_check_mode 1 and mode 8 maps to 2.
    los_check_mode = mode == 7 ? 1 : 2;
    // The popup's click position is replayed as a left click, so the right-clicked hex is handled
    // at once in the new mode.
    board_left_click(form, click_x, click_y);
  };
  if (r.find(10009))
    r.item(10009).bind(wfc::ev::click, [start](wfc::Event&) {
      start(7);
      return false;
    });
  if (r.find(10010))
    r.item(10010).bind(wfc::ev::click, [start](wfc::Event&) {
      start(8);
      return false;
    });
}

}  // namespace kvrgame
