/*
 * A modal dialog lists the players in a drop-down, shows the selected player's picture, and lets a
 * player be edited, added or deleted. The edit and add buttons put a player index in dialog_param
 * before running the player info form. Every button that may change the players calls refill
 * afterwards, so the list and the picture match the table again. Deletion passes permission where
 * it is needed, the check of what the record owns, a confirmation and the player's password, in
 * that order. Any refusal leaves the record in place.
 */
#include "game/players/select_player_form.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/players/log_on_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/password_form.h"
#include "game/players/player_info_form.h"
#include "game/players/player_pictures.h"
#include "game/players/player_records.h"
#include "game/players/rules/visibility.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Control ids count up from 101 in the template's order; each id ties one template entry to the
// member the constructor builds with it.
enum : int {
  id_playerbox = 101,
  id_frame_1,
  id_player_pic,
  id_no_pic_label,
  id_frame_2,
  id_frame_3,
  id_cb_1,
  id_add_player,
  id_delete_player,
  id_cancel,
};

}  // namespace

// The "No Picture Selected" label lies inside the picture box's area, and show_picture shows only
// one of the two at a time.
const wfc::DialogTemplate ID_select_player_form{
    "ID_select_player_form",
    "Select Player",
    {0, 0, 260, 170},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_playerbox,
      "playerbox",
      wfc::combo_box,
      {10, 10, 110, 120},
      "",
      wfc::drop_down_list | wfc::limit(30)},
     {id_frame_1, "frame_1", wfc::etched_frame, {130, 6, 124, 94}, "", {}},
     {id_player_pic, "player_pic", wfc::picture_box, {134, 10, 116, 86}, "", {}},
     {id_no_pic_label,
      "no_pic_label",
      wfc::label,
      {150, 40, 84, 20},
      "No  Picture  Selected",
      wfc::centered | wfc::word_wrap},
     {id_frame_2, "frame_2", wfc::etched_frame, {6, 6, 118, 94}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {6, 104, 248, 60}, "", {}},
     {id_cb_1, "cb_1", wfc::push_button, {12, 112, 116, 18}, "Edit Selected Player's Info", {}},
     {id_add_player, "add_player", wfc::push_button, {132, 112, 116, 18}, "Add A New Player Now", {}},
     {id_delete_player,
      "delete_player",
      wfc::push_button,
      {12, 138, 116, 18},
      "Delete Selected  Player ",
      {}},
     {id_cancel, "cancel", wfc::push_button, {132, 138, 116, 18}, "Done", wfc::cancel_button}}};

select_player_form::select_player_form()
    : wfc::Form(ID_select_player_form, wfc::FormKind::modal),
      playerbox(*this, id_playerbox),
      frame_1(*this, id_frame_1),
      player_pic(*this, id_player_pic),
      no_pic_label(*this, id_no_pic_label),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3),
      cb_1(*this, id_cb_1),
      add_player(*this, id_add_player),
      delete_player(*this, id_delete_player),
      cancel(*this, id_cancel) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    // The background colour and the resizable frame come from the preferences before the list is
    // first filled.
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_sizing_frame(resizable_forms != 0);
    refill();
    return false;
  });
  playerbox.bind(wfc::ev::select_change, [this](wfc::Event&) {
    playerbox.show_drop_down(false);
    show_picture();
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    // A negative index means nothing is selected, and the click then does nothing.
    const int i = selected_player(playerbox);
    if (i < 0) return true;
    dialog_param = i;
    run_player_info_form();
    // A changed name shows at once; the same player stays selected.
    refill();
    playerbox.set_selected(i);
    show_picture();
    return true;
  });
  add_player.bind(wfc::ev::click, [this](wfc::Event&) {
    // player_count() is the index one past the last player, the slot a new record takes.
    dialog_param = player_count();
    run_player_info_form();
    refill();
    return true;
  });
  delete_player.bind(wfc::ev::click, [this](wfc::Event&) { return delete_click(); });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

void select_player_form::refill() {
  fill_player_list(playerbox);
  show_picture();
}

void select_player_form::show_picture() {
  // The label is shown and the picture hidden first. No selection, an empty picture name or an
  // unreadable file therefore all leave "No Picture Selected" showing. Only a bitmap that was read
  // gets scaled into the box and swaps the two.
  no_pic_label.show();
  player_pic.hide();
  const int i = selected_player(playerbox);
  if (i < 0) return;
  const std::string file = player_picture_file(i);
  gdi::Bitmap picture;
  if (file.empty() || !gdi::read_bmp_file(file, picture)) return;
  const wfc::Rect r = player_pic.rect();
  show_bitmap(player_pic, scaled_to_fit(picture, r.width, r.height));
  player_pic.show();
  no_pic_label.hide();
}

bool select_player_form::delete_click() {
  const int i = selected_player(playerbox);
  if (i < 0) return true;
  // A player's record is his own; he cannot delete himself while logged on, so the gamemaster deletes. In a
  // game without one, any player deletes a record that owns nothing once its own password is given (none
  // is asked of a record without one): its player agrees, as an ally agrees to an alliance. Who may is
  // asked before what the record owns.
  if ((game_has_gamemaster() || !logged_on_as_player()) &&
      !may_change_or_refuse(Thing::player_record(i), "Delete Player"))
    return true;
  if (!player_may_be_deleted(i)) return true;
  const int answer = wfc::message_box(
      "Confirm Player Deletion",
      "Are you sure you want to remove this player?  \n\r(Note: The turn replay keeps what every player did, "
      "\n\rand tells that this player was removed.)  \n\rThis Delete Action can not be UNDONE.",
      wfc::Icon::question, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) return true;
  dialog_param = 1;
  // A logged-on gamemaster deletes without the player's password; anyone else needs
  // verify_player_password to return 1.
  if (!logged_on_gamemaster() && verify_player_password(i) != 1) return true;
  remove_player(i);
  // refill lists the players again without the removed one.
  refill();
  return true;
}

void run_select_player_form() {
  select_player_form dialog;
  // The form is built as modal and created over the main window.
  dialog.create(services().main_window());
}

}  // namespace kvrgame
