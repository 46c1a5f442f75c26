#pragma once
// Cycling through the pieces on the board: the cycle form lists them and the player picks where to start;
// the cycle buttons then step through the list, each step bringing its piece into view and pointing it out.
// The form offers no limits (moved, in combat, player, class) yet: it lists every piece on the board.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

class main_form;

constexpr int cycle_list_room = 5000;
// The pieces to cycle through, a negative value after the last.
extern int cycle_list[cycle_list_room];
// The entry of cycle_list shown last; -1 while no cycling is under way.
extern int cycle_position;

extern const wfc::DialogTemplate ID_cycle_units_form;

class cycle_units_form : public wfc::Form {
 public:
  cycle_units_form();

 private:
  wfc::ListBox unit_list;
  wfc::PushButton ok;
  wfc::PushButton cancel;
};

// Fills cycle_list with the pieces standing on the board outside pools, in piece-table order.
void build_cycle_list();

// One step through cycle_list (-1 back, +1 on, 0 the current entry again): the next piece the player may
// see is brought into view and flashed. When none of the listed pieces can be shown, "No Units Found" and
// the cycling ends.
void cycle_step(main_form& form, int direction);

}  // namespace kvrgame
