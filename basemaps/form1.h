#pragma once
// The main window "Background Board Utility": one scanned bitmap for the whole board or map sheets placed
// one by one, the zoom level at which that picture has its natural size, the hex size of each zoom level
// and the grid layout. "Continue" runs the new-board run (new_board_run.cpp); "Cancel" or closing the
// window ends the program and writes nothing.

#include <string>

#include "basemaps/status_windows.h"
#include "platform/gdi/bitmap.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrbase {

extern const wfc::DialogTemplate ID_Form1;

// The layouts in the order of their options.
enum class Layout { square, offset_column, offset_row, hex_column, hex_row };
// The set's cell style and hex flag for a layout: grid_type 1 columns, 2 rows, 3 squares.
int grid_type_of(Layout layout);
int hex_grid_of(Layout layout);

class Form1 : public wfc::Form {
 public:
  Form1();

  void form1_init();
  void choose_board_bitmap();
  void mapsheet_option_clicked();
  void layout_option_clicked(Layout layout, bool from_picture);
  void recompute_board_size();
  void continue_clicked();
  void cancel_clicked();

  // The layout whose option is selected.
  Layout selected_layout() const;
  bool mapsheet_option() const { return checkbox_1.checked(); }
  // The width and height of board_bitmap (0 when none is loaded).
  int loaded_width() const { return board_bitmap.empty() ? 0 : board_bitmap.width(); }
  int loaded_height() const { return board_bitmap.empty() ? 0 : board_bitmap.height(); }

  std::string bitmap_path;
  gdi::Bitmap board_bitmap;
  int bitmap_width = 0;
  int bitmap_height = 0;
  std::string set_path;
  int grid_type = 0;
  int hex_grid = 0;
  // The status window of a run; its window exists only while a run goes.
  Form2 status;

 private:
  wfc::CheckBox checkbox_1;
  wfc::Edit textb_1;
  wfc::PushButton cb_1;
  wfc::Label label_2, label_4, label_8, label_9, label_10;
  wfc::RadioButton zoom1, zoom2, zoom3;
  wfc::Edit z1_text, z2_text, z3_text;
  wfc::UpDown z1_size, z2_size, z3_size;
  wfc::Edit hex_x_box, hex_y_box;
  wfc::UpDown updown_1, updown_2;
  wfc::RadioButton options_[5];
  wfc::PictureBox pictures_[5];
  wfc::PushButton cancel, ok;
  // Controls the program only restyles.
  wfc::GroupBox group_boxes_[4];
  wfc::Label bold_labels_[4];
  bool initialised_ = false;
};

// The one main window while the program runs (null before and after).
extern Form1* main_window;

}  // namespace kvrbase
