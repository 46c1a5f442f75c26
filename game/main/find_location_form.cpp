/*
 * Builds and runs the Find/Goto dialog. build_find_entries fills four hidden list boxes with place
 * names and piece entries, once in board order and once sorted. fill_find_box copies whichever of
 * them the sort box picks into the visible combo box and selects the remembered text again. The
 * change and select handlers store the player's choices in the globals and tick the matching radio
 * button. GO! turns the ticked kind into a board location, or reports it not found and keeps the
 * dialog open. The piece vectors kept on the form map a combo line back to its piece and are
 * emptied on destroy.
 */
#include "game/main/find_location_form.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/visibility.h"
#include "game/view/location_names.h"
#include "game/view/pieces_shown.h"
#include "platform/base/wstring.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Starts at end_location, and Cancel and reset put it back, so any outcome other than a successful
// GO! reads as no location.
int find_location_result = end_location;
int find_kind = 0;
int find_sort_alphabetically = 1;
std::string find_placename_text;
std::string find_piece_text;
std::string find_location_text;
int find_sheet_index = 0;

// Puts every remembered choice back to its start value: kind 0 (place name), sort box ticked (1),
// empty texts, sheet 0.
void reset_find_location_form() {
  find_location_result = end_location;
  find_kind = 0;
  find_sort_alphabetically = 1;
  find_placename_text.clear();
  find_piece_text.clear();
  find_location_text.clear();
  find_sheet_index = 0;
}

namespace {

// Numbered from 101 in the order of the header's members, so id_go is 106 and id_class_first is
// 122. The template and the member declarations must agree on these values.
enum : int {
  id_city_b = 101,
  id_loc_b,
  id_unit_b,
  id_alphacheck,
  id_cancel,
  id_go,
  id_name_cb,
  id_unit_cb,
  id_mapsheet_cb,
  id_hex_text,
  id_clb_ns,
  id_clb_s,
  id_ulb_ns,
  id_ulb_s,
  id_label_1,
  id_label_2,
  id_label_3,
  id_label_4,
  id_range_text,
  id_frame_2,
  id_frame_1,
  id_class_first,
};

// Shown in an empty combo box, which is left with no selection, so it is never taken as a chosen
// entry.
constexpr const char* none_defined = "None defined";

// Reads a fixed-size char field that may have no terminator: the text stops at the first NUL or
// after size bytes, whichever comes first.
std::string fixed_text(const char* p, std::size_t size) {
  return std::string(p, strnlen(p, size));
}

// The live sheets: those before the first record whose style is 0.
int live_sheet_count() {
  // With sheet styles 3, 5, 0, 7 the count is 2; nothing after the first zero style is counted.
  int n = 0;
  while (n < static_cast<int>(mapsheet_array.size()) && mapsheet_array[static_cast<std::size_t>(n)].style != 0)
    ++n;
  return n;
}

// Letter case is ignored, so "apple" sorts before "Banana"; names equal but for case compare equal
// and keep their order under stable_sort.
bool sorts_before(const std::string& a, const std::string& b) {
  return wfc::compare_ignoring_case(a, b) < 0;
}

// A location's name with the sheet's name and its blank taken off; a text that does not hold them (one
// naming another sheet, or "Off-Board") is kept whole. `on_sheet` tells which it was.
std::string sheet_local_text(const mapsheet_struct& s, int column, int row, bool* on_sheet = nullptr) {
  // Cleared first, so every early return reports the text as not on the sheet.
  if (on_sheet) *on_sheet = false;
  // Positions outside the board never reach hex_location_text, so row * map_cols + column below
  // stays within the board's locations.
  if (column < 0 || column >= map_cols || row < 0 || row >= map_rows) return "Off-Board";
  // The prefix to strip is the sheet name plus one blank: for sheet "A", the text "A 0101" gives
  // "0101".
  const std::string name = fixed_text(s.sheet_name, sizeof s.sheet_name) + " ";
  const std::string text = hex_location_text(row * map_cols + column);
  // A text no longer than the prefix is kept whole, so a bare sheet name is never cut down to an
  // empty string.
  if (text.size() <= name.size() || text.compare(0, name.size(), name) != 0) return text;
  if (on_sheet) *on_sheet = true;
  return text.substr(name.size());
}

// The sheet's last location: its last column and row belong to it, but on a hex grid the sheet's stagger
// may put the last location half a hex off, in the row (or column) beside them.
std::string sheet_last_text(const mapsheet_struct& s) {
  // For grid_type 1 the row is tried at last_row, then last_row+1, then last_row-1; for grid_type
  // 2 the column moves the same way. The first try that lands on the sheet wins.
  if (grid_type == 1 || grid_type == 2)
    for (int d : {0, 1, -1}) {
      const int c = grid_type == 2 ? s.last_col + d : s.last_col;
      const int r = grid_type == 1 ? s.last_row + d : s.last_row;
      bool on_sheet = false;
      std::string t = sheet_local_text(s, c, r, &on_sheet);
      if (on_sheet) return t;
    }
  // Other grids, and hex grids where no try lands on the sheet, get the text for the last column
  // and row, kept whole if it does not name this sheet.
  return sheet_local_text(s, s.last_col, s.last_row);
}

}  // namespace

bool find_piece_listable(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return false;
  // The unsigned compare rejects negative locations and those at or past hex_count in one test.
  if (static_cast<unsigned>(u->location) >= static_cast<unsigned>(hex_count)) return false;
  if (u->flags & unit_in_pool) return false;
  return unit_visibility(piece) >= 2;
}

std::string find_entry_text(int piece, bool class_first) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return "";
  const class_struct* c = class_at(u->class_index);
  const std::string cls = c ? fixed_text(c->name, sizeof c->name) : std::string();
  std::string name = fixed_text(u->name, sizeof u->name);
  // Only what the player may see in full names the piece.
  if (unit_visibility(piece) < 3)
    name = "Unknown Piece";
  else if (name.empty())
    name = "No ID";
  const std::string where = hex_location_text(u->location);
  // Class "Inf" and name "3rd" give "Inf (3rd)  where" with class_first, else "3rd (Inf)  where";
  // two blanks come before the location, which is shown even for an unknown piece.
  return class_first ? cls + " (" + name + ")  " + where : name + " (" + cls + ")  " + where;
}

find_piece_lists build_find_piece_lists(bool class_first) {
  find_piece_lists l;
  std::vector<int> found;
  // Every piece index from 0 to unit_count-1 is tested; order_as_shown then reorders the
  // survivors, using their entry texts as the key.
  for (int p = 0; p < unit_count; ++p)
    if (find_piece_listable(p)) found.push_back(p);
  // The pieces the player sees fully in table order, the others after them by their lines: where such a
  // line stood among his would tell which hidden piece is new.
  for (const shown_piece& s :
       order_as_shown(found, [class_first](int p) { return find_entry_text(p, class_first); }))
    l.in_order.push_back({find_entry_text(s.piece, class_first), s.piece});
  // One sort, not a shifting insertion per entry: thousands of pieces open the form at once.
  l.sorted = l.in_order;
  // stable_sort keeps in_order's order among texts equal but for case. Each entry's piece moves
  // with its text, so line k of either vector still names its own piece.
  std::stable_sort(l.sorted.begin(), l.sorted.end(),
                   [](const ustruct& a, const ustruct& b) { return sorts_before(a.text, b.text); });
  return l;
}

find_placename_lists build_find_placename_lists() {
  find_placename_lists l;
  // The array ends at the first record whose hex is end_location; records after it are never read.
  for (const placename_struct& p : placename_array) {
    if (p.hex == end_location) break;
    l.in_order.push_back(fixed_text(p.text, sizeof p.text));
  }
  l.sorted = l.in_order;
  std::stable_sort(l.sorted.begin(), l.sorted.end(), sorts_before);
  return l;
}

std::string sheet_number_format(int sheet) {
  // Empty for a board without map sheets, or for an index outside the live sheets, including -1
  // from a combo box with no selection.
  if (!map_uses_mapsheets || sheet < 0 || sheet >= live_sheet_count()) return "";
  const mapsheet_struct& s = mapsheet_array[static_cast<std::size_t>(sheet)];
  // Bit 0x02 puts columns before rows; bits 0x04 and 0x08 mark columns and rows 'n' instead of
  // 'a'. For example, style 0x0E with two characters each gives "Style: [xxyy]   Format: [nnnn]".
  const bool columns_first = (s.style & 0x02) != 0;
  const std::string xs(s.col_chars, 'x'), ys(s.row_chars, 'y');
  const std::string cols(s.col_chars, (s.style & 0x04) ? 'n' : 'a');
  const std::string rows(s.row_chars, (s.style & 0x08) ? 'n' : 'a');
  std::string line = "Style: [" + (columns_first ? xs + ys : ys + xs) + "]   Format: [" +
                     (columns_first ? cols + rows : rows + cols) + "]   ";
  const std::string first = sheet_local_text(s, s.first_col, s.first_row);
  const std::string last = sheet_last_text(s);
  return line + "Range: (" + first + " - " + last + ")";
}

const wfc::DialogTemplate ID_find_map_loc_form{
    "ID_find_map_loc_form",
    "Find/Goto Board Location",
    {0, 0, 300, 214},
    wfc::modal_frame,
    "10.MS Sans Serif.Bold",
    {{id_city_b, "city_b", wfc::radio_button, {10, 34, 92, 12}, "Find a Placename:", wfc::group},
     {id_loc_b, "loc_b", wfc::radio_button, {10, 128, 92, 12}, "Find a Location:", {}},
     {id_unit_b, "unit_b", wfc::radio_button, {10, 52, 92, 12}, "Find a Piece:", {}},
     {id_alphacheck, "alphacheck", wfc::check_box, {10, 70, 280, 10},
      "Sort Placenames/Piece Classes alphabetically.", {}},
     {id_cancel, "cancel", wfc::push_button, {166, 188, 70, 20}, "Cancel", wfc::cancel_button},
     {id_go, "go", wfc::push_button, {64, 188, 70, 20}, "GO!", wfc::default_button},
     {id_name_cb, "name_cb", wfc::combo_box, {104, 33, 186, 90}, "", wfc::limit(25)},
     // No typing limit here: the box's edit field would cut the chosen entry, which is longer, to it.
     {id_unit_cb, "unit_cb", wfc::combo_box, {104, 51, 186, 90}, "", {}},
     {id_mapsheet_cb, "mapsheet_cb", wfc::combo_box, {150, 127, 60, 60}, "", wfc::limit(10)},
     {id_hex_text, "hex_text", wfc::edit, {150, 143, 60, 12}, "", wfc::limit(10)},
     {id_clb_ns, "clb_ns", wfc::list_box, {0, 0, 8, 8}, "", wfc::hidden},
     {id_clb_s, "clb_s", wfc::list_box, {0, 0, 8, 8}, "", wfc::hidden | wfc::sorted},
     {id_ulb_ns, "ulb_ns", wfc::list_box, {0, 0, 8, 8}, "", wfc::hidden},
     {id_ulb_s, "ulb_s", wfc::list_box, {0, 0, 8, 8}, "", wfc::hidden | wfc::sorted},
     {id_label_1, "label_1", wfc::label, {10, 8, 280, 22},
      "Finding Placenames and Pieces:  Click the down icon to pick from list, or type in a few letters and "
      "hit the Up/Down Arrow KEY.",
      wfc::word_wrap},
     {id_label_2, "label_2", wfc::label, {10, 112, 280, 10},
      "Select the mapsheet (if used), and type in the location/hex ID.", {}},
     {id_label_3, "label_3", wfc::label, {104, 128, 44, 10}, "Mapsheet:", {}},
     {id_label_4, "label_4", wfc::label, {104, 144, 44, 10}, "Location #:", {}},
     {id_range_text, "range_text", wfc::label, {10, 162, 280, 10}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {4, 106, 292, 72}, "", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 4, 292, 98}, "", {}},
     {id_class_first, "class_first", wfc::check_box, {10, 84, 280, 10},
      "Sort Pieces by Class first, then individual ID.", {}}}};

// The create handler fills the form from the remembered globals; every other handler keeps those
// globals and the ticked kind in step with the controls.
find_map_loc_form::find_map_loc_form() : wfc::Form(ID_find_map_loc_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    find_map_loc_init();
    return false;
  });
  name_cb.bind(wfc::ev::change, [this](wfc::Event&) {
    // What the player types chooses the entry it names, if any: GO! goes by the chosen entry.
    const wfc::WString typed = name_cb.edit_text();
    // find_exact gives a negative index when no entry matches, which leaves none chosen. The typed
    // text is written back afterwards so the edit field keeps what was typed.
    name_cb.set_selected(name_cb.find_exact(typed));
    name_cb.set_edit_text(typed);
    choose_kind(city_b);
    return false;
  });
  name_cb.bind(wfc::ev::select_change, [this](wfc::Event&) {
    const int k = name_cb.selected();
    // Only a real selection updates the remembered text; -1 leaves it as it was.
    if (k >= 0) find_placename_text = name_cb.item(k).bytes();
    choose_kind(city_b);
    return false;
  });
  unit_cb.bind(wfc::ev::select_change, [this](wfc::Event&) {
    const int k = unit_cb.selected();
    if (k >= 0) find_piece_text = unit_cb.item(k).bytes();
    choose_kind(unit_b);
    return false;
  });
  mapsheet_cb.bind(wfc::ev::select_change, [this](wfc::Event&) {
    choose_kind(loc_b);
    // A selection of -1 is stored as is, and the format line is then empty.
    find_sheet_index = mapsheet_cb.selected();
    show_sheet_number_format(find_sheet_index);
    return false;
  });
  hex_text.bind(wfc::ev::change, [this](wfc::Event&) {
    choose_kind(loc_b);
    // Stored on every change, so the typed text is remembered after Cancel as well as after GO!.
    find_location_text = hex_text.text().bytes();
    return false;
  });
  alphacheck.bind(wfc::ev::click, [this](wfc::Event&) {
    // The lists are rebuilt and refilled before find_sort_alphabetically is stored; fill_find_box
    // reads the check box itself, not the global.
    build_find_entries();
    fill_find_placename_box();
    fill_find_piece_box();
    find_sort_alphabetically = alphacheck.checked() ? 1 : 0;
    return false;
  });
  class_first.bind(wfc::ev::click, [this](wfc::Event&) {
    // Sorting by class first changes every piece's text, so the piece lists are rebuilt; the place
    // name box does not depend on it and is left alone.
    build_find_entries();
    fill_find_piece_box();
    return false;
  });
  go.bind(wfc::ev::click, [this](wfc::Event&) {
    find_go_click();
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    find_location_result = end_location;
    close(wfc::id_cancel);
    return true;
  });
  bind(wfc::ev::destroy, [this](wfc::Event&) {
    // Emptied along with the window; only the form's own handlers read them, and only while it is
    // open.
    find_pieces = {};
    find_pieces_sorted = {};
    return false;
  });
}

void find_map_loc_form::choose_kind(wfc::RadioButton& b) {
  // Ticks b and unticks the other two, so a handler can switch the kind without the player
  // clicking the button.
  for (wfc::RadioButton* r : {&city_b, &loc_b, &unit_b}) r->set_checked(r == &b);
}

void find_map_loc_form::find_map_loc_init() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_tab_order_by_id();
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&alphacheck, &name_cb, &unit_cb, &mapsheet_cb,
                                                              &hex_text, &range_text, &class_first})
    c->set_font("8.MS Sans Serif.Bold");
  label_3.set_font("10.MS Sans Serif.Bold.Italic");
  label_4.set_font("10.MS Sans Serif.Bold.Italic");
  cancel.set_font("12.MS Sans Serif.Bold");
  go.set_font("12.MS Sans Serif.Bold");
  alphacheck.set_checked(find_sort_alphabetically != 0);
  // Ticked at every opening; unlike the sort box, its state is not remembered.
  class_first.set_checked(true);
  for (wfc::ListBox* l : {&clb_ns, &clb_s, &ulb_ns, &ulb_s}) l->hide();

  // The hidden lists must be filled before either combo box, because fill_find_box copies from
  // them.
  build_find_entries();
  fill_find_piece_box();
  fill_find_placename_box();

  mapsheet_cb.clear();
  const int sheets = live_sheet_count();
  for (int s = 0; s < sheets; ++s) {
    const mapsheet_struct& m = mapsheet_array[static_cast<std::size_t>(s)];
    mapsheet_cb.add(wfc::WString(fixed_text(m.sheet_name, sizeof m.sheet_name)));
  }
  // A sheet remembered from a board with more sheets is not selected here; the format line stays empty.
  mapsheet_cb.set_selected(find_sheet_index >= 0 && find_sheet_index < sheets ? find_sheet_index : -1);
  show_sheet_number_format(find_sheet_index);
  hex_text.set_text(wfc::WString(find_location_text));
  // Kind 1 ticks the piece button, 2 the location button, and any other value the place name
  // button.
  choose_kind(find_kind == 1 ? unit_b : find_kind == 2 ? loc_b : city_b);
}

void find_map_loc_form::build_find_entries() {
  find_placename_lists names = build_find_placename_lists();
  clb_ns.clear();
  clb_s.clear();
  // Both lists hold their lines in the order given, so line k of the sorted one is its k-th sorted name.
  for (std::size_t k = 0; k < names.in_order.size(); ++k) {
    clb_ns.insert(static_cast<int>(k), wfc::WString(names.in_order[k]));
    clb_s.insert(static_cast<int>(k), wfc::WString(names.sorted[k]));
  }
  // Kept so the place name fill and placename_location use the count the lists were built with.
  placename_count_ = static_cast<int>(names.in_order.size());

  find_piece_lists pieces = build_find_piece_lists(class_first.checked());
  ulb_ns.clear();
  ulb_s.clear();
  for (std::size_t k = 0; k < pieces.in_order.size(); ++k) {
    ulb_ns.insert(static_cast<int>(k), wfc::WString(pieces.in_order[k].text));
    ulb_s.insert(static_cast<int>(k), wfc::WString(pieces.sorted[k].text));
  }
  // Kept on the form so a selected line k can be looked up in whichever vector matches the visible
  // box.
  find_pieces = std::move(pieces.in_order);
  find_pieces_sorted = std::move(pieces.sorted);
}

namespace {

// Copies the sorted or unsorted hidden list into a visible combo box, then selects the remembered
// text: an exact match first, then the first entry starting with it, else entry 0. With no entries
// it shows "None defined", disables the box and its radio button, and unticks that button.
void fill_find_box(wfc::ComboBox& box, wfc::ListBox& sorted, wfc::ListBox& unsorted, int count, bool use_sorted,
                   std::string& remembered, wfc::RadioButton& kind) {
  box.clear();
  if (count == 0) {
    box.add(none_defined);
    box.set_selected(-1);
    box.set_edit_text(none_defined);
    box.enable(false);
    kind.set_checked(false);
    kind.enable(false);
    return;
  }
  wfc::ListBox& from = use_sorted ? sorted : unsorted;
  for (int k = 0; k < count; ++k) box.insert(k, from.item(k));
  box.enable(true);
  int found = -1;
  if (!remembered.empty()) {
    found = box.find_exact(wfc::WString(remembered));
    if (found < 0) found = box.find_prefix(wfc::WString(remembered));
    if (found < 0) remembered.clear();
  }
  if (found < 0) found = 0;
  box.set_selected(found);
  // remembered always ends up as the selected entry's text: a remembered "Ber" whose prefix match
  // is "Berlin" becomes "Berlin".
  remembered = box.item(found).bytes();
  box.set_edit_text(wfc::WString(remembered));
}

}  // namespace

void find_map_loc_form::fill_find_piece_box() {
  // The count comes from find_pieces, which build_find_entries fills in step with ulb_ns and
  // ulb_s.
  fill_find_box(unit_cb, ulb_s, ulb_ns, static_cast<int>(find_pieces.size()), alphacheck.checked(),
                find_piece_text, unit_b);
}

void find_map_loc_form::fill_find_placename_box() {
  fill_find_box(name_cb, clb_s, clb_ns, placename_count_, alphacheck.checked(), find_placename_text, city_b);
}

void find_map_loc_form::show_sheet_number_format(int sheet) {
  range_text.set_text(wfc::WString(sheet_number_format(sheet)));
}

int find_map_loc_form::placename_location() {
  const int k = name_cb.selected();
  // The lookup goes by text, so when two place names share a text, the first one's hex is
  // returned.
  const std::string text = k >= 0 ? name_cb.item(k).bytes() : std::string();
  int n = 0;
  for (const placename_struct& p : placename_array) {
    // Stops at the end marker or after placename_count_ records, whichever comes first.
    if (p.hex == end_location || n >= placename_count_) break;
    if (fixed_text(p.text, sizeof p.text) == text) return p.hex;
    ++n;
  }
  return end_location;
}

void find_map_loc_form::find_go_click() {
  // Unsigned, so a negative hex from a lookup compares as too large and fails the range test
  // below.
  unsigned location = end_location;
  if (city_b.checked()) {
    find_kind = 0;
    location = static_cast<unsigned>(placename_location());
  } else if (unit_b.checked()) {
    find_kind = 1;
    const int k = unit_cb.selected();
    // Line k of the visible box is entry k of the vector filled in the same order: the sorted one
    // when the sort box is ticked.
    const std::vector<ustruct>& list = alphacheck.checked() ? find_pieces_sorted : find_pieces;
    // "None defined", or an edit that left no entry chosen, stands for no piece.
    if (k >= 0 && k < static_cast<int>(list.size()))
      if (const unit_info_struct* u = piece_at(list[static_cast<std::size_t>(k)].piece))
        location = static_cast<unsigned>(u->location);
  } else if (loc_b.checked()) {
    find_kind = 2;
    const std::string text = hex_text.text().bytes();
    if (map_uses_mapsheets && live_sheet_count() > 0) {
      // The selected sheet, which may be -1, and the typed text go to sheet_location_to_hex as
      // they are.
      location = static_cast<unsigned>(sheet_location_to_hex(mapsheet_cb.selected(), text));
    } else {
      // A board without sheets names its locations by number.
      int n = -1;
      // The whole text must parse: "12a" and " 12" are refused, and an empty text leaves n at -1.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec == std::errc() && end == text.data() + text.size() && n >= 0) location = static_cast<unsigned>(n);
    }
  }
  // The end marker and any index past the board's locations are refused with a message, and the
  // form stays open for another try.
  if (location >= static_cast<unsigned>(end_location) || location >= static_cast<unsigned>(hex_count)) {
    wfc::message_box("Location Not Found!", "The location you entered could not be found!\n\rPlease try again.",
                     wfc::Icon::error);
    return;
  }
  find_location_result = static_cast<int>(location);
  // Closes with id_go (106), the GO! button's identifier, as the dialog's result.
  close(id_go);
}

bool find_map_loc_form_create(wfc::Form* parent) {
  find_map_loc_form dialog;
  // A negative result from create means the form could not be made; the player's choice is read
  // from find_location_result, not from this value.
  return dialog.create(parent) >= 0;
}

}  // namespace kvrgame
