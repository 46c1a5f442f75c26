#pragma once
// "Set Scroll Jump Size ": how many hexes a page step of the scroll bars moves at each zoom level, one of
// 2, 4, 6, 8, 10 or 20 per level, kept in scroll_jump_size and saved with the game.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_scroll_jump_size_form;

// The option ids of a zoom level (0 to 2) in the order 2, 4, 6, 8, 10, 20. In Zoom 3 the ids of "10" and
// "20" are swapped against their order on the screen.
extern const int scroll_jump_option_ids[3][6];
extern const int scroll_jump_values[6];

class set_scroll_jump_size_form : public wfc::Form {
 public:
  set_scroll_jump_size_form();

 private:
  wfc::RadioButton& option(int zoom, int k);
  wfc::Label label_1{*this, 122};
  wfc::Frame frame_1{*this, 125};
  wfc::GroupBox groupb_1{*this, 121};
  wfc::GroupBox groupb_2{*this, 123};
  wfc::GroupBox groupb_3{*this, 124};
  wfc::RadioButton options_[18];
  wfc::PushButton ok{*this, 119};
  wfc::PushButton cancel{*this, 120};
};

}  // namespace kvrgame
