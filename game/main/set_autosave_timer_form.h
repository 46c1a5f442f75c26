#pragma once
// The auto-save period: 5 to 60 minutes in steps of 5, kept in autosave_on.

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_autosave_timer_form;

// The minutes the dialog starts at for a setting: cut down to a multiple of 5, held within 5 to 60.
int autosave_dialog_start(int minutes);

// OK stores the arrows' minutes in autosave_on; Cancel or closing leaves it as it was.
class set_autosave_timer_form : public wfc::Form {
 public:
  set_autosave_timer_form();
  wfc::Label label_1{*this, 101};
  wfc::Edit textb_1{*this, 102};
  wfc::UpDown updown_1{*this, 103};
  wfc::PushButton ok{*this, 104};
  wfc::PushButton cancel{*this, 105};
  wfc::GroupBox frame_1{*this, 106};
};

}  // namespace kvrgame
