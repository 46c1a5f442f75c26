#pragma once
// "Set Form Background Color": the background colour of the dialogs opened from now on. Dialogs already
// on the screen keep theirs.

#include "game/data/model/color_palette.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_form_back_color_form;

// The colour being chosen in the dialog; set from dialog_back_color each time it opens.
extern colour_rgb picked_back_color;
constexpr colour_rgb default_dialog_back_color{76, 181, 232};

class set_form_back_color_form : public wfc::Form {
 public:
  set_form_back_color_form();

 private:
  wfc::PushButton ok{*this, 101};
  wfc::PushButton cb_2{*this, 102};
  wfc::PushButton set_default{*this, 103};
  wfc::PushButton cancel{*this, 104};
  wfc::Label label_1{*this, 105};
};

}  // namespace kvrgame
