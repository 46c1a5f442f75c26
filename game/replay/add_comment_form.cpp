/*
 * Shows a modal form that adds one text, picture, sound or video comment to the replay. Each kind
 * has a text button and a picture button that run the same handler. The media handlers loop over
 * file picker, preview and confirm until the player accepts, cancels or picks again, and they
 * record only the file's name through replay_record_comment. Picture and video previews exchange
 * dialog_param, dialog_param2 and entered_text with the viewer forms. When default_comment_text is
 * set, the form opens the text comment at once and closes itself.
 */
#include "game/replay/add_comment_form.h"

#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/player_table.h"
#include "game/replay/comment_media_forms.h"
#include "game/replay/comment_text_form.h"
#include "game/replay/comments.h"
#include "game/replay/record/replay_actions.h"
#include "platform/media/media_files.h"
#include "platform/media/sound.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/resources.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

namespace {

// The ids count up from 101 in declaration order, so id_pictbttn_4 is 114.
enum : int {
  id_add_text_button = 101,
  id_sound_button,
  id_picture_button,
  id_done_button,
  id_video_button,
  id_frame_1,
  id_frame_2,
  id_frame_3,
  id_frame_4,
  id_frame_5,
  id_pictbttn_1,
  id_pictbttn_2,
  id_pictbttn_3,
  id_pictbttn_4,
};

// The file a media comment names; "" when the player cancels.
std::string pick_media_file(wfc::Form* owner, const char* title, const wfc::FileFilter& kind,
                            const std::string& folder) {
  // The given kind is listed first and all files second. The starting folder is set only when one
  // is known.
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(owner);
  d.set_title(title);
  d.set_filters({kind, {"All Files (*.*)", "*.*"}});
  if (!folder.empty()) d.set_initial_folder(folder);
  d.set_ok_text("Select");
  return d.run() ? d.path() : std::string();
}

// What every media comment ends with: its file's name recorded, and an empty default folder filled.
void record_media_comment(int sub_kind, const std::string& path, wfc::WFilePath& default_folder) {
  // Only the file's name is recorded, not its folder. The folder becomes the default only the
  // first time, while the default is still empty.
  replay_record_comment(sub_kind, file_name_only(path));
  if (default_folder.empty()) default_folder = wfc::WFilePath(folder_of(path));
}

// The pictures beside the four kinds, 74 x 50 pixels, drawn here: a letter A and dots on red, a mountain
// landscape, film frames over colour bars, a mouth singing notes.
std::vector<std::uint32_t> kind_picture(int resource) {
  // Every pixel starts white, and put drops points outside 74x50, so shapes may run past the
  // edges. An id not listed below stays plain white.
  constexpr int w = 74, h = 50;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0xFFFFFFFFu);
  auto put = [&px](int x, int y, std::uint32_t c) {
    if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  };
  auto fill = [&put](int x0, int y0, int x1, int y1, std::uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) put(x, y, c);
  };
  switch (resource) {
    case 129:
      fill(0, 0, w, h, 0xFFC01010u);
      for (int y = 8; y < 42; ++y) {
        // Each leg of the A moves outward one pixel every three rows: row 8 gives 0 and row 41
        // gives 11, so the legs end at 24 ± 11.
        const int half = (y - 8) / 3;
        fill(24 - half - 2, y, 24 - half + 2, y + 1, 0xFFFFFFFFu);
        fill(24 + half - 2, y, 24 + half + 2, y + 1, 0xFFFFFFFFu);
      }
      fill(17, 28, 32, 32, 0xFFFFFFFFu);
      for (int k = 0; k < 3; ++k) fill(42 + 9 * k, 36, 47 + 9 * k, 41, 0xFFFFFFFFu);
      break;
    case 130:
      fill(0, 0, w, h, 0xFF87CEEBu);
      fill(0, 36, w, h, 0xFF2E8B57u);
      for (int y = 8; y < 36; ++y) {
        // The peak widens by one pixel on each side per row, from x=37 at row 8 down to the ground
        // at row 36. Rows above 16 take the first colour.
        const int half = y - 8;
        fill(37 - half, y, 37 + half, y + 1, y < 16 ? 0xFFFFFFFFu : 0xFF707070u);
      }
      break;
    case 131: {
      const std::uint32_t bars[] = {0xFFC0C0C0u, 0xFFC0C000u, 0xFF00C0C0u, 0xFF00C000u,
                                    0xFFC000C0u, 0xFFC00000u, 0xFF0000C0u};
      // Integer bar edges: k=1 starts at 10 and k=2 at 21, and the last bar ends exactly at w.
      for (int k = 0; k < 7; ++k) fill(k * w / 7, 0, (k + 1) * w / 7, h, bars[k]);
      fill(0, 0, w, 8, 0xFF000000u);
      fill(0, h - 8, w, h, 0xFF000000u);
      for (int x = 3; x < w; x += 9) {
        fill(x, 2, x + 4, 6, 0xFFFFFFFFu);
        fill(x, h - 6, x + 4, h - 2, 0xFFFFFFFFu);
      }
      break;
    }
    case 132:
      fill(0, 0, w, h, 0xFFFFE4E1u);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Points inside the ellipse centred at (22,30) with radii 16 and 9. The upper rim, where
          // dy<0 and the squared distance is above 0.45, takes the first colour.
          const double dx = (x - 22) / 16.0, dy = (y - 30) / 9.0;
          if (dx * dx + dy * dy <= 1) put(x, y, dy < 0 && dx * dx + dy * dy > 0.45 ? 0xFFB00020u : 0xFF400000u);
        }
      for (int k = 0; k < 2; ++k) {
        fill(48 + 12 * k, 10 + 6 * k, 50 + 12 * k, 30 + 6 * k, 0xFF000000u);
        fill(44 + 12 * k, 27 + 6 * k, 50 + 12 * k, 33 + 6 * k, 0xFF000000u);
      }
      break;
    default:
      break;
  }
  return px;
}

// Only ids not yet registered are added, so building the form again registers nothing twice.
// pictbttn_3 shows 132 and runs the sound handler; pictbttn_4 shows 131 and runs the video
// handler.
void register_kind_pictures() {
  for (int id : {129, 130, 131, 132})
    if (!wfc::has_bitmap(id)) wfc::register_bitmap(id, 74, 50, kind_picture(id));
}

}  // namespace

const wfc::DialogTemplate ID_add_comment_form{
    "ID_add_comment_form",
    "Add a Comment to Replay",
    {0, 0, 231, 83},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_add_text_button, "add_text_button", wfc::push_button, {48, 13, 61, 14}, "Text", {}},
     {id_sound_button, "sound_button", wfc::push_button, {161, 13, 63, 13}, "Sound (.WAV)", {}},
     {id_picture_button, "picture_button", wfc::push_button, {48, 43, 61, 13}, "Picture (.BMP)", {}},
     {id_done_button, "done_button", wfc::push_button, {153, 68, 71, 13}, "Done",
      wfc::default_button | wfc::cancel_button},
     {id_video_button, "video_button", wfc::push_button, {160, 43, 64, 13}, "Video (.AVI)", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {0, 3, 230, 63}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {4, 7, 109, 25}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {4, 35, 109, 27}, "", {}},
     {id_frame_4, "frame_4", wfc::etched_frame, {117, 7, 110, 25}, "", {}},
     {id_frame_5, "frame_5", wfc::etched_frame, {117, 35, 110, 27}, "", {}},
     {id_pictbttn_1, "pictbttn_1", wfc::picture_button, {10, 10, 33, 20}, "", wfc::picture(129)},
     {id_pictbttn_2, "pictbttn_2", wfc::picture_button, {10, 38, 33, 20}, "", wfc::picture(130)},
     {id_pictbttn_3, "pictbttn_3", wfc::picture_button, {125, 10, 33, 20}, "", wfc::picture(132)},
     {id_pictbttn_4, "pictbttn_4", wfc::picture_button, {125, 38, 33, 20}, "", wfc::picture(131)}}};

add_comment_form::add_comment_form()
    : wfc::Form(ID_add_comment_form, wfc::FormKind::modal),
      add_text_button(*this, id_add_text_button),
      sound_button(*this, id_sound_button),
      picture_button(*this, id_picture_button),
      done_button(*this, id_done_button),
      video_button(*this, id_video_button),
      pictbttn_1(*this, id_pictbttn_1),
      pictbttn_2(*this, id_pictbttn_2),
      pictbttn_3(*this, id_pictbttn_3),
      pictbttn_4(*this, id_pictbttn_4) {
  register_kind_pictures();
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    // With default_comment_text set, the text dialog opens straight away, and the form closes
    // itself once that dialog is done.
    if (default_comment_text) {
      add_text_comment();
      close(id_done_button);
      return true;
    }
    return false;
  });
  // Each control is bound to a member function through a member-function pointer, so a text button
  // and a picture button share one handler.
  auto on = [this](wfc::Control& c, void (add_comment_form::*handler)()) {
    c.bind(wfc::ev::click, [this, handler](wfc::Event&) {
      (this->*handler)();
      return true;
    });
  };
  on(add_text_button, &add_comment_form::add_text_comment);
  on(pictbttn_1, &add_comment_form::add_text_comment);
  on(picture_button, &add_comment_form::add_picture_comment);
  on(pictbttn_2, &add_comment_form::add_picture_comment);
  on(sound_button, &add_comment_form::add_sound_comment);
  on(pictbttn_3, &add_comment_form::add_sound_comment);
  on(video_button, &add_comment_form::add_video_comment);
  on(pictbttn_4, &add_comment_form::add_video_comment);
  done_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_done_button);
    return true;
  });
}

void add_comment_form::add_text_comment() {
  // comment_text is cleared so the text dialog starts empty.
  comment_text.clear();
  comment_text_form dialog;
  dialog.create(this);
}

// A negative length means the file could not be read as a sound; the error box is shown and false
// is returned. An earlier sound gets up to sound_wait_limit_ms, in 100 ms steps, to finish. True
// is returned even when play_sound fails.
bool play_sound_to_end(const std::string& path) {
  const int length = media::wav_duration_ms(path);
  if (length < 0) {
    wfc::message_box("Sound Error!",
                     "Could not play the specified file.  The file may be not a .WAV,\n\rthe wrong format, or "
                     "damaged.",
                     wfc::Icon::error);
    return false;
  }
  for (int waited = 0; media::sound_playing() && waited < sound_wait_limit_ms; waited += 100) wfc::pause(100);
  if (media::play_sound(path)) wfc::pause(length);
  return true;
}

void add_comment_form::add_sound_comment() {
  // Cancelling the picker or the question returns. An unplayable file or a No answer picks again.
  // Only Yes records the comment.
  for (;;) {
    const std::string path = pick_media_file(this, "Select Sound File (.WAV) for Comment",
                                             {"Sound Files (*.WAV)", "*.WAV"}, default_path_names.sounds_dir.path());
    if (path.empty()) return;
    if (!play_sound_to_end(path)) continue;
    const int answer = wfc::message_box("Confirm Sound", "Is this sound OK? (select NO to pick again)",
                                        wfc::Icon::question, wfc::Buttons::yes_no_cancel);
    if (answer == wfc::id_cancel) return;
    if (answer == wfc::id_yes) {
      record_media_comment(comment_sound_kind, path, default_path_names.sounds_dir);
      return;
    }
  }
}

void add_comment_form::add_picture_comment() {
  for (;;) {
    const std::string path =
        pick_media_file(this, "Select Picture (.BMP) for Comment", {"Bitmap Pictures (*.BMP)", "*.BMP"},
                        default_path_names.pictures_dir.path());
    if (path.empty()) return;
    // These globals are the viewer's input. dialog_param2 is read after the viewer's scope ends: 0
    // picks again, 1 records, and any other value, such as the -1 set here, returns without
    // recording.
    dialog_param = 1;
    dialog_param2 = -1;
    entered_text = wfc::WString(path);
    {
      comment_pic_form viewer;
      viewer.create(this);
    }
    if (dialog_param2 == 0) continue;
    if (dialog_param2 == 1) record_media_comment(comment_picture_kind, path, default_path_names.pictures_dir);
    return;
  }
}

void add_comment_form::add_video_comment() {
  for (;;) {
    const std::string path = pick_media_file(this, "Select Video Clip (.AVI) for Comment",
                                             {"Video Clips (*.AVI)", "*.AVI"}, default_path_names.video_dir.path());
    if (path.empty()) return;
    // Afterwards dialog_param2 is read in the same way as for pictures: 0 picks again, 1 records,
    // and any other value returns.
    dialog_param2 = logged_on_player;
    dialog_param = 1;
    entered_text = wfc::WString(path);
    {
      comment_video_form viewer;
      viewer.create(this);
    }
    if (dialog_param2 == 0) continue;
    if (dialog_param2 == 1) record_media_comment(comment_video_kind, path, default_path_names.video_dir);
    return;
  }
}

}  // namespace kvrgame
