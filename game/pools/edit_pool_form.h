#pragma once
// "Create or Edit Force Pools": the force pools and the pieces waiting in them. Place Now picks every piece
// of the chosen pool and leaves the board placing them (click mode 6); the caller then sets the tool bar.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_pool_form;

class edit_pool_form : public wfc::Form {
 public:
  edit_pool_form();

 private:
  void fill_pieces();

  wfc::ListBox pool_list;
  wfc::ListBox piece_list;
  wfc::PushButton place_now;
  wfc::PushButton done;
};

}  // namespace kvrgame
