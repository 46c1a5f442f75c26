#pragma once
// "Edit Status Dots": the six dot definitions the board draws on pieces (moved, in combat, attacked,
// defended, or a class or piece value at a threshold), each with its colour, position and size per zoom.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_StatusDotsForm;

// The lowest palette entry equal to the colour, else the lowest within 1, 3, 5, 10, 25 or 50 in every
// component (tried in that order), else 0.
int nearest_palette_colour(int red, int green, int blue);

class StatusDotsForm : public wfc::Form {
 public:
  StatusDotsForm();

  void fill_dot_value_list(wfc::ComboBox& list, int kind, int selection);
  void set_dot_threshold_range(int dot);
  void dot_type_changed(int dot);
  void dot_value_changed(int dot);
  void pick_dot_colour(int dot);
  void status_dots_done_click();

 private:
  void StatusDotsForm_init();
  void paint_colour_box(int dot, bool repaint);

  wfc::Label labels[6];
  wfc::ComboBox type_lists[6];
  wfc::ComboBox value_lists[6];
  wfc::ComboBox position_lists[6];
  wfc::Edit size_texts[18];
  wfc::UpDown size_updowns[18];
  wfc::PaintArea colour_boxes[6];
  wfc::Label heads[6];
  wfc::Edit threshold_texts[6];
  wfc::UpDown threshold_updowns[6];
  wfc::PushButton cb_1;
  wfc::Label label_13;
};

// Game > Map/Board Display Options > Piece Status Dots: the dialog; the caller redraws the board after it.
void run_status_dots_form(wfc::Form* parent);

}  // namespace kvrgame
