#pragma once
// Cycling through the pieces on the board: the cycle form lists them and the player picks where to start;
// the cycle buttons then step through the list, each step bringing its piece into view and pointing it out.
// The form limits the list to pieces not moved, not in combat, of one owner or of one class.

#include <cstdint>
#include <vector>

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

// The form's options as it was last closed, for the rest of the run.
extern std::uint8_t cycle_not_moved;
extern std::uint8_t cycle_not_combat;
extern std::uint8_t cycle_only_player;
extern std::uint8_t cycle_only_class;
extern int cycle_player;
extern int cycle_class_position;

// What the list is built from.
struct cycle_filter {
  bool not_moved = false;
  bool not_combat = false;
  int player = -1;  // -1: any owner
  int cls = -1;     // -1: any class
};
// The pieces on the board the logged-on player sees fully that pass the filter, in piece-table order.
std::vector<int> cycle_candidates(const cycle_filter& filter);
// False when the class at a class-list position is owned by someone other than the player; true when there
// is no class to test (nothing selected, or a position that no longer exists).
bool cycle_owner_matches(int class_position, int player);

class cycle_units_form : public wfc::Form {
 public:
  cycle_units_form();

  // Empties unit_list and cycle_list, then lists the passing pieces: a line each, their indices in
  // cycle_list while it has room, -1 after the last when there is room.
  void build_cycle_list();

 private:
  void restore_cycle_options();
  void save_cycle_options();
  void couple(bool player_touched);

  wfc::ComboBox unit_list;
  wfc::CheckBox not_moved;
  wfc::CheckBox not_combat;
  wfc::CheckBox only_player;
  wfc::ComboBox player_list;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::GroupBox groupb_1;
  wfc::GroupBox groupb_2;
  wfc::CheckBox only_class;
  wfc::ComboBox classbox;
  bool answered_ = false;
};

// The cycle options as the program starts.
void reset_cycle_options();
// No cycling under way and nothing listed.
void clear_cycle_list();

// One step through cycle_list (-1 back, +1 on, 0 the current entry again): the next listed piece the player
// sees fully is brought into view and flashed. A list made before pieces changed places in the table is made
// again with the form's last options and the step shows its first piece. When none of the listed pieces can
// be shown, "No Units Found" and the cycling ends.
void cycle_step(main_form& form, int direction);

}  // namespace kvrgame
