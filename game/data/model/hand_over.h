#pragma once
// Globals through which dialogs and their callers hand values in and out.

#include <string>
#include <vector>

#include "platform/base/wfilepath.h"
#include "platform/base/wstring.h"

namespace kvrgame {

extern int dialog_param;
extern int dialog_param2;
extern wfc::WString entered_text;
// The one-line dialog's text as the system's name for a file, every letter as typed (entered_text has "?"
// for a letter outside the code page): what a file is named after.
extern std::string entered_name;
// 1 once a file choice was accepted.
extern int file_resolved;
// Where some dialogs are placed; 0 for their default place.
extern int dialog_pos_x;
extern int dialog_pos_y;

extern wfc::WFilePath game_file_path;
extern wfc::WFilePath map_file_path;
extern wfc::WFilePath sym_set_path;
extern wfc::WFilePath chosen_file_path;
// The symbol-set path after a set loaded, and the board path the opened game links.
extern wfc::WFilePath last_sym_set_path;
extern wfc::WFilePath game_map_link_path;
// A game opened on the board of its board's name beside it while the board it names there holds the same
// bytes goes on naming that one (`named`) for as long as it plays on the board it read (`read`): no save
// changes the game's link unasked. Both empty otherwise.
struct KeptBoardLink {
  wfc::WFilePath read;
  wfc::WFilePath named;
};
extern KeptBoardLink kept_board_link;
// The board path the game file names: the kept link while the game plays on the board it stands for, else
// the board's own path.
wfc::WFilePath board_link_to_write();

// The list window's title and lines.
extern std::string generic_list_title;
extern std::vector<std::string> generic_list_lines;

// What the remove-from-board question decided: 0 out of the game, 1 into the pool remove_pool, 3 cancel.
extern int remove_choice;
extern int remove_pool;

// Every value and path of this file back as the program starts.
void reset_hand_over();

}  // namespace kvrgame
