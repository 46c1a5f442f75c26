#pragma once
// "Add New Pieces to the Game": the classes and quantities of new pieces, gathered into the placement
// list (at most 100 pieces), which the placement operations then make. A double click with a location
// places one piece at once.

#include <cstdint>
#include <string>
#include <vector>

#include "game/pools/tables/pool_pick_list.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_get_units_to_place_form;

// Where the pieces go: a location, or a pool when place_into_pool is 1; 63000 while a group is chosen.
extern int place_location;
extern std::uint8_t place_into_pool;
// Open the piece editor on each new piece.
extern int auto_edit_new_pieces;
// The class-list row last highlighted, -1 none.
extern int place_last_row;
// Left, top, width and height when the dialog last closed; -1 each before.
extern int place_form_rect[4];

// The run's choices of the dialog forgotten, as the program starts.
void reset_placement_dialog_state();

class get_units_to_place_form : public wfc::Form {
 public:
  get_units_to_place_form();

 private:
  bool on_create();
  void fill_class_list();
  int class_of_row(int row) const;
  int row_of_class(int cls) const;
  void select_row(int row);
  void add_to_list();
  std::string entry_line(const placement_entry& e) const;
  void update_buttons();

  wfc::GroupBox groupb_1;
  wfc::Label label_1;
  wfc::Edit textb_1;
  wfc::Label label_2;
  wfc::Label label_3;
  wfc::ListBox lb_1;
  wfc::GroupBox groupb_2;
  wfc::Edit qty_to_place_box;
  wfc::UpDown updown;
  wfc::PushButton add_to_list_button;
  wfc::GroupBox groupb_3;
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::PushButton remove_last_button;
  wfc::PushButton clear_all_button;
  wfc::GroupBox groupb_4;
  wfc::ListBox units_selected_box;
  wfc::Label label_4;
  wfc::CheckBox auto_edit_checkbox;
  wfc::CheckBox place_one_only;
  wfc::ListBox alpha_sort;
  wfc::ListBox normal_sort;

  std::vector<int> place_class_rows;  // per class, its row; -1 not listed
  bool skip_type_ahead = false;
};

}  // namespace kvrgame
