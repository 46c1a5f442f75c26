/*
 * The modal "Add New Pieces to the Game" dialog builds placement_list, a list of
 * class-and-quantity entries, for the caller to place. The class list lb_1 is filled through a
 * hidden list box, either the sorted or the unsorted one, and place_class_rows maps each class
 * index to its row (-1 for none). class_of_row and row_of_class convert between rows and classes.
 * The rows of units_selected_box stay parallel to placement_list. Selecting an entry there loads
 * it into the controls so that ADD replaces it, and a quantity of 0 removes it. The totals are
 * kept to at most 100 pieces. Place Now keeps the list, while Cancel and a missing class table
 * empty it.
 */
#include "game/pools/get_units_to_place_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/value_slots.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/place_units.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// From 63000 up, a double-click adds the class to the placement list; below that, it creates one
// piece at this location at once.
int place_location = 63000;
std::uint8_t place_into_pool = 0;
int auto_edit_new_pieces = 0;
int place_last_row = -1;
int place_form_rect[4] = {-1, -1, -1, -1};

// This restores every module setting to its starting value and empties placement_list, so a new
// run does not carry over earlier choices.
void reset_placement_dialog_state() {
  place_location = 63000;
  place_into_pool = 0;
  auto_edit_new_pieces = 0;
  place_last_row = -1;
  for (int& v : place_form_rect) v = -1;
  placement_list.clear();
}

namespace {

enum : int {
  id_groupb_1 = 101,
  id_label_1,
  id_textb_1,
  id_label_2,
  id_label_3,
  id_lb_1,
  id_groupb_2,
  id_qty_to_place_box,
  id_updown,
  id_add_to_list_button,
  id_groupb_3,
  id_ok_button,
  id_cancel_button,
  id_remove_last_button,
  id_clear_all_button,
  id_groupb_4,
  id_units_selected_box,
  id_label_4,
  id_auto_edit_checkbox,
  id_place_one_only,
  id_alpha_sort,
  id_normal_sort,
};

constexpr int most_pieces = 100;

// The name fields are fixed-size byte arrays. strnlen stops at the first NUL or at size, so a name
// that fills the whole field is still read without going past it.
std::string field(const char* bytes, std::size_t size) {
  return std::string(bytes, strnlen(bytes, size));
}

std::string owner_name(int owner) {
  // With no player table or an owner outside 0 to player_count minus 1, the name is empty.
  if (!player_array || owner < 0 || owner >= player_count()) return "";
  return field(player_array[static_cast<std::size_t>(owner)].name, sizeof player_array[0].name);
}

// The quantity box read as an integer: an optional sign, then digits; anything else is 0.
int quantity_of(const std::string& text) {
  // For example, "+12" gives 12 and "-3" gives -3, while "", "-" and "1x" all give 0.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
    // This clamp stops a long run of digits from overflowing long; "99999999" reads as 1000000.
    if (v > 1000000) v = 1000000;
  }
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

const wfc::DialogTemplate ID_get_units_to_place_form{
    "ID_get_units_to_place_form",
    "Add New Pieces to the Game",
    {0, 0, 360, 282},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_groupb_1, "groupb_1", wfc::group_box, {4, 2, 178, 232}, " 1.  Select Piece Class ", {}},
     {id_label_1,
      "label_1",
      wfc::label,
      {10, 14, 166, 10},
      "Type in the first letters of new piece's Class:",
      {}},
     {id_textb_1, "textb_1", wfc::edit, {10, 26, 166, 12}, "", wfc::limit(25)},
     {id_label_2,
      "label_2",
      wfc::label,
      {10, 42, 166, 10},
      "And/or Click\\Highlight specific Class name:",
      {}},
     {id_label_3, "label_3", wfc::label, {10, 52, 166, 10}, "", {}},
     {id_lb_1, "lb_1", wfc::list_box, {10, 64, 166, 164}, "", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {188, 2, 138, 38}, " 2.  Select Quantity and ADD ", {}},
     {id_qty_to_place_box, "qty_to_place_box", wfc::edit, {194, 18, 30, 12}, "1", {}},
     {id_updown, "updown", wfc::up_down, {224, 18, 10, 12}, "", {}},
     {id_add_to_list_button, "add_to_list_button", wfc::push_button, {240, 16, 80, 16}, "ADD To List", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {188, 42, 138, 52}, " 3.  Select Action ", {}},
     {id_ok_button, "ok_button", wfc::push_button, {194, 54, 60, 16}, "Place Now", wfc::default_button},
     {id_cancel_button, "cancel_button", wfc::push_button, {260, 54, 60, 16}, "Cancel", wfc::cancel_button},
     {id_remove_last_button, "remove_last_button", wfc::push_button, {194, 74, 60, 16}, "Remove Last", {}},
     {id_clear_all_button, "clear_all_button", wfc::push_button, {260, 74, 60, 16}, "Clear All", {}},
     {id_groupb_4,
      "groupb_4",
      wfc::group_box,
      {188, 96, 138, 138},
      " List To Be Placed (click to edit) ",
      {}},
     {id_units_selected_box, "units_selected_box", wfc::list_box, {194, 108, 126, 110}, "", {}},
     {id_label_4, "label_4", wfc::label, {194, 220, 126, 10}, "(Maximum of 100 pieces at a time)", {}},
     {id_auto_edit_checkbox,
      "auto_edit_checkbox",
      wfc::check_box,
      {8, 240, 348, 14},
      "Automatically edit piece data as each piece is created (Otherwise, the default values are used).",
      {}},
     {id_place_one_only,
      "place_one_only",
      wfc::check_box,
      {8, 260, 348, 14},
      "Return to this screen immediately after placing pieces on board (without clicking the OK button).",
      {}},
     {id_alpha_sort, "alpha_sort", wfc::list_box, {0, 0, 10, 10}, "", wfc::sorted | wfc::hidden},
     {id_normal_sort, "normal_sort", wfc::list_box, {0, 0, 10, 10}, "", wfc::hidden}}};

get_units_to_place_form::get_units_to_place_form()
    : wfc::Form(ID_get_units_to_place_form, wfc::FormKind::modal),
      groupb_1(*this, id_groupb_1),
      label_1(*this, id_label_1),
      textb_1(*this, id_textb_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      lb_1(*this, id_lb_1),
      groupb_2(*this, id_groupb_2),
      qty_to_place_box(*this, id_qty_to_place_box),
      updown(*this, id_updown),
      add_to_list_button(*this, id_add_to_list_button),
      groupb_3(*this, id_groupb_3),
      ok_button(*this, id_ok_button),
      cancel_button(*this, id_cancel_button),
      remove_last_button(*this, id_remove_last_button),
      clear_all_button(*this, id_clear_all_button),
      groupb_4(*this, id_groupb_4),
      units_selected_box(*this, id_units_selected_box),
      label_4(*this, id_label_4),
      auto_edit_checkbox(*this, id_auto_edit_checkbox),
      place_one_only(*this, id_place_one_only),
      alpha_sort(*this, id_alpha_sort),
      normal_sort(*this, id_normal_sort) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // place_class_rows is emptied on close, and on_create sizes it again. The window rectangle is
  // saved so that on_create can restore it.
  bind(wfc::ev::close, [this](wfc::Event&) {
    place_class_rows.clear();
    const wfc::Rect r = rect();
    place_form_rect[0] = r.x;
    place_form_rect[1] = r.y;
    place_form_rect[2] = r.width;
    place_form_rect[3] = r.height;
    return false;
  });
  textb_1.bind(wfc::ev::change, [this](wfc::Event&) {
    // A click in lb_1 sets this flag, so the next text change of textb_1 is passed over once
    // instead of moving the selection by prefix.
    if (skip_type_ahead) {
      skip_type_ahead = false;
      return true;
    }
    const wfc::WString typed = textb_1.text();
    const int row = typed.empty() ? -1 : lb_1.find_prefix(typed);
    select_row(row);
    place_last_row = lb_1.selected();
    return true;
  });
  lb_1.bind(wfc::ev::select_change, [this](wfc::Event&) {
    // Focus moves to the quantity box so that the player can type an amount straight after
    // choosing a class.
    qty_to_place_box.focus();
    skip_type_ahead = true;
    const int row = lb_1.selected();
    if (row >= 0) {
      place_class_index = class_of_row(row);
      place_last_row = row;
    }
    return true;
  });
  lb_1.bind(wfc::ev::double_click, [this](wfc::Event&) {
    // This is the same location test that the module comment gives: from 63000 up, the
    // double-click only adds to the list.
    if (place_location >= 63000) {
      add_to_list();
      return true;
    }
    const int row = lb_1.selected();
    if (row < 0) return true;
    // A temporary one-entry list carries a single piece of this class into create_units_at. The
    // list is emptied again afterwards, so the closing OK leaves nothing for the caller to place.
    placement_list = {{1, class_of_row(row)}};
    create_units_at(place_location, place_into_pool, 1);
    placement_list.clear();
    close(id_ok_button);
    return true;
  });
  add_to_list_button.bind(wfc::ev::click, [this](wfc::Event&) {
    add_to_list();
    return true;
  });
  units_selected_box.bind(wfc::ev::select_change, [this](wfc::Event&) {
    const int row = units_selected_box.selected();
    // The selected entry's quantity and class are loaded into the controls, so the next ADD with
    // this entry still selected replaces it in place.
    if (row < 0 || static_cast<std::size_t>(row) >= placement_list.size()) return true;
    const placement_entry& e = placement_list[static_cast<std::size_t>(row)];
    qty_to_place_box.set_text(wfc::WString(std::to_string(e.quantity)));
    const int class_row = row_of_class(e.class_index);
    if (class_row >= 0) lb_1.set_selected(class_row);
    return true;
  });
  updown.bind(wfc::ev::delta_position, [this](wfc::Event& e) {
    // If a down step leaves the quantity at 1 or less while an entry is selected, the button is
    // relabelled to match add_to_list, which removes the entry when the quantity is 0.
    const bool down = e.param2 < 0;
    const bool removes =
        down && quantity_of(qty_to_place_box.text().bytes()) <= 1 && units_selected_box.selected() >= 0;
    add_to_list_button.set_text(removes ? "REMOVE From List" : "ADD To List");
    return false;
  });
  remove_last_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // The list and the box lose their last row together, which keeps row i of the box matched to
    // entry i of the list.
    if (placement_list.empty()) return true;
    placement_list.pop_back();
    units_selected_box.remove(units_selected_box.count() - 1);
    update_buttons();
    return true;
  });
  clear_all_button.bind(wfc::ev::click, [this](wfc::Event&) {
    placement_list.clear();
    units_selected_box.clear();
    update_buttons();
    return true;
  });
  auto_edit_checkbox.bind(wfc::ev::click, [this](wfc::Event&) {
    auto_edit_new_pieces = auto_edit_checkbox.checked() ? 1 : 0;
    return true;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // placement_list is left filled for the caller; the checkbox is copied into pool_place_option
    // before the dialog closes.
    pool_place_option = place_one_only.checked() ? 1 : 0;
    close(id_ok_button);
    game_changed = 1;
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // Emptying the list before closing is how Cancel makes sure that nothing is placed.
    placement_list.clear();
    close(id_cancel_button);
    return true;
  });
}

bool get_units_to_place_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  add_to_list_button.set_tool_tip("Add current selection to the list.");
  ok_button.set_tool_tip("Place listed pieces on the board.");
  cancel_button.set_tool_tip("Do not place any pieces and return.");
  remove_last_button.set_tool_tip("Removes last piece selected from list.");
  clear_all_button.set_tool_tip("Clears all pieces from list.");
  // With no class table, the count is 0 and the dialog closes as a cancel after the message.
  const std::size_t classes = class_array ? class_end_index() : 0;
  if (classes == 0) {
    wfc::message_box("No Classes Defined",
                     "Before you can make/place pieces, you need to define some piece classes.",
                     wfc::Icon::exclamation);
    placement_list.clear();
    close(id_cancel_button);
    return false;
  }
  // There is one slot per class plus one extra. Every slot starts at -1, so classes that
  // fill_class_list skips have no row.
  place_class_rows.assign(classes + 1, -1);
  qty_to_place_box.set_text("1");
  updown.set_buddy(id_qty_to_place_box);
  // The spinner allows 0 to 200, but add_to_list still limits the total to most_pieces.
  updown.set_range(0, 200);
  updown.set_position(1);
  remove_last_button.enable(false);
  clear_all_button.enable(false);
  ok_button.enable(false);
  alpha_sort.hide();
  normal_sort.hide();
  auto_edit_checkbox.set_checked(auto_edit_new_pieces != 0);
  placement_list.clear();
  label_3.set_text(place_location >= 60000 ? "(double-click to add piece to the placement list)"
                                           : "(double-click to place piece directly on the board)");
  skip_type_ahead = false;
  place_one_only.set_checked(pool_place_option != 0);
  // A saved rectangle exists only after the dialog has closed once; place_form_rect[0] stays -1
  // until then.
  if (place_form_rect[0] != -1)
    set_rect(wfc::Rect{place_form_rect[0], place_form_rect[1], place_form_rect[2], place_form_rect[3]});
  textb_1.focus();
  fill_class_list();
  const int rows = lb_1.count();
  int row = 0;
  // The row is chosen in this order: the last row used, if it is still in range; then the class in
  // dialog_param; then, when dialog_param is -1, selected_class; and otherwise row 0.
  if (place_last_row >= 0 && place_last_row < rows) {
    row = place_last_row;
  } else if (dialog_param != -1 && row_of_class(dialog_param) >= 0) {
    row = row_of_class(dialog_param);
  } else if (dialog_param == -1 && row_of_class(selected_class) >= 0) {
    row = row_of_class(selected_class);
  }
  // With an empty class list, -1 clears the selection instead of selecting a row that does not
  // exist.
  select_row(rows > 0 ? row : -1);
  return false;
}

void get_units_to_place_form::fill_class_list() {
  // The hidden list decides the order of the rows: the sorted box returns each line's sorted
  // position from add, and the unsorted box appends at the end.
  wfc::ListBox& hidden_list = sort_classes ? alpha_sort : normal_sort;
  hidden_list.clear();
  lb_1.clear();
  const int players = player_count();
  const std::size_t classes = class_end_index();
  for (std::size_t k = 0; k < classes; ++k) {
    const class_struct& c = class_array[k];
    // Classes with a symbol of 30000 or more, or at or past unit_sym_count, get no row and keep
    // -1.
    if (c.symbol >= 30000 || c.symbol >= unit_sym_count) continue;
    // A card class names a card of its deck by its symbol number, not a piece symbol: cards come only with
    // their deck.
    if (c.value_types[0] == card_value_type) continue;
    std::string line = field(c.name, sizeof c.name) + "   (" + class_values_text(static_cast<int>(k)) + ")  ";
    if (c.owner < players) line += owner_name(c.owner);
    const int at = hidden_list.add(wfc::WString(line));
    // A sorted insert moves every later row down by one. For example, with A at row 0 and C at row
    // 1, adding B at row 1 moves C to row 2. The -1 slots are never shifted.
    for (int& r : place_class_rows)
      if (r >= at) ++r;
    place_class_rows[k] = at;
  }
  // lb_1 is filled in the hidden list's final order, so its rows match the indexes stored in
  // place_class_rows.
  for (int i = 0; i < hidden_list.count(); ++i) lb_1.add(hidden_list.item(i));
}

// This is a linear search of the map. A row that no class holds gives -1.
int get_units_to_place_form::class_of_row(int row) const {
  for (std::size_t k = 0; k < place_class_rows.size(); ++k)
    if (place_class_rows[k] == row) return static_cast<int>(k);
  return -1;
}

int get_units_to_place_form::row_of_class(int cls) const {
  // A class outside the table, such as -1 or the extra slot's neighbours, gives -1 instead of
  // reading past the vector.
  if (cls < 0 || static_cast<std::size_t>(cls) >= place_class_rows.size()) return -1;
  return place_class_rows[static_cast<std::size_t>(cls)];
}

void get_units_to_place_form::select_row(int row) {
  // Choosing the last row scrolls the list so that a few rows above it stay visible. With 20 rows,
  // row 19 sets the top to 16, and a row below 3 sets the top to 0.
  if (row >= 0 && row > lb_1.count() - 2) lb_1.set_top_index(row - 3 > 0 ? row - 3 : 0);
  lb_1.set_selected(row);
}

std::string get_units_to_place_form::entry_line(const placement_entry& e) const {
  const class_struct* c = class_at(e.class_index);
  std::string line = "[ " + std::to_string(e.quantity) + " ]    " +
                     (c ? field(c->name, sizeof c->name) : "") + "  (" + class_values_text(e.class_index) +
                     ") ";
  // The owner's name is added only for owners from 1 to player_count minus 1.
  if (c && c->owner > 0 && c->owner < player_count()) line += owner_name(c->owner);
  return line;
}

void get_units_to_place_form::update_buttons() {
  const std::size_t n = placement_list.size();
  ok_button.enable(n >= 1);
  remove_last_button.enable(n >= 1);
  clear_all_button.enable(n >= 2);
}

void get_units_to_place_form::add_to_list() {
  const int row = lb_1.selected();
  if (row < 0) return;
  place_last_row = row;
  const int cls = class_of_row(row);
  int quantity = quantity_of(qty_to_place_box.text().bytes());
  const int selected = units_selected_box.selected();
  // A quantity of 0 means removal: the selected entry is erased from both the list and the box.
  // Without a selection, nothing happens.
  if (quantity == 0) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= placement_list.size()) return;
    placement_list.erase(placement_list.begin() + selected);
    units_selected_box.remove(selected);
    updown.set_position(1);
    add_to_list_button.set_text("ADD To List");
    update_buttons();
    return;
  }
  // When an entry is being replaced, its own quantity is taken out of the total so that it is not
  // counted twice.
  int s = placement_list_total();
  if (selected >= 0 && static_cast<std::size_t>(selected) < placement_list.size())
    s -= std::max(placement_list[static_cast<std::size_t>(selected)].quantity, 0);
  if (quantity + s > most_pieces) {
    wfc::message_box("Placement Piece Limit Exceeded",
                     "You have selected to place more than 100 pieces in this single action.  \n\rThe piece "
                     "quantities have been adjusted to meet this limit.  \n\rIf you need to place more than "
                     "100 pieces, please use multiple placement actions.  ",
                     wfc::Icon::information);
    // For example, with a total of 90 and a selected entry of 10, s is 80. Asking for 30 gives
    // 110, which is over the limit, so the quantity becomes 20.
    quantity = most_pieces - s;
  }
  const placement_entry e{quantity, cls};
  // A selected entry is replaced at its own row, removed and inserted again at the same index;
  // without a selection, the new entry is appended.
  if (selected >= 0 && static_cast<std::size_t>(selected) < placement_list.size()) {
    placement_list[static_cast<std::size_t>(selected)] = e;
    units_selected_box.remove(selected);
    units_selected_box.insert(selected, wfc::WString(entry_line(e)));
  } else {
    placement_list.push_back(e);
    units_selected_box.add(wfc::WString(entry_line(e)));
  }
  update_buttons();
  // Clearing the selection makes the next ADD append a new entry rather than replace this one.
  units_selected_box.set_selected(-1);
  ok_button.focus();
}

}  // namespace kvrgame
