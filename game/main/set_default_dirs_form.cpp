/*
 * Dialog for the five default folders for pictures, sounds, saved games, player pictures and
 * video. Each folder has a row holding the control ids, file-dialog title and filter, and the
 * wording of the error text. folder_global and folder_box turn a row index into the global path
 * and the edit box it uses. On create the boxes are filled from the globals. Change picks a file
 * and keeps its folder at once. OK checks every box, asks about each path that does not exist, and
 * only then stores all five with a trailing separator and writes them to the list file.
 */
#include "game/main/set_default_dirs_form.h"

#include <filesystem>
#include <system_error>

#include "game/data/files/program_lists.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Navy with yellow text marks the folder group headings; red is the text colour of the
// instructions label.
constexpr wfc::Color navy = wfc::rgb(0, 0, 128);
constexpr wfc::Color heading_yellow = wfc::rgb(255, 255, 0);
constexpr wfc::Color red = wfc::rgb(255, 0, 0);

// The five folders in the order of the list file, which is also the order OK checks them in.
enum folder_index { pictures, sounds, games, player_pictures, video, folder_total };

// box, button and group are the template ids of the row's edit box, Change button and group box.
struct folder_row {
  int box;
  int button;
  int group;
  const char* title;
  wfc::FileFilter filter;
  const char* missing;  // the middle of the "does not exist" text
};

// Indexed by folder_index, so the rows run in list-file order even though their control ids do
// not.
const folder_row rows[folder_total] = {
    {101, 102, 111, "Pick Default Picture Folder (by selecting any file in new folder)",
     {"Bitmap Pictures (*.BMP)", "*.bmp"}, "the picture default"},
    {109, 110, 112, "Pick Default Sound Folder (by selecting any file in new folder)",
     {"Sound Files (*.WAV)", "*.wav"}, "the sound default"},
    {107, 108, 115, "Pick Default Game Folder (by selecting any file in new folder)",
     {"Saved Games (*.OPS)", "*.ops"}, "saved game default"},
    {103, 104, 114, "Pick Default Player Folder (by selecting any file in new folder)",
     {"Bitmap Pictures (*.BMP)", "*.bmp"}, "the player pictures default"},
    {105, 106, 113, "Pick Default Video Folder (by selecting any file in new folder)",
     {"Video Clips (*.AVI)", "*.avi"}, "the video default"},
};

// Any index outside the first four, folder_total included, falls to the video folder.
wfc::WFilePath& folder_global(int i) {
  switch (i) {
    case pictures:
      return default_path_names.pictures_dir;
    case sounds:
      return default_path_names.sounds_dir;
    case games:
      return default_path_names.games_dir;
    case player_pictures:
      return default_path_names.player_pictures_dir;
    default:
      return default_path_names.video_dir;
  }
}

// The box names do not follow the row order: sounds is textb_5 and video is textb_3, matching the
// ids in rows.
wfc::Edit& folder_box(set_default_dirs_form& f, int i) {
  switch (i) {
    case pictures:
      return f.textb_1;
    case sounds:
      return f.textb_5;
    case games:
      return f.textb_4;
    case player_pictures:
      return f.textb_2;
    default:
      return f.textb_3;
  }
}

}  // namespace

const wfc::DialogTemplate ID_set_default_dirs_form{
    "ID_set_default_dirs_form",
    "Default Directories (Folders)",
    {0, 0, 262, 232},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{119, "label_1", wfc::label, {8, 6, 246, 22},
      "Set default folders by either typing in the new path name, or clicking the 'Change' button. ",
      wfc::word_wrap},
     {120, "frame_1", wfc::etched_frame, {4, 3, 254, 28}, "", {}},
     {111, "groupb_2", wfc::group_box, {4, 36, 254, 30}, "  Pictures  ", {}},
     {101, "textb_1", wfc::edit, {10, 48, 190, 12}, "", {}},
     {102, "cb_1", wfc::push_button, {206, 47, 46, 14}, "Change", {}},
     {112, "groupb_1", wfc::group_box, {4, 70, 254, 30}, "  Sounds  ", {}},
     {109, "textb_5", wfc::edit, {10, 82, 190, 12}, "", {}},
     {110, "cb_5", wfc::push_button, {206, 81, 46, 14}, "Change", {}},
     {115, "groupb_5", wfc::group_box, {4, 104, 254, 30}, "  Saved Games  ", {}},
     {107, "textb_4", wfc::edit, {10, 116, 190, 12}, "", {}},
     {108, "cb_4", wfc::push_button, {206, 115, 46, 14}, "Change", {}},
     {114, "groupb_4", wfc::group_box, {4, 138, 254, 30}, "  Player 'Pictures'  ", {}},
     {103, "textb_2", wfc::edit, {10, 150, 190, 12}, "", {}},
     {104, "cb_2", wfc::push_button, {206, 149, 46, 14}, "Change", {}},
     {113, "groupb_3", wfc::group_box, {4, 172, 254, 30}, "  Video  ", {}},
     {105, "textb_3", wfc::edit, {10, 184, 190, 12}, "", {}},
     {106, "cb_3", wfc::push_button, {206, 183, 46, 14}, "Change", {}},
     {117, "cancel", wfc::push_button, {140, 208, 64, 18}, "Cancel", wfc::cancel_button},
     {116, "ok", wfc::push_button, {58, 208, 64, 18}, "OK", wfc::default_button}}};

// A path without a trailing slash or backslash gets '/' added: "games" becomes "games/". Empty
// text stays empty.
std::string folder_with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// An empty box counts as valid. Otherwise the path must be an existing directory. Passing an
// error_code means a filesystem error gives false instead of throwing.
bool folder_box_passes(const std::string& text) {
  if (text.empty()) return true;
  std::error_code ec;
  return std::filesystem::is_directory(wfc::normalize_separators(text), ec);
}

set_default_dirs_form::set_default_dirs_form() : wfc::Form(ID_set_default_dirs_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_tab_order_by_id();
    label_1.set_font("10.MS Sans Serif.Bold");
    label_1.set_back_color(wfc::system_color(wfc::SystemColor::info_background));
    label_1.set_text_color(red);
    for (int i = 0; i < folder_total; ++i) {
      // A group whose control is not attached is skipped, and its box is still filled.
      if (wfc::Control* g = attached_control(rows[i].group)) {
        g->set_back_color(navy);
        g->set_text_color(heading_yellow);
      }
      folder_box(*this, i).set_path(folder_global(i).path());
    }
    cancel.set_font("12.MS Sans Serif.Bold");
    ok.set_font("12.MS Sans Serif.Bold");
    folder_dialog.set_owner(this);
    folder_dialog.set_ok_text("OK");
    wfc::FileDialog::Options o;
    o.hide_read_only = true;
    folder_dialog.set_options(o);
    return false;
  });
  // Only the pictures box gets its separator as the player leaves it; the others get theirs on OK.
  textb_1.bind(wfc::ev::focus_out, [this](wfc::Event&) {
    const std::string t = textb_1.path();
    const std::string with = folder_with_separator(t);
    if (with != t) textb_1.set_path(with);
    return false;
  });
  // The buttons are listed in folder_index order, so each button's index matches its row: cb_5 is
  // the sounds row's button 110.
  wfc::PushButton* buttons[folder_total] = {&cb_1, &cb_5, &cb_4, &cb_2, &cb_3};
  for (int i = 0; i < folder_total; ++i)
    buttons[i]->bind(wfc::ev::click, [this, i](wfc::Event&) {
      change_folder(i);
      return true;
    });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    ok_click();
    return true;
  });
  // Cancel stores nothing from the boxes, but folders already picked with Change stay in the
  // globals.
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

void set_default_dirs_form::change_folder(int which) {
  const folder_row& r = rows[which];
  folder_dialog.set_title(wfc::WString(r.title));
  folder_dialog.set_filters({r.filter, {"All Files (*.*)", "*.*"}});
  // Index 1 is the row's own filter; All Files comes second.
  folder_dialog.set_filter_index(1);
  // An empty folder, or one of another system, starts the dialog in the user's home folder.
  folder_dialog.set_initial_folder(folder_global(which).path());
  folder_dialog.set_initial_name("");
  // If the file dialog is cancelled, both the global and the box stay as they were.
  if (!folder_dialog.run()) return;
  // The player picked a file in the wanted folder: its folder is the choice, kept at once.
  const std::string folder = wfc::WFilePath(folder_dialog.path()).folder();
  // The global changes here, before OK, so cancelling the whole dialog afterwards does not undo
  // this pick.
  folder_global(which) = wfc::WFilePath(folder);
  folder_box(*this, which).set_path(folder);
}

// Checks the boxes in row order and stops at the first non-existent path the player answers Yes or
// Cancel to. Yes puts focus on that box and leaves the dialog open with no global changed. Cancel
// closes the dialog with nothing from the boxes stored. In either case, boxes already reset by
// earlier No answers keep their stored paths.
void set_default_dirs_form::ok_click() {
  std::string texts[folder_total];
  for (int i = 0; i < folder_total; ++i) {
    // The boxes hold the system's paths, every letter as typed.
    texts[i] = folder_box(*this, i).path();
    if (folder_box_passes(texts[i])) continue;
    const std::string text = std::string("The path selected for ") + rows[i].missing +
                             " does not exist! \n\rWould you like to change the path now? \n\rSelect Yes to "
                             "edit, No to leave path unchanged, or abort the entire operation";
    const int answer =
        wfc::message_box("Path Does not exist", text, wfc::Icon::error, wfc::Buttons::yes_no_cancel);
    if (answer == wfc::id_yes) {
      folder_box(*this, i).focus();
      return;
    }
    if (answer == wfc::id_no) {
      // No puts the stored path back in the box and goes on checking; that stored path is itself
      // not checked.
      texts[i] = folder_global(i).path();
      folder_box(*this, i).set_path(texts[i]);
      continue;
    }
    close(wfc::id_cancel);
    return;
  }
  // Reached only when every box passed or was reset. All five globals are then replaced together,
  // each with its separator, so "sounds" is stored as "sounds/".
  for (int i = 0; i < folder_total; ++i) folder_global(i) = wfc::WFilePath(folder_with_separator(texts[i]));
  write_default_dirs();
  close(wfc::id_ok);
}

}  // namespace kvrgame
