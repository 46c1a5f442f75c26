#pragma once
// The line-of-sight checks on the board: the dialog that chooses the kind of check, its area and the two
// eye heights, the single check between a spotter and a target (whose results window tells how it goes
// on), and the area check that marks every location around a spotter as in or out of sight.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_get_los_check_values_form;

class get_los_check_values_form : public wfc::Form {
 public:
  get_los_check_values_form();

  wfc::RadioButton single_check;
  wfc::RadioButton area_check;
  wfc::ComboBox direction;
  wfc::Edit radius;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_3;
  wfc::UpDown radius_ud;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::GroupBox groupb_4;
  wfc::Edit spot_agl_text;
  wfc::Edit tgt_agl_text;
  wfc::UpDown spot_agl_ud;
  wfc::UpDown tgt_agl_ud;
  wfc::Label label_4;
  wfc::Label label_5;
  wfc::PushButton cb_1;

 private:
  bool create_form();
  void show_area_options(bool on);
};

// The menu's way in: no locations chosen, then the dialog (modal, over `parent`).
void run_get_los_check_values_form(wfc::Form* parent);

// The check between los_spotter_hex and los_target_hex, with the results window; then the choice made in
// it: both locations cleared and the check ended (Done), or the target, the spotter or both to be chosen
// again (click_mode 9 or 7).
void check_single_los();
// The area check around los_spotter_hex; leaves los_spotter_hex and los_target_hex at -1.
void check_area_los();
// The box of locations an area check around (column, row) covers, brought onto the board.
void los_area_box(int column, int row, int& first_col, int& last_col, int& first_row, int& last_row);

}  // namespace kvrgame
