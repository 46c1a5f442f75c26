#pragma once
// "Stack Definitions": which piece symbol stands for the pieces of a location that its slots cannot show.
// The player defines, edits and deletes definitions (a symbol, a required class or none, the least number
// of pieces per zoom, an owner) and sets their priority, the order of the table, in a dialog of its own.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_stack_symbols_form;
extern const wfc::DialogTemplate ID_get_stack_def_to_edit_form;
extern const wfc::DialogTemplate ID_reorder_stack_defs_form;

// Hand-over between the editor and the chooser of one symbol's definitions.
extern int stack_pick_symbol;
extern int stack_pick_index;
// 1 edit, 0 delete this one, -1 delete all of the symbol's (in the editor: none picked), -2 cancelled.
extern int stack_pick_mode;
// The row last selected in the priority dialog is stack_order_selection (game/view/view_state.h), shared
// with the pool order dialog.
// Per class record: its row in the editor's required-class list, -1 when it is not listed.
extern std::vector<int> stack_class_positions;
// As the program starts.
void reset_stack_definition_editing();

// The number of definitions (records before the end record).
int stack_definition_count();
// A new last slot before the end record, its index returned; -1 after the message when memory runs out,
// the table then as it was.
int append_stack_definition();
// Removes definition i (the later ones move up a place); false when i names none.
bool delete_stack_definition(int i);
// Swaps definitions r and r + step (step -1 or 1) and returns the row the moved one is now at; a row that
// is not a definition, or a move past either end, changes nothing and returns r.
int move_stack_definition(int r, int step);
// The top row that keeps row r in view of a list whose top row is `top`.
int stack_order_top_row(int top, int r);
// The priority dialog's row and the chooser's row of definition i.
std::string stack_order_row(int i);
std::string stack_pick_row(int i);

class edit_stack_symbols_form : public wfc::Form {
 public:
  edit_stack_symbols_form();

 private:
  bool on_create(wfc::Event&);
  void fill_stackbox();
  void fill_classbox();
  void fill_playerbox();
  void update_pick_button();
  void load_definition(int n);
  void apply_no_type_state();
  void draw_stack_picture(bool repaint);
  void draw_piece_picture(bool repaint);
  int selected_class() const;
  void select_owner_of_class(int cls);
  void on_stackbox_choice();
  void on_classbox_choice();
  void on_playerbox_choice();
  void on_save();
  void on_pick();
  void delete_definitions(int index, bool all_of_symbol);
  void on_sort();
  bool duplicate_refused(int required, int owner, int passed_over);

  wfc::PushButton cancel, save, save_and_exit;
  wfc::GroupBox groupb_1, groupb_2, groupb_3, groupb_4;
  wfc::Label label_1, label_2, label_3, label_4, label_5, label_6, label_7;
  wfc::Edit textb_1, textb_2, textb_3;
  wfc::UpDown updown_1, updown_2, updown_3;
  wfc::ComboBox stackbox, classbox, playerbox;
  wfc::PaintArea stack_picture, piece_picture;
  wfc::CheckBox no_type_box;
  wfc::PushButton pick_stack, sort_button;
  wfc::ListBox sorted_box, unsorted_box;

  bool closing_ = false;
};

class get_stack_def_to_edit_form : public wfc::Form {
 public:
  get_stack_def_to_edit_form();

 private:
  bool on_create(wfc::Event&);
  void choose(int mode);
  void draw_picture(bool repaint);

  wfc::ComboBox stkbox;
  wfc::Label label_1;
  wfc::PushButton edit, delete_this;
  wfc::Label number_text;
  wfc::PaintArea picbox;
  wfc::PushButton delete_all, cancel;
  std::vector<int> rows_;
};

class reorder_stack_defs_form : public wfc::Form {
 public:
  reorder_stack_defs_form();

 private:
  bool on_create(wfc::Event&);
  void move_once();
  void keep_in_view(int r);
  void start_holding(int step);
  void stop_holding();

  wfc::ListBox symlist;
  wfc::PushButton done_button;
  wfc::PictureButton move_up_button, move_down_button;
  wfc::Label label_1, label_2;
  wfc::Timer repeat_timer, delay_timer;
  int step_ = 0;
};

// Edit > Stack Symbols.
void stack_symbols_command(wfc::Form* parent);

}  // namespace kvrgame
