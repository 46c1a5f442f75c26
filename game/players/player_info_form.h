#pragma once
// "Player Information": a player's name, picture, password protection, hidden-piece options, default
// hidden symbol and reveal range. The first player of a game may be made the gamemaster here.

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_player_info_form;

class player_info_form : public wfc::Form {
 public:
  // Edits player `player`, which exists (run_player_info_form adds a new one first); `cancel_locked` keeps
  // the dialog from being cancelled (a gamemaster was just made).
  player_info_form(int player, bool cancel_locked);

  wfc::GroupBox groupb_1;
  wfc::Edit name;
  wfc::Frame frame_2;
  wfc::PictureBox pictb_1;
  wfc::Label no_pic_label;
  wfc::PushButton browse;
  wfc::PushButton cb_1;
  wfc::GroupBox groupb_2;
  wfc::CheckBox use_pass;
  wfc::PushButton change_pass;
  wfc::GroupBox groupb_3;
  wfc::CheckBox use_hidden;
  wfc::CheckBox place_hidden;
  wfc::CheckBox pools_hidden;
  wfc::CheckBox default_sym;
  wfc::ComboBox combo_1;
  wfc::CheckBox sort_syms;
  wfc::ListBox syms_unsorted;
  wfc::ListBox syms_sorted;
  wfc::PaintArea frame_1;
  wfc::GroupBox groupb_4;
  wfc::Edit rangetext;
  wfc::UpDown updown_1;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::PushButton cb_2;
  wfc::PushButton cb_3;
  // The player was asked whether the gamemaster is saved without a password, and said Yes.
  bool saved_without_password = false;

 private:
  bool create_form();
  void fill_combo_from_lists();
  void select_default_symbol();
  int chosen_symbol() const;
  void paint_preview();
  void load_picture();
  bool browse_for_picture();
  void clear_picture();
  bool save_click();

  int player_;
  bool cancel_locked_;
  // The record was made for this dialog: a new player, whom no one kept before.
  bool new_record_;
  bool had_password_ = false;
  std::string pending_password_;
  std::string picture_path_;
  bool picture_loaded_ = false;
  int preview_ = -1;
  // While the form sets its own controls, their events are not the user's.
  bool filling_ = false;
};

// Opens the dialog for the player in dialog_param; the number of players (or any index whose record has an
// empty name) adds a new player first, and the first player of a game is offered the gamemaster's part.
// Nothing opens when the new record cannot be had.
// A player added here is recorded in the replay: by the player logged on, or, when `joining` (he logs on
// as a new player), by the new player himself.
void run_player_info_form(bool joining = false);

}  // namespace kvrgame
