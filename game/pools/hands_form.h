#pragma once
// "Card Hands": the hands of the game, their windows and new hands; and the owner dialog of a new hand.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_hands_form;
extern const wfc::DialogTemplate ID_set_hand_owning_player_form;

class hands_form : public wfc::Form {
 public:
  hands_form();
  wfc::ListBox handlist;
  wfc::Label label_1;
  wfc::PushButton cb_1;
  wfc::PushButton cb_2;
  wfc::PushButton cb_3;
  wfc::PictureBox pictb_1;
  wfc::Frame frame_1;
  wfc::Frame frame_2;
  wfc::Frame frame_3;

 private:
  bool on_create();
  void open_line(int line);
  std::vector<int> pools_;
};

// Asks the name and owner of the hand at dialog_param2; leaves dialog_param2 -1 when cancelled.
class set_hand_owning_player_form : public wfc::Form {
 public:
  set_hand_owning_player_form();
  wfc::Edit textb_1;
  wfc::ComboBox combo_1;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::Label pictb_1;
  wfc::Frame frame_1;
  wfc::Label label_1;
  wfc::Label label_2;

 private:
  bool on_create();
  int pool_ = -1;
};

void run_hands_form();
void run_set_hand_owning_player_form();

}  // namespace kvrgame
