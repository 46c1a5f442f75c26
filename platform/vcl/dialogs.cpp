#include "platform/vcl/dialogs.h"

namespace vcl {

// wfc's answers are numbered as the modal results are.
int MessageDlg(const std::string& caption, const std::string& text, wfc::Icon icon, wfc::Buttons buttons,
               int default_button) {
  return wfc::message_box(caption, text, icon, buttons, default_button);
}

}  // namespace vcl
