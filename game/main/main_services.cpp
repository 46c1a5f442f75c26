/*
 * Implements the program's service interface for the main window's layer. Most overrides only pass
 * the call on to a form or function of another module, so code elsewhere can call services()
 * without knowing these windows. Dialogs are owned by the main window through main_form_ptr. One
 * loading-status window is kept in a function-local pointer. Installing makes a single static
 * instance the program's services, and closing the game's windows deletes each open info page,
 * deck, hand and help window.
 */
#include "game/main/main_services.h"

#include <memory>

#include "game/data/convert/v1_board.h"
#include "game/data/convert/v1_files.h"
#include "game/data/convert/v1_game.h"
#include "game/data/convert/v1_set.h"
#include "game/data/forms/file_choice.h"
#include "game/data/forms/info_page_form.h"
#include "game/data/forms/load_base_map_status_form.h"
#include "game/data/forms/progress_bar.h"
#include "game/data/model/hand_over.h"
#include "game/main/edit_text_form.h"
#include "game/main/main_form.h"
#include "game/main/new_game_help_form.h"
#include "game/main/play_commands.h"
#include "game/pieces/edit_flip_def.h"
#include "game/pieces/edit_unit_data_form.h"
#include "game/pieces/get_unit_class.h"
#include "game/pieces/new_class_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/reveal_rules.h"
#include "game/pools/card_windows.h"
#include "game/pools/place_units.h"
#include "game/pools/remove_unit_to_form.h"
#include "game/view/draw_board.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// At most one status window exists at a time. Opening makes a new one and destroys any earlier
// one, and closing destroys it.
std::unique_ptr<LoadBaseMapStatus>& digital_maps_status() {
  static std::unique_ptr<LoadBaseMapStatus> status;
  return status;
}

// Each slot is set to null after its window is deleted, so code that tests a slot sees the window
// as closed. Deleting a slot that is already null does nothing.
template <class Window, std::size_t n>
void delete_all(Window* (&windows)[n]) {
  for (auto& w : windows) {
    delete w;
    w = nullptr;
  }
}

}  // namespace

void MainServices::choose_file(FileChoice which) {
  run_file_choice_form(which);
}

void MainServices::progress_open(const std::string& caption, const std::string& text) {
  progress_window_open(caption, text);
}
void MainServices::progress_text(const std::string& text) {
  progress_window_text(text);
}
void MainServices::progress_set(int position) {
  progress_window_set(position);
}
void MainServices::progress_close() {
  progress_window_close();
}

void MainServices::digital_maps_loading_open() {
  digital_maps_status() = std::make_unique<LoadBaseMapStatus>();
}
void MainServices::digital_maps_loading_done(int zoom) {
  // With no status window open, a finished zoom is ignored.
  if (auto& status = digital_maps_status()) status->zoom_loaded(zoom);
}
void MainServices::digital_maps_loading_close() {
  digital_maps_status().reset();
}

void MainServices::get_unit_class() {
  run_get_unit_class();
}

void MainServices::new_class_form() {
  run_new_class_form();
}

void MainServices::remove_unit_to_form() {
  // The dialog lives on the stack only for the call to create, with the main window as its owner.
  kvrgame::remove_unit_to_form dialog;
  dialog.create(main_form_ptr);
}

void MainServices::add_units_at(int location, int into_pool) {
  kvrgame::add_units_at(location, into_pool);
}

void MainServices::edit_flip_definition_for(int cls) {
  kvrgame::edit_flip_definition_for(cls);
}

void MainServices::edit_unit_data_form() {
  run_edit_unit_data_form(services().main_window());
}

bool MainServices::convert_v1_set() {
  return kvrgame::convert_v1_set();
}
bool MainServices::convert_v1_board() {
  return kvrgame::convert_v1_board();
}
// Always true, like converts_v1_games.
bool MainServices::converts_v1_boards() {
  return true;
}
bool MainServices::converts_v1_games() {
  return true;
}
bool MainServices::convert_v1_game() {
  dialog_param = 1;
  return kvrgame::convert_v1_game();
}
void MainServices::v1_conversions_begin() {
  v1_journal_open();
}
void MainServices::v1_conversions_end(bool keep) {
  v1_journal_close(keep);
}

bool MainServices::players_agree_to_rule_change(const std::string& setting) {
  return other_players_agree_to_rule_change(setting);
}
bool MainServices::players_agree_to_shared_change(const std::string& change) {
  return every_other_player_agrees(change);
}
bool MainServices::players_agree_to_change_taking(const std::string& change,
                                                  const std::function<std::string(int)>& taken) {
  return every_other_player_agrees(change, taken);
}
std::string MainServices::save_refusal() {
  return refusal_text(Thing::everybodys());
}

bool MainServices::edit_text(const std::string& caption) {
  edit_text_form dialog;
  dialog.set_caption(wfc::WString(caption));
  // True only when the dialog closes with the OK id; any other way of closing gives false.
  return dialog.create(main_form_ptr) == wfc::id_ok;
}

wfc::Form* MainServices::main_window() {
  return main_form_ptr;
}

void MainServices::show_generic_list() {
  run_generic_list_display();
}

void MainServices::redraw_board() {
  kvrgame::redraw_board();
}

void MainServices::close_game_windows() {
  kvrgame::close_game_windows();
}

void MainServices::end_move_that_showed() {
  // Before the main window exists there is no shown move to end, so nothing happens.
  if (main_form_ptr) kvrgame::end_move_that_showed(*main_form_ptr);
}

void close_game_windows() {
  delete_all(info_page_forms);
  delete new_game_help_window;
  new_game_help_window = nullptr;
  delete_all(deck_forms);
  delete_all(hand_forms);
}

void install_main_services() {
  // The static instance lives until the program ends; calling this again installs the same object.
  static MainServices main_services;
  install_services(&main_services);
}

}  // namespace kvrgame
