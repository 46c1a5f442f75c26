#pragma once
// "Set LOS Characteristics": the block points that stop a line of sight, what one elevation level means,
// the hex size and its unit, the maximum range ("Unlimited" for none), degrade for range, ground smoothing
// and the cliff elevation.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_los_settings_form;

class los_settings_form : public wfc::Form {
 public:
  los_settings_form();

  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::GroupBox groupb_1;
  wfc::Edit points_to_block_text;
  wfc::UpDown points_to_block_ud;
  wfc::Label label_2;
  wfc::Edit elev_text;
  wfc::Label label_3;
  wfc::Label label_8;
  wfc::Edit hex_size_text;
  wfc::Label label_5;
  wfc::Edit hex_units_text;
  wfc::Label label_6;
  wfc::Label label_7;
  wfc::GroupBox groupb_2;
  wfc::Edit range;
  wfc::UpDown range_ud;
  wfc::Label label_1;
  wfc::CheckBox degrade;
  wfc::GroupBox groupb_3;
  wfc::CheckBox smoothing;
  wfc::Edit cliff_text;
  wfc::UpDown cliff_ud;
  wfc::Label label_4;

 private:
  bool create_form();
  bool ok_click();
  void range_changed();
  bool filling_ = false;
};

// The hex size as the saved game keeps it (0 to 63999): the number at the start of the text, blanks
// skipped, 0 when there is none.
int los_hex_size_from_text(const std::string& text);

}  // namespace kvrgame
