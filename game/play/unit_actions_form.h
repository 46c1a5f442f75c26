#pragma once
// "Select Pieces For Action": the pieces of the clicked location that the logged-on player may see, all
// marked when it opens. Move takes the marked pieces as the moving pieces of a new path; Attack and Defend
// add the marked pieces to the combat selection. Each of the three closes the form and leaves the board in
// the mode that goes on with it; OK closes it changing nothing. A double click on a piece sets its facing;
// Sort re-stacks the location's pieces.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_unitactions;

// The most pieces one Move takes.
constexpr int max_move_button_pieces = 499;

class unitactions : public wfc::Form {
 public:
  unitactions();

 private:
  bool on_create(wfc::Event&);
  bool on_move(wfc::Event&);
  bool on_combat(char side);
  // A double click on a piece's row: the compass for that piece. Sort: the location's piece order.
  bool on_facing(wfc::Event&);
  bool on_sort(wfc::Event&);
  void fill_piece_list();
  // The marked rows' pieces in row order, ended by -1, at most `limit` of them.
  void marked_pieces(int* out, int limit) const;

  wfc::ListBox piece_list;
  wfc::PushButton move_button;
  wfc::PushButton attack_button;
  wfc::PushButton defend_button;
  wfc::PushButton ok;
  wfc::PushButton sort_button;
};

// Opens the form on `selected_hex`, modal over the parent.
void run_unitactions(wfc::Form* parent);

}  // namespace kvrgame
