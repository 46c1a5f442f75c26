#pragma once
// "Add a Comment to Replay": a text, a sound (".WAV"), a picture (".BMP") or a video clip (".AVI") for the
// other players to find in the replay. Each kind records one comment; the form stays open for more until
// Done. With the preference to default to text it goes straight to the text entry.

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_add_comment_form;

class add_comment_form : public wfc::Form {
 public:
  add_comment_form();

  // The four kinds, as their text buttons and the pictures beside them run them.
  void add_text_comment();
  void add_sound_comment();
  void add_picture_comment();
  void add_video_comment();

 private:
  wfc::PushButton add_text_button;
  wfc::PushButton sound_button;
  wfc::PushButton picture_button;
  wfc::PushButton done_button;
  wfc::PushButton video_button;
  wfc::PictureButton pictbttn_1;
  wfc::PictureButton pictbttn_2;
  wfc::PictureButton pictbttn_3;
  wfc::PictureButton pictbttn_4;
};

// How long a sound may wait for the one before it to end, and a sound comment may be retried, before it
// is given up.
constexpr int sound_wait_limit_ms = 30000;

// Plays the WAV file to its end, first waiting (at most sound_wait_limit_ms) for a sound still playing;
// false, after "Sound Error!", for a file that is no playable WAV.
bool play_sound_to_end(const std::string& path);

}  // namespace kvrgame
