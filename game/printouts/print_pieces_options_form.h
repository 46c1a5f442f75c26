#pragma once
// "Options for Printing the Piece List": which pieces the piece list shows, by location, movement, combat
// and owner. OK sets the print_* selection of print_settings.h; Cancel sets print_owner_filter to -1.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_print_pieces_options_form;

class print_pieces_options_form : public wfc::Form {
 public:
  print_pieces_options_form();

  wfc::PushButton cancel{*this, 101};
  wfc::PushButton ok{*this, 102};
  wfc::RadioButton all_locs{*this, 103};
  wfc::RadioButton in_pool{*this, 104};
  wfc::RadioButton on_board{*this, 105};
  wfc::RadioButton moved{*this, 106};
  wfc::RadioButton all_move{*this, 107};
  wfc::RadioButton not_moved{*this, 108};
  wfc::ComboBox player{*this, 109};
  wfc::RadioButton combat{*this, 110};
  wfc::RadioButton all_combat{*this, 111};
  wfc::RadioButton no_combat{*this, 112};
  wfc::GroupBox groupb_1{*this, 113};
  wfc::GroupBox groupb_2{*this, 114};
  wfc::GroupBox groupb_3{*this, 115};
  wfc::GroupBox groupb_4{*this, 116};
  wfc::Label label_1{*this, 117};
};

// Runs the options with no parent.
void run_print_pieces_options();

}  // namespace kvrgame
