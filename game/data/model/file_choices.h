#pragma once
// The files that loading and saving ask the user for: one question per purpose, with its dialog's title and
// filter, the place its dialog starts at and the path global that takes the answer. The file-choice forms
// (game/data/forms/file_choice.h) ask these questions with their own placing and checks; the program's
// services fall back on asking them in the layer's plain file dialog (ask_file_choice).

#include "platform/wfc/file_dialog.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

enum class FileChoice {
  open_game,      // a saved game to load
  save_game,      // a name to save the game under (".OPS")
  board_to_link,  // the board of a game whose board is missing
  open_v1_board,  // a version-1 board to convert
  set_to_link,    // the symbol set of a board whose set is missing (".SET")
  save_board,     // a name to save the board under (".MAP")
  open_board,     // a board to load
  open_v1_set,    // a version-1 symbol set to convert
  open_set,       // a symbol set to load
};

struct FileChoiceQuestion {
  enum class start { games_dir, game_file, game_folder_map_name, chosen_folder, map_folder, map_file, root };
  enum class target { game, map, sym };

  bool save;
  const char* title;
  const char* filter_description;
  const char* filter_pattern;
  start starts_in;
  target stores_in;
  const char* forced_extension;  // "" keeps the chosen extension
};

const FileChoiceQuestion& file_choice_question(FileChoice which);
// A save's answer `chosen` as the program writes it, with the question's extension put on. The dialog asked
// only about the name as chosen: when the name written is another file that is there (and not `current`,
// the file the command saves anyway), the user is asked as the dialog asks. False when he said No: the
// dialog comes back.
bool final_save_name_accepted(const FileChoiceQuestion& q, const std::string& chosen,
                              const wfc::WFilePath& current, wfc::WFilePath& final_path);
// A save's dialog refuses a file of the open game as the name the program writes (with the question's
// extension); the file the choice stands for now (the game saved over itself) passes.
void refuse_open_game_files(wfc::FileDialog::Options& options, const FileChoiceQuestion& q);
// The path global that takes the answer: game_file_path, map_file_path or sym_set_path.
wfc::WFilePath& file_choice_target(FileChoiceQuestion::target t);
// Gives the dialog the question's title, its filter with "All Files (*.*)" after it, and the folder (and
// file) it starts at.
void prepare_file_choice_dialog(wfc::FileDialog& dialog, const FileChoiceQuestion& q);

// The question asked in the plain file dialog: a chosen file goes into the question's path global (with the
// forced extension) and sets dialog_param and file_resolved to 1; a cancel sets both to 0.
void ask_file_choice(FileChoice which);

}  // namespace kvrgame
