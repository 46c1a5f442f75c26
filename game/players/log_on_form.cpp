/*
 * Runs the log-on dialog and settles who sits at the computer. Creation fills the player list,
 * shows the chosen player's picture and, when the game has a gamemaster without a password, a note
 * about it. Logging in as an existing player checks his password. Adding a player runs the player
 * information form. The visitor and Cancel buttons need nothing more. Each path sets
 * logged_on_player and logged_on, then closes with id_ok or id_cancel, and the close handler
 * clears both for any close that is not id_ok.
 */
#include "game/players/log_on_form.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/players/password_form.h"
#include "game/players/player_info_form.h"
#include "game/players/player_pictures.h"
#include "game/players/player_records.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The ids count up from 101 in the order of the template entries below, and each control member is
// bound to its entry by this id.
enum : int {
  id_label_1 = 101,
  id_groupb_1,
  id_playerbox,
  id_frame_1,
  id_player_pic,
  id_groupb_2,
  id_log_in,
  id_add_player,
  id_visitor_b,
  id_cancel,
  id_gamemaster_note,
};

}  // namespace

const wfc::DialogTemplate ID_log_on_form{
    "ID_log_on_form",
    "Player Selection and Initial Log-In",
    {0, 0, 360, 200},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_label_1, "label_1", wfc::label, {8, 6, 344, 24}, "", wfc::word_wrap},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 32, 348, 116}, " 1. Select Player ", {}},
     {id_playerbox, "playerbox", wfc::combo_box, {14, 46, 150, 120}, "", wfc::drop_down_list},
     {id_frame_1, "frame_1", wfc::etched_frame, {204, 42, 144, 100}, "", {}},
     {id_player_pic, "player_pic", wfc::picture_box, {208, 46, 136, 92}, "", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {6, 150, 348, 44}, " 2. Log-In ", {}},
     {id_log_in, "log_in", wfc::push_button, {12, 164, 62, 22}, "Log-In Now", wfc::default_button},
     // Two multi-line buttons narrow enough that their captions break at the run of blanks.
     {id_add_player,
      "add_player",
      wfc::push_button,
      {120, 164, 44, 22},
      "  Log-In as a    New Player",
      wfc::word_wrap},
     {id_visitor_b,
      "visitor_b",
      wfc::push_button,
      {210, 164, 44, 22},
      "     Visitor    No Password",
      wfc::word_wrap},
     {id_cancel, "cancel", wfc::push_button, {300, 164, 48, 22}, "Cancel", wfc::cancel_button},
     {id_gamemaster_note,
      "gamemaster_note",
      wfc::label,
      {14, 66, 184, 78},
      "",
      wfc::word_wrap | wfc::hidden}}};

void fill_player_list(wfc::ComboBox& list) {
  list.clear();
  const int n = player_count();
  for (int i = 0; i < n; ++i) list.add(wfc::WString(player_name(i)));
  // With no players the placeholder is item 0, and selected_player turns it into -1 because
  // player_count() is 0.
  if (n == 0) list.add("No Players Defined");
  list.set_selected(0);
}

int selected_player(const wfc::ComboBox& list) {
  const int i = list.selected();
  // A selection of -1, or an index at or past the player count, names nobody. For example, the
  // placeholder at 0 with 0 players gives -1.
  return i >= 0 && i < player_count() ? i : -1;
}

log_on_form::log_on_form()
    : wfc::Form(ID_log_on_form, wfc::FormKind::modal),
      label_1(*this, id_label_1),
      groupb_1(*this, id_groupb_1),
      playerbox(*this, id_playerbox),
      frame_1(*this, id_frame_1),
      player_pic(*this, id_player_pic),
      groupb_2(*this, id_groupb_2),
      log_in(*this, id_log_in),
      add_player(*this, id_add_player),
      visitor_b(*this, id_visitor_b),
      cancel(*this, id_cancel),
      gamemaster_note(*this, id_gamemaster_note) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_sizing_frame(resizable_forms != 0);
    label_1.set_text(wfc::WString("Welcome to the game: " + wfc::shown_path(game_file_path.name()) +
                                  ".  Please log-in as either one of the existing players, or as a new "
                                  "player."));
    // Whoever opens the game may be a gamemaster without a password: every player is told what that means.
    const int open_gamemaster = gamemaster_without_password();
    // A negative result means there is no such gamemaster, and the note stays hidden as the
    // template made it.
    if (open_gamemaster >= 0) {
      gamemaster_note.set_text(
          wfc::WString(gamemaster_without_password_text(player_name(open_gamemaster), " ")));
      gamemaster_note.show();
    }
    fill_player_list(playerbox);
    show_picture();
    return false;
  });
  // Whatever closes the dialog but a log-in leaves nobody logged in.
  bind(wfc::ev::close, [](wfc::Event& e) {
    if (e.param1 != wfc::id_ok) {
      // -2 stands for nobody logged on, as opposed to -1 for the visitor.
      logged_on_player = -2;
      logged_on = 0;
    }
    return false;
  });
  playerbox.bind(wfc::ev::select_change, [this](wfc::Event&) {
    playerbox.show_drop_down(false);
    show_picture();
    return false;
  });
  log_in.bind(wfc::ev::click, [this](wfc::Event&) { return log_in_click(); });
  add_player.bind(wfc::ev::click, [this](wfc::Event&) { return add_player_click(); });
  visitor_b.bind(wfc::ev::click, [this](wfc::Event&) {
    logged_on_player = -1;
    logged_on = 1;
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    logged_on_player = -2;
    logged_on = 0;
    close(wfc::id_cancel);
    return true;
  });
}

void log_on_form::show_picture() {
  const wfc::Rect r = player_pic.rect();
  // The picture is sized to the picture box. A selection that names nobody passes -1.
  show_bitmap(player_pic, player_picture_bitmap(selected_player(playerbox), r.width, r.height));
}

bool log_on_form::log_in_click() {
  const int i = selected_player(playerbox);
  // "No Players Defined" names nobody to log in as.
  if (i < 0) return true;
  // The password dialog reads its mode from dialog_param, so verification mode must be set before
  // the call.
  dialog_param = 1;
  // The result is -1 when the player cancels, which keeps the dialog open for another choice. It
  // is 0 after three wrong passwords and 1 when he is verified, at once if he has no password.
  const int verified = verify_player_password(i);
  if (verified == -1) return true;
  if (verified == 0) {
    // run_log_on_form hands the refused player back to its caller once the dialog has closed.
    refused_player = i;
    logged_on_player = -2;
    logged_on = 0;
    close(wfc::id_cancel);
    return true;
  }
  logged_on_player = i;
  logged_on = 1;
  close(wfc::id_ok);
  return true;
}

bool log_on_form::add_player_click() {
  const int n = player_count();
  // run_player_info_form takes dialog_param as the record index. The current count is past the
  // last player, so a record is added, and the login below takes n as the new player's index.
  dialog_param = n;
  // true marks the new player as joining, so the replay records him as added by himself.
  run_player_info_form(true);
  // A cancelled or unnamed new player is nobody to log in as: the choice stays open.
  if (player_count() <= n) {
    fill_player_list(playerbox);
    show_picture();
    return true;
  }
  logged_on_player = n;
  logged_on = 1;
  close(wfc::id_ok);
  return true;
}

int run_log_on_form() {
  log_on_form dialog;
  // The form is modal, so refused_player is read only after the dialog has closed.
  dialog.create(services().main_window());
  return dialog.refused_player;
}

}  // namespace kvrgame
