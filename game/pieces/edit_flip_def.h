#pragma once
// "Edit Auto-Flip Definitions": the player picks a parent class and the class its pieces become when
// flipped, and saves the pair (and, when asked, the pair the other way round) into the game's flip table.
// Only classes that exist are listed, so no definition saved here can name a missing class.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_flip_def;

// The classes to preselect as parent and as flip class at the next opening (-1: none); kept between
// openings, as is where the form was.
extern int flip_form_parent_input;
extern int flip_form_target_input;
extern int flip_form_geometry[4];

class edit_flip_def : public wfc::Form {
 public:
  edit_flip_def();

 private:
  void setup();
  void draw_flip_def_picture(bool parent_side);
  bool flip_parent_changed();
  bool save_flip_definition();
  // The class at a list position, -1 for none.
  int class_at(int position) const;
  int position_of(int cls) const;
  void mark_defined(int cls);

  wfc::PushButton cancel_button;
  wfc::PushButton save_button;
  wfc::PushButton save;
  wfc::ComboBox flip_box;
  wfc::ComboBox parent_box;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::Label parent_vals;
  wfc::Label flip_vals;
  wfc::Frame frame_1;
  wfc::PaintArea parent_picture;
  wfc::PaintArea flip_picture;
  wfc::CheckBox checkbox_1;
  // The classes in list order (both lists hold the same entries).
  std::vector<int> listed_;
};

// Opens the form for a class: that class as the parent, class 0 as the flip class when it has no definition.
void edit_flip_definition_for(int cls);
// The menu command: the form over the window dialogs open over, with the inputs as they are.
void run_edit_flip_def();

// Puts the form's inputs and remembered place back as the program starts.
void reset_flip_form_state();

}  // namespace kvrgame
