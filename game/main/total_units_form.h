#pragma once
// "Total Quantity of Pieces On Map By Class": how many pieces of each class stand on the board and in pools
// (force pools, hands and decks), counting only pieces the logged-in player sees fully.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_TotalOfUnitsOnMap;

// The report's lines: the heading, a line of two blanks, then one line per class in the class table's order
// (" 12 / 3" or "   12" padded to 16 characters, then the class name), or "No pieces found matching
// criteria". `player_filter` 0 counts every class, k only the classes of player k - 1; `valued_only` leaves
// out classes without a value (markers); `board_only` counts the board alone.
std::vector<std::string> build_piece_totals(int player_filter, bool valued_only, bool board_only);

class TotalOfUnitsOnMap : public wfc::Form {
 public:
  TotalOfUnitsOnMap();

  wfc::ComboBox PlayerList{*this, 101};
  wfc::Label label_1{*this, 102};
  wfc::CheckBox checkbox_1{*this, 103};
  wfc::PushButton OK{*this, 104};
  wfc::ListBox lb_1{*this, 105};
  wfc::CheckBox checkbox_2{*this, 106};

 private:
  void totals_player_select();
  void build_piece_totals();
  int player_filter_ = 0;
};

// Creates and runs the report over `parent`; true when it could be created.
bool TotalOfUnitsOnMap_create(wfc::Form* parent);

}  // namespace kvrgame
