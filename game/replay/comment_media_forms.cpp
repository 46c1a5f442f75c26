/*
 * Builds the picture and video comment windows from their dialog templates and drives them. Each
 * create handler reads dialog_param: 1 takes entered_text as the picked path, anything else cuts
 * it to a bare file name looked up in the default pictures or video folder. A missing file opens a
 * file dialog. Pictures are read as bitmaps, scaled by comment_picture_size and stretched into the
 * picture box. Clips are opened and played once per run, and a timer restarts them after each
 * stop. Every button handler writes dialog_param2 before closing the form, so the caller reads the
 * outcome from it.
 */
#include "game/replay/comment_media_forms.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/players/player_pictures.h"
#include "game/players/player_records.h"
#include "game/players/rules/player_table.h"
#include "game/replay/comments.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/media/media_files.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The video form's ids below start at 101 again; each set is used only within its own template and
// constructor.
enum : int { id_pictb_1 = 101, id_ok_button, id_cancel, id_pick_again, id_frame_1 };
enum : int { id_anim_1 = 101, id_video_frame_1, id_video_ok, id_video_cancel, id_repick_button };

// True only for a non-empty path that resolves to an existing file once its separators are
// normalized.
bool file_exists(const std::string& path) {
  return !path.empty() && !wfc::resolve_existing(wfc::normalize_separators(path)).empty();
}

// The search for a comment's missing file; "" when given up.
std::string search_for(wfc::Form* owner, const std::string& title, const std::string& folder,
                       const wfc::FileFilter& kind) {
  // Returns the chosen path, or an empty string when the dialog is dismissed; the start folder is
  // set only when one is given.
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(owner);
  d.set_title(wfc::WString(title));
  d.set_filters({kind, {"All Files (*.*)", "*.*"}});
  if (!folder.empty()) d.set_initial_folder(folder);
  d.set_ok_text("Select");
  return d.run() ? d.path() : std::string();
}

}  // namespace

const wfc::DialogTemplate ID_comment_pic_form{
    "ID_comment_pic_form",
    "Comment (View Picture)",
    {0, 0, 159, 155},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_pictb_1, "pictb_1", wfc::picture_box, {7, 7, 146, 126}, "", {}},
     {id_ok_button, "ok_button", wfc::push_button, {110, 140, 43, 12}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {57, 140, 44, 12}, "Cancel", wfc::cancel_button},
     {id_pick_again, "pick_again", wfc::push_button, {7, 140, 43, 12}, "Pick Again", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 3, 153, 134}, "", {}}}};

const wfc::DialogTemplate ID_comment_video_form{
    "ID_comment_video_form",
    "Comment - Video Clip",
    {0, 0, 160, 154},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_anim_1, "anim_1", wfc::clip, {4, 5, 152, 127}, "", wfc::centered},
     {id_video_frame_1, "frame_1", wfc::etched_frame, {0, 0, 160, 136}, "", {}},
     {id_video_ok, "ok_button", wfc::push_button, {111, 141, 45, 10}, "OK", wfc::default_button},
     {id_video_cancel, "cancel_button", wfc::push_button, {58, 141, 44, 10}, "Cancel", wfc::cancel_button},
     {id_repick_button, "repick_button", wfc::push_button, {4, 141, 45, 10}, "Pick Again", {}}}};

picture_size comment_picture_size(int width, int height, int box_width, int box_height) {
  if (width <= 0 || height <= 0 || box_width <= 0 || box_height <= 0) return {0, 0};
  // One factor for both sides, the smaller ratio, so neither side spills over the box; worked in whole
  // numbers so the side that fits comes out exact.
  const long long w = width, h = height, bw = box_width, bh = box_height;
  // The cross products are in 64 bits so large sizes cannot overflow. A 400x200 picture in a
  // 146x126 box gives 29200 <= 50400, so the width fits: {146, 73}. A 100x300 picture gives 43800
  // > 12600, so the height fits: {42, 126}.
  if (bw * h <= bh * w) return {box_width, static_cast<int>(h * bw / w)};
  return {static_cast<int>(w * bh / h), box_height};
}

comment_pic_form::comment_pic_form()
    : wfc::Form(ID_comment_pic_form, wfc::FormKind::modal),
      pictb_1(*this, id_pictb_1),
      ok_button(*this, id_ok_button),
      cancel(*this, id_cancel),
      pick_again(*this, id_pick_again) {
  bind(wfc::ev::create, [this](wfc::Event&) { return comment_pic_form_create(); });
  // OK gives 1, Cancel -1, Pick Again 0; only OK closes with the OK id, and the caller tells the
  // other two apart by dialog_param2.
  const std::pair<wfc::PushButton*, int> buttons[] = {{&ok_button, 1}, {&cancel, -1}, {&pick_again, 0}};
  for (auto [button, result] : buttons)
    button->bind(wfc::ev::click, [this, result](wfc::Event&) {
      dialog_param2 = result;
      close(result == 1 ? id_ok_button : id_cancel);
      return true;
    });
}

bool comment_pic_form::comment_pic_form_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  // As a picker the chosen file is shown as given; as a viewer Cancel and Pick Again are hidden
  // and disabled, leaving only OK.
  const bool picker = dialog_param == 1;
  const std::string pictures_dir = default_path_names.pictures_dir.path();
  std::string path;
  if (picker) {
    path = entered_text.bytes();
  } else {
    cancel.enable(false);
    cancel.hide();
    pick_again.enable(false);
    pick_again.hide();
    // A recorded name never reaches outside the pictures folder.
    entered_text = wfc::WString(file_name_only(entered_text.bytes()));
    path = in_folder(pictures_dir, entered_text.bytes());
  }
  // Giving up the search closes as Cancel with dialog_param2 untouched. A found file's folder
  // becomes the pictures folder only when none was set before.
  if (!file_exists(path)) {
    path = search_for(this, entered_text.bytes() + " Not Found.  You may search or Cancel.", pictures_dir,
                      {"Bitmap Pictures (*.BMP)", "*.BMP"});
    if (path.empty()) {
      close(id_cancel);
      return true;
    }
    if (pictures_dir.empty()) default_path_names.pictures_dir = wfc::WFilePath(folder_of(path));
  }
  // A file found but not showable comes back as 0, the Pick Again result.
  if (!show_comment_picture(*this, path)) {
    dialog_param2 = 0;
    close(id_cancel);
    return true;
  }
  std::string name;
  // The picker is captioned with the logged-on player when that index lies in 0..249, else
  // "Visitor"; the viewer with the writer held in dialog_param2.
  if (picker)
    name = logged_on_player >= 0 && logged_on_player <= 249 ? player_name(logged_on_player) : "Visitor";
  else
    name = player_name(dialog_param2);
  set_caption(wfc::WString(name + " Player Picture Comment"));
  return false;
}

bool show_comment_picture(comment_pic_form& form, const std::string& path) {
  gdi::Bitmap picture;
  const std::string file = wfc::resolve_existing(wfc::normalize_separators(path));
  // An unresolvable path, an unreadable bitmap and an empty bitmap all give the same error and
  // false.
  if (file.empty() || !gdi::read_bmp_file(file, picture) || picture.empty()) {
    wfc::message_box("File Error!  Aborting Operation.",
                     "Could not open the specified file.  The file may be not a .BMP,\n\rthe wrong format, or "
                     "damaged.",
                     wfc::Icon::error);
    return false;
  }
  const wfc::Rect box = form.pictb_1.rect();
  const picture_size s = comment_picture_size(picture.width(), picture.height(), box.width, box.height);
  gdi::Bitmap shown;
  // The scaled copy is drawn only for a positive size and a bitmap that could be made; otherwise
  // the empty bitmap is still passed to the box and the result is still true.
  if (s.width > 0 && s.height > 0 && shown.create(s.width, s.height, 32)) {
    gdi::Canvas c(&shown);
    c.stretch_blt(0, 0, s.width, s.height, picture, 0, 0, picture.width(), picture.height(), gdi::srccopy);
  }
  show_bitmap(form.pictb_1, shown);
  return true;
}

comment_video_form::comment_video_form()
    : wfc::Form(ID_comment_video_form, wfc::FormKind::modal),
      anim_1(*this, id_anim_1),
      frame_1(*this, id_video_frame_1),
      ok_button(*this, id_video_ok),
      cancel_button(*this, id_video_cancel),
      repick_button(*this, id_repick_button) {
  bind(wfc::ev::create, [this](wfc::Event&) { return comment_video_form_create(); });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    button_close(1);
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    button_close(-1);
    return true;
  });
  repick_button.bind(wfc::ev::click, [this](wfc::Event&) {
    button_close(0);
    return true;
  });
  // The clip loops: each time it has played out, it starts again half a second later.
  anim_1.bind(wfc::ev::clip_stopped, [this](wfc::Event&) {
    // The restart needs the form not closing and a clip still open, so the stop made by
    // button_close starts no timer.
    if (!closing_ && anim_1.clip_path().size()) restart_timer_.start(500);
    return true;
  });
  restart_timer_.bind(wfc::ev::timer, [this](wfc::Event&) {
    // Stopped at its first tick, so each stop of the clip gives exactly one restart.
    restart_timer_.stop();
    play_clip_again();
    return true;
  });
}

bool comment_video_form::comment_video_form_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  // The writer is named only for an index in 0..249; any other value gets the plain title.
  if (dialog_param2 >= 0 && dialog_param2 <= 249)
    set_caption(wfc::WString(player_name(dialog_param2) + " Player Comment - Video Clip"));
  else
    set_caption("Comment - Video Clip");
  const std::string video_dir = default_path_names.video_dir.path();
  std::string path;
  // As a viewer, OK is relabelled Stop, and its click still returns 1.
  if (dialog_param == 1) {
    path = entered_text.bytes();
  } else {
    repick_button.hide();
    cancel_button.hide();
    ok_button.set_text("Stop");
    entered_text = wfc::WString(file_name_only(entered_text.bytes()));
    path = in_folder(video_dir, entered_text.bytes());
  }
  // Each pass tries the current path; a missing one is replaced by the searched-for file on the
  // next pass. Giving up sets -1 but returns without closing, so the form stays open with no clip.
  for (;;) {
    if (file_exists(path)) {
      if (!media::avi_clip_readable(path) || !anim_1.open(path)) {
        wfc::message_box("File Error!  Aborting Operation.",
                         "Could not open the specified file.  The file may be not an .AVI,\n\rthe wrong format, "
                         "or damaged.",
                         wfc::Icon::error);
        dialog_param2 = 0;
        closing_ = true;
        close(id_video_cancel);
        return true;
      }
      // runs_ counts every started run, the first included, as play_clip_again counts the later
      // ones.
      wfc::pause(150);
      ++runs_;
      if (!anim_1.play(false)) {
        wfc::message_box("Play Error!  Aborting Operation.",
                         "Could not play the specified file.  The file may be the wrong format, or damaged.",
                         wfc::Icon::error);
        dialog_param2 = 0;
        closing_ = true;
        anim_1.close_clip();
        close(id_video_cancel);
        return true;
      }
      return false;
    }
    // The search title names only the file part of the missing path.
    wfc::WFilePath named(file_name_only(path));
    path = search_for(this, named.name() + " Not Found!  You may search or cancel now.", video_dir,
                      {"Video Clip Files (*.AVI)", "*.AVI"});
    if (path.empty()) {
      dialog_param2 = -1;
      return false;
    }
  }
}

void comment_video_form::play_clip_again() {
  if (closing_ || !created()) return;
  anim_1.hide();
  // The frame flashes grey between runs.
  frame_1.set_back_color(wfc::rgb(128, 128, 128));
  wfc::pause(200);
  frame_1.set_back_color(background());
  // Checked again after the 200 ms grey flash, in case the form began closing meanwhile.
  if (closing_ || !created()) return;
  anim_1.show();
  ++runs_;
  anim_1.play(false);
}

void comment_video_form::button_close(int result) {
  // closing_ is set before the clip stops, so the clip_stopped event that stopping may raise does
  // not arm the restart timer.
  closing_ = true;
  restart_timer_.stop();
  anim_1.stop();
  anim_1.close_clip();
  dialog_param2 = result;
  close(result == 1 ? id_video_ok : id_video_cancel);
}

}  // namespace kvrgame
