#pragma once
// "Adjust Board/Playing Area Size": rows and columns added to or trimmed from the four edges of the
// loaded board. OK writes backups of the board and the game, resizes the board and every piece on it,
// restarts the replay and saves both files.

#include "game/play/board_resize.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_adjust_map_size_form;

class adjust_map_size_form : public wfc::Form {
 public:
  adjust_map_size_form();

  void adjust_map_size_form_init();
  void adjust_map_size_ok_click();
  void adjust_map_size_cancel_click();
  // The counts as the radio buttons and up-downs give them.
  EdgeCounts edge_counts() const;

 private:
  wfc::PictureBox pictb_1;
  wfc::RadioButton add_buttons[4];
  wfc::RadioButton trim_buttons[4];
  wfc::UpDown updowns[4];
  wfc::Edit texts[4];
  wfc::PushButton ok_button;
  wfc::PushButton cb_2;
  wfc::Label current_size;
  wfc::Label label_9;
};

bool adjust_map_size_form_create(adjust_map_size_form& form, wfc::Form* parent);

// The resize behind OK once the sizes passed their checks: backups, steps, the new board in place, the
// replay restarted and both files written. False when nothing changed (a backup could not be written, or
// memory ran out while the new board was built); the board in memory is then the old one.
bool apply_board_resize(const EdgeCounts& counts);

// The menu item "Resize Board/Playing Area".
void resize_board_command(wfc::Form* main_window);

// The picture of the dialog (a small world map), registered the first time the dialog opens.
void register_resize_picture();

}  // namespace kvrgame
