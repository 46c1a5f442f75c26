#pragma once
// "Default Directories (Folders)": the five folders the file dialogs start in (pictures, sounds, saved
// games, player pictures, video), typed or picked with a "Change" button, kept in "KVR_DIRS.LST".

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_default_dirs_form;

// A folder as it is stored: empty stays empty, anything else ends with a separator, so that the files
// the program puts there land inside the folder and not beside it.
std::string folder_with_separator(std::string folder);
// What a box may hold on OK: empty, or a folder that exists. A path naming a file is no folder.
bool folder_box_passes(const std::string& text);

class set_default_dirs_form : public wfc::Form {
 public:
  set_default_dirs_form();

  wfc::Label label_1{*this, 119};
  wfc::Frame frame_1{*this, 120};
  wfc::GroupBox groupb_2{*this, 111};
  wfc::Edit textb_1{*this, 101};
  wfc::PushButton cb_1{*this, 102};
  wfc::GroupBox groupb_1{*this, 112};
  wfc::Edit textb_5{*this, 109};
  wfc::PushButton cb_5{*this, 110};
  wfc::GroupBox groupb_5{*this, 115};
  wfc::Edit textb_4{*this, 107};
  wfc::PushButton cb_4{*this, 108};
  wfc::GroupBox groupb_4{*this, 114};
  wfc::Edit textb_2{*this, 103};
  wfc::PushButton cb_2{*this, 104};
  wfc::GroupBox groupb_3{*this, 113};
  wfc::Edit textb_3{*this, 105};
  wfc::PushButton cb_3{*this, 106};
  wfc::PushButton cancel{*this, 117};
  wfc::PushButton ok{*this, 116};

 private:
  void change_folder(int which);
  void ok_click();
  // One dialog serves the five "Change" buttons.
  wfc::FileDialog folder_dialog{wfc::FileDialog::Mode::save};
};

}  // namespace kvrgame
