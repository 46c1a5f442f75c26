#pragma once
// "Add or Edit Turn Names": the names of turns 0 to 4999 in a grid, one row per turn. Save Changes makes
// the table what the grid holds; names of later turns, which the grid does not show, are kept.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_turn_names_form;

// Builds the controls of the template and binds their events to the handlers.
class edit_turn_names_form_Base : public wfc::Form {
 public:
  edit_turn_names_form_Base();

 protected:
  virtual bool edit_turn_names_form_create(wfc::Event&) { return false; }
  virtual bool ok_click(wfc::Event&) { return false; }
  virtual bool cancel_click(wfc::Event&) { return false; }

  wfc::Grid grid_1;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::PushButton ok;
  wfc::PushButton cancel;
};

class edit_turn_names_form : public edit_turn_names_form_Base {
 protected:
  bool edit_turn_names_form_create(wfc::Event&) override;
  bool ok_click(wfc::Event&) override;
  bool cancel_click(wfc::Event&) override;
};

}  // namespace kvrgame
