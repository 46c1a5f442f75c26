/*
 * Runs the modal dialog that creates or edits one class. The dialog sets a class's name, display
 * symbol, facing style, owner and hidden symbol, plus eight typed value slots whose names every
 * class shares. The control template is built here and the constructor binds each control's
 * events. On create, set_up picks the class to edit, or adds a fresh slot, and fills every list
 * from the class; it then snapshots the values and the shown entries. A save first runs
 * save_allowed's keeper and consent checks, then stores the value names, the value types and
 * values, then the properties, and records the agreed change text. The file-level globals carry
 * the edited index, the preview symbol and the before-and-after value state between these steps.
 */
#include "game/pieces/new_class_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/sounds.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/value_slots.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/pieces/value_slot_questions.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/card_decks.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/symbol_picture.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

// Index into class_array of the class on screen; -1 until set_up picks or adds one.
int edited_class_index = -1;
int preview_symbol = 0;
// Each slot's type as it was stored before this edit, filled by set_up and take_backup and
// compared with new_value_types when values are stored and recorded.
int old_value_types[8] = {};
int new_value_types[8] = {};
// Byte copy of the edited class's values taken by take_backup; record_class_value_changes compares
// the stored values against it.
std::uint8_t value_backup[32] = {};

namespace {

// The namebox takes 101, and slot_id gives the slot controls 102 through 165 (102 + 8*7 + 7). The
// buttons therefore start at 166 and count up from there.
enum : int {
  id_namebox = 101,
  id_ok_button = 166,
  id_cancel_button,
  id_done_edit_another,
  id_delete_button,
  id_label_7,
  id_label_8,
  id_symbox,
  id_label_13,
  id_facing_style,
  id_label_9,
  id_player_list,
  id_label_10,
  id_hidden_sym_list,
  id_label_11,
  id_hidden_label,
  id_frame_1,
  id_frame_3,
  id_frame_2,
};

// Id of control k of value slot n, with n and k each 0 to 7. k runs group box, name, value text,
// the four type radios, then label. For example, slot 2's value text is 102 + 16 + 2 = 120.
int slot_id(int n, int k) {
  return 102 + 8 * n + k;
}

// The name tables are indexed by slot number; button_names holds four entries per slot, one for
// each type radio.
const char* const group_names[8] = {"groupb_1", "groupb_2", "groupb_3",  "groupb_18",
                                    "groupb_4", "groupb_5", "groupb_14", "groupb_19"};
const char* const label_names[8] = {"label_3",  "label_6",  "label_1", "label_4",
                                    "label_12", "label_15", "label_2", "label_5"};
const char* const slot_name_names[8] = {"name1", "name2", "name3", "name4",
                                        "name5", "name6", "name7", "name8"};
const char* const slot_text_names[8] = {"text1", "text2", "text3", "text4",
                                        "text5", "text6", "text7", "text8"};
const char* const button_names[32] = {"b1",  "b2",  "b3",  "b4",  "b5",  "b6",  "b7",  "b8",
                                      "b9",  "b10", "b11", "b12", "b13", "b14", "b15", "b16",
                                      "b17", "b18", "b19", "b20", "b21", "b22", "b23", "b24",
                                      "b25", "b26", "b27", "b28", "b29", "b30", "b31", "b32"};
const char* const group_texts[8] = {" Class Value 1 ", " Class Value 2 ", " Class Value 3 ",
                                    " Class Value 4 ", " Class Value 5 ", " Class Value 6 ",
                                    " Class Value 7 ", " Class Value 8 "};

// Lays out slots 0-3 in a left column at x 5 and slots 4-7 in a right column at x 150, each at one
// of four rows. For example, slot 5 sits at (150, 65). Only each slot's Numeric radio carries the
// group style, so each slot's four radios form their own group.
std::vector<wfc::ControlTemplate> class_form_controls() {
  std::vector<wfc::ControlTemplate> c;
  c.push_back({id_namebox, "namebox", wfc::edit, {300, 84, 100, 13}, "New Class", wfc::limit(25)});
  for (int n = 0; n < 8; ++n) {
    const int x = n < 4 ? 5 : 150;
    const int rows[4] = {6, 65, 125, 186};
    const int y = rows[n % 4];
    c.push_back({slot_id(n, 0), group_names[n], wfc::group_box, {x, y, 140, 54}, group_texts[n], wfc::group});
    c.push_back({slot_id(n, 1), slot_name_names[n], wfc::edit, {x + 6, y + 12, 80, 14}, "", wfc::limit(15)});
    c.push_back({slot_id(n, 2), slot_text_names[n], wfc::edit, {x + 40, y + 32, 35, 13}, "", wfc::limit(4)});
    c.push_back({slot_id(n, 3),
                 button_names[4 * n],
                 wfc::radio_button,
                 {x + 92, y + 8, 46, 10},
                 "Numeric",
                 wfc::group});
    c.push_back(
        {slot_id(n, 4), button_names[4 * n + 1], wfc::radio_button, {x + 92, y + 19, 46, 10}, "Text", {}});
    c.push_back(
        {slot_id(n, 5), button_names[4 * n + 2], wfc::radio_button, {x + 92, y + 30, 46, 10}, "Yes/No", {}});
    c.push_back({slot_id(n, 6),
                 button_names[4 * n + 3],
                 wfc::radio_button,
                 {x + 92, y + 41, 46, 10},
                 "Not Used",
                 {}});
    c.push_back({slot_id(n, 7), label_names[n], wfc::label, {x + 6, y + 34, 32, 10}, "Value:", {}});
  }
  c.push_back({id_ok_button, "ok_button", wfc::push_button, {300, 15, 50, 21}, "OK", wfc::default_button});
  c.push_back(
      {id_cancel_button, "cancel_button", wfc::push_button, {300, 36, 50, 21}, "Cancel", wfc::cancel_button});
  c.push_back({id_done_edit_another,
               "done_edit_another",
               wfc::push_button,
               {350, 15, 50, 21},
               // Two lines, as the button's narrow width wraps them.
               "Edit\nAnother",
               wfc::word_wrap});
  c.push_back({id_delete_button, "delete_button", wfc::push_button, {350, 36, 50, 21}, "Delete", {}});
  c.push_back({id_label_7, "label_7", wfc::label, {300, 73, 100, 10}, "1.  Enter Name:", {}});
  c.push_back({id_label_8, "label_8", wfc::label, {300, 99, 100, 10}, "2.  Pick Symbol:", {}});
  c.push_back({id_symbox, "symbox", wfc::combo_box, {300, 110, 100, 80}, "", wfc::limit(30)});
  c.push_back({id_label_13, "label_13", wfc::label, {300, 175, 100, 10}, "3.  Facing Style:", {}});
  c.push_back({id_facing_style,
               "facing_style",
               wfc::combo_box,
               {300, 186, 100, 80},
               "",
               wfc::drop_down_list | wfc::limit(30)});
  c.push_back({id_label_9, "label_9", wfc::label, {300, 204, 100, 10}, "4.  Owning Player:", {}});
  c.push_back({id_player_list,
               "player_list",
               wfc::combo_box,
               {300, 215, 100, 80},
               "",
               wfc::drop_down_list | wfc::limit(30)});
  c.push_back({id_label_10, "label_10", wfc::label, {300, 231, 100, 10}, "5. Hidden Symbol:", {}});
  // A few units wider than the boxes above it, so that its longest text, the player's default, shows
  // whole in our font.
  c.push_back(
      {id_hidden_sym_list, "hidden_sym_list", wfc::combo_box, {297, 242, 107, 80}, "", wfc::limit(30)});
  c.push_back({id_label_11,
               "label_11",
               wfc::label,
               {5, 244, 290, 9},
               "Note:  Value names (as shown on this screen) are shared / used equally by ALL classes.",
               {}});
  c.push_back({id_hidden_label,
               "hidden_label",
               wfc::label,
               {17, 253, 260, 9},
               "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".",
               {}});
  c.push_back({id_frame_1, "frame_1", wfc::etched_frame, {295, 11, 110, 49}, "", {}});
  c.push_back({id_frame_3, "frame_3", wfc::paint_area, {310, 125, 80, 45}, "", {}});
  c.push_back({id_frame_2, "frame_2", wfc::etched_frame, {295, 70, 110, 191}, "", {}});
  return c;
}

// Reads a fixed-size text field that need not end in a zero byte; strnlen stops at size.
std::string field(const char* f, std::size_t size) {
  return std::string(f, strnlen(f, size));
}

// Zero-fills the whole field, then copies at most size bytes. A text of size bytes or more
// therefore leaves no zero byte inside the field.
void copy_field(char* f, std::size_t size, const std::string& text) {
  std::memset(f, 0, size);
  std::memcpy(f, text.data(), std::min(size, text.size()));
}

// Out-of-range symbol numbers give an empty name rather than reading past unit_sym_dat.
std::string symbol_name(int s) {
  if (s < 0 || static_cast<std::size_t>(s) >= unit_sym_dat.size()) return "";
  return field(unit_sym_dat[static_cast<std::size_t>(s)].name, 25);
}

const wfc::Color red = wfc::rgb(255, 0, 0);
const wfc::Color black = wfc::rgb(0, 0, 0);
const wfc::Color navy = wfc::rgb(0, 0, 128);

const char* const hidden_on_text =
    "Player Info set so on-board hidden pieces of this class use hidden symbol.";
// Same words as the hidden_label's text in the template, so the label reads the same before and
// after set_hidden_label runs with hiding off.
const char* const hidden_off_text =
    "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".";
// The owner hides pieces and the class's hidden symbol comes to none: its hidden pieces are not drawn.
const char* const hidden_none_text =
    "Player Info set so on-board hidden pieces of this class are not shown at all.";
// The entry before the owner's default: a class whose hidden pieces show no symbol.
const char* const no_symbol_entry = "No Symbol";

}  // namespace

// Modal dialog 411 by 265 dialog units, built once from class_form_controls.
const wfc::DialogTemplate ID_new_class_form{"ID_new_class_form", "Edit Class Properties",
                                            {0, 0, 411, 265},    wfc::modal_frame,
                                            "8.MS Sans Serif",   class_form_controls()};

// Each value_slot_boxes takes its slot's group-box id as its base id. Both key events on the name
// box mark the name as typed, and each type radio passes its slot and type to one shared handler.
new_class_form_Base::new_class_form_Base()
    : wfc::Form(ID_new_class_form, wfc::FormKind::modal),
      slots{value_slot_boxes(*this, slot_id(0, 0)), value_slot_boxes(*this, slot_id(1, 0)),
            value_slot_boxes(*this, slot_id(2, 0)), value_slot_boxes(*this, slot_id(3, 0)),
            value_slot_boxes(*this, slot_id(4, 0)), value_slot_boxes(*this, slot_id(5, 0)),
            value_slot_boxes(*this, slot_id(6, 0)), value_slot_boxes(*this, slot_id(7, 0))},
      ok_button(*this, id_ok_button),
      cancel_button(*this, id_cancel_button),
      done_edit_another(*this, id_done_edit_another),
      delete_button(*this, id_delete_button),
      frame_1(*this, id_frame_1),
      label_7(*this, id_label_7),
      namebox(*this, id_namebox),
      label_8(*this, id_label_8),
      symbox(*this, id_symbox),
      frame_3(*this, id_frame_3),
      label_13(*this, id_label_13),
      facing_style(*this, id_facing_style),
      label_9(*this, id_label_9),
      player_list(*this, id_player_list),
      label_10(*this, id_label_10),
      hidden_sym_list(*this, id_hidden_sym_list),
      frame_2(*this, id_frame_2),
      label_11(*this, id_label_11),
      hidden_label(*this, id_hidden_label) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return new_class_init(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return new_class_close(e); });
  namebox.bind(wfc::ev::key_down, [this](wfc::Event& e) { return name_key_down(e); });
  namebox.bind(wfc::ev::key_char, [this](wfc::Event& e) { return name_key_down(e); });
  for (int n = 0; n < 8; ++n) {
    value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
    s.text.bind(wfc::ev::mouse_down, [this, n](wfc::Event& e) { return value_box_click(n, e); });
    s.numeric.bind(wfc::ev::click,
                   [this, n](wfc::Event& e) { return type_button_click(n, numeric_type, e); });
    s.alpha.bind(wfc::ev::click, [this, n](wfc::Event& e) { return type_button_click(n, alpha_type, e); });
    s.yes_no.bind(wfc::ev::click, [this, n](wfc::Event& e) { return type_button_click(n, yes_no_type, e); });
    s.not_used.bind(wfc::ev::click,
                    [this, n](wfc::Event& e) { return type_button_click(n, not_used_type, e); });
  }
  ok_button.bind(wfc::ev::click, [this](wfc::Event& e) { return new_class_ok_click(e); });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event& e) { return new_class_cancel_click(e); });
  done_edit_another.bind(wfc::ev::click, [this](wfc::Event& e) { return new_class_edit_another_click(e); });
  delete_button.bind(wfc::ev::click, [this](wfc::Event& e) { return new_class_delete_click(e); });
  symbox.bind(wfc::ev::select_change, [this](wfc::Event& e) { return display_symbol_select(e); });
  player_list.bind(wfc::ev::select_change, [this](wfc::Event& e) { return owner_select(e); });
  hidden_sym_list.bind(wfc::ev::select_change, [this](wfc::Event& e) { return hidden_symbol_select(e); });
  frame_3.bind(wfc::ev::paint, [this](wfc::Event& e) { return preview_paint(e); });
}

// Colours and fonts the controls before set_up loads the class, so the first load shows the final
// styling.
bool new_class_form::new_class_init(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  for (auto& s : slots) {
    s.group.set_font("10.MS Sans Serif.Bold");
    s.group.set_text_color(wfc::rgb(255, 255, 0));
    s.label.set_font("8.MS Sans Serif.Bold.Italic");
  }
  for (wfc::Control* b : {static_cast<wfc::Control*>(&ok_button), static_cast<wfc::Control*>(&cancel_button),
                          static_cast<wfc::Control*>(&delete_button)})
    b->set_font("10.MS Sans Serif.Bold");
  done_edit_another.set_font("8.MS Sans Serif.Bold");
  ok_button.set_tool_tip(wfc::WString("Save these values."));
  cancel_button.set_tool_tip(wfc::WString("Exit without saving changes."));
  done_edit_another.set_tool_tip(wfc::WString("Save this and edit another class. "));
  delete_button.set_tool_tip(wfc::WString("Delete this class."));
  for (wfc::Label* l : {&label_7, &label_8, &label_9, &label_10, &label_13}) {
    l->set_font("10.MS Sans Serif.Bold");
    l->set_text_color(wfc::rgb(0, 0, 255));
  }
  namebox.set_text_color(red);
  hidden_label.set_text_color(red);
  for (wfc::ComboBox* c : {&symbox, &facing_style, &player_list, &hidden_sym_list}) c->set_text_color(navy);
  set_up();
  return false;
}

// Chooses the class to edit, or adds a new one, and fills every control from it. Returns false,
// after closing the dialog, when there are no piece symbols or no slot could be added.
bool new_class_form::set_up() {
  name_typed = 0;
  save_aborted = 0;
  // Without piece symbols no class can be drawn: nothing is added, so no copy of a class is left behind.
  if (unit_sym_count <= 0 || unit_sym_dat.empty()) {
    wfc::message_box(
        "Symbol Error",
        "No piece symbols have been drawn for this game. \n\rYou will need to return to the symbol "
        "editor and  \n\rdraw at least one piece symbol before you can define a class",
        wfc::Icon::error);
    close_dialog();
    return false;
  }
  // A requested class that is missing, past the end or has an out-of-range symbol is replaced by
  // the first class whose symbol is in range. When none is found, dialog_param becomes -1 and the
  // dialog adds a class instead.
  if (dialog_param != -1) {
    edited_class_index = dialog_param;
    const class_struct* k = class_at(edited_class_index);
    if (!k || static_cast<std::size_t>(edited_class_index) >= class_end_index() || k->symbol < 0 ||
        k->symbol >= unit_sym_count) {
      edited_class_index = -1;
      const int n = static_cast<int>(class_end_index());
      for (int c = 0; c < n && edited_class_index < 0; ++c) {
        const std::int32_t s = class_array[static_cast<std::size_t>(c)].symbol;
        if (s >= 0 && s < unit_sym_count) edited_class_index = c;
      }
      if (edited_class_index < 0) dialog_param = -1;
    }
  }
  // add_class_keeping records in slot_before_ what it needs for take_back_class_slot.
  // slot_unsaved_ marks the slot for discard by Cancel or the close box until a save stores it.
  if (dialog_param == -1) {
    const int owner = new_class_owner();
    edited_class_index = add_class_keeping(slot_before_);
    if (edited_class_index < 0) {
      close_dialog();
      return false;
    }
    // Proposed for an owner the player may make a class for: his own, when not the last class's.
    class_array[static_cast<std::size_t>(edited_class_index)].owner = static_cast<std::uint8_t>(owner);
    slot_unsaved_ = true;
    ok_button.set_text(wfc::WString("Save"));
    delete_button.enable(false);
    done_edit_another.enable(false);
    set_caption(wfc::WString("Enter Information and Values For the New Class"));
    adding_new_class = 1;
    first_save_pending = 1;
  } else {
    set_caption(wfc::WString("Edit Existing Class Values and Information"));
    // Editing replaces the numbered step labels shown for a new class with plain field titles in
    // navy.
    const char* texts[] = {
        "Class Name:", "Display Symbol:", "Owning Player:", "Hidden Symbol:", "Facing Style:"};
    wfc::Label* labels[] = {&label_7, &label_8, &label_9, &label_10, &label_13};
    for (int i = 0; i < 5; ++i) {
      labels[i]->set_text_color(navy);
      labels[i]->set_text(wfc::WString(texts[i]));
    }
    adding_new_class = 0;
  }
  const class_struct& k = class_array[static_cast<std::size_t>(edited_class_index)];
  // For a card class, value_types[0] marks it as a card and value_types[1] is the index of its
  // deck's symbol set in card_set_symbols.
  editing_card_ = k.value_types[0] == card_value_type;
  namebox.set_text(wfc::WString(field(k.name, 25)));
  namebox.focus();

  symbox.clear();
  hidden_sym_list.clear();
  // A card class's symbol is a card of its deck's set: the list names the deck's cards, as long as the
  // deck's set is loaded.
  const int cards = editing_card_ ? card_symbol_count(k.value_types[1]) : 0;
  for (int s = 0; s < cards; ++s)
    symbox.add(wfc::WString(field(card_set_symbols[k.value_types[1]][static_cast<std::size_t>(s)].name, 25)));
  // hidden_sym_list always lists piece symbols, so its first unit_sym_count indexes equal symbol
  // numbers. symbox lists piece symbols only when no card names were added.
  for (int s = 0; s < unit_sym_count; ++s) {
    if (cards == 0) symbox.add(wfc::WString(symbol_name(s)));
    hidden_sym_list.add(wfc::WString(symbol_name(s)));
  }
  symbox.set_selected(k.symbol >= 0 && k.symbol < symbox.count() ? k.symbol : 0);
  // A new class is named after its display symbol until the player types a name (see
  // display_symbol_select).
  if (adding_new_class && first_save_pending) namebox.set_text(symbox.item(symbox.selected()));
  preview_symbol = symbox.selected();
  draw_class_preview();

  // The class shows as it is: a class whose hidden pieces show no symbol selects "No Symbol", which a save
  // keeps, rather than the owner's default, which would draw them.
  hidden_sym_list.add(wfc::WString(no_symbol_entry));
  // The two extra entries follow the symbols. With 5 symbols, indexes 0-4 are symbols, 5 is "No
  // Symbol" and 6 is "Player Default". A new class, or one whose hidden symbol is neither in range
  // nor no_symbol, selects Player Default.
  hidden_sym_list.add(wfc::WString("Player Default  (No Symbol)"));
  if (!adding_new_class && k.hidden_symbol >= 0 && k.hidden_symbol < unit_sym_count)
    hidden_sym_list.set_selected(k.hidden_symbol);
  else if (!adding_new_class && k.hidden_symbol == no_symbol)
    hidden_sym_list.set_selected(no_symbol_entry_index());
  else
    hidden_sym_list.set_selected(hidden_sym_list.count() - 1);
  player_list.clear();
  const int players = player_count();
  for (int p = 0; p < players; ++p)
    player_list.add(wfc::WString(field(player_array[static_cast<std::size_t>(p)].name, 25)));
  // "All Players" sits at index player_count and stands for owner 200. An owner byte at or past
  // player_count that is not 200 leaves the list with no selection.
  player_list.add(wfc::WString("All Players"));
  if (k.owner == 200)
    player_list.set_selected(players);
  else
    player_list.set_selected(k.owner < players ? k.owner : -1);
  // Called after the owner is selected because the last entry's text names that owner's default
  // hidden symbol.
  refresh_player_default_entry();

  // Names come from the shared class_value_names and texts from the class's values; type 0 shows
  // an empty box. Any type outside 1 to 3 checks Not Used. Every box starts writable, and
  // type_button_click sets the Yes/No read-only state.
  for (int n = 0; n < 8; ++n) {
    value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
    s.name.set_text(wfc::WString(field(class_value_names[n], value_name_size)));
    old_value_types[n] = k.value_types[n];
    s.text.set_text(
        wfc::WString(k.value_types[n] != 0 ? value_slot_text(k.value_types[n], k.values[n]) : ""));
    s.numeric.set_checked(k.value_types[n] == numeric_type);
    s.alpha.set_checked(k.value_types[n] == alpha_type);
    s.yes_no.set_checked(k.value_types[n] == yes_no_type);
    s.not_used.set_checked(k.value_types[n] < 1 || k.value_types[n] > 3);
    s.text.set_read_only(false);
    yes_no_read_only_[static_cast<std::size_t>(n)] = false;
  }

  facing_style.clear();
  facing_style.add(wfc::WString("No Facing/Not Used"));
  int facings = 0;
  // Entry 0 is "No Facing/Not Used", and facing i follows at index i+1. The list stops at the
  // first facing whose direction is 0, and directions 1-3 add a suffix. A stored style past the
  // listed facings selects entry 0.
  if (facing_array)
    for (std::size_t i = 0; i < facing_array.size() && facing_array[i].direction != 0; ++i, ++facings) {
      const char* dirs[] = {"", "(Side)", "(Vertex)", "(Both)"};
      const int d = facing_array[i].direction;
      facing_style.add(wfc::WString(field(facing_array[i].name, 25) + (d >= 1 && d <= 3 ? dirs[d] : "")));
    }
  facing_style.set_selected(k.facing_style <= facings ? k.facing_style : 0);

  take_backup();
  set_hidden_label();
  // Snapshot of the controls as loaded; save_allowed and class_change_text compare later entries
  // against it to find what the player changed.
  shown_ = entries();
  return true;
}

// Reads the current state of every control into one comparable value.
new_class_form::Entries new_class_form::entries() const {
  Entries e;
  e.name = namebox.text().bytes();
  e.symbol = symbox.selected();
  e.hidden = hidden_sym_list.selected();
  e.owner = player_list.selected();
  e.facing = facing_style.selected();
  e.slots = slot_view(slots);
  return e;
}

// Must run whenever edited_class_index moves to another class, so the values and types recorded as
// "before" are that class's.
void new_class_form::take_backup() {
  const class_struct& k = class_array[static_cast<std::size_t>(edited_class_index)];
  std::memcpy(value_backup, k.values, sizeof value_backup);
  for (int n = 0; n < 8; ++n) old_value_types[n] = k.value_types[n];
}

// Maps the player list to an owner byte. No selection gives -1 and the last entry gives 200 (all
// players). With three players, for example, index 3 gives 200.
int new_class_form::selected_owner() const {
  const int sel = player_list.selected();
  if (sel < 0) return -1;
  return sel == player_list.count() - 1 ? 200 : sel;
}

// Rewrites only the last entry, keeping the selected index. When the owner is no single player
// (for example 200) or has no valid default symbol, the text reads "(No Symbol)".
void new_class_form::refresh_player_default_entry() {
  const int remembered = hidden_sym_list.selected();
  hidden_sym_list.remove(hidden_sym_list.count() - 1);
  std::string text = "Player Default  (No Symbol)";
  const int owner = selected_owner();
  if (owner >= 0 && owner < player_count()) {
    const std::int32_t s = player_array[static_cast<std::size_t>(owner)].default_hidden_symbol;
    if (s >= 0 && s < unit_sym_count) text = "Player Default  (" + symbol_name(s) + ")";
  }
  hidden_sym_list.add(wfc::WString(text));
  hidden_sym_list.set_selected(remembered);
}

// Valid only after set_up has appended the two extra entries, which stay the list's last two.
int new_class_form::no_symbol_entry_index() const {
  return hidden_sym_list.count() - 2;
}

// Maps the hidden list to a stored hidden symbol. No selection gives -1, the last entry gives
// player_default_symbol, the one before gives no_symbol, and any other index is the symbol number
// itself.
std::int32_t new_class_form::selected_hidden_symbol() const {
  const int hidden = hidden_sym_list.selected();
  if (hidden < 0) return -1;
  if (hidden == hidden_sym_list.count() - 1) return player_default_symbol;
  if (hidden == no_symbol_entry_index()) return no_symbol;
  return hidden;
}

void new_class_form::set_hidden_label() {
  const int owner = selected_owner();
  // Bit 1 of the owner's flags switches hiding on; a class for all players (200) or no owner
  // counts as off.
  const bool on =
      owner >= 0 && owner < player_count() && (player_array[static_cast<std::size_t>(owner)].flags & 1);
  if (!on) {
    hidden_label.set_text(wfc::WString(hidden_off_text));
    return;
  }
  // What the other players see of a hidden piece: the chosen symbol, or the owner's default for "Player
  // Default"; nothing when that comes to no piece symbol.
  std::int32_t shown = selected_hidden_symbol();
  if (shown == player_default_symbol)
    shown = player_array[static_cast<std::size_t>(owner)].default_hidden_symbol;
  const bool drawn = shown >= 0 && shown < unit_sym_count;
  hidden_label.set_text(wfc::WString(drawn ? hidden_on_text : hidden_none_text));
}

// Renders the preview symbol into a bitmap the size of frame_3 with the dialog's back colour, then
// copies it there; if rendering fails nothing is drawn.
void new_class_form::draw_class_preview() {
  // No piece symbol stands for a card: a card class shows none.
  if (editing_card_) return;
  const wfc::Rect r = frame_3.rect();
  gdi::Bitmap picture;
  const gdi::Color back = gdi::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue);
  if (!draw_symbol_picture(picture, preview_symbol, r.width, r.height, back)) return;
  gdi::copy_to_paint_area(picture, picture.bounds(), frame_3, 0, 0, true);
}

bool new_class_form::preview_paint(wfc::Event&) {
  draw_class_preview();
  return true;
}

// Once set, symbol choices stop renaming a new class; set_up clears it.
bool new_class_form::name_key_down(wfc::Event&) {
  name_typed = 1;
  return false;
}

// Only a new class is renamed, to the symbol's name cut to 25 characters, the size of the class
// name field.
bool new_class_form::display_symbol_select(wfc::Event&) {
  symbox.show_drop_down(false);
  preview_symbol = symbox.selected();
  draw_class_preview();
  if (adding_new_class && !name_typed) namebox.set_text(symbox.item(symbox.selected()).mid(0, 25));
  return false;
}

// The owner decides both the default entry's text and whether hiding is on, so both are refreshed.
bool new_class_form::owner_select(wfc::Event&) {
  refresh_player_default_entry();
  set_hidden_label();
  return false;
}

// Redraws the preview from the display symbol and resets symbox's edit text to its selected item
// before updating the hidden label.
bool new_class_form::hidden_symbol_select(wfc::Event&) {
  preview_symbol = symbox.selected();
  symbox.set_edit_text(symbox.item(symbox.selected()));
  draw_class_preview();
  set_hidden_label();
  return false;
}

// Clicks toggle "Yes" and "No" only in a box made read-only for a Yes/No slot; any other text is
// left as it is.
bool new_class_form::value_box_click(int n, wfc::Event&) {
  if (!yes_no_read_only_[static_cast<std::size_t>(n)]) return false;
  value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
  const std::string t = s.text.text().bytes();
  if (t == "Yes")
    s.text.set_text(wfc::WString("No"));
  else if (t == "No")
    s.text.set_text(wfc::WString("Yes"));
  return false;
}

// show_value_type fills the slot's box for the chosen type from the class's stored value and
// reports whether the box becomes read-only; that flag lets value_box_click toggle it.
bool new_class_form::type_button_click(int n, int type, wfc::Event&) {
  const bool read_only = show_value_type(slots[static_cast<std::size_t>(n)], type,
                                         class_array[static_cast<std::size_t>(edited_class_index)].values[n]);
  slots[static_cast<std::size_t>(n)].text.set_read_only(read_only);
  yes_no_read_only_[static_cast<std::size_t>(n)] = read_only;
  return false;
}

// Writes the eight box names to class_value_names, which every class shares.
bool new_class_form::store_value_names() {
  return kvrgame::store_value_names(slots, class_array[static_cast<std::size_t>(edited_class_index)].value_types,
                                    class_value_names);
}

// Compares the types chosen now with old_value_types, filling new_value_types for
// store_class_values; returning false stops the save.
bool new_class_form::check_value_type_changes() {
  return check_slot_type_changes(slots, old_value_types, new_value_types,
                                 class_array[static_cast<std::size_t>(edited_class_index)].value_types);
}

// store_slot_values may ask the player questions through ask_value_question before writing into
// the class's values. Slots now Not Used whose entry box was empty have their text cleared
// afterwards.
bool new_class_form::store_class_values() {
  std::array<value_slot_entry, 8> entries = slot_entries(slots, old_value_types, new_value_types);
  class_struct& k = class_array[static_cast<std::size_t>(edited_class_index)];
  const bool ok = store_slot_values(entries, k.values, ask_value_question);
  for (int n = 0; n < 8; ++n)
    if (new_value_types[n] == not_used_type && entries[static_cast<std::size_t>(n)].box.empty())
      slots[static_cast<std::size_t>(n)].text.set_text(wfc::WString(""));
  return ok;
}

// For a new class, asks once about the first other live class with the same name; Cancel sets
// save_aborted and nothing is stored. Freed slots (class_free_symbol) and the class itself are
// skipped.
void new_class_form::store_class_properties() {
  save_aborted = 0;
  const std::string name = namebox.text().bytes();
  if (adding_new_class) {
    const int n = static_cast<int>(class_end_index());
    for (int c = 0; c < n; ++c) {
      const class_struct& other = class_array[static_cast<std::size_t>(c)];
      if (c == edited_class_index || other.symbol == class_free_symbol) continue;
      if (field(other.name, 25) != name) continue;
      if (wfc::message_box(
              "Class Name Already In Use",
              "A class with this name already exists.  While you are not prevented \n\rfrom using the same "
              "name for "
              "different classes, this will likely cause \n\ra great deal of confusion and is not "
              "recommended.\n\r\n\rClick OK to save the class definition 'as-is', or Cancel to abort.",
              wfc::Icon::exclamation, wfc::Buttons::ok_cancel, 1) != wfc::id_ok) {
        save_aborted = 1;
        return;
      }
      break;
    }
  }
  class_struct& k = class_array[static_cast<std::size_t>(edited_class_index)];
  // copy_field fills 25 bytes; byte 25 is then set to zero so the stored name ends within the
  // array.
  copy_field(k.name, 25, name);
  k.name[25] = 0;
  // With no symbol selected the class takes symbol 0. With no hidden entry selected (-1) the
  // stored hidden symbol stays as it was.
  k.symbol = symbox.selected() >= 0 ? symbox.selected() : 0;
  preview_symbol = k.symbol;
  const std::int32_t hidden = selected_hidden_symbol();
  if (hidden >= 0) k.hidden_symbol = hidden;
  // With no owner selected (an owner byte that names no listed player) the class keeps its owner.
  const int owner = selected_owner();
  if (owner >= 0) k.owner = static_cast<std::uint8_t>(owner);
  if (facing_style.selected() >= 0) k.facing_style = static_cast<std::uint8_t>(facing_style.selected());
  // The slot is now stored, so Cancel or the close box no longer takes it back.
  slot_unsaved_ = false;
  record_class_value_changes();
  game_changed = 1;
}

// Records the edited class's changes under 'C' by comparing the current values and types with
// value_backup and old_value_types.
void new_class_form::record_class_value_changes() {
  const class_struct& k = class_array[static_cast<std::size_t>(edited_class_index)];
  record_value_changes('C', edited_class_index, k.values, k.value_types, value_backup, old_value_types);
}

// A class is its keeper's: only he or the gamemaster changes anything of it (its name, values, symbols, owner
// and facing), and a new class is made only for an owner the player may make things for. The value names are
// shared by every class and every player alike. A player who opened another's class and changed nothing
// leaves it as it was, so that Edit Another still takes him on.
namespace {
// A change of what the game keeps, agreed and stored: told to every player.
void record_games_change(const std::string& change) {
  // Empty text means nothing of the game's changed, so nothing is recorded.
  if (!change.empty()) replay_record_rule_change(change);
}
}  // namespace

// Decides whether the save may go ahead and prepares games_class_change_ and games_names_change_
// for save to record afterwards. A false return leaves both texts empty or unused and stores
// nothing.
bool new_class_form::save_allowed() {
  static const char caption[] = "Edit Class";
  const Entries now = entries();
  games_class_change_.clear();
  // A class no one player owns and the value names are the game's, shown to every player alike: asked for
  // once, together, naming what changes.
  Thing class_thing = Thing::game_settings();
  bool class_changes = false;
  // Adding always counts as a class change, checked against the proposed owner or, with none
  // selected, the slot's owner byte.
  if (adding_new_class) {
    const int owner = selected_owner() >= 0 ? selected_owner()
                                            : class_array[static_cast<std::size_t>(edited_class_index)].owner;
    class_thing = Thing::owned_by(owner);
    class_changes = true;
  } else {
    // Value names are shared by every class, so name-only edits are left out of the class
    // comparison and handled as games_names_change_ below.
    Entries class_part = now;
    class_part.slots.names = shown_.slots.names;
    class_thing = Thing::class_of(edited_class_index);
    class_changes = !(class_part == shown_);
  }
  std::string games;
  if (class_changes) {
    // A class with a player keeper needs only that player's right to change it. A class the game
    // keeps instead collects a change text for one joint question below.
    if (keeper_of(class_thing) != kept_by_the_game) {
      if (!may_change_or_refuse(class_thing, caption)) return false;
    } else {
      games = class_change_text(now);
      games_class_change_ = games;
    }
  }
  // Giving the class away hands its pieces over with it: the new owner's, or the game's for all players.
  // Given to the game, it becomes what the game keeps: the change is recorded with the class saved.
  std::string given;
  if (!adding_new_class) {
    const int owner = selected_owner();
    if (owner >= 0 && owner != class_array[static_cast<std::size_t>(edited_class_index)].owner) {
      // Changing the owner needs the right to give the class away. When a player's class goes to a
      // game-kept owner, its change text is kept in given and recorded after the save.
      if (!may_make_change_or_refuse({PlannedChange::give_class, edited_class_index, owner}, caption,
                                     keeper_of(class_thing) != kept_by_the_game))
        return false;
      if (keeper_of(class_thing) != kept_by_the_game && keeper_of(Thing::owned_by(owner)) == kept_by_the_game)
        given = class_change_text(now);
    }
  }
  games_names_change_ = value_names_change("Class", shown_.slots, now.slots);
  // Class and name changes are joined with "; " and asked together once. The thing asked about is
  // the class when there is class text, and the game settings when only names changed.
  if (!games_names_change_.empty()) games += (games.empty() ? "" : "; ") + games_names_change_;
  if (!games.empty() &&
      !may_change_or_refuse(games_class_change_.empty() ? Thing::game_settings() : class_thing, caption,
                            games)) {
    games_class_change_.clear();
    games_names_change_.clear();
    return false;
  }
  // Set only after consent, so a class given to the game is recorded as such when it is saved.
  if (!given.empty()) games_class_change_ = given;
  return true;
}

// Builds the text told to players. A new class gives 'New class "X" owned by P'. An edit lists
// each differing entry, for example 'Class "Old" named "New", owned by P'. When only values
// changed it reads "its values changed", and with nothing listed it reads "changed".
std::string new_class_form::class_change_text(const Entries& now) const {
  // Out-of-range indexes, including -1 for no selection, name an empty string.
  auto item = [](const wfc::ComboBox& list, int i) {
    return i >= 0 && i < list.count() ? list.item(i).bytes() : std::string();
  };
  if (adding_new_class)
    return "New class \"" + now.name.substr(0, 25) + "\" owned by " + item(player_list, now.owner);
  std::string what;
  auto add = [&what](const std::string& s) { what += (what.empty() ? "" : ", ") + s; };
  if (now.name != shown_.name) add("named \"" + now.name.substr(0, 25) + "\"");
  if (now.owner != shown_.owner) add("owned by " + item(player_list, now.owner));
  if (now.symbol != shown_.symbol) add("drawn as " + item(symbox, now.symbol));
  if (now.hidden != shown_.hidden) add("hidden as " + item(hidden_sym_list, now.hidden));
  if (now.facing != shown_.facing) add("facing style " + item(facing_style, now.facing));
  if (now.slots.values_differ(shown_.slots)) add("its values changed");
  return "Class \"" + shown_.name.substr(0, 25) + "\" " + (what.empty() ? "changed" : what);
}

// Order matters: value names, then type changes and values, then properties. Each step can refuse
// or abort, and class changes are recorded only after all of them succeed. Card classes skip the
// value type and value steps.
bool new_class_form::save() {
  if (!save_allowed()) return false;
  // Another's class unchanged: at most the shared value names are stored.
  if (!adding_new_class && !may_change(Thing::class_of(edited_class_index))) {
    // Nothing differing in the names means nothing to store or record.
    if (entries().slots.names == shown_.slots.names) return true;
    if (!store_value_names()) return false;
    record_games_change(games_names_change_);
    shown_.slots.names = entries().slots.names;
    return true;
  }
  if (!store_value_names()) return false;
  record_games_change(games_names_change_);
  shown_.slots.names = entries().slots.names;
  if (!editing_card_) {
    if (!check_value_type_changes()) return false;
    if (!store_class_values()) return false;
  }
  store_class_properties();
  if (save_aborted != 0) return false;
  record_games_change(games_class_change_);
  return true;
}

bool new_class_form::new_class_ok_click(wfc::Event&) {
  // A refused or aborted save keeps the dialog open with its entries as they are.
  if (!save()) return true;
  // The buttons flash red for a quarter second to show the save took.
  for (wfc::Control* c : {static_cast<wfc::Control*>(&ok_button), static_cast<wfc::Control*>(&cancel_button),
                          static_cast<wfc::Control*>(&delete_button)})
    c->set_text_color(red);
  repaint();
  wfc::pause(250);
  for (wfc::Control* c : {static_cast<wfc::Control*>(&ok_button), static_cast<wfc::Control*>(&cancel_button),
                          static_cast<wfc::Control*>(&delete_button)})
    c->set_text_color(black);
  if (!adding_new_class) {
    close_dialog();
    return true;
  }
  // After each save while adding, a fresh slot is added for the next class and the controls keep
  // their current entries. A return below zero means no slot could be added, so the dialog closes.
  edited_class_index = add_class_keeping(slot_before_);
  cancel_button.set_text(wfc::WString("Quit"));
  // The notice tells the player to click Quit: the button reads so on the screen before it opens.
  cancel_button.repaint();
  // The notice and the enabling of Edit Another come only after the first save of this run.
  if (first_save_pending) {
    done_edit_another.enable(true);
    wfc::message_box(
        "Class Saved OK",
        "The new class information was saved successfully. \n\rYou can continue to add classes by "
        "clicking the Save \n\rbutton, or click Quit when finished. \n\r\n\rYou can also click 'Edit "
        "Another' to edit an existing \n\rclass definition.  However, afterwards you will not \n\rbe able "
        "to continue adding new classes automatically, \n\rand Quit will return you to the map screen.",
        wfc::Icon::information);
    first_save_pending = 0;
  }
  if (edited_class_index < 0) {
    slot_unsaved_ = false;
    close_dialog();
    return true;
  }
  slot_unsaved_ = true;
  // The next class's old values are its own: the fresh slot's, not those of the class just saved.
  take_backup();
  return true;
}

// Saves first. It then calls get_unit_class with dialog_param set to the current class; a result
// of -1 closes the dialog, and any other loads that class.
bool new_class_form::new_class_edit_another_click(wfc::Event&) {
  if (!save()) return true;
  dialog_param = edited_class_index;
  services().get_unit_class();
  if (dialog_param == -1) {
    close_dialog();
    return true;
  }
  adding_new_class = 0;
  set_up();
  return true;
}

// Takes back a slot added for a new class that no save stored. Clearing the flag first makes any
// later call do nothing.
void new_class_form::discard_unsaved_slot() {
  if (!adding_new_class || !slot_unsaved_ || edited_class_index < 0) return;
  slot_unsaved_ = false;
  take_back_class_slot(slot_before_);
}

bool new_class_form::new_class_cancel_click(wfc::Event&) {
  discard_unsaved_slot();
  close_dialog();
  return true;
}

// Returns false after discarding, leaving the close itself to proceed.
bool new_class_form::new_class_close(wfc::Event&) {
  // The close box while adding is Quit.
  discard_unsaved_slot();
  return false;
}

bool new_class_form::new_class_delete_click(wfc::Event&) {
  // Deleting a class takes its pieces out of the game: only its keeper or the gamemaster deletes it, and not
  // while it would take out of the game a piece, pool entry or definition of another's. Only then are the
  // others asked to agree to the deletion of a class of the game's, once.
  static const char caption[] = "Class Deletion Refused";
  const Thing cls = Thing::class_of(edited_class_index);
  const std::string deleted = "Class \"" + shown_.name.substr(0, 25) + "\" deleted";
  // A class with a refusal text cannot be deleted; the call only shows the refusal under this
  // caption.
  if (!refusal_text(cls).empty()) {
    may_change_or_refuse(cls, caption, deleted);
    return true;
  }
  const bool games = keeper_of(cls) == kept_by_the_game;
  if (!may_make_change_or_refuse({PlannedChange::delete_class, edited_class_index}, caption, !games)) return true;
  if (!may_change_or_refuse(cls, caption, deleted)) return true;
  // The deletion is recorded only when delete_class reports 1 and the class was the game's.
  if (delete_class(edited_class_index) == 1) {
    play_delete_sound();
    if (games) record_games_change(deleted);
  }
  game_changed = 1;
  // A class counts as drawable while its symbol is below class_end_symbol. The same index is kept
  // if it still holds one; otherwise the search looks back toward 0, then from the start.
  auto drawable = [](int c) { return class_array[static_cast<std::size_t>(c)].symbol < class_end_symbol; };
  int next = -1;
  if (drawable(edited_class_index)) {
    next = edited_class_index;
  } else {
    for (int c = edited_class_index - 1; c >= 0 && next < 0; --c)
      if (drawable(c)) next = c;
    const int n = static_cast<int>(class_end_index());
    for (int c = 0; c < n && next < 0; ++c)
      if (drawable(c)) next = c;
  }
  // With no class left there is nothing to edit, and a Save would bring the deleted class back.
  if (next < 0) {
    close_dialog();
    return true;
  }
  // get_unit_class receives the next class as dialog_param; -1 on return closes the dialog, and
  // any other loads that class.
  dialog_param = next;
  services().get_unit_class();
  if (dialog_param == -1) {
    close_dialog();
    return true;
  }
  set_up();
  return true;
}

void new_class_form::close_dialog() {
  close(1);
}

// Creates the modal dialog with the main window as its parent.
void run_new_class_form() {
  new_class_form dialog;
  dialog.create(services().main_window());
}

}  // namespace kvrgame
