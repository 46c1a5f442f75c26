/*
 * Defines the globals through which dialogs and their callers hand values over, each starting at
 * zero or empty. board_link_to_write picks the board path a saved game names. reset_hand_over puts
 * every one of these globals back to its starting value.
 */
#include "game/data/model/hand_over.h"

namespace kvrgame {

int dialog_param = 0;
int dialog_param2 = 0;
wfc::WString entered_text;
std::string entered_name;
int file_resolved = 0;
int dialog_pos_x = 0;
int dialog_pos_y = 0;

wfc::WFilePath game_file_path;
wfc::WFilePath map_file_path;
wfc::WFilePath sym_set_path;
wfc::WFilePath chosen_file_path;
wfc::WFilePath last_sym_set_path;
wfc::WFilePath game_map_link_path;
KeptBoardLink kept_board_link;

wfc::WFilePath board_link_to_write() {
  // The kept link applies only while a board was read (read is non-empty) and map_file_path still
  // equals it. With read "a/X.MAP", named "b/X.MAP" and map_file_path "a/X.MAP", "b/X.MAP" is
  // written; once map_file_path is anything else, that path is written.
  if (!kept_board_link.read.empty() && kept_board_link.read == map_file_path) return kept_board_link.named;
  return map_file_path;
}

std::string generic_list_title;
std::vector<std::string> generic_list_lines;

int remove_choice = 0;
int remove_pool = 0;

void reset_hand_over() {
  dialog_param = 0;
  dialog_param2 = 0;
  entered_text = wfc::WString();
  entered_name.clear();
  file_resolved = 0;
  dialog_pos_x = 0;
  dialog_pos_y = 0;
  game_file_path = wfc::WFilePath();
  map_file_path = wfc::WFilePath();
  sym_set_path = wfc::WFilePath();
  chosen_file_path = wfc::WFilePath();
  last_sym_set_path = wfc::WFilePath();
  game_map_link_path = wfc::WFilePath();
  // Emptying both fields makes board_link_to_write fall back to map_file_path.
  kept_board_link = KeptBoardLink{};
  generic_list_title.clear();
  generic_list_lines.clear();
  remove_choice = 0;
  remove_pool = 0;
}

}  // namespace kvrgame
