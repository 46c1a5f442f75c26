#pragma once
// "Player Selection and Initial Log-In": who sits at the computer, as an existing player with his
// password, as a new player, or as the visitor. Leaves logged_on_player and logged_on.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_log_on_form;

class log_on_form : public wfc::Form {
 public:
  log_on_form();
  wfc::Label label_1;
  wfc::GroupBox groupb_1;
  wfc::ComboBox playerbox;
  wfc::Frame frame_1;
  wfc::PictureBox player_pic;
  wfc::GroupBox groupb_2;
  wfc::PushButton log_in;
  wfc::PushButton add_player;
  wfc::PushButton visitor_b;
  wfc::PushButton cancel;
  // Shown when the gamemaster has no password: what that means for the game.
  wfc::Label gamemaster_note;
  // The player whose password was refused three times, -1 while none was.
  int refused_player = -1;

 private:
  void show_picture();
  bool log_in_click();
  bool add_player_click();
};

// Runs the dialog over the main window. Gives the player whose password was refused three times when that
// closed it (nobody is logged in then), -1 otherwise.
int run_log_on_form();

// Fills a player list: every player's name in table order, or the one item "No Players Defined"; the first
// item selected.
void fill_player_list(wfc::ComboBox& list);
// The player a list's selection names, or -1 when it names none.
int selected_player(const wfc::ComboBox& list);

}  // namespace kvrgame
