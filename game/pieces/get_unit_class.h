#pragma once
// "Select an Existing Class": the player picks a class of the game from the list, by typing the start of
// its name, or types a new name and makes a new class of it.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_get_unit_class;

// Where the chooser was when it last closed (left, top, width, height); all -1 until then.
extern int get_unit_class_saved_rect[4];

// The lines of the chooser and class_list_map for them: with `pieces`, the live piece classes whose symbol
// is a piece symbol of the set; with `cards`, the card classes whose card exists. Sorted (letter case
// ignored, equal lines in class order) when `sorted`, else in class order.
std::vector<std::string> class_chooser_lines(bool pieces, bool cards, bool sorted);

class get_unit_class_Base : public wfc::Form {
 public:
  get_unit_class_Base();

 protected:
  virtual bool get_unit_class_create(wfc::Event&) { return false; }
  virtual bool get_unit_class_close(wfc::Event&) { return false; }
  virtual bool textb_1_change(wfc::Event&) { return false; }
  virtual bool lb_1_select_change(wfc::Event&) { return false; }
  virtual bool lb_1_double_click(wfc::Event&) { return false; }
  virtual bool select_button_click(wfc::Event&) { return false; }
  virtual bool cancel_button_click(wfc::Event&) { return false; }
  virtual bool show_pieces_click(wfc::Event&) { return false; }
  virtual bool show_cards_click(wfc::Event&) { return false; }
  virtual bool sort_box_click(wfc::Event&) { return false; }
  virtual bool pic_frame_paint(wfc::Event&) { return false; }

  wfc::Edit textb_1;
  wfc::ListBox lb_1;
  wfc::PushButton select_button;
  wfc::PushButton cancel_button;
  wfc::CheckBox show_pieces;
  wfc::Label label_1;
  wfc::Label label_2;
  wfc::CheckBox show_cards;
  wfc::ListBox sorted_lb;
  wfc::ListBox unsorted_lb;
  wfc::CheckBox sort_box;
  wfc::Frame frame_1;
  wfc::PaintArea pic_frame;
  wfc::Frame frame_3;
};

class get_unit_class : public get_unit_class_Base {
 protected:
  bool get_unit_class_create(wfc::Event&) override;
  bool get_unit_class_close(wfc::Event&) override;
  bool textb_1_change(wfc::Event&) override;
  bool lb_1_select_change(wfc::Event&) override;
  bool lb_1_double_click(wfc::Event&) override;
  bool select_button_click(wfc::Event&) override;
  bool cancel_button_click(wfc::Event&) override;
  bool show_pieces_click(wfc::Event&) override;
  bool show_cards_click(wfc::Event&) override;
  bool sort_box_click(wfc::Event&) override;
  bool pic_frame_paint(wfc::Event&) override;

 private:
  void fill_class_list();
  void show_class_picture(int cls);
  int class_of_selected_line() const;

  int initial_class = -1;
  int skip_text_change = 0;
  int shown_class_ = -1;
};

// Runs the chooser over the window dialogs open over, with dialog_param and dialog_param2 as inputs; the
// chosen class (or -1) comes back in dialog_param.
void run_get_unit_class();

}  // namespace kvrgame
