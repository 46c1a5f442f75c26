#pragma once
// The program's services as the main window's layer gives them: the file-choice forms, the progress and
// loading windows, the list window over the main window, the board view's redraw, and the closing of the
// game's windows. Start-up installs them; the dialogs that are not built yet keep their defaults.

#include "game/data/model/program_services.h"

namespace kvrgame {

class MainServices : public ProgramServices {
 public:
  void choose_file(FileChoice which) override;
  void progress_open(const std::string& caption, const std::string& text) override;
  void progress_text(const std::string& text) override;
  void progress_set(int position) override;
  void progress_close() override;
  void digital_maps_loading_open() override;
  void digital_maps_loading_done(int zoom) override;
  void digital_maps_loading_close() override;
  void get_unit_class() override;
  void new_class_form() override;
  void remove_unit_to_form() override;
  void add_units_at(int location, int into_pool) override;
  void edit_flip_definition_for(int cls) override;
  void edit_unit_data_form() override;
  bool players_agree_to_rule_change(const std::string& setting) override;
  bool players_agree_to_shared_change(const std::string& change) override;
  bool players_agree_to_change_taking(const std::string& change,
                                      const std::function<std::string(int)>& taken) override;
  std::string save_refusal() override;
  bool edit_text(const std::string& caption) override;
  wfc::Form* main_window() override;
  void show_generic_list() override;
  void redraw_board() override;
  void close_game_windows() override;
  void end_move_that_showed() override;
  bool convert_v1_set() override;
  bool convert_v1_board() override;
  bool converts_v1_boards() override;
  bool converts_v1_games() override;
  bool convert_v1_game() override;
  void v1_conversions_begin() override;
  void v1_conversions_end(bool keep) override;
};

// Installs the one MainServices of the program (start-up does; so do tests of the forms it runs).
void install_main_services();

// Closes the windows that show the game's data: info pages, decks, hands, the new game's help.
void close_game_windows();

}  // namespace kvrgame
