/*
 * Supplies the default ProgramServices and the switch that selects which object services()
 * returns. In the defaults, the dialogs answer as a cancel or change nothing, the conversions and
 * agreement questions return false, and the window members do nothing. choose_file forwards to
 * ask_file_choice, and the info-page and base-bitmap choices share one open-dialog helper.
 * LoaderProgress goes through services() on every call.
 */
#include "game/data/model/program_services.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "platform/wfc/file_dialog.h"

namespace kvrgame {

namespace {

// Used whenever nothing is installed. installed points at an object the caller owns.
ProgramServices default_services;
ProgramServices* installed = nullptr;

// An Open dialog over the two filters given; the chosen path, or "" when cancelled.
std::string choose_to_open(const char* title, const wfc::FileFilter& own, const wfc::FileFilter& all,
                           const std::string& initial_folder, const std::string& initial_file) {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_title(wfc::WString(title));
  dialog.set_filters({own, all});
  dialog.set_initial_folder(initial_folder);
  dialog.set_initial_name(initial_file);
  // "" when the dialog is cancelled.
  return dialog.run() ? dialog.path() : std::string();
}

}  // namespace

ProgramServices& services() {
  // The pointer is read on each call, so an install or reset reaches a LoaderProgress already
  // open: its close goes to whichever services are installed at that moment.
  return installed ? *installed : default_services;
}

void install_services(ProgramServices* s) {
  installed = s;
}

void ProgramServices::choose_file(FileChoice which) {
  ask_file_choice(which);
}

std::string ProgramServices::choose_info_page_set() {
  // Starts in the current game file's folder, with that file as the initial name.
  return choose_to_open("Select Info-Page Set", {"KVR Info-Page Index Files (*.IPX)", "*.IPX"},
                        {"All Files (*.*)", "*.*"}, game_file_path.folder(), game_file_path.path());
}

std::string ProgramServices::choose_base_bitmap(const std::string& initial_file,
                                                const std::string& initial_folder) {
  return choose_to_open("Select Base Bitmap File", {"Bitmap Files (*.BMP)", "*.BMP"},
                        {"All Files (*>*)", "*.*"}, initial_folder, initial_file);
}

bool ProgramServices::convert_v1_set() {
  return false;
}
bool ProgramServices::convert_v1_board() {
  return false;
}
bool ProgramServices::converts_v1_boards() {
  return false;
}
bool ProgramServices::converts_v1_games() {
  return false;
}
bool ProgramServices::convert_v1_game() {
  return false;
}
void ProgramServices::v1_conversions_begin() {}
void ProgramServices::v1_conversions_end(bool) {}

void ProgramServices::progress_open(const std::string&, const std::string&) {}
void ProgramServices::progress_text(const std::string&) {}
void ProgramServices::progress_set(int) {}
void ProgramServices::progress_close() {}
void ProgramServices::digital_maps_loading_open() {}
void ProgramServices::digital_maps_loading_done(int) {}
void ProgramServices::digital_maps_loading_close() {}

void ProgramServices::get_unit_class() {
  // -1 is the cancelled answer the callers read from dialog_param.
  dialog_param = -1;
}
void ProgramServices::new_class_form() {}
void ProgramServices::edit_unit_data_form() {}
bool ProgramServices::players_agree_to_rule_change(const std::string&) {
  return false;
}
bool ProgramServices::players_agree_to_shared_change(const std::string&) {
  return false;
}
bool ProgramServices::players_agree_to_change_taking(const std::string& change,
                                                     const std::function<std::string(int)>&) {
  // By default the taken callback is not consulted.
  return players_agree_to_shared_change(change);
}
std::string ProgramServices::save_refusal() {
  return {};
}
bool ProgramServices::edit_text(const std::string&) {
  return false;
}

void ProgramServices::add_units_at(int, int) {}
void ProgramServices::edit_flip_definition_for(int) {}

void ProgramServices::remove_unit_to_form() {
  // 3 is the cancel answer, which leaves the piece where it is.
  remove_choice = 3;
}

wfc::Form* ProgramServices::main_window() {
  return nullptr;
}

void ProgramServices::show_generic_list() {
  std::string text = generic_list_title;
  // A blank line separates the title from the lines only when there are lines. For example, title
  // "T" with lines "a" and "b" gives "T\n\r\n\ra\n\rb".
  if (!generic_list_lines.empty()) text += "\n\r";
  for (const std::string& line : generic_list_lines) text += "\n\r" + line;
  info_box("Information Item List", text);
}

void ProgramServices::redraw_board() {}
void ProgramServices::close_game_windows() {}
void ProgramServices::end_move_that_showed() {}

LoaderProgress::LoaderProgress(const std::string& caption, const std::string& text) {
  services().progress_open(caption, text);
}

LoaderProgress::~LoaderProgress() {
  services().progress_close();
}

void LoaderProgress::set(int position) {
  // Clamped to 0..100 before being passed on and kept for advance.
  position_ = position < 0 ? 0 : position > 100 ? 100 : position;
  services().progress_set(position_);
}

void LoaderProgress::text(const std::string& t) {
  services().progress_text(t);
}

}  // namespace kvrgame
