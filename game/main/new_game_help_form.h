#pragma once
// "Tips For Making a New Game": the first-time help that New Game opens beside the main window, read from
// "first time help.rtf" in the program folder. Its check box stops it from opening after later new games.
// The one window object is kept in new_game_help_window until the game model is reset, which deletes it.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_new_game_help_form;

// The help text's file name in the program folder.
constexpr const char* first_time_help_file = "first time help.rtf";

class new_game_help_form : public wfc::Form {
 public:
  new_game_help_form();
  // An open window is closed first, while the controls its handlers use still exist.
  ~new_game_help_form() override;

  wfc::Label label_1{*this, 103};
  wfc::RichText rtb_1{*this, 101};
  wfc::CheckBox checkbox_1{*this, 102};
};

extern new_game_help_form* new_game_help_window;

// New Game's last step: when show_new_game_help is set, opens the help window (a new one in place of any
// earlier one) and returns at once.
void open_new_game_help();

}  // namespace kvrgame
