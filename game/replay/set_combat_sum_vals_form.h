#pragma once
// "Set Combat Summary Values": which class values and piece values the combat summary adds up. A box can be
// ticked only for a value that is numeric somewhere; a bit left from a value that no longer is stays as it
// was. The masks are saved with the game, so changing them changes the game.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_combat_sum_vals_form;

class set_combat_sum_vals_form : public wfc::Form {
 public:
  set_combat_sum_vals_form();

 private:
  bool set_combat_sum_vals_form_create();
  bool ok_button_click();

  wfc::CheckBox c[8];
  wfc::CheckBox u[8];
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
};

}  // namespace kvrgame
