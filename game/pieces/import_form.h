#pragma once
// "Import Class Definitions From File": the user picks a text file of class definitions, its layout
// (delimited or fixed width) and whether the classes are appended to the class table or replace it.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_import_form;

class import_form : public wfc::Form {
 public:
  import_form();

  void import_form_init();
  void new_file_click();
  void ok_click();
  const std::string& file_path() const { return path_; }

 private:
  std::string path_;
  wfc::PushButton new_file;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::Edit textb_1;
  wfc::RadioButton delimited;
  wfc::RadioButton fixed;
  wfc::RadioButton append;
  wfc::RadioButton replace;
  wfc::Edit textb_2;
  wfc::GroupBox groupb_3;
};

bool import_form_create(import_form& form, wfc::Form* parent);

// The menu item "Import Class Data (from Database)".
void import_classes_command(wfc::Form* main_window);

}  // namespace kvrgame
