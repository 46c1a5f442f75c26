#pragma once
// "Select Pieces To Place On Board From Force Pools": the player picks, pool by pool, by hand or at random,
// the pieces the next placement takes; they are left in the pool pick list.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_get_units_from_pool_form;

// The pool last selected here and the piece list's top line at the last pick; -1 before.
extern int pick_form_last_pool;
extern int pick_form_top_row;

class get_units_from_pool_form : public wfc::Form {
 public:
  get_units_from_pool_form();

 private:
  bool on_create();
  void fill_pool_list();
  void fill_piece_list(int pool);
  void refill();
  void update_buttons();
  void pick_row(int row);

  wfc::PushButton place_now_button;
  wfc::PushButton remove_last_button;
  wfc::PushButton clear_all_button;
  wfc::PushButton cancel_button;
  wfc::PushButton random_button;
  wfc::PushButton select_all_button;
  wfc::ListBox pool_list;
  wfc::ListBox piece_list;
  wfc::ListBox selected_list;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::GroupBox groupb_3;
  wfc::PushButton remove_from_list_button;
  wfc::Edit pool_name;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::Label label_4;
  wfc::CheckBox auto_edit_checkbox;

  std::vector<int> rows_;  // the piece of each line of the piece list
  bool placing_ = false;
  bool random_ = false;
  bool filling_ = false;
};

}  // namespace kvrgame
