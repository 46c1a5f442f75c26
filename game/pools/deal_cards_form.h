#pragma once
// "Deal Cards": deals from one deck (dialog_param its number, dialog_param2 its pool) to the checked
// hands, one card per hand in turn, the whole deck or a number per hand.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_deal_cards_form;

class deal_cards_form : public wfc::Form {
 public:
  deal_cards_form();
  wfc::RadioButton deal_all;
  wfc::RadioButton deal_some;
  wfc::Edit num_text;
  wfc::UpDown num_to_deal;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::CheckBox checks[20];
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::Frame frame_1;

 private:
  bool on_create();
  void deal_now();
  int deck_ = -1;
  int pool_ = -1;
  int hand_pool_[20] = {};
  int hands_ = 0;
};

void run_deal_cards_form();

}  // namespace kvrgame
