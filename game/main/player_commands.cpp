#include "game/main/player_commands.h"

#include <string>

#include "game/data/files/auto_save.h"
#include "game/data/files/new_game.h"
#include "game/data/files/open_game.h"
#include "game/data/files/symbol_set.h"
#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/main/cycle_units.h"
#include "game/main/find_location_form.h"
#include "game/main/hover_info.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/board_moves.h"
#include "game/players/log_on_form.h"
#include "game/players/player_info_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/players/select_player_form.h"
#include "game/pools/card_windows.h"
#include "game/pools/tables/pool_pick_list.h"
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
  forget_previous_player(form);
  remove_game_menus(form);
  show_status_line(form, status::no_game);
}

// A third wrong password logs out whoever was logged in, and the password box says only that access was
// denied: the player is told who is logged in now, and how to go on.
void tell_nobody_logged_in(int refused, int before) {
  const std::string was = before >= 0 && before < player_count() ? player_name(before)
                          : before == -1                         ? std::string("The Visitor")
                                                                 : std::string();
  std::string text = "The password for " + player_name(refused) + " was refused three times.  \n\r";
  if (!was.empty()) text += was + " is logged out.  ";
  text +=
      "Nobody is logged in now  \n\r(the status line shows \"(Unknown)\").  \n\r\n\rUse Game > Log-In as "
      "Another Player to log in again.";
  wfc::message_box("Nobody Logged In", text, wfc::Icon::exclamation);
}

}  // namespace

void forget_previous_player(main_form& form) {
  if (click_mode == 6) free_pool_pick_list();
  placement_list.clear();
  click_mode = 0;
  clear_play_lists();
  combat_side = 0;
  current_piece = 0;
  hex_piece_list[0] = -1;
  card_pile_index = -1;
  form.card_to_place = -1;
  form.card_source_pool = -1;
  form.clicked_card = -1;
  form.clicked_card_count = 0;
  if (los_check_mode > 0) los_check_mode = -los_check_mode;
  los_spotter_hex = -1;
  los_target_hex = -1;

  clear_cycle_list();
  for (wfc::PictureButton* b : {&form.gen_1, &form.gen_2, &form.gen_3}) {
    b->hide();
    b->enable(false);
  }
  find_piece_text.clear();
  find_location_result = end_location;
  // The next pointer move fills the boxes for the new player, wherever it is.
  last_hover_hex = end_location;
  clear_and_paint_info_boxes(form);
  // Their lists and captions were made for the previous player, and a hand's cards play from its list.
  close_card_windows();

  form.ok_button.enable(false);
  update_tool_buttons(form);
  show_status_line(form, status::normal);
}

bool log_on_after_open(main_form& form, bool game_loaded_before, const std::function<void()>& shown_again) {
  // Whoever logged on may have the game read, or it was a copy of another's play and the game before is back.
  const auto admitted = [&] {
    return opened_game_admits(
        logged_on_player, game_loaded_before ? shown_again : [&form] { give_up_new_game(form); });
  };
  if (player_count() == 0) {
    logged_on_player = -1;
    logged_on = 1;
    if (!admitted()) return false;
    forget_previous_player(form);
    return true;
  }
  for (;;) {
    logged_on = 0;
    show_status_line(form, status::log_in);
    run_log_on_form();
    if (logged_on != 0) {
      if (!admitted()) return false;
      forget_previous_player(form);
      return true;
    }
    if (!game_loaded_before) break;
    const int answer = wfc::message_box(
        "Log-In Cancellation Warning",
        "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In to the "
        "new game it will be cleared from memory. \n\rWould you like to try and log-in again?",
        wfc::Icon::exclamation, wfc::Buttons::yes_no);
    if (answer != wfc::id_yes) break;
  }
  settle_open();
  give_up_new_game(form);
  return false;
}

void log_in_again_menu(main_form& form) {
  const int before = logged_on_player;
  autosave_player_logs_off();
  gdi::Bitmap kept = map_view_bitmap.clone();
  clear_board_view();
  const int refused = run_log_on_form();
  if (logged_on_player != before) {
    forget_previous_player(form);
    redraw_board();
    show_status_line(form, status::normal);
    if (refused >= 0) tell_nobody_logged_in(refused, before);
    offer_autosave_copy();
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
  // The Visitor changes nothing in a game with players: who joins one logs on as a new player.
  if (!may_change_or_refuse(Thing::everybodys(), "New Player")) return;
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
