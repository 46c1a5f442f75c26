/*
 * Runs the modal piece editor for one piece in unit_info, chosen through dialog_param; -1 makes a
 * new piece of the class in dialog_param2. setup copies the piece into eight value slots, a name
 * box, a class list and an on-top check, and snapshots those entries in shown_ so that
 * save_allowed asks permission only for what was changed. OK stores the shared value names, slot
 * types and values, name, class and flags. For an existing piece it also records value and
 * hidden-state changes to the replay. Cancel or the close box puts the hidden state back and frees
 * a new piece's slot. Every exit sets finished_ so the close handler does not cancel a second
 * time.
 */
#include "game/pieces/edit_unit_data_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/pieces/new_class_form.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/rules/value_slots.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/pieces/value_slot_questions.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/pieces_shown.h"
#include "game/view/symbol_picture.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Session-wide switches for confirm_hidden_change: the first shows the hidden-state warning, and
// the second asks once whether to keep showing it. reset_piece_editor_state sets both back to 1.
std::uint8_t hidden_change_warning_on = 1;
std::uint8_t ask_hidden_warning_again = 1;

namespace {

// namebox and classbox take 101 and 102, and the eight slots take 103 through 166. ok_button
// starts right after, at 167, so no two controls share an id.
enum : int {
  id_namebox = 101,
  id_classbox = 102,
  id_ok_button = 167,
  id_cancel_button,
  id_delete_button,
  id_label_7,
  id_label_8,
  id_on_top,
  id_label_9,
  id_label_11,
  id_frame_1,
  id_frame_2,
  id_frame_3,
  id_frame_4,
};

constexpr std::uint8_t hidden_when_placed_flag = 0x02;

// Each slot owns eight consecutive ids, with k from 0 to 7 in the order piece_form_controls adds
// them: group, name, value text, four type buttons, label. Example: slot 5, k 2 gives 103 + 40 + 2
// = 145.
int slot_id(int n, int k) {
  return 103 + 8 * n + k;
}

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
const char* const group_texts[8] = {" Piece Value 1 ", " Piece Value 2 ", " Piece Value 3 ",
                                    " Piece Value 4 ", " Piece Value 5 ", " Piece Value 6 ",
                                    " Piece Value 7 ", " Piece Value 8 "};

// Slots 0 to 3 fill the left column at x 5 and slots 4 to 7 the right column at x 150, each taking
// its row from n % 4. Slot 5 therefore sits at (150, 64), and its controls are placed at offsets
// from that corner.
std::vector<wfc::ControlTemplate> piece_form_controls() {
  std::vector<wfc::ControlTemplate> c;
  c.push_back({id_namebox, "namebox", wfc::edit, {300, 85, 100, 12}, "", wfc::limit(25)});
  c.push_back({id_classbox, "classbox", wfc::combo_box, {300, 110, 100, 90}, "", {}});
  for (int n = 0; n < 8; ++n) {
    const int x = n < 4 ? 5 : 150;
    const int rows[4] = {6, 64, 125, 186};
    const int y = rows[n % 4];
    c.push_back({slot_id(n, 0), group_names[n], wfc::group_box, {x, y, 138, 54}, group_texts[n], wfc::group});
    c.push_back({slot_id(n, 1), slot_name_names[n], wfc::edit, {x + 6, y + 12, 80, 14}, "", wfc::limit(15)});
    c.push_back({slot_id(n, 2), slot_text_names[n], wfc::edit, {x + 40, y + 32, 35, 14}, "", wfc::limit(4)});
    c.push_back({slot_id(n, 3),
                 button_names[4 * n],
                 wfc::radio_button,
                 {x + 90, y + 8, 46, 10},
                 "Numeric",
                 wfc::group});
    c.push_back(
        {slot_id(n, 4), button_names[4 * n + 1], wfc::radio_button, {x + 90, y + 19, 46, 10}, "Text", {}});
    c.push_back(
        {slot_id(n, 5), button_names[4 * n + 2], wfc::radio_button, {x + 90, y + 30, 46, 10}, "Yes/No", {}});
    c.push_back({slot_id(n, 6),
                 button_names[4 * n + 3],
                 wfc::radio_button,
                 {x + 90, y + 41, 46, 10},
                 "Not Used",
                 {}});
    c.push_back({slot_id(n, 7), label_names[n], wfc::label, {x + 6, y + 34, 32, 10}, "Value:", {}});
  }
  c.push_back({id_ok_button, "ok_button", wfc::push_button, {300, 15, 100, 18}, "OK", wfc::default_button});
  c.push_back({id_cancel_button, "cancel_button", wfc::push_button, {300, 40, 49, 19}, "Cancel", {}});
  c.push_back({id_delete_button, "delete_button", wfc::push_button, {355, 40, 47, 19}, "Delete", {}});
  c.push_back({id_label_7, "label_7", wfc::label, {300, 74, 100, 10}, "1.  Enter Name:", {}});
  c.push_back({id_label_8, "label_8", wfc::label, {300, 99, 100, 10}, "2.  Select Class:", {}});
  c.push_back({id_on_top,
               "on_top",
               wfc::check_box,
               {300, 201, 100, 30},
               "3.  Draw this piece \"on top\" of others.",
               wfc::word_wrap});
  c.push_back(
      {id_label_9, "label_9", wfc::label, {297, 240, 106, 10}, "This piece is NOT hidden.", wfc::centered});
  c.push_back({id_label_11,
               "label_11",
               wfc::label,
               {5, 244, 286, 11},
               "Note:  Value names (as shown on this screen) are shared and used equally by ALL pieces.",
               {}});
  c.push_back({id_frame_1, "frame_1", wfc::etched_frame, {295, 11, 110, 55}, "", {}});
  c.push_back({id_frame_2, "frame_2", wfc::etched_frame, {295, 70, 110, 166}, "", {}});
  c.push_back({id_frame_3, "frame_3", wfc::paint_area, {305, 125, 90, 70}, "", {}});
  c.push_back({id_frame_4, "frame_4", wfc::etched_frame, {295, 236, 110, 19}, "", {}});
  return c;
}

// Stops at the first NUL or after size bytes, whichever comes first, so a full fixed field without
// a terminator is still read without running past it.
std::string field(const char* f, std::size_t size) {
  return std::string(f, strnlen(f, size));
}

// Zero-fills the whole field and copies at most size bytes, cutting longer text. Text of size
// bytes or more leaves no terminator inside the field, which is why ok_click sets u.name[25]
// itself.
void copy_field(char* f, std::size_t size, const std::string& text) {
  std::memset(f, 0, size);
  std::memcpy(f, text.data(), std::min(size, text.size()));
}

}  // namespace

const wfc::DialogTemplate ID_edit_unit_data_form{"ID_edit_unit_data_form", "Edit Piece Values",
                                                 {0, 0, 409, 256},         wfc::overlapped_window,
                                                 "8.MS Sans Serif",        piece_form_controls()};

// Each value_slot_boxes is built from its slot's base id. The handlers bound below capture the
// slot number n, so one member function serves all eight slots.
edit_unit_data_form::edit_unit_data_form()
    : wfc::Form(ID_edit_unit_data_form, wfc::FormKind::modal),
      namebox(*this, id_namebox),
      classbox(*this, id_classbox),
      slots{value_slot_boxes(*this, slot_id(0, 0)), value_slot_boxes(*this, slot_id(1, 0)),
            value_slot_boxes(*this, slot_id(2, 0)), value_slot_boxes(*this, slot_id(3, 0)),
            value_slot_boxes(*this, slot_id(4, 0)), value_slot_boxes(*this, slot_id(5, 0)),
            value_slot_boxes(*this, slot_id(6, 0)), value_slot_boxes(*this, slot_id(7, 0))},
      ok_button(*this, id_ok_button),
      cancel_button(*this, id_cancel_button),
      delete_button(*this, id_delete_button),
      label_7(*this, id_label_7),
      label_8(*this, id_label_8),
      on_top(*this, id_on_top),
      label_9(*this, id_label_9),
      label_11(*this, id_label_11),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3),
      frame_4(*this, id_frame_4) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    setup();
    return false;
  });
  // The close box is Cancel: the piece goes back to what it was.
  bind(wfc::ev::close, [this](wfc::Event&) {
    if (!finished_) cancel();
    return false;
  });
  for (int n = 0; n < 8; ++n) {
    value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
    s.text.bind(wfc::ev::mouse_down, [this, n](wfc::Event&) {
      value_box_click(n);
      return false;
    });
    s.numeric.bind(wfc::ev::click, [this, n](wfc::Event&) {
      type_button_click(n, numeric_type);
      return false;
    });
    s.alpha.bind(wfc::ev::click, [this, n](wfc::Event&) {
      type_button_click(n, alpha_type);
      return false;
    });
    s.yes_no.bind(wfc::ev::click, [this, n](wfc::Event&) {
      type_button_click(n, yes_no_type);
      return false;
    });
    s.not_used.bind(wfc::ev::click, [this, n](wfc::Event&) {
      type_button_click(n, not_used_type);
      return false;
    });
  }
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) { return ok_click(); });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    cancel();
    close(id_cancel_button);
    return true;
  });
  delete_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // Taking a piece out of the game from its editor is its keeper's.
    if (!may_change_or_refuse(Thing::piece_of(edited_unit), "Delete Piece")) return true;
    // finished_ is set before the piece is removed, so the close that follows does not run cancel
    // for it.
    finished_ = true;
    remove_unit_from_map(edited_unit);
    play_delete_sound();
    close(id_delete_button);
    game_changed = 1;
    return true;
  });
  classbox.bind(wfc::ev::select_change, [this](wfc::Event&) {
    classbox.show_drop_down(false);
    preview();
    return false;
  });
  // The label and the frame around it both cycle the hidden state, so a click anywhere in that
  // strip works.
  label_9.bind(wfc::ev::click, [this](wfc::Event&) {
    cycle_unit_hidden_state();
    return true;
  });
  frame_4.bind(wfc::ev::click, [this](wfc::Event&) {
    cycle_unit_hidden_state();
    return true;
  });
  frame_3.bind(wfc::ev::paint, [this](wfc::Event&) {
    preview();
    return true;
  });
}

// Returns false after closing the form when there is no piece to edit: either a new piece that
// add_unit could not place, or an index that piece_at does not find.
bool edit_unit_data_form::setup() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  apply_fonts_and_colours();
  // At most 200 players are considered. A class owner at or past that count, or no player_array,
  // means the new piece starts not hidden.
  const int players = std::min(player_count(), 200);
  edited_unit = dialog_param;
  new_piece_ = dialog_param == -1;
  if (new_piece_) {
    edited_unit = add_unit();
    // add_unit has told the player why there is no slot; there is no piece to write to.
    if (edited_unit < 0) {
      finished_ = true;
      close(id_cancel_button);
      return false;
    }
    // The new piece takes its class from dialog_param2 before anything reads it, so the hidden
    // default and the class selection below both use that class.
    unit_info[static_cast<std::size_t>(edited_unit)].class_index = dialog_param2;
  }
  if (piece_at(edited_unit) == nullptr) {
    finished_ = true;
    close(id_cancel_button);
    return false;
  }
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  // Stores the hidden state as it was on opening. The branch below may overwrite u.hidden; cancel,
  // and OK for another's piece, put this value back.
  opened_hidden = u.hidden;
  card_piece_ = u.value_types[0] == card_value_type;
  const bool pooled = (u.flags & unit_in_pool) != 0;
  // New pieces, pooled pieces and pieces at or past unit_end_location cannot be deleted here.
  // Their hidden state is reset to the class owner's default: 2 when that player's flags hold
  // hidden_when_placed_flag, otherwise 0. Their on-top box starts unchecked.
  if (new_piece_ || u.location >= unit_end_location || pooled) {
    delete_button.enable(false);
    set_caption(wfc::WString(pooled ? "Edit Values for this Piece (currently in a Pool)"
                                    : "Enter Values and Properties for a New Piece"));
    const class_struct* k = class_at(u.class_index);
    const bool hides = k && k->owner < players && player_array &&
                       (player_array[k->owner].flags & hidden_when_placed_flag) != 0;
    u.hidden = hides ? 2 : 0;
    set_hidden_label(false);
  } else {
    set_caption(wfc::WString("Edit Existing Piece Values and Information"));
    label_7.set_text(wfc::WString("Piece Name:"));
    label_8.set_text(wfc::WString("Class:"));
    label_7.set_text_color(wfc::rgb(0, 0, 128));
    label_8.set_text_color(wfc::rgb(0, 0, 128));
    set_hidden_label(false);
    on_top.set_checked((u.flags & unit_on_top) != 0);
  }
  namebox.set_text(wfc::WString(field(u.name, 25)));
  namebox.focus();
  // Slot names come from the shared piece_value_names, not from the piece. The piece's types are
  // kept in old_unit_types for the type-change check and the replay record. A type outside
  // numeric_type to yes_no_type shows as Not Used; a type of 0 also gets an empty value box.
  for (int n = 0; n < 8; ++n) {
    value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
    s.name.set_text(wfc::WString(field(piece_value_names[n], value_name_size)));
    const int type = u.value_types[n];
    old_unit_types[n] = type;
    s.text.set_text(wfc::WString(type != 0 ? unit_value_text(edited_unit, n) : ""));
    s.numeric.set_checked(type == numeric_type);
    s.alpha.set_checked(type == alpha_type);
    s.yes_no.set_checked(type == yes_no_type);
    s.not_used.set_checked(type < numeric_type || type > yes_no_type);
  }
  classbox.clear();
  for (const std::string& name : build_class_name_list()) classbox.add(wfc::WString(name));
  // class_list_map turns a class index into its position in the built name list. A class index
  // outside the map leaves nothing selected.
  if (u.class_index >= 0 && static_cast<std::size_t>(u.class_index) < class_list_map.size())
    classbox.set_selected(class_list_map[static_cast<std::size_t>(u.class_index)]);
  preview();
  // value_backup and old_hidden are taken after the hidden default above. A later hidden change is
  // therefore measured from that default, and value records compare against the values as opened.
  std::memcpy(value_backup, u.values, sizeof u.values);
  old_hidden = u.hidden;
  // shown_ is the baseline that save_allowed compares against. It must be taken after every box is
  // filled, or entries the player never touched would count as changes.
  shown_ = entries();
  return true;
}

// cls is a list position, not a class index; class_at_list_position converts it wherever a class
// is needed.
edit_unit_data_form::Entries edit_unit_data_form::entries() const {
  Entries e;
  e.name = namebox.text().bytes();
  e.cls = classbox.selected();
  e.on_top = on_top.checked();
  e.slots = slot_view(slots);
  return e;
}

// A new piece is checked through its class, and an existing one through the piece itself.
bool edit_unit_data_form::keeps_piece() const {
  if (new_piece_)
    return may_change(Thing::class_of(unit_info[static_cast<std::size_t>(edited_unit)].class_index));
  return may_change(Thing::piece_of(edited_unit));
}

// A piece's name, class and on-top flag are its keeper's, and a new piece is made only of a class the player
// may make pieces of; the values of a piece seen fully are play on the board, recorded for its keeper. The
// value names are shared by every piece and every player alike.
bool edit_unit_data_form::save_allowed() {
  static const char caption[] = "Edit Piece Values";
  const Entries now = entries();
  if (new_piece_) {
    const int cls = class_at_list_position(now.cls);
    if (now.cls != shown_.cls && cls >= 0 && !may_change_or_refuse(Thing::class_of(cls), caption))
      return false;
  } else {
    // Only changed parts are checked, so pressing OK with nothing changed asks for no permission.
    // Example: if only the name is edited, kept_part is true and the class and value checks pass
    // over the unchanged entries.
    const bool kept_part = now.name != shown_.name || now.cls != shown_.cls || now.on_top != shown_.on_top;
    if (kept_part && !may_change_or_refuse(Thing::piece_of(edited_unit), caption)) return false;
    // A piece of another's class is his: the editor makes none of it, as it makes no new one.
    const int cls = class_at_list_position(now.cls);
    if (now.cls != shown_.cls && cls >= 0 &&
        !may_make_change_or_refuse({PlannedChange::change_piece_class, edited_unit, cls}, caption))
      return false;
    if (now.slots.values_differ(shown_.slots) &&
        !may_change_or_refuse(Thing::piece_of(edited_unit), caption, Change::play_values))
      return false;
  }
  // The value names are the game's, shown to every player alike.
  const std::string names = value_names_change("Piece", shown_.slots, now.slots);
  return names.empty() || may_change_or_refuse(Thing::game_settings(), caption, names);
}

void edit_unit_data_form::apply_fonts_and_colours() {
  const wfc::Color navy = wfc::rgb(0, 0, 128), blue = wfc::rgb(0, 0, 255), red = wfc::rgb(255, 0, 0);
  for (int n = 0; n < 8; ++n) {
    value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
    s.group.set_font("10.MS Sans Serif.Bold");
    s.group.set_text_color(wfc::rgb(128, 0, 128));
    // The fifth slot stands apart in the menu colour, the others in silver.
    s.group.set_back_color(n == 4 ? wfc::system_color(wfc::SystemColor::menu) : wfc::rgb(192, 192, 192));
    s.label.set_font("10.MS Sans Serif.Bold.Italic");
  }
  for (wfc::PushButton* b : {&ok_button, &cancel_button, &delete_button})
    b->set_font("12.MS Sans Serif.Bold");
  label_7.set_font("10.MS Sans Serif.Bold");
  label_8.set_font("10.MS Sans Serif.Bold");
  on_top.set_font("10.MS Sans Serif.Bold");
  label_7.set_text_color(blue);
  label_8.set_text_color(blue);
  on_top.set_text_color(blue);
  label_9.set_font("8.MS Sans Serif.Bold");
  label_9.set_text_color(red);
  const wfc::Color tip = wfc::system_color(wfc::SystemColor::info_background);
  namebox.set_text_color(navy);
  namebox.set_back_color(tip);
  classbox.set_text_color(navy);
  classbox.set_back_color(tip);
}

// With lower_case false, as in setup, state 0 writes nothing and the label keeps the template's
// "This piece is NOT hidden.". With lower_case true, one of three texts is written, which covers a
// cycle back to 0.
void edit_unit_data_form::set_hidden_label(bool lower_case) {
  const int h = unit_info[static_cast<std::size_t>(edited_unit)].hidden;
  if (lower_case)
    label_9.set_text(wfc::WString(h == 1   ? "This piece's INFO hidden."
                                  : h == 2 ? "This piece IS hidden."
                                           : "This piece is NOT hidden."));
  else if (h == 1)
    label_9.set_text(wfc::WString("This Piece's INFO Hidden"));
  else if (h == 2)
    label_9.set_text(wfc::WString("This Piece IS Hidden"));
}

void edit_unit_data_form::cycle_unit_hidden_state() {
  // The same rule as the actions form's menu: the piece's keeper or the gamemaster, for a piece whose owner
  // hides pieces at all.
  if (!hidden_state_applies(edited_unit)) return;
  // The refusing check is made only for what it does on refusal. Its result is not used, and the
  // hidden state stays as it was.
  if (!keeps_piece()) {
    may_change_or_refuse(new_piece_
                             ? Thing::class_of(unit_info[static_cast<std::size_t>(edited_unit)].class_index)
                             : Thing::piece_of(edited_unit),
                         "Edit Piece Values");
    return;
  }
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  // Cycles 0 → 1 → 2 → 0; for example, from 2: (2 + 1) % 3 = 0.
  u.hidden = static_cast<std::uint8_t>((u.hidden + 1) % 3);
  set_hidden_label(true);
}

// show_value_type sets up the slot for the new type and reports whether its value box is
// read-only. That flag is kept per slot so value_box_click knows whether a click should toggle the
// text.
void edit_unit_data_form::type_button_click(int n, int type) {
  const bool read_only = show_value_type(slots[static_cast<std::size_t>(n)], type,
                                         unit_info[static_cast<std::size_t>(edited_unit)].values[n]);
  slots[static_cast<std::size_t>(n)].text.set_read_only(read_only);
  yes_no_read_only_[static_cast<std::size_t>(n)] = read_only;
}

// Toggles only a read-only slot: "Yes" becomes "No", and any other text, including an empty one,
// becomes "Yes".
void edit_unit_data_form::value_box_click(int n) {
  if (!yes_no_read_only_[static_cast<std::size_t>(n)]) return;
  value_slot_boxes& s = slots[static_cast<std::size_t>(n)];
  s.text.set_text(wfc::WString(s.text.text().bytes() == "Yes" ? "No" : "Yes"));
}

// The list position may map to -1 when nothing is selected. The bitmap is copied only when
// draw_class_picture_on reports success.
void edit_unit_data_form::preview() {
  const wfc::Rect r = frame_3.rect();
  gdi::Bitmap picture;
  if (draw_class_picture_on(picture, class_at_list_position(classbox.selected()), r.width, r.height,
                            gdi::rgb(76, 181, 232)))
    gdi::copy_to_paint_area(picture, picture.bounds(), frame_3, 0, 0, true);
}

bool edit_unit_data_form::store_unit_value_names() {
  // Pieces often leave used slots unnamed: only names that were typed are compared.
  return store_value_names(slots, unit_info[static_cast<std::size_t>(edited_unit)].value_types,
                           piece_value_names, false);
}

// ok_click stops and leaves the form open when this returns false, before any value is stored.
bool edit_unit_data_form::check_unit_type_changes() {
  return check_slot_type_changes(slots, old_unit_types, new_unit_types,
                                 unit_info[static_cast<std::size_t>(edited_unit)].value_types);
}

// Runs after check_unit_type_changes in ok_click, so slot_entries sees both the types as opened
// and the newly chosen types. A false result leaves the form open.
bool edit_unit_data_form::store_unit_values() {
  std::array<value_slot_entry, 8> entries = slot_entries(slots, old_unit_types, new_unit_types);
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  return store_slot_values(entries, u.values, ask_value_question);
}

void edit_unit_data_form::record_unit_value_changes() {
  // The records name the piece where it stands once recorded: `edited_unit` follows it.
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  // 'U' tags these as piece records. The comparison is against value_backup and old_unit_types,
  // the state setup saw, and the hidden change is confirmed only after the values are recorded.
  record_value_changes('U', edited_unit, u.values, u.value_types, value_backup, old_unit_types);
  confirm_hidden_change();
}

// Nothing happens when the hidden state ends where setup left it. A kept change is recorded and
// can move the piece, so edited_unit takes the index the record returns; a refused change puts
// u.hidden back. With the warning switched off, the change is kept without asking.
void edit_unit_data_form::confirm_hidden_change() {
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  if (u.hidden == old_hidden) return;
  const int now = u.hidden;
  const std::string text = std::string("This piece's hidden value was changed from:  \n\r") +
                           hidden_state_name(old_hidden) + " to " + hidden_state_name(now) +
                           "  \n\r\n\rIf this change is accepted, you will not be able to Undo  \n\r" +
                           "any actions prior to this change.  Click OK to keep the  \n\r" +
                           "change, or Cancel to return the piece's hidden status to \n\r" +
                           "its original value.";
  bool keep = true;
  if (hidden_change_warning_on)
    keep = wfc::message_box("Special Condition Warning", text, wfc::Icon::exclamation,
                            wfc::Buttons::ok_cancel) == wfc::id_ok;
  if (keep)
    edited_unit = replay_record_hidden_change(logged_on_player, edited_unit, old_hidden, now);
  else
    u.hidden = static_cast<std::uint8_t>(old_hidden);
  // The follow-up question appears once until reset_piece_editor_state. Any answer but Yes turns
  // the warning off, and the question is not asked again either way.
  if (ask_hidden_warning_again) {
    if (wfc::message_box("Show Previous Message Again?",
                         "Do you want to see the previous warning again in this session?  \n\r"
                         "If you select No, hidden status changes will be made automatically.  \n\r\n\r"
                         "This option box will not appear again.",
                         wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes)
      hidden_change_warning_on = 0;
    ask_hidden_warning_again = 0;
  }
}

// Every early return is true with the form still open, so after a refusal or a rejected entry the
// player can correct and press OK again. keeps is taken before anything is stored, so it reflects
// the piece as it was before this OK.
bool edit_unit_data_form::ok_click() {
  if (!save_allowed()) return true;
  const bool keeps = keeps_piece();
  const std::string names = value_names_change("Piece", shown_.slots, entries().slots);
  if (!store_unit_value_names()) return true;
  if (!names.empty()) {
    replay_record_rule_change(names);
    // Moving the recorded names into shown_ keeps a second OK, after a later step failed, from
    // recording the same rule change twice.
    shown_.slots.names = entries().slots.names;
  }
  // A card keeps its card marker and face data: only its name, class and flags are edited here.
  if (!card_piece_) {
    if (!check_unit_type_changes()) return true;
    if (!store_unit_values()) return true;
  } else {
    // For a card the types stay as opened, so record_unit_value_changes finds no type change in
    // new_unit_types.
    for (int n = 0; n < 8; ++n) new_unit_types[n] = old_unit_types[n];
  }
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  if (keeps) {
    copy_field(u.name, 25, namebox.text().bytes());
    // copy_field may fill all 25 bytes, so the byte after them ends the name.
    u.name[25] = 0;
    // With no class selected (a typed name, or a class the list does not show) the piece keeps its class.
    const int cls = class_at_list_position(classbox.selected());
    if (cls >= 0) u.class_index = cls;
    if (on_top.checked()) {
      u.flags |= unit_on_top;
      check_multiple_on_top(edited_unit);
    } else {
      u.flags &= static_cast<std::uint8_t>(~unit_on_top);
    }
  } else {
    // Another's piece keeps the hidden state it had, whatever the form showed for a pooled piece.
    u.hidden = static_cast<std::uint8_t>(opened_hidden);
    // old_hidden follows opened_hidden, so confirm_hidden_change sees no change and records none.
    old_hidden = opened_hidden;
  }
  // A new piece gets location 0 and goes back to the caller through dialog_param. Its values and
  // hidden state are not recorded here.
  if (new_piece_) {
    unit_info[static_cast<std::size_t>(edited_unit)].location = 0;
    dialog_param = edited_unit;
  } else {
    record_unit_value_changes();
  }
  finished_ = true;
  close(id_ok_button);
  game_changed = 1;
  return true;
}

// Restores the hidden state and, for a new piece, frees its slot and sets dialog_param to -1.
// Name, class, flags and values are written only inside ok_click. A piece that piece_at no longer
// finds is left alone.
void edit_unit_data_form::cancel() {
  finished_ = true;
  if (piece_at(edited_unit) == nullptr) return;
  unit_info_struct& u = unit_info[static_cast<std::size_t>(edited_unit)];
  u.hidden = static_cast<std::uint8_t>(opened_hidden);
  if (new_piece_) {
    u.location = unit_free_location;
    dialog_param = -1;
  }
}

// Asks at most once per call, because the loop returns after the first other on-top piece it
// finds, whatever the answer. Any answer but No clears the mark from every other unpooled piece at
// that location the player may change. This includes pieces that pieces_shown_at did not list.
void check_multiple_on_top(int p) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr || (u->flags & unit_in_pool)) return;
  const int location = u->location;
  // A mark raises a piece only among the pieces the player sees fully: the others' marks are not his to
  // know of.
  for (const shown_piece& s : pieces_shown_at(location)) {
    if (s.piece == p || s.seen != 3 || !(s.marks & unit_on_top)) continue;
    const int answer = wfc::message_box("Multiple 'On-Top' Pieces At Location",
                                        "There is at least one other piece at this location designated to be "
                                        "'On-Top'.\n\rIn this case, the drawing "
                                        "routine will give priority to the piece(s) last created,  "
                                        "\n\rdepending on the 'Number Of Symbols To "
                                        "Show' setting.  \n\r\n\rWould you like to clear the 'On-Top' "
                                        "settings from the other pieces \n\rat this "
                                        "location?",
                                        wfc::Icon::question, wfc::Buttons::yes_no);
    if (answer != wfc::id_no)
      for (int r = 0; r < unit_count; ++r) {
        unit_info_struct& x = unit_info[static_cast<std::size_t>(r)];
        if (r != p && x.location == location && !(x.flags & unit_in_pool) && may_change(Thing::piece_of(r)))
          x.flags &= static_cast<std::uint8_t>(~unit_on_top);
      }
    return;
  }
}

// Whatever dialog_param holds when this is called decides which piece is edited. For a new piece,
// the caller reads the result back from dialog_param.
void run_edit_unit_data_form(wfc::Form* parent) {
  edit_unit_data_form dialog;
  dialog.create(parent);
}

// Puts both switches back, so the hidden-state warning and its follow-up question appear again.
void reset_piece_editor_state() {
  hidden_change_warning_on = 1;
  ask_hidden_warning_again = 1;
}

}  // namespace kvrgame
