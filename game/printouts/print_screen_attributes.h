#pragma once
// "Print Appearance Options": the board printout's resolution, aspect correction and scale, with a preview
// of how the picture falls onto the pages.

#include <string>

#include "platform/gdi/canvas.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_print_screen_attributes;

// The resolutions of the twelve buttons, dots per inch.
constexpr int print_resolutions[12] = {75, 100, 150, 200, 300, 400, 600, 800, 1000, 1200, 1600, 2000};

// The preview of the pages: the picture as a dark blue rectangle and each page as a white outline, in a
// frame of this size (its inner part 10 pixels smaller each way).
void draw_print_preview(gdi::Canvas& canvas, int frame_width, int frame_height);
// "6 Total Pages", "1 Page".
std::string total_pages_text(int pages);

class print_screen_attributes : public wfc::Form {
 public:
  print_screen_attributes();
  // True when the dialog was closed with OK.
  bool accepted = false;

  wfc::RadioButton res[12];
  wfc::RadioButton b_other;
  wfc::Edit other;
  wfc::PushButton init_vals;
  wfc::PushButton cancel;
  wfc::PushButton ok;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::Edit xtext;
  wfc::Edit ytext;
  wfc::UpDown x_updown;
  wfc::UpDown y_updown;
  wfc::Label label_3;
  wfc::TrackBar scale;
  wfc::Label label_4;
  wfc::Label label_5;
  wfc::GroupBox groupb_2;
  wfc::GroupBox groupb_3;
  wfc::GroupBox groupb_1;
  wfc::PaintArea picframe;
  wfc::Frame frame_1;
  wfc::Label total_pages;
  wfc::Frame frame_2;

 private:
  void show_values();
  void recompute();
  void take_other();
  void restore();

  int kept_scale_ = 0;
  int kept_aspect_x_ = 10;
  int kept_aspect_y_ = 10;
  bool filling_ = false;
};

// Runs the dialog over `parent`; print_scale_position is -1 afterwards when it was cancelled or closed.
void run_print_screen_attributes(wfc::Form* parent);

}  // namespace kvrgame
