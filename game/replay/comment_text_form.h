#pragma once
// "Text Comment:": typing a new text comment (comment_text empty), or showing a recorded one with the
// name and picture of the player who wrote it (comment_text set, dialog_param the writer, 250 none), or as
// the game's own record (dialog_param game_record_player_byte).

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_comment_text_form;

class comment_text_form : public wfc::Form {
 public:
  comment_text_form();

  wfc::MultiEdit rtb_1;
  wfc::PushButton cb_1;
  wfc::PushButton cb_2;
  wfc::Label label;
  wfc::PictureBox pictb_1;

 private:
  bool comment_text_form_create();
  bool display_ = false;
};

// The writer's picture in the form's picture box, the form making room for it; nothing for an index that
// names no player of the table (0 to 249 only).
void show_player_picture(comment_text_form& form, int player);

}  // namespace kvrgame
