#pragma once
// "Import Class and Piece Data From Another Game File": the classes and pieces of another saved game
// appended to this game's tables, their symbol numbers and class links set as the options say.

#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_import_from_another_game_form;

enum class ClassImport { none, keep_symbols, symbols_from, reset_symbols };
enum class PieceImport { none, keep_links, convert_links, reset_links };

struct MergeOptions {
  ClassImport classes = ClassImport::keep_symbols;
  int first_symbol = 0;  // for symbols_from
  PieceImport pieces = PieceImport::convert_links;
};

// Appends the source's classes and pieces to the game as `options` say. Card classes and cards, pieces off
// this board and pieces in a pool this game lacks stay behind, named in one list. Returns the lines of that
// list (empty when everything came); `records_left`, when given, gets the number of records that stayed
// behind (the named ones and those counted on the list's last line).
std::vector<std::string> merge_import_source(const ImportSource& source, const MergeOptions& options,
                                             std::size_t* records_left = nullptr);

class import_from_another_game_form : public wfc::Form {
 public:
  import_from_another_game_form();

  void import_from_another_game_form_init();
  // The source choice; false when the user cancelled it.
  bool choose_import_source();
  // Reads the source's first six sections; true when all six were read.
  bool read_import_source();
  void merge_import_source();
  void optb_1_click();
  MergeOptions options() const;
  const ImportSource& source() const { return source_; }

 private:
  wfc::WFilePath source_path_;
  ImportSource source_;
  bool in_setup_ = false;

  wfc::Label label_1;
  wfc::PushButton cb_2;
  wfc::GroupBox groupb_1;
  wfc::RadioButton optb_1, optb_4, optb_2, optb_3;
  wfc::Edit textb_1;
  wfc::UpDown updown_1;
  wfc::PushButton cb_1;
  wfc::GroupBox groupb_2;
  wfc::RadioButton optb_5, optb_8, optb_6, optb_7;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::ListBox lb_1;
};

bool import_from_another_game_form_create(import_from_another_game_form& form, wfc::Form* parent);

// The menu item "Import Class/Unit Data (other Game)".
void import_from_another_game_command(wfc::Form* main_window);

}  // namespace kvrgame
