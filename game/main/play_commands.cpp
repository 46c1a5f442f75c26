#include "game/main/play_commands.h"

#include "game/data/files/game_file.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_game.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/players/rules/player_table.h"
#include "game/replay/advance_turn_form.h"
#include "game/replay/edit_turn_names_form.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/scrolling.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

// The mode a zoom pick returns to once the board was clicked (or Undo ended the pick).
int zoom_pick_return_mode = 0;

// The logged-on player finds his view again in his record.
void keep_player_view() {
  if (logged_on_player < 0 || static_cast<std::size_t>(logged_on_player) >= player_array.size()) return;
  player_struct& p = player_array[static_cast<std::size_t>(logged_on_player)];
  p.saved_view_hex = view_top_left_hex;
  p.saved_zoom = zoom_level;
}

void focus_redraw_button(main_form& form) {
  form.redraw_button.focus();
}

}  // namespace

bool save_as_menu(main_form& form) {
  keep_player_view();
  if (!save_game_as()) return false;
  write_last_games();
  replay_record_game_saved();
  game_changed = 0;
  show_status_line(form, form.status_mode);
  return true;
}

bool save_button_click(main_form& form) {
  // A game made with New Game and never saved has a folder but no name to write under.
  if (game_file_path.name().empty()) return save_as_menu(form);
  const std::uint8_t was_changed = game_changed;
  replay_record_game_saved();
  const int saved_action = replay_last_action();
  keep_player_view();
  if (!write_game_file()) {
    // The file says nothing of a save that did not happen, and neither does the game in memory.
    if (saved_action >= 0) replay_cut_at(saved_action);
    game_changed = was_changed;
    return false;
  }
  write_last_games();
  game_changed = 0;
  focus_redraw_button(form);
  return true;
}

void save_menu(main_form& form) {
  if (form.save_button.enabled()) save_button_click(form);
}

void zoom_in_button_click(main_form& form) {
  zoom_pick_return_mode = click_mode;
  map_cursor = zoom_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  click_mode = 1;
  update_tool_buttons(form);
  focus_redraw_button(form);
}

void zoom_out_button_click(main_form& form) {
  map_paint_enabled = 0;
  hourglass_cursors(form);
  zoom_out();
  if (zoom_level == 0) {
    form.zoom_out_button.enable(false);
    focus_redraw_button(form);
  }
  form.zoom_in_button.enable(true);
  set_scroll_bars(form);
  normal_cursors(form);
  map_paint_enabled = 1;
}

void undo_button_click(main_form& form) {
  if (click_mode == 1) {
    click_mode = zoom_pick_return_mode;
    map_cursor = board_cursor;
    form.mapscreen_frame.set_cursor(map_cursor);
  }
  update_tool_buttons(form);
}

void board_left_click(main_form& form, int x, int y) {
  click_x = x;
  click_y = y;
  if (click_mode == 1) {
    hourglass_cursors(form);
    click_mode = zoom_pick_return_mode;
    map_paint_enabled = 0;
    zoom_in_at();
    set_scroll_bars(form);
    update_zoom_buttons(form);
    map_paint_enabled = 1;
    normal_cursors(form);
  }
  // The other modes come with the moves, combats and cards on the board.
  map_cursor = board_cursor;
  form.mapscreen_frame.set_cursor(map_cursor);
  window_cursor = wfc::Cursor::arrow();
  update_tool_buttons(form);
}

void clear_replay_menu(main_form& form) {
  dialog_param = 1;
  advance_turn_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
  redraw_board();
  update_tool_buttons(form);
}

void next_turn_menu(main_form& form) {
  dialog_param = 0;
  advance_turn_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
}

void edit_turn_names_menu(main_form& form) {
  edit_turn_names_form dialog;
  dialog.create(&form);
  show_status_line(form, status::normal);
}

void bind_play_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  auto bind = [&m, &form](int id, void (*command)(main_form&)) {
    if (!m.find(id)) return;
    m.item(id).bind(wfc::ev::click, [&form, command](wfc::Event&) {
      command(form);
      return false;
    });
  };
  bind(1005, save_menu);
  bind(1006, [](main_form& f) { save_as_menu(f); });
  bind(1030, clear_replay_menu);
  bind(1032, next_turn_menu);
  bind(1033, edit_turn_names_menu);
}

void bind_play_buttons(main_form& form) {
  form.save_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    save_button_click(form);
    return false;
  });
  form.zoom_in_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    zoom_in_button_click(form);
    return false;
  });
  form.zoom_out_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    zoom_out_button_click(form);
    return false;
  });
  form.undo_button.bind(wfc::ev::click, [&form](wfc::Event&) {
    undo_button_click(form);
    return false;
  });
  form.mapscreen_frame.bind(wfc::ev::click, [&form](wfc::Event& e) {
    if (hex_array.empty() || hex_count <= 0) return false;
    board_left_click(form, static_cast<int>(e.param1), static_cast<int>(e.param2));
    return false;
  });
}

}  // namespace kvrgame
