#pragma once
// "About the KVR 2 Control Panel": the product picture, name and version, the notices and the credits.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvr2 {

extern const wfc::DialogTemplate ID_AboutBox;

// "Version 0.9  (2026-12-12)": the version and date the build was made with.
std::string panel_version_text();

class AboutBox : public wfc::Form {
 public:
  AboutBox();

  wfc::PictureBox pictb_Product{*this, 102};
  wfc::Label label_2{*this, 103};
  wfc::Label label_ProductName{*this, 104};
  wfc::Label label_Version{*this, 105};
  wfc::Label label_Copyright{*this, 106};
  wfc::Label label_Comments{*this, 107};
  wfc::Label label_1{*this, 108};
  wfc::PushButton cb_OK{*this, 1};
};

}  // namespace kvr2
