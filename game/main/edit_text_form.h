#pragma once
// Two small dialogs the whole program shares: one line of text to type (a game's, pool's, deck's or
// hand's name), and a heading over a list of lines to read. Their data goes in and out through globals:
// entered_text for the first, generic_list_title and generic_list_lines for the second.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_edit_text_form;
extern const wfc::DialogTemplate ID_generic_list_display_form;

// Shows entered_text for editing; OK puts the box's text into entered_text (and entered_name), Cancel leaves
// them as they were.
// A caption set before create replaces "Edit Name/Text", except while the game has no file name, when
// the dialog asks for the new game's name.
class edit_text_form : public wfc::Form {
 public:
  edit_text_form();
  // A name to show in place of entered_text, every letter as the user typed it (one refused, given back to
  // be mended); empty for entered_text.
  std::string typed_name;
  wfc::Edit textbox{*this, 101};
  wfc::PushButton ok_button{*this, 102};
  wfc::PushButton cancel_button{*this, 103};
};

// Shows generic_list_title over generic_list_lines, in their order, until OK.
class generic_list_display_form : public wfc::Form {
 public:
  generic_list_display_form();
  wfc::Label label_1{*this, 102};
  wfc::ListBox lb_1{*this, 101};
  wfc::PushButton cb_1{*this, 103};
};

// Shows the list window over the main window, with generic_list_title and generic_list_lines.
void run_generic_list_display();

}  // namespace kvrgame
