#pragma once
// The question every version-1 conversion asks before it writes anything: the name of the new game, board or
// symbol set. The name goes in and out through globals, as the form's callers expect: name_buffer holds the
// proposed name, v1_entered_name takes the name after OK and keeps the last one otherwise. The form shows
// v1_entered_name while it holds one (a name refused, given back to be mended), else the proposed name.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

// The proposed name, at most 47 characters.
extern std::string name_buffer;
// The name typed in the form, at most 50 characters; empty as the program starts.
extern std::string v1_entered_name;
constexpr std::size_t name_buffer_size = 47;
constexpr std::size_t v1_entered_name_size = 50;

extern const wfc::DialogTemplate ID_RenameVersion1FileForm;

// dialog_param picks the caption (1 game, 2 board, 3 symbol set); dialog_pos_x and dialog_pos_y, when not 0,
// place the form.
class RenameVersion1FileForm : public wfc::Form {
 public:
  RenameVersion1FileForm();
  wfc::Label label_1{*this, 101};
  wfc::Edit name_to_edit{*this, 102};
  wfc::PushButton ok_button{*this, 103};
  wfc::Label label_2{*this, 104};
  // True once OK closed the form.
  bool accepted() const { return accepted_; }

 private:
  bool accepted_ = false;
};

// The caption for a dialog_param value.
const char* rename_version1_caption(int param);
// The proposed name as the form shows it: every character a file name cannot hold becomes "-".
std::string rename_version1_shown_name(const std::string& proposed);

// Runs the form on the heap over the main window; true when it was closed with OK.
bool run_rename_version1_file_form();

// Both globals as the program starts.
void reset_rename_version1_file_form();

}  // namespace kvrgame
