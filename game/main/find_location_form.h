#pragma once
// "Find/Goto Board Location": the player finds a place on the board by a place name, by a piece standing on
// it, or by a location typed in a map sheet's own numbering, and GO! hands that location back in
// find_location_result (63000 when nothing was chosen). What the player chose last is remembered for the
// rest of the run.

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_find_map_loc_form;

// Set by the opener to 63000; the location GO! chose, or still 63000.
extern int find_location_result;

// Remembered between openings for the run: the kind GO! last searched by (0 place name, 1 piece, 2 location
// number), the sort box, the texts last chosen or typed and the map sheet last chosen.
extern int find_kind;
extern int find_sort_alphabetically;
extern std::string find_placename_text;
extern std::string find_piece_text;
extern std::string find_location_text;
extern int find_sheet_index;
void reset_find_location_form();

// One entry of the piece list: its text and the piece it stands for.
struct ustruct {
  std::string text;
  int piece = -1;
};

// A piece is listed when it stands on the board (not in a pool, not removed) and the logged-in player sees
// at least its own symbol.
bool find_piece_listable(int piece);
// "Class (Name)  location" with the class first, else "Name (Class)  location"; "No ID" for a piece without
// a name. A piece whose values the player may not see is listed without its name ("Unknown Piece").
std::string find_entry_text(int piece, bool class_first);

// The listable pieces' entries in the order every list gives pieces in (order_as_shown: those the player sees
// fully in the piece table's order, the others after them by their entries), and the same entries sorted as
// a sorted list box sorts (letter case aside; equal texts keep that order).
struct find_piece_lists {
  std::vector<ustruct> in_order;
  std::vector<ustruct> sorted;
};
find_piece_lists build_find_piece_lists(bool class_first);
// The place names of the board in board order, and sorted.
struct find_placename_lists {
  std::vector<std::string> in_order;
  std::vector<std::string> sorted;
};
find_placename_lists build_find_placename_lists();

// The format line of map sheet `sheet`: "Style: [xxyy]   Format: [nnnn]   Range: (0101 - 1015)". Empty when
// the board has no such sheet.
std::string sheet_number_format(int sheet);

class find_map_loc_form : public wfc::Form {
 public:
  find_map_loc_form();

  void find_map_loc_init();
  void build_find_entries();
  void fill_find_piece_box();
  void fill_find_placename_box();
  void show_sheet_number_format(int sheet);
  int placename_location();
  void find_go_click();

  // Live while the form is open: entry k of find_pieces_sorted stands for line k of ulb_s.
  std::vector<ustruct> find_pieces;
  std::vector<ustruct> find_pieces_sorted;

  wfc::RadioButton city_b{*this, 101};
  wfc::RadioButton loc_b{*this, 102};
  wfc::RadioButton unit_b{*this, 103};
  wfc::CheckBox alphacheck{*this, 104};
  wfc::PushButton cancel{*this, 105};
  wfc::PushButton go{*this, 106};
  wfc::ComboBox name_cb{*this, 107};
  wfc::ComboBox unit_cb{*this, 108};
  wfc::ComboBox mapsheet_cb{*this, 109};
  wfc::Edit hex_text{*this, 110};
  wfc::ListBox clb_ns{*this, 111};
  wfc::ListBox clb_s{*this, 112};
  wfc::ListBox ulb_ns{*this, 113};
  wfc::ListBox ulb_s{*this, 114};
  wfc::Label label_1{*this, 115};
  wfc::Label label_2{*this, 116};
  wfc::Label label_3{*this, 117};
  wfc::Label label_4{*this, 118};
  wfc::Label range_text{*this, 119};
  wfc::Frame frame_2{*this, 120};
  wfc::Frame frame_1{*this, 121};
  wfc::CheckBox class_first{*this, 122};

 private:
  void choose_kind(wfc::RadioButton& b);
  int placename_count_ = 0;
};

// Creates and runs the form over `parent`; true when it could be created. The outcome is find_location_result.
bool find_map_loc_form_create(wfc::Form* parent);

}  // namespace kvrgame
