#pragma once
// The viewers of picture and video comments. As pickers (dialog_param 1, entered_text the chosen file's
// full path) the player confirms the file, picks another or gives up; as viewers (dialog_param 0,
// entered_text the recorded name, dialog_param2 the writer) only OK (or Stop) remains. dialog_param2 comes
// back 1 for OK, 0 for Pick Again or a file that cannot be shown, -1 for Cancel or a search given up.

#include <string>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_comment_pic_form;
extern const wfc::DialogTemplate ID_comment_video_form;

class comment_pic_form : public wfc::Form {
 public:
  comment_pic_form();

  wfc::PictureBox pictb_1;
  wfc::PushButton ok_button;
  wfc::PushButton cancel;
  wfc::PushButton pick_again;

 private:
  bool comment_pic_form_create();
};

// Loads the bitmap file and shows it in the form's picture box, scaled by one factor, the smaller of the
// two ratios, so that it fills the box without spilling over. False (after "File Error!") for a file that
// is no readable bitmap.
bool show_comment_picture(comment_pic_form& form, const std::string& path);

// The size a picture of width x height is shown at in a box of box_width x box_height.
struct picture_size {
  int width;
  int height;
};
picture_size comment_picture_size(int width, int height, int box_width, int box_height);

class comment_video_form : public wfc::Form {
 public:
  comment_video_form();

  wfc::ClipControl anim_1;
  wfc::Frame frame_1;
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::PushButton repick_button;

  // The clip's runs started so far.
  int runs() const { return runs_; }

 private:
  bool comment_video_form_create();
  void play_clip_again();
  void button_close(int result);

  wfc::Timer restart_timer_;
  bool closing_ = false;
  int runs_ = 0;
};

}  // namespace kvrgame
