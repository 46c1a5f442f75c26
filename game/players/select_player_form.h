#pragma once
// "Select Player": the players listed, to edit one, add one or delete one.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_select_player_form;

class select_player_form : public wfc::Form {
 public:
  select_player_form();
  wfc::ComboBox playerbox;
  wfc::Frame frame_1;
  wfc::PictureBox player_pic;
  wfc::Label no_pic_label;
  wfc::Frame frame_2;
  wfc::Frame frame_3;
  wfc::PushButton cb_1;
  wfc::PushButton add_player;
  wfc::PushButton delete_player;
  wfc::PushButton cancel;

 private:
  void refill();
  void show_picture();
  bool delete_click();
};

// Runs the dialog over the main window.
void run_select_player_form();

}  // namespace kvrgame
