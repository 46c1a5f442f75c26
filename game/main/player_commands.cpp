#include "game/main/player_commands.h"

#include "game/data/files/new_game.h"
#include "game/data/files/symbol_set.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/main/main_form.h"
#include "game/players/log_on_form.h"
#include "game/players/player_info_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/players/select_player_form.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {

// No game at all: what a refused log-on leaves.
void give_up_new_game(main_form& form) {
  free_symbol_set();
  free_map_data();
  free_game_data();
  hex_piece_count.clear();
  // Nothing may save the freed game over its file.
  game_file_path = wfc::WFilePath();
  map_file_path = wfc::WFilePath();
  game_changed = 0;
  logged_on_player = -2;
  logged_on = 0;
  clear_board_view();
  remove_game_menus(form);
  show_status_line(form, status::no_game);
}

}  // namespace

bool log_on_after_open(main_form& form, bool game_loaded_before) {
  if (player_count() == 0) {
    logged_on_player = -1;
    logged_on = 1;
    return true;
  }
  for (;;) {
    logged_on = 0;
    show_status_line(form, status::log_in);
    run_log_on_form();
    if (logged_on != 0) return true;
    if (!game_loaded_before) break;
    const int answer = wfc::message_box(
        "Log-In Cancellation Warning",
        "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In to the "
        "new game it will be cleared from memory. \n\rWould you like to try and log-in again?",
        wfc::Icon::exclamation, wfc::Buttons::yes_no);
    if (answer != wfc::id_yes) break;
  }
  give_up_new_game(form);
  return false;
}

void log_in_again_menu(main_form& form) {
  const int before = logged_on_player;
  gdi::Bitmap kept = map_view_bitmap.clone();
  clear_board_view();
  run_log_on_form();
  if (logged_on_player != before) {
    redraw_board();
    show_status_line(form, status::normal);
    return;
  }
  if (!kept.empty() && !map_view_bitmap.empty() && kept.width() == map_view_bitmap.width() &&
      kept.height() == map_view_bitmap.height()) {
    map_view_bitmap = std::move(kept);
    gdi::copy_to_paint_area(map_view_bitmap, map_view_bitmap.bounds(), form.mapscreen_frame, 0, 0, true);
  }
  after_view_restore();
}

void edit_players_command() {
  if (player_count() > 0) {
    run_select_player_form();
    return;
  }
  dialog_param = 0;
  run_player_info_form();
}

void new_player_command() {
  dialog_param = player_count();
  run_player_info_form();
}

void bind_player_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  if (m.find(1016))
    m.item(1016).bind(wfc::ev::click, [](wfc::Event&) {
      edit_players_command();
      return false;
    });
  if (m.find(1022))
    m.item(1022).bind(wfc::ev::click, [](wfc::Event&) {
      new_player_command();
      return false;
    });
  if (m.find(1079))
    m.item(1079).bind(wfc::ev::click, [&form](wfc::Event&) {
      log_in_again_menu(form);
      return false;
    });
}

void bind_player_hammer_items(main_form& form) {
  form.hammer_menu.item(10002).bind(wfc::ev::click, [](wfc::Event&) {
    edit_players_command();
    return false;
  });
  form.hammer_menu.item(10006).bind(wfc::ev::click, [](wfc::Event&) {
    new_player_command();
    return false;
  });
}

}  // namespace kvrgame
