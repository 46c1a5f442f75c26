#include "game/data/model/hand_over.h"

namespace kvrgame {

int dialog_param = 0;
int dialog_param2 = 0;
wfc::WString entered_text;
int file_resolved = 0;
int dialog_pos_x = 0;
int dialog_pos_y = 0;

wfc::WFilePath game_file_path;
wfc::WFilePath map_file_path;
wfc::WFilePath sym_set_path;
wfc::WFilePath chosen_file_path;

void reset_hand_over() {
  dialog_param = 0;
  dialog_param2 = 0;
  entered_text = wfc::WString();
  file_resolved = 0;
  dialog_pos_x = 0;
  dialog_pos_y = 0;
  game_file_path = wfc::WFilePath();
  map_file_path = wfc::WFilePath();
  sym_set_path = wfc::WFilePath();
  chosen_file_path = wfc::WFilePath();
}

}  // namespace kvrgame
