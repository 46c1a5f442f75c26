/*
 * Edits the stack definitions in stack_array, whose records end at one whose symbol is
 * stack_end_symbol. Three modal forms share the table: the editor saves or clears the definition
 * shown in its controls, the chooser picks one of a symbol's several definitions, and the priority
 * form swaps neighbouring definitions. The editor and the chooser talk through stack_pick_symbol,
 * stack_pick_index and stack_pick_mode: the chooser writes them, and the editor reads them after
 * the chooser's modal create returns. stack_symbols_command runs the editor on a saved copy of the
 * table and offers the changes to definitions for all players for agreement, with the copy to put
 * back.
 */
#include "game/play/edit_stack_symbols_form.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/display_pictures.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/symbol_picture.h"
#include "game/view/view_state.h"
#include "platform/gdi/bitmap.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int stack_pick_symbol = 0;
int stack_pick_index = -1;
// The chooser's answer: 1 edits, 0 deletes the picked definition, and -1 deletes all of the
// symbol's definitions (-1 is also the editor's idle value). -2 means the chooser was cancelled or
// has not answered.
int stack_pick_mode = -2;
// The class-box row of each class, indexed by class; -1 when the class has no row.
std::vector<int> stack_class_positions;

void reset_stack_definition_editing() {
  stack_pick_symbol = 0;
  stack_pick_index = -1;
  stack_pick_mode = -2;
  stack_order_selection = 0;  // kept in the view state, shared with the pool order dialog
  stack_class_positions.clear();
}

namespace {

const wfc::Color blue = wfc::rgb(0, 0, 255);
const wfc::Color dark_blue = wfc::rgb(0, 0, 128);
const wfc::Color red = wfc::rgb(255, 0, 0);
const wfc::Color black = wfc::rgb(0, 0, 0);
const wfc::Color light_grey = wfc::rgb(192, 192, 192);

wfc::Color dialog_colour() {
  return wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue);
}

gdi::Color picture_background() {
  return gdi::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue);
}

// A fixed-size name field, cut at its first NUL or at its size when it has none.
std::string field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// A symbol index outside both the symbol count and the loaded table gives an empty name.
std::string symbol_name(int s) {
  if (s < 0 || s >= unit_sym_count || static_cast<std::size_t>(s) >= unit_sym_dat.size()) return {};
  const symbol_struct& sym = unit_sym_dat[static_cast<std::size_t>(s)];
  return field(sym.name, sizeof sym.name);
}

std::string class_name_of(int c) {
  const class_struct* k = class_at(c);
  return k ? field(k->name, sizeof k->name) : std::string();
}

// The all-players value and 255 have names of their own. Any other negative owner, a missing
// player table or an index past the players reads "Unknown".
std::string owner_name(int owner) {
  if (owner == owner_all_players) return "All Players";
  if (owner < 0 || !player_array) return "Unknown";
  if (owner == 255) return "Visitor";
  if (owner >= player_count()) return "Unknown";
  const player_struct& p = player_array[static_cast<std::size_t>(owner)];
  return field(p.name, sizeof p.name);
}

// The caption of the editor's refusals.
constexpr char stack_caption[] = "Stack Definitions";

// No bounds check: callers pass indices below stack_definition_count() or the end record's own
// index.
stack_struct& definition(int i) {
  return stack_array[static_cast<std::size_t>(i)];
}

// A definition is its owner's; one for all players is the game's, shown to every player alike, whose
// agreement (in a game without a gamemaster) the command asks once, naming the change, as the form closes.
bool may_keep_definition(int owner) {
  // A definition the game does not keep is decided by may_change_or_refuse, which shows its own
  // refusal. For the game's definitions, only may_change allowing the change outright lets the
  // form make it. Otherwise may_change_or_refuse is called for its message and false comes back.
  const Thing t = Thing::owned_by(owner);
  if (keeper_of(t) != kept_by_the_game) return may_change_or_refuse(t, stack_caption);
  if (may_change(t)) return true;
  may_change_or_refuse(t, stack_caption);
  return false;
}

// The definitions for all players, in their order, as the record names them.
std::vector<std::string> definitions_for_all() {
  // Each entry reads like "Tank (any class, 2/3/4)", and a symbol index outside the symbols reads
  // as "symbol 12". Only these texts are compared, so two tables whose entries read alike count as
  // unchanged.
  std::vector<std::string> out;
  for (std::size_t i = 0; stack_array && i < stack_array.size() && stack_array[i].symbol != stack_end_symbol;
       ++i) {
    const stack_struct& d = stack_array[i];
    if (keeper_of(Thing::owned_by(d.owner)) != kept_by_the_game) continue;
    out.push_back((d.symbol >= 0 && d.symbol < unit_sym_count ? symbol_name(d.symbol)
                                                              : "symbol " + std::to_string(d.symbol)) +
                  " (" +
                  (d.required_class == owner_default_stack ? std::string("any class")
                                                           : class_name_of(d.required_class)) +
                  ", " + std::to_string(d.min_pieces[0]) + "/" + std::to_string(d.min_pieces[1]) + "/" +
                  std::to_string(d.min_pieces[2]) + ")");
  }
  return out;
}

// Counts the definitions with symbol s and stores the first one's index in *first: with symbols 3,
// 5, 3 and s = 3, it returns 2 and first is 0.
int count_with_symbol(int s, int* first = nullptr) {
  int n = 0;
  const int count = stack_definition_count();
  for (int i = 0; i < count; ++i)
    if (definition(i).symbol == s) {
      if (n == 0 && first) *first = i;
      ++n;
    }
  return n;
}

enum : int {
  id_cancel = 101,
  id_save,
  id_save_and_exit,
  id_groupb_1,
  id_groupb_2,
  id_label_1,
  id_label_2,
  id_groupb_3,
  id_groupb_4,
  id_label_3,
  id_label_4,
  id_textb_1,
  id_textb_2,
  id_textb_3,
  id_label_5,
  id_updown_1,
  id_updown_2,
  id_updown_3,
  id_label_6,
  id_stackbox,
  id_classbox,
  id_playerbox,
  id_stack_picture,
  id_piece_picture,
  id_no_type_box,
  id_pick_stack,
  id_sort_button,
  id_sorted_box,
  id_unsorted_box,
  id_label_7,
};

}  // namespace

// Counts the records before the end record; a table with no end record counts all its records.
int stack_definition_count() {
  if (!stack_array) return 0;
  std::size_t n = 0;
  while (n < stack_array.size() && stack_array[n].symbol != stack_end_symbol) ++n;
  return static_cast<int>(n);
}

// Adds a blank definition at the end and returns its index, or returns -1 after reporting a failed
// allocation. The table grows to n + 2 records: the new record at n and a fresh end record at n +
// 1.
int append_stack_definition() {
  const int n = stack_definition_count();
  // The larger table is made before the old one goes, so running out of memory loses no definition.
  if (!stack_array.resize(static_cast<std::size_t>(n), static_cast<std::size_t>(n) + 2)) {
    wfc::message_box("Allocation Failure",
                     "Memory for the new definition could not be allocated. \n\rOperation aborted.",
                     wfc::Icon::error);
    return -1;
  }
  definition(n) = stack_struct{};
  definition(n + 1) = stack_struct{};
  definition(n + 1).symbol = stack_end_symbol;
  return n;
}

// Copies each later record, the end record included, one place down while the table keeps its
// size. With 3 definitions, deleting 1 copies record 2 to 1 and the end record from 3 to 2.
bool delete_stack_definition(int i) {
  const int n = stack_definition_count();
  if (i < 0 || i >= n) return false;
  for (int j = i; j < n; ++j) definition(j) = definition(j + 1);
  return true;
}

// Swaps definition r with the neighbour step places away and returns where it went. A move past
// either end returns r and leaves game_changed alone.
int move_stack_definition(int r, int step) {
  const int n = stack_definition_count();
  const int to = r + step;
  if (r < 0 || r >= n || to < 0 || to >= n) return r;
  std::swap(definition(r), definition(to));
  game_changed = 1;
  return to;
}

// Gives the list's new top row, keeping row r between 4 and 13 rows below it. Top 0 with row 20
// gives 7, top 10 with row 12 gives 8, and row 2 gives -2, which is raised to 0.
int stack_order_top_row(int top, int r) {
  if (r - top < 4)
    top = r - 4;
  else if (r - top > 13)
    top = r - 13;
  return std::max(0, top);
}

// A priority-list row: the symbol, the required class or "None", the three zoom minimums and the
// owner.
std::string stack_order_row(int i) {
  const stack_struct& d = definition(i);
  std::string row = symbol_name(d.symbol) + "     [REQ: ";
  row += d.required_class == owner_default_stack ? std::string("None    ") : class_name_of(d.required_class);
  row += "]    " + std::to_string(d.min_pieces[0]) + "/" + std::to_string(d.min_pieces[1]) + "/" +
         std::to_string(d.min_pieces[2]) + "   (" + owner_name(d.owner) + ")";
  return row;
}

// A chooser row: the same facts in the chooser's wording.
std::string stack_pick_row(int i) {
  const stack_struct& d = definition(i);
  std::string row = symbol_name(d.symbol) + ":  ";
  row += d.required_class == owner_default_stack ? std::string("No Class") : class_name_of(d.required_class);
  row += " Required  (" + std::to_string(d.min_pieces[0]) + "-" + std::to_string(d.min_pieces[1]) + "-" +
         std::to_string(d.min_pieces[2]) + ") (" + owner_name(d.owner) + ")";
  return row;
}

// ---- the editor ----

const wfc::DialogTemplate ID_edit_stack_symbols_form{
    "ID_edit_stack_symbols_form",
    "Stack Definitions",
    {0, 0, 452, 290},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_cancel, "cancel", wfc::push_button, {372, 266, 72, 18}, "Done", wfc::cancel_button},
     {id_save, "save", wfc::push_button, {214, 266, 72, 18}, "Save", {}},
     {id_save_and_exit,
      "save_and_exit",
      wfc::push_button,
      {292, 266, 72, 18},
      "Save/Exit",
      wfc::default_button},
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 34, 180, 96}, " Stack Symbol ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {192, 34, 254, 96}, " Required Piece ", {}},
     {id_label_1, "label_1", wfc::label, {12, 48, 168, 10}, "The symbol displayed on the map.", {}},
     {id_label_2, "label_2", wfc::label, {198, 48, 170, 10}, "This (class) type MUST be in the stack", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 134, 180, 90}, " Pieces in Stack ", {}},
     {id_groupb_4, "groupb_4", wfc::group_box, {192, 134, 254, 90}, " Owning Player ", {}},
     {id_label_3,
      "label_3",
      wfc::label,
      {12, 148, 168, 20},
      "The stack must include at least this many pieces (per zoom level):",
      wfc::word_wrap},
     {id_label_4,
      "label_4",
      wfc::label,
      {6, 4, 440, 26},
      "A Stack is a single symbol which represents more than one piece on the map when there is not enough "
      "space to display all of the symbols.",
      wfc::word_wrap},
     {id_textb_1, "textb_1", wfc::edit, {16, 186, 24, 12}, "2", {}},
     {id_updown_1, "updown_1", wfc::up_down, {40, 186, 10, 12}, "", wfc::wrap_around},
     {id_textb_2, "textb_2", wfc::edit, {72, 186, 24, 12}, "2", {}},
     {id_updown_2, "updown_2", wfc::up_down, {96, 186, 10, 12}, "", wfc::wrap_around},
     {id_textb_3, "textb_3", wfc::edit, {128, 186, 24, 12}, "2", {}},
     {id_updown_3, "updown_3", wfc::up_down, {152, 186, 10, 12}, "", wfc::wrap_around},
     {id_label_5, "label_5", wfc::label, {12, 172, 168, 12}, "Zoom 1   Zoom 2   Zoom 3", {}},
     {id_label_6,
      "label_6",
      wfc::label,
      {198, 148, 170, 20},
      "Only this player's pieces will be included in the stack:",
      wfc::word_wrap},
     {id_stackbox, "stackbox", wfc::combo_box, {12, 60, 168, 150}, "", wfc::drop_down_list},
     {id_classbox, "classbox", wfc::combo_box, {198, 60, 242, 150}, "", wfc::drop_down_list},
     {id_playerbox, "playerbox", wfc::combo_box, {198, 172, 242, 150}, "", wfc::drop_down_list},
     {id_stack_picture, "stack_picture", wfc::paint_area, {12, 76, 48, 48}, "", {}},
     {id_piece_picture, "piece_picture", wfc::paint_area, {198, 76, 48, 48}, "", {}},
     {id_no_type_box,
      "no_type_box",
      wfc::check_box,
      {250, 92, 194, 12},
      "No type required - use this stack as the player's default.",
      wfc::word_wrap},
     {id_pick_stack, "pick_stack", wfc::push_button, {70, 90, 54, 16}, "Pick One", {}},
     {id_sort_button, "sort_button", wfc::push_button, {6, 266, 60, 18}, "Sort", {}},
     {id_sorted_box, "sorted_box", wfc::list_box, {0, 0, 10, 10}, "", wfc::sorted | wfc::hidden},
     {id_unsorted_box, "unsorted_box", wfc::list_box, {0, 0, 10, 10}, "", wfc::hidden},
     {id_label_7,
      "label_7",
      wfc::label,
      {6, 230, 440, 24},
      "Note:  To 'delete' stack symbols, use the 'Clear' button.  When finished, click 'Done'.",
      wfc::word_wrap}}};

edit_stack_symbols_form::edit_stack_symbols_form()
    : wfc::Form(ID_edit_stack_symbols_form, wfc::FormKind::modal),
      cancel(*this, id_cancel),
      save(*this, id_save),
      save_and_exit(*this, id_save_and_exit),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      groupb_3(*this, id_groupb_3),
      groupb_4(*this, id_groupb_4),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      label_6(*this, id_label_6),
      label_7(*this, id_label_7),
      textb_1(*this, id_textb_1),
      textb_2(*this, id_textb_2),
      textb_3(*this, id_textb_3),
      updown_1(*this, id_updown_1),
      updown_2(*this, id_updown_2),
      updown_3(*this, id_updown_3),
      stackbox(*this, id_stackbox),
      classbox(*this, id_classbox),
      playerbox(*this, id_playerbox),
      stack_picture(*this, id_stack_picture),
      piece_picture(*this, id_piece_picture),
      no_type_box(*this, id_no_type_box),
      pick_stack(*this, id_pick_stack),
      sort_button(*this, id_sort_button),
      sorted_box(*this, id_sorted_box),
      unsorted_box(*this, id_unsorted_box) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  // The class-row map lives only while the editor is open.
  bind(wfc::ev::destroy, [](wfc::Event&) {
    stack_class_positions.clear();
    return false;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cancel);
    return true;
  });
  save.bind(wfc::ev::click, [this](wfc::Event&) {
    on_save();
    return true;
  });
  // Save/Exit closes the form even when the save was refused or cancelled.
  save_and_exit.bind(wfc::ev::click, [this](wfc::Event&) {
    on_save();
    close(id_save_and_exit);
    return true;
  });
  stackbox.bind(wfc::ev::select_end, [this](wfc::Event&) {
    on_stackbox_choice();
    return false;
  });
  classbox.bind(wfc::ev::select_end, [this](wfc::Event&) {
    on_classbox_choice();
    return false;
  });
  // Opening the class list turns its text back to black after the default tick greyed it.
  classbox.bind(wfc::ev::drop_down, [this](wfc::Event&) {
    classbox.set_text_color(black);
    return false;
  });
  playerbox.bind(wfc::ev::select_end, [this](wfc::Event&) {
    on_playerbox_choice();
    return false;
  });
  stack_picture.bind(wfc::ev::paint, [this](wfc::Event&) {
    draw_stack_picture(false);
    return true;
  });
  // Each repaint of the class picture also reapplies the default tick's state, which hides the
  // picture while the box is ticked.
  piece_picture.bind(wfc::ev::paint, [this](wfc::Event&) {
    apply_no_type_state();
    draw_piece_picture(false);
    return true;
  });
  no_type_box.bind(wfc::ev::click, [this](wfc::Event&) {
    apply_no_type_state();
    return false;
  });
  pick_stack.bind(wfc::ev::click, [this](wfc::Event&) {
    on_pick();
    return true;
  });
  sort_button.bind(wfc::ev::click, [this](wfc::Event&) {
    on_sort();
    return true;
  });
}

bool edit_stack_symbols_form::on_create(wfc::Event&) {
  set_background(dialog_colour());
  sorted_box.hide();
  unsorted_box.hide();
  for (wfc::Control* c : {static_cast<wfc::Control*>(&cancel), static_cast<wfc::Control*>(&save),
                          static_cast<wfc::Control*>(&save_and_exit), static_cast<wfc::Control*>(&pick_stack),
                          static_cast<wfc::Control*>(&sort_button), static_cast<wfc::Control*>(&groupb_1),
                          static_cast<wfc::Control*>(&groupb_2), static_cast<wfc::Control*>(&groupb_3),
                          static_cast<wfc::Control*>(&groupb_4)})
    c->set_font("12.MS Sans Serif.Bold");
  label_4.set_font("10.MS Sans Serif.Bold");
  label_4.set_text_color(dark_blue);
  label_5.set_font("10.MS Sans Serif.Bold");
  for (wfc::Edit* e : {&textb_1, &textb_2, &textb_3}) e->set_font("8.MS Sans Serif.Bold");
  cancel.set_tool_tip(wfc::WString("Exit without saving the current definition."));
  save.set_tool_tip(wfc::WString("Save the current definition and continue editing."));
  save_and_exit.set_tool_tip(wfc::WString("Save the current definition and close the form."));
  pick_stack.set_tool_tip(
      wfc::WString("Clear (delete) this stack definition or Pick an existing definition to edit/delete."));
  sort_button.set_tool_tip(wfc::WString("Sort Existing Stack Definitions"));
  // The editor needs at least one class and one piece symbol; without them it says why and closes
  // at once.
  if (!class_array || class_array[0].symbol == class_end_symbol) {
    wfc::message_box(
        "No Classes Defined",
        "There are no piece classes defined.  You will need \n\rto create some before defining a "
        "stack.",
        wfc::Icon::error);
    close(id_cancel);
    return false;
  }
  if (unit_sym_dat.empty() || unit_sym_count == 0) {
    wfc::message_box(
        "No Piece Symbols Defined",
        "There are no piece symbols defined for this game.  You will need \n\rto create some before "
        "defining classes or stacks.",
        wfc::Icon::error);
    close(id_cancel);
    return false;
  }
  // Every class starts with no row; fill_classbox gives rows only to the classes it lists.
  stack_class_positions.assign(class_array.size(), -1);
  stack_pick_mode = -1;
  // Each zoom level's minimum runs from 2 to 6 and starts at 2.
  for (wfc::UpDown* u : {&updown_1, &updown_2, &updown_3}) {
    u->set_range(2, 6);
    u->set_position(2);
  }
  fill_stackbox();
  stackbox.set_selected(0);
  fill_classbox();
  classbox.set_selected(-1);
  // The box shows "None " only when it has no rows; otherwise row 0 is chosen next.
  classbox.set_edit_text(wfc::WString("None "));
  if (classbox.count() > 0) classbox.set_selected(0);
  fill_playerbox();
  // update_pick_button loads symbol 0's definition into the controls when the symbol has exactly
  // one, so it must run after all three boxes are filled.
  update_pick_button();
  apply_no_type_state();
  draw_stack_picture(true);
  return false;
}

void edit_stack_symbols_form::fill_stackbox() {
  stackbox.clear();
  // A symbol's row is marked when a definition already uses it. Row s is symbol s, which on_save
  // and on_pick rely on.
  const int n = std::min<int>(unit_sym_count, static_cast<int>(unit_sym_dat.size()));
  for (int s = 0; s < n; ++s)
    stackbox.add(wfc::WString(symbol_name(s) + (count_with_symbol(s) > 0 ? "  [USED: Click/Edit]" : "")));
}

void edit_stack_symbols_form::fill_classbox() {
  // The class names go through a hidden list box first, so that the sorted box can report where
  // each name lands. A class with class_free_symbol, or with card_value_type as its first value
  // type, gets no row.
  wfc::ListBox& work = sort_classes ? sorted_box : unsorted_box;
  work.clear();
  const std::size_t end = class_end_index();
  std::vector<int> listed;
  for (std::size_t c = 0; c < end; ++c) {
    const class_struct& k = class_array[c];
    if (k.symbol == class_free_symbol || k.value_types[0] == card_value_type) continue;
    const int at = work.add(wfc::WString(field(k.name, sizeof k.name)));
    // A name inserted at row `at` pushes every earlier class at or below that row down by one. In
    // the sorted box, "Tank" added at 0 and then "Archer" added at 0 leaves Tank at row 1.
    for (int earlier : listed)
      if (stack_class_positions[static_cast<std::size_t>(earlier)] >= at)
        ++stack_class_positions[static_cast<std::size_t>(earlier)];
    stack_class_positions[c] = at;
    listed.push_back(static_cast<int>(c));
  }
  classbox.clear();
  // The visible box copies the hidden box's final order, which is the order stack_class_positions
  // describes.
  for (int i = 0; i < work.count(); ++i) classbox.add(work.item(i));
}

void edit_stack_symbols_form::fill_playerbox() {
  playerbox.clear();
  // Row 0 is all players and row p + 1 is player p; load_definition, select_owner_of_class and
  // on_save use the same offset.
  playerbox.add(wfc::WString("All Players"));
  const int n = player_count();
  for (int p = 0; p < n; ++p) playerbox.add(wfc::WString(owner_name(p)));
  playerbox.set_selected(0);
}

// Turns the class box's row back into a class index by searching the map; returns -1 when no row
// is chosen or no class has that row.
int edit_stack_symbols_form::selected_class() const {
  const int row = classbox.selected();
  if (row < 0) return -1;
  for (std::size_t c = 0; c < stack_class_positions.size(); ++c)
    if (stack_class_positions[c] == row) return static_cast<int>(c);
  return -1;
}

// Sets the pick button by how many definitions use the chosen symbol. None disables it; one loads
// that definition and makes the button Clear; several make it Pick One, which opens the chooser.
void edit_stack_symbols_form::update_pick_button() {
  int first = -1;
  const int n = count_with_symbol(stackbox.selected(), &first);
  if (n == 0) {
    pick_stack.enable(false);
    return;
  }
  pick_stack.enable(true);
  if (n == 1) {
    load_definition(first);
    pick_stack.set_text(wfc::WString("Clear"));
    pick_stack.set_tool_tip(wfc::WString("Delete the stack definition for this symbol"));
  } else {
    pick_stack.set_text(wfc::WString("Pick One"));
    pick_stack.set_tool_tip(wfc::WString("Pick one of this symbol's stack definitions to edit/delete"));
  }
}

// Shows definition n in the controls. A required class without a row clears the class selection,
// and an owner without a player row leaves the player box as it was.
void edit_stack_symbols_form::load_definition(int n) {
  if (n < 0 || n >= stack_definition_count()) return;
  const stack_struct& d = definition(n);
  if (d.required_class == owner_default_stack) {
    no_type_box.set_checked(true);
    classbox.set_selected(-1);
  } else {
    const int row =
        d.required_class >= 0 && static_cast<std::size_t>(d.required_class) < stack_class_positions.size()
            ? stack_class_positions[static_cast<std::size_t>(d.required_class)]
            : -1;
    classbox.set_selected(row);
    no_type_box.set_checked(false);
  }
  apply_no_type_state();
  if (d.owner == owner_all_players)
    playerbox.set_selected(0);
  else if (d.owner >= 0 && d.owner + 1 < playerbox.count())
    playerbox.set_selected(d.owner + 1);
  wfc::UpDown* updowns[] = {&updown_1, &updown_2, &updown_3};
  for (int z = 0; z < 3; ++z) updowns[z]->set_position(d.min_pieces[z]);
}

// The default tick greys the class box and hides the class picture; without the tick, the picture
// is shown and drawn at once.
void edit_stack_symbols_form::apply_no_type_state() {
  if (no_type_box.checked()) {
    classbox.set_text_color(light_grey);
    piece_picture.hide();
    no_type_box.set_text_color(blue);
  } else {
    no_type_box.set_text_color(black);
    piece_picture.show();
    classbox.show_drop_down(false);
    classbox.set_text_color(black);
    draw_piece_picture(true);
  }
}

// Draws the selected symbol into a bitmap the size of the paint area and copies it there; nothing
// is drawn when the picture cannot be made.
void edit_stack_symbols_form::draw_stack_picture(bool repaint) {
  const wfc::Rect r = stack_picture.rect();
  gdi::Bitmap bitmap;
  if (!draw_symbol_picture(bitmap, stackbox.selected(), r.width, r.height, picture_background())) return;
  gdi::copy_to_paint_area(bitmap, bitmap.bounds(), stack_picture, 0, 0, repaint);
}

void edit_stack_symbols_form::draw_piece_picture(bool repaint) {
  const wfc::Rect r = piece_picture.rect();
  gdi::Bitmap bitmap;
  if (!draw_class_picture(bitmap, selected_class(), r.width, r.height)) return;
  gdi::copy_to_paint_area(bitmap, bitmap.bounds(), piece_picture, 0, 0, repaint);
}

// Moves the player box to the owner of class cls; an unknown class changes nothing.
void edit_stack_symbols_form::select_owner_of_class(int cls) {
  const class_struct* k = class_at(cls);
  if (!k) return;
  // A class that belongs to no player has no row; the owner stays as it was.
  if (k->owner == owner_all_players)
    playerbox.set_selected(0);
  else if (k->owner + 1 < playerbox.count())
    playerbox.set_selected(k->owner + 1);
}

// Setting the mode to -1 drops any earlier pick, so on_save cannot replace a definition picked for
// another symbol.
void edit_stack_symbols_form::on_stackbox_choice() {
  stack_pick_mode = -1;
  update_pick_button();
  stackbox.show_drop_down(false);
  stack_picture.show();
  draw_stack_picture(true);
}

// Choosing a class clears the default tick and moves the player box to the class's owner.
void edit_stack_symbols_form::on_classbox_choice() {
  no_type_box.set_checked(false);
  select_owner_of_class(selected_class());
  apply_no_type_state();
}

// The check runs only when a single player is chosen and a class is required. If that player is
// not the class's owner, OK clears the class and ticks the default, and Cancel puts back the
// class's owner.
void edit_stack_symbols_form::on_playerbox_choice() {
  const int row = playerbox.selected();
  if (row <= 0 || no_type_box.checked()) return;
  const class_struct* k = class_at(selected_class());
  if (!k || k->owner == row - 1) return;
  const int answer =
      wfc::message_box("Owning Player Conflict",
                       "The selected owning player is different than the one that owns the stack's "
                       "\n\rrequired piece type.\n\rIf "
                       "you select OK, the stack's required piece type will be automatically cleared.",
                       wfc::Icon::exclamation, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) {
    select_owner_of_class(selected_class());
    return;
  }
  classbox.set_selected(-1);
  classbox.set_edit_text(wfc::WString(""));
  no_type_box.set_checked(true);
  apply_no_type_state();
}

// Returns true when the user cancels over a clash. With a required class, any other definition
// using that class asks. With the default, only another default of the same owner asks.
// passed_over skips the definition being replaced.
bool edit_stack_symbols_form::duplicate_refused(int r, int o, int passed_over) {
  const int n = stack_definition_count();
  for (int i = 0; i < n; ++i) {
    if (i == passed_over) continue;
    const stack_struct& d = definition(i);
    if (d.required_class != r) continue;
    if (r != owner_default_stack) {
      return wfc::message_box(
                 "Duplicate Required Piece",
                 "At least one other stack definition uses this required piece. \n\rIf multiple "
                 "stack definitions share a common required piece \n\ronly the first stack is "
                 "valid; the others will be ignored. \n\rSelect Yes to continue saving this stack "
                 "(as a new definition), or Cancel to abort.",
                 wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok;
    }
    if (d.owner == o)
      return wfc::message_box(
                 "Duplicate Player Default Stack",
                 "This player already has a default stack defined.  Only\n\r one default stack can "
                 "used per player, any others will be ignored. \n\rSelect OK to continue saving "
                 "this stack, or Cancel to abort.",
                 wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok;
  }
  return false;
}

// Saves the controls as a definition: whether it replaces one or is added depends on how many
// definitions the symbol has and on whether one was picked.
void edit_stack_symbols_form::on_save() {
  const int s = stackbox.selected();
  if (s < 0) return;
  const int r = no_type_box.checked() ? owner_default_stack : selected_class();
  // A definition needs a class or the default's tick: a class of -1 would not survive a save.
  if (r < 0) {
    wfc::message_box(
        "No Required Piece",
        "Select the piece type this stack requires, or tick \"No type required\" \n\rto make it the "
        "player's default stack.",
        wfc::Icon::error);
    return;
  }
  // No player row chosen counts as all players.
  const int o = playerbox.selected() <= 0 ? owner_all_players : playerbox.selected() - 1;
  int first = -1;
  const int same = count_with_symbol(s, &first);
  int target = -1;
  bool checked = false;
  // With one definition for the symbol, Yes saves a new one, No replaces the existing one without
  // the duplicate check, and Cancel stops.
  if (same == 1) {
    const int answer = wfc::message_box("Save As A New Stack?",
                                        "A stack with this symbol is already defined. Do you want to "
                                        "\n\rsave this as a new stack? \n\r\n\r(Select "
                                        "'No' to replace the existing stack definition for this symbol)  ",
                                        wfc::Icon::exclamation, wfc::Buttons::yes_no_cancel);
    if (answer == wfc::id_cancel) return;
    if (answer == wfc::id_no) target = first, checked = true;
  } else if (same >= 2 && stack_pick_mode >= 0 && stack_pick_index >= 0 &&
             stack_pick_index < stack_definition_count()) {
    // With several definitions and one picked for editing, that one is replaced once the duplicate
    // check, passing it over, is accepted; with none picked, a new definition is added.
    if (duplicate_refused(r, o, stack_pick_index)) return;
    target = stack_pick_index;
    checked = true;
  }
  // A definition is its owner's (everybody's for all players): a replaced one is its old owner's too.
  if (!may_keep_definition(o)) return;
  if (target >= 0 && !may_keep_definition(definition(target).owner)) return;
  if (target < 0) {
    // A new definition meets the duplicate check before the table grows, so a cancel leaves the
    // table as it was.
    if (!checked && duplicate_refused(r, o, -1)) return;
    target = append_stack_definition();
    if (target < 0) return;
  }
  stack_struct& d = definition(target);
  d.symbol = s;
  d.required_class = r;
  d.owner = o;
  wfc::UpDown* updowns[] = {&updown_1, &updown_2, &updown_3};
  // The up-downs run from 2 to 6, so each minimum fits in its byte.
  for (int z = 0; z < 3; ++z) d.min_pieces[z] = static_cast<std::uint8_t>(updowns[z]->position());
  game_changed = 1;
  // The symbol box is refilled so the symbol shows as used, then reselected, and the pick button
  // is updated.
  fill_stackbox();
  stackbox.set_selected(s);
  update_pick_button();
}

// Clears the only definition of the chosen symbol, or opens the chooser for one of several and
// acts on its answer.
void edit_stack_symbols_form::on_pick() {
  stack_pick_index = -1;
  stack_pick_mode = 1;
  const int s = stackbox.selected();
  if (s < 0) {
    wfc::message_box("No Stack Selected",
                     "You must first select a stack definition before you can delete it.", wfc::Icon::error);
    return;
  }
  int first = -1;
  const int n = count_with_symbol(s, &first);
  if (n == 0) {
    wfc::message_box("Not a Stack Symbol", "This symbol is not used as a stack symbol.", wfc::Icon::error);
    return;
  }
  if (n == 1) {
    delete_definitions(first, true);
    return;
  }
  stack_pick_symbol = s;
  // The editor hides while the modal chooser runs. The chooser lives in its own block, so it is
  // gone before its answer is used.
  hide();
  {
    get_stack_def_to_edit_form chooser;
    chooser.create(this);
  }
  show();
  // Delete the picked definition, delete all of the symbol's, or load the picked one for editing;
  // a cancel (-2) returns the mode to idle.
  switch (stack_pick_mode) {
    case 0:
      delete_definitions(stack_pick_index, false);
      break;
    case -1:
      delete_definitions(stack_pick_index, true);
      break;
    case 1:
      load_definition(stack_pick_index);
      break;
    default:
      stack_pick_mode = -1;
      break;
  }
}

// Deletes definition index, or every definition with its symbol. The owner of each one is checked
// first, so a single refusal deletes nothing.
void edit_stack_symbols_form::delete_definitions(int index, bool all_of_symbol) {
  if (index < 0 || index >= stack_definition_count()) return;
  const int s = definition(index).symbol;
  for (int i = 0; i < stack_definition_count(); ++i)
    if (i == index || (all_of_symbol && definition(i).symbol == s))
      if (!may_keep_definition(definition(i).owner)) return;
  // The confirmation is asked only for a symbol within the symbol count.
  if (s >= 0 && s < unit_sym_count) {
    if (wfc::message_box(
            "Confirm Deletion",
            "Are you sure you want to delete the stack definition(s) \n\rdisplayed as: " + symbol_name(s),
            wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok)
      return;
  }
  if (all_of_symbol) {
    // Deleting from the end keeps the indices still to visit in place, since each deletion shifts
    // only the records after it.
    for (int i = stack_definition_count() - 1; i >= 0; --i)
      if (definition(i).symbol == s) delete_stack_definition(i);
  } else {
    delete_stack_definition(index);
  }
  game_changed = 1;
  // The symbol row stays selected across the refill, and the pick mode returns to idle.
  const int selected = stackbox.selected();
  fill_stackbox();
  stackbox.set_selected(selected);
  stack_pick_mode = -1;
  update_pick_button();
  stackbox.show_drop_down(false);
  stack_picture.show();
  draw_stack_picture(true);
}

// Opens the priority form only when there are two or more definitions to order.
void edit_stack_symbols_form::on_sort() {
  if (stack_definition_count() < 2) {
    wfc::message_box("Less Than 2 Stacks Defined", "There are not enough stacks defined to sort them.",
                     wfc::Icon::information);
    return;
  }
  reorder_stack_defs_form order;
  order.create(this);
}

// ---- choosing one of a symbol's definitions ----

namespace {
enum : int {
  id_stkbox = 101,
  id_pick_label_1,
  id_edit,
  id_delete_this,
  id_number_text,
  id_picbox,
  id_pick_frame_1,
  id_delete_all,
  id_pick_cancel,
};
}  // namespace

const wfc::DialogTemplate ID_get_stack_def_to_edit_form{
    "ID_get_stack_def_to_edit_form",
    "Select Stack Definition To Edit",
    {0, 0, 300, 140},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_stkbox, "stkbox", wfc::combo_box, {8, 36, 284, 120}, "", wfc::drop_down_list},
     {id_pick_label_1,
      "label_1",
      wfc::label,
      {8, 4, 284, 28},
      "Click on the down arrow and select one of the existing stack definitions for this symbol to Edit or "
      "Delete.",
      wfc::word_wrap},
     {id_edit, "edit", wfc::push_button, {70, 96, 60, 16}, "Edit", wfc::default_button},
     {id_delete_this, "delete_this", wfc::push_button, {136, 96, 60, 16}, "Delete", {}},
     {id_number_text, "number_text", wfc::label, {70, 56, 222, 12}, "", {}},
     {id_picbox, "picbox", wfc::paint_area, {8, 56, 56, 56}, "", {}},
     {id_pick_frame_1, "frame_1", wfc::etched_frame, {66, 90, 226, 44}, "", {}},
     {id_delete_all, "delete_all", wfc::push_button, {202, 96, 60, 16}, "Delete All", {}},
     {id_pick_cancel, "cancel", wfc::push_button, {136, 116, 60, 16}, "Cancel", wfc::cancel_button}}};

get_stack_def_to_edit_form::get_stack_def_to_edit_form()
    : wfc::Form(ID_get_stack_def_to_edit_form, wfc::FormKind::modal),
      stkbox(*this, id_stkbox),
      label_1(*this, id_pick_label_1),
      edit(*this, id_edit),
      delete_this(*this, id_delete_this),
      number_text(*this, id_number_text),
      picbox(*this, id_picbox),
      delete_all(*this, id_delete_all),
      cancel(*this, id_pick_cancel) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  edit.bind(wfc::ev::click, [this](wfc::Event&) {
    choose(1);
    return true;
  });
  delete_this.bind(wfc::ev::click, [this](wfc::Event&) {
    choose(0);
    return true;
  });
  delete_all.bind(wfc::ev::click, [this](wfc::Event&) {
    choose(-1);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    stack_pick_mode = -2;
    close(id_pick_cancel);
    return true;
  });
  picbox.bind(wfc::ev::paint, [this](wfc::Event&) {
    draw_picture(false);
    return true;
  });
}

bool get_stack_def_to_edit_form::on_create(wfc::Event&) {
  set_background(dialog_colour());
  label_1.set_font("10.MS Sans Serif.Bold");
  label_1.set_text_color(dark_blue);
  number_text.set_text_color(red);
  for (wfc::PushButton* b : {&edit, &delete_this, &delete_all, &cancel}) b->set_font("10.MS Sans Serif.Bold");
  edit.set_tool_tip(wfc::WString("Edit the selected stack definition"));
  delete_this.set_tool_tip(wfc::WString("Delete the selected stack definition"));
  delete_all.set_tool_tip(wfc::WString("Delete all definitions for this symbol"));
  // rows_ maps each combo row to its definition index. The first row is picked at once, so Edit
  // without a change of row acts on it.
  rows_.clear();
  const int n = stack_definition_count();
  for (int i = 0; i < n; ++i)
    if (definition(i).symbol == stack_pick_symbol) {
      stkbox.add(wfc::WString(stack_pick_row(i)));
      rows_.push_back(i);
    }
  if (!rows_.empty()) {
    stkbox.set_selected(0);
    stack_pick_index = rows_[0];
  }
  number_text.set_text(
      wfc::WString("(" + std::to_string(rows_.size()) + " Stack Definitions use this symbol)"));
  draw_picture(true);
  // The mode stays -2 unless a button sets it, so closing the chooser any other way reads as a
  // cancel.
  stack_pick_mode = -2;
  return false;
}

// Records the button's mode and the chosen definition. The form closes with id_edit for all three
// buttons; the mode tells them apart.
void get_stack_def_to_edit_form::choose(int mode) {
  stack_pick_mode = mode;
  const int row = stkbox.selected();
  if (row >= 0 && row < static_cast<int>(rows_.size()))
    stack_pick_index = rows_[static_cast<std::size_t>(row)];
  close(id_edit);
}

void get_stack_def_to_edit_form::draw_picture(bool repaint) {
  const wfc::Rect r = picbox.rect();
  gdi::Bitmap bitmap;
  if (!draw_symbol_picture(bitmap, stack_pick_symbol, r.width, r.height, picture_background())) return;
  gdi::copy_to_paint_area(bitmap, bitmap.bounds(), picbox, 0, 0, repaint);
}

// ---- the priority order ----

namespace {
enum : int {
  id_symlist = 101,
  id_done_button,
  id_move_up_button,
  id_move_down_button,
  id_order_label_1,
  id_order_frame_1,
  id_order_label_2 = 109,
};
}  // namespace

const wfc::DialogTemplate ID_reorder_stack_defs_form{
    "ID_reorder_stack_defs_form",
    "Adjust Stack Symbol Priority Order",
    {0, 0, 340, 230},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_symlist, "symlist", wfc::list_box, {8, 20, 250, 200}, "", {}},
     {id_done_button, "done_button", wfc::push_button, {268, 200, 64, 20}, "Done", wfc::default_button},
     {id_move_up_button, "move_up_button", wfc::picture_button, {276, 40, 48, 40}, "", wfc::picture(164)},
     {id_move_down_button, "move_down_button", wfc::picture_button, {276, 90, 48, 40}, "", wfc::picture(163)},
     {id_order_label_1, "label_1", wfc::label, {8, 4, 250, 12}, "Select stack definition to move:", {}},
     {id_order_frame_1, "frame_1", wfc::etched_frame, {266, 34, 68, 102}, "", {}},
     {id_order_label_2,
      "label_2",
      wfc::label,
      {266, 140, 68, 30},
      "Hold Buttons Down For Faster Scroll",
      wfc::word_wrap}}};

reorder_stack_defs_form::reorder_stack_defs_form()
    : wfc::Form(ID_reorder_stack_defs_form, wfc::FormKind::modal),
      symlist(*this, id_symlist),
      done_button(*this, id_done_button),
      move_up_button(*this, id_move_up_button),
      move_down_button(*this, id_move_down_button),
      label_1(*this, id_order_label_1),
      label_2(*this, id_order_label_2) {
  // Registers pictures 163 and 164, which the template's move buttons name, before the form is
  // created.
  register_display_pictures();
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  bind(wfc::ev::destroy, [this](wfc::Event&) {
    stop_holding();
    return false;
  });
  done_button.bind(wfc::ev::click, [this](wfc::Event&) {
    stop_holding();
    close(id_done_button);
    return true;
  });
  // The chosen row is the one the move buttons act on.
  symlist.bind(wfc::ev::select_change, [this](wfc::Event&) {
    stack_order_selection = symlist.selected();
    keep_in_view(stack_order_selection);
    return false;
  });
  // Holding a move button: a press moves once and starts the delay timer, whose tick starts the
  // 100 ms repeat timer that moves once per tick. Releasing the button, Done or closing the form
  // stops both timers.
  auto hold = [this](wfc::PictureButton& b, int step) {
    b.bind(wfc::ev::mouse_down, [this, step](wfc::Event& e) {
      const auto* m = static_cast<const wfc::MouseInfo*>(e.data);
      // A press that carries no mouse details counts as a left press.
      if (!m || m->button == wfc::button_left) start_holding(step);
      return false;
    });
    b.bind(wfc::ev::mouse_up, [this](wfc::Event&) {
      stop_holding();
      return false;
    });
  };
  hold(move_up_button, -1);
  hold(move_down_button, 1);
  delay_timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    repeat_timer.start(100);
    return true;
  });
  repeat_timer.bind(wfc::ev::timer, [this](wfc::Event&) {
    move_once();
    return true;
  });
}

// With no definitions, the form closes at once. No row is shown selected, but the remembered row
// is scrolled into view, and it is the row a move button moves.
bool reorder_stack_defs_form::on_create(wfc::Event&) {
  const int n = stack_definition_count();
  if (n == 0) {
    close(id_done_button);
    return false;
  }
  label_1.set_font("10.MS Sans Serif.Bold");
  label_1.set_text_color(blue);
  label_2.set_font("8.MS Sans Serif.Bold");
  done_button.set_font("12.MS Sans Serif.Bold");
  for (int i = 0; i < n; ++i) symlist.add(wfc::WString(stack_order_row(i)));
  symlist.set_selected(-1);
  keep_in_view(stack_order_selection);
  return false;
}

void reorder_stack_defs_form::keep_in_view(int r) {
  symlist.set_top_index(stack_order_top_row(symlist.top_index(), r));
}

void reorder_stack_defs_form::move_once() {
  const int r = stack_order_selection;
  // The remembered row may come from an earlier list or the pool order dialog: only a row of this list moves.
  if (r < 0 || r >= symlist.count()) return;
  // The order decides which definition applies: both definitions that change places are changed.
  const int other = r + step_;
  // A move past either end checks no permission; move_stack_definition then leaves the order as it
  // is.
  if (other >= 0 && other < stack_definition_count())
    for (int i : {r, other})
      if (!may_change(Thing::owned_by(definition(i).owner))) {
        stop_holding();
        may_change_or_refuse(Thing::owned_by(definition(i).owner), "Adjust Stack Symbol Priority Order");
        return;
      }
  const int to = move_stack_definition(r, step_);
  if (to == r) return;
  // The two rows trade text: remove and insert at r, then at to. With r = 3 and to = 4, rows A, B
  // become B, B, then B, A.
  const wfc::WString a = symlist.item(r), b = symlist.item(to);
  symlist.remove(r);
  symlist.insert(r, b);
  symlist.remove(to);
  symlist.insert(to, a);
  stack_order_selection = to;
  keep_in_view(to);
  symlist.set_selected(to);
}

void reorder_stack_defs_form::start_holding(int step) {
  step_ = step;
  move_once();
  delay_timer.start(200);
}

void reorder_stack_defs_form::stop_holding() {
  delay_timer.stop();
  repeat_timer.stop();
}

void stack_symbols_command(wfc::Form* parent) {
  // The definitions for all players are the game's: what the form changed of them is kept when the player
  // may change them (the others agreeing, in a game without a gamemaster), else the table is put back.
  const std::vector<std::string> before = definitions_for_all();
  // The copy covers the whole table, the end record and any records after it included, and it is
  // what the restore puts back.
  std::vector<stack_struct> table;
  for (std::size_t i = 0; stack_array && i < stack_array.size(); ++i) table.push_back(stack_array[i]);
  {
    edit_stack_symbols_form form;
    form.create(parent);
  }
  const std::vector<std::string> after = definitions_for_all();
  // Only the definitions for all players are compared, so changes to the players' own definitions
  // are kept without asking.
  if (after == before) return;
  std::string now;
  for (const std::string& d : after) now += (now.empty() ? "" : ", ") + d;
  keep_game_change(stack_caption,
                   "Stack definitions for all players set to " + (now.empty() ? std::string("none") : now),
                   [&table] {
                     // An empty copy releases the table; otherwise the table is resized to the
                     // copy's length and overwritten. If the resize fails, the table stays as the
                     // form left it.
                     if (table.empty()) {
                       stack_array.release();
                     } else if (stack_array.resize(0, table.size())) {
                       for (std::size_t i = 0; i < table.size(); ++i) stack_array[i] = table[i];
                     }
                   });
}

}  // namespace kvrgame
