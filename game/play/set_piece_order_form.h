#pragma once
// "Sorting Pieces": the player re-stacks the pieces of one location that he sees by picking them, one by one,
// into a new order; saving puts the pieces picked on top of the others he sees there, in that order (the
// first picked is drawn on top), the others below them in their order, and records the re-stack as one
// action. The pieces he does not see keep their order.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_piece_order_form;

// The row of a listed piece as the viewer is shown it (piece_as_shown): its on-top mark, then its name and
// its class's name; one he does not see fully shows no mark and "Unknown Piece" for its name.
std::string piece_order_row(int piece);
// The pieces of the location the dialog lists (not in a pool, visibility 2 or 3), in the order every window
// shows a location's pieces in (pieces_shown_at).
std::vector<int> piece_order_pieces(int location);
// Re-stacks the location of the first piece of `placed`: the pieces the dialog lists there
// (piece_order_pieces) take the new order, those of `placed` first in their order, then the others in
// table order, in the places in the table that they hold (restack_units: where the other players see only
// some of them, those trade places and the rest move past them). One stack-order action records it, also when
// nothing moves: what the player orders, and what he sees, decides the table and what the others are shown,
// never what he does not see. Nothing for nothing placed. Pieces not listed there, and repeated ones, are
// passed over.
void save_piece_order(const std::vector<int>& placed);

class set_piece_order_form : public wfc::Form {
 public:
  set_piece_order_form();
  bool order_saved() const { return order_saved_; }

 private:
  bool on_create(wfc::Event&);
  void on_old_double_click();
  void on_new_double_click();
  void on_save();
  void fill_old_list();
  void fill_new_list();

  wfc::ListBox oldlist;
  wfc::ListBox newlist;
  wfc::Label label_1, label_2, label_3, label_4, label_5;
  wfc::PushButton ok;
  wfc::PushButton cancel;

  std::vector<int> old_order_;
  std::vector<int> new_order_;
  int n_ = 0;
  bool order_saved_ = false;
};

// Opens the dialog for `selected_hex`, modal over the parent.
void run_set_piece_order_form(wfc::Form* parent);

}  // namespace kvrgame
