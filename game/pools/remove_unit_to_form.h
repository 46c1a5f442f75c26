#pragma once
// "Remove From Board Options": where a piece taken off the board goes, out of the game or into a force
// pool. The dialog only answers (remove_choice, remove_pool); the caller moves the piece and records it.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_remove_unit_to_form;

// The last Remove Now!: into a pool (1) or out of the game (0), and its pool; kept for the run.
extern int last_removal_to_pool;
extern int last_remove_pool;
// Left, top, width and height when the dialog last closed; -1 each before.
extern int remove_form_rect[4];

void reset_remove_dialog_state();

class remove_unit_to_form : public wfc::Form {
 public:
  remove_unit_to_form();

 private:
  bool on_create();
  void list_pieces(int pool);
  void set_active_look(bool active);

  wfc::PushButton cb_2;
  wfc::PushButton cb_1;
  wfc::ListBox pool_list;
  wfc::ListBox piece_list;
  wfc::RadioButton remove_button;
  wfc::RadioButton place_to_pool_button;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::Label unit_text;

  bool answered_ = false;
};

}  // namespace kvrgame
