#pragma once
// "Add a Comment to Replay": a text comment for the other players, recorded in the replay when Add is
// pressed; Done closes the form. Sound, picture and video comments are not offered yet.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_add_comment_form;

class add_comment_form : public wfc::Form {
 public:
  add_comment_form();

 private:
  bool on_add();

  wfc::MultiEdit comment_edit;
  wfc::PushButton add_text;
  wfc::PushButton done;
};

}  // namespace kvrgame
