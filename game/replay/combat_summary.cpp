/*
 * Sums and lists the pieces of the current combat for two modal dialogs. attacker_list and
 * defender_list hold piece indices that end at -1 or after max_combat_list entries. The summary
 * form counts the pieces the player can see and the distinct hexes they stand in. It also sums the
 * numeric class and piece values that combat_class_value_mask and combat_piece_value_mask select,
 * over fully seen pieces only. Its Show Pieces button opens the units form, which lists every
 * piece of each side. Each form saves its place in globals on close and restores it on create; the
 * units form also saves its size and relays out its controls when resized.
 */
#include "game/replay/combat_summary.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/value_slots.h"
#include "game/players/player_records.h"
#include "game/players/rules/visibility.h"
#include "game/replay/comments.h"
#include "game/view/pieces_shown.h"

namespace kvrgame {

namespace {

// Control ids of the summary template; the units template below numbers its own controls from 101
// as well.
enum : int {
  id_list = 101,
  id_cb_1,
  id_label_1,
  id_a_text,
  id_d_text,
  id_frame_1,
  id_cb_2,
  id_label_2,
  id_frame_2,
  id_frame_3,
};
enum : int { id_a_list = 101, id_d_list, id_units_cb_1, id_groupb_1, id_groupb_2 };

// A numeric value: its four bytes, most significant first, as a signed number.
long long numeric_value(const std::uint8_t bytes[4]) {
  const std::uint32_t v = static_cast<std::uint32_t>(bytes[0]) << 24 |
                          static_cast<std::uint32_t>(bytes[1]) << 16 |
                          static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  return static_cast<std::int32_t>(v);
}

// The record fields need not end in a nul: a full four-byte "ABCD" field gives "ABCD", and strnlen
// never reads past size.
std::string field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Class values first, then piece values.
struct side_sums {
  int pieces = 0;
  std::vector<int> locations;
  long long sum[2 * value_count] = {};
  bool seen[2 * value_count] = {};
  std::string cell(int i) const { return seen[i] ? std::to_string(sum[i]) : "-"; }
};

// Counts the class records before the first one whose symbol is 30000, or all of them if none is.
int class_records() {
  int n = 0;
  while (static_cast<std::size_t>(n) < class_array.size() && class_array[static_cast<std::size_t>(n)].symbol != 30000)
    ++n;
  return n;
}

// Counts the piece records before the first at unit_end_location; indices at or past this count
// are not pieces.
int piece_records() {
  int n = 0;
  while (static_cast<std::size_t>(n) < unit_info.size() &&
         unit_info[static_cast<std::size_t>(n)].location != unit_end_location)
    ++n;
  return n;
}

// Every piece the player sees in any way counts toward the pieces and hexes. Only pieces seen as 3
// add their values, so the sums never include values of a piece the player cannot fully see.
side_sums add_side(const int* list) {
  side_sums s;
  const int classes = class_records(), pieces = piece_records();
  for (int k = 0; k < max_combat_list && list[k] != -1; ++k) {
    const int p = list[k];
    // An index outside the piece records is treated as unseen, so unit_info is never indexed with
    // it.
    const int seen_as = p >= 0 && p < pieces ? unit_visibility(p) : 0;
    if (seen_as == 0) continue;
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    ++s.pieces;
    // Two pieces in one hex count one hex: a location is added only the first time it is met.
    if (std::find(s.locations.begin(), s.locations.end(), u.location) == s.locations.end())
      s.locations.push_back(u.location);
    if (seen_as != 3) continue;
    for (int i = 0; i < value_count; ++i) {
      // A class value is added only when the piece's class index is a real record and that class
      // value is numeric (type 1).
      if ((combat_class_value_mask >> i & 1) && u.class_index >= 0 && u.class_index < classes) {
        const class_struct& c = class_array[static_cast<std::size_t>(u.class_index)];
        if (c.value_types[i] == 1) {
          s.sum[i] += numeric_value(c.values[i]);
          s.seen[i] = true;
        }
      }
      if ((combat_piece_value_mask >> i & 1) && u.value_types[i] == 1) {
        s.sum[value_count + i] += numeric_value(u.values[i]);
        s.seen[value_count + i] = true;
      }
    }
  }
  return s;
}

// Example: 1 piece in 2 locations gives "1 Attacking Piece in 2 Hexes"; an empty side gives "0
// Attacking Piece in 0 Hex", since the plural needs more than one.
std::string side_line(const side_sums& s, const char* what) {
  const int hexes = static_cast<int>(s.locations.size());
  return std::to_string(s.pieces) + what + (s.pieces > 1 ? "s" : "") + " in " + std::to_string(hexes) + " Hex" +
         (hexes > 1 ? "es" : "");
}

// Type 1 is numeric, 2 is up to four characters of text, and 3 is a yes/no flag in the first byte;
// any other type gives an empty string.
std::string value_text(const std::uint8_t bytes[4], int type) {
  switch (type) {
    case 1:
      return std::to_string(numeric_value(bytes));
    case 2:
      return field(reinterpret_cast<const char*>(bytes), 4);
    case 3:
      return bytes[0] ? "Yes" : "No";
    default:
      return {};
  }
}

// The first value always starts the text, even when it is empty; later ones are joined with "-"
// only when not empty. Example: types {1, 0, 3} holding 5, -, yes give "5-Yes"; an empty first
// value then 7 gives "-7".
std::string unit_values_text(const unit_info_struct& u) {
  std::string t = value_text(u.values[0], u.value_types[0]);
  for (int i = 1; i < value_count; ++i) {
    const std::string v = value_text(u.values[i], u.value_types[i]);
    if (!v.empty()) t += "-" + v;
  }
  return t;
}

}  // namespace

// Rows for class values, marked "(C)", come first. A blank spacer row follows only if there were
// any, then rows for piece values, marked "(U)". Each row has the attacker's and defender's cell.
combat_summary_lines combat_summary_text() {
  const side_sums a = add_side(attacker_list), d = add_side(defender_list);
  combat_summary_lines out;
  out.a_text = side_line(a, " Attacking Piece");
  out.d_text = side_line(d, " Defending Piece");
  bool class_rows = false;
  for (int i = 0; i < value_count; ++i)
    if (combat_class_value_mask >> i & 1) {
      out.rows.push_back({field(class_value_names[i], value_name_size) + " (C)", a.cell(i), d.cell(i)});
      class_rows = true;
    }
  if (class_rows) out.rows.push_back({" ", "", ""});
  for (int i = 0; i < value_count; ++i)
    if (combat_piece_value_mask >> i & 1)
      out.rows.push_back({field(piece_value_names[i], value_name_size) + " (U)", a.cell(value_count + i),
                          d.cell(value_count + i)});
  return out;
}

// Indices outside the piece records are dropped before ordering, so order_as_shown and unit_info
// see only real pieces.
std::vector<std::array<std::string, 4>> combat_unit_rows(const int* list) {
  std::vector<std::array<std::string, 4>> rows;
  const int classes = class_records(), pieces = piece_records();
  std::vector<int> listed;
  for (int k = 0; k < max_combat_list && list[k] != -1; ++k)
    if (list[k] >= 0 && list[k] < pieces) listed.push_back(list[k]);
  // The side's pieces the player sees fully in the order they joined the combat, the others after them:
  // where an "Unknown" row stood among them would tell which hidden piece is which.
  for (const shown_piece& s : order_as_shown(listed)) {
    const int p = s.piece;
    const int seen_as = s.seen;
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const bool class_known = u.class_index >= 0 && u.class_index < classes;
    // A piece not fully seen shows only its owner, taken from its class; with no valid class the
    // owner is -1.
    if (seen_as != 3) {
      const int owner = class_known ? class_array[static_cast<std::size_t>(u.class_index)].owner : -1;
      rows.push_back({"Unknown", player_name(owner), "", ""});
    } else if (!class_known) {
      rows.push_back({"", "Unknown Class", "", ""});
    } else {
      rows.push_back({field(u.name, sizeof u.name),
                      field(class_array[static_cast<std::size_t>(u.class_index)].name, sizeof class_array[0].name),
                      class_values_text(u.class_index), unit_values_text(u)});
    }
  }
  return rows;
}

const wfc::DialogTemplate ID_combat_summary_form{
    "ID_combat_summary_form",
    "Combat Information",
    {0, 0, 200, 200},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_list, "list", wfc::list_view, {12, 62, 176, 100}, "", {}},
     {id_cb_1, "cb_1", wfc::push_button, {140, 172, 50, 14}, "OK", wfc::default_button | wfc::cancel_button},
     {id_label_1, "label_1", wfc::label, {10, 6, 180, 10}, "Combat Summary", {}},
     {id_a_text, "a_text", wfc::label, {14, 20, 172, 10}, "", {}},
     {id_d_text, "d_text", wfc::label, {14, 32, 172, 10}, "", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {8, 16, 184, 30}, "", {}},
     {id_cb_2, "cb_2", wfc::push_button, {10, 172, 60, 14}, "Show Pieces", {}},
     {id_label_2, "label_2", wfc::label, {14, 50, 172, 10}, "Sums (of Unmodified Values):", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {4, 2, 192, 166}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {10, 48, 180, 116}, "", {}}}};

const wfc::DialogTemplate ID_show_combat_units_form{
    "ID_show_combat_units_form",
    "Combat Summary",
    {0, 0, 340, 250},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_a_list, "a_list", wfc::list_view, {8, 14, 324, 96}, "", {}},
     {id_d_list, "d_list", wfc::list_view, {8, 128, 324, 96}, "", {}},
     {id_units_cb_1, "cb_1", wfc::push_button, {282, 230, 50, 14}, "OK", wfc::default_button | wfc::cancel_button},
     {id_groupb_1, "groupb_1", wfc::group_box, {4, 3, 332, 111}, " Attacking Pieces ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {4, 117, 332, 111}, " Defending Pieces ", {}}}};

combat_summary_form::combat_summary_form()
    : wfc::Form(ID_combat_summary_form, wfc::FormKind::modal),
      list(*this, id_list),
      cb_1(*this, id_cb_1),
      label_1(*this, id_label_1),
      a_text(*this, id_a_text),
      d_text(*this, id_d_text),
      frame_1(*this, id_frame_1),
      cb_2(*this, id_cb_2),
      label_2(*this, id_label_2),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3) {
  bind(wfc::ev::create, [this](wfc::Event&) { return combat_summary_form_create(); });
  // Keeps the window's place for the next summary, which create restores.
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    combat_summary_left = r.x;
    combat_summary_top = r.y;
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cb_1);
    return true;
  });
  // The units form runs modally on top of the summary, which stays open under it.
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    show_combat_units_form units;
    units.create(nullptr);
    return true;
  });
}

bool combat_summary_form::combat_summary_form_create() {
  set_sizing_frame(resizable_forms != 0);
  set_hide_while_sizing(resizable_forms != 0);
  // -1000 in either coordinate means no place was saved, and the window stays where it opens.
  if (combat_summary_left != -1000 && combat_summary_top != -1000) move(combat_summary_left, combat_summary_top);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  // With no value selected there is nothing to sum, so the form closes as soon as it is created.
  if (combat_class_value_mask == 0 && combat_piece_value_mask == 0) {
    close(id_cb_1);
    return true;
  }
  const combat_summary_lines s = combat_summary_text();
  a_text.set_text(wfc::WString(s.a_text));
  d_text.set_text(wfc::WString(s.d_text));
  list.set_font("10.Times New Roman");
  list.add_column("Value", 132, wfc::ListView::Align::center);
  list.add_column("Attacker", 70, wfc::ListView::Align::center);
  list.add_column("Defender", 70, wfc::ListView::Align::center);
  for (const combat_summary_row& r : s.rows)
    list.add_row({wfc::WString(r.value), wfc::WString(r.attacker), wfc::WString(r.defender)});
  // The list grows with its rows, and the frames, buttons and window follow it.
  const wfc::Rect l = list.rect();
  const int rows = static_cast<int>(s.rows.size());
  // Each row takes 15 units plus 30 for the header and margin. Example: 5 rows give a list 105
  // high, and the buttons sit 12 below its bottom.
  list.resize(l.width, 15 * rows + 30);
  const int bottom = l.y + 15 * rows + 30;
  const wfc::Rect label = label_2.rect();
  frame_3.set_rect({l.x - 2, label.y - 2, l.width + 4, bottom + 2 - (label.y - 2)});
  const wfc::Rect f2 = frame_2.rect();
  frame_2.set_rect({f2.x, f2.y, f2.width, bottom + 7 - f2.y});
  const wfc::Rect b1 = cb_1.rect(), b2 = cb_2.rect();
  cb_1.move(b1.x, bottom + 12);
  cb_2.move(b2.x, bottom + 12);
  // The window is sized to the buttons' new row, plus their height and 35 for the frame and
  // caption.
  resize(rect().width, bottom + 12 + b1.height + 35);
  return false;
}

show_combat_units_form::show_combat_units_form()
    : wfc::Form(ID_show_combat_units_form, wfc::FormKind::modal),
      a_list(*this, id_a_list),
      d_list(*this, id_d_list),
      cb_1(*this, id_units_cb_1),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2) {
  bind(wfc::ev::create, [this](wfc::Event&) { return show_combat_units_form_create(); });
  // Place and size are both kept; a saved width above 0 tells create to restore the whole
  // rectangle.
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    combat_units_left = r.x;
    combat_units_top = r.y;
    combat_units_width = r.width;
    combat_units_height = r.height;
    return false;
  });
  bind(wfc::ev::size, [this](wfc::Event&) {
    const wfc::Size s = client_size();
    fit_to(s.width, s.height);
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_units_cb_1);
    return true;
  });
}

// Without a saved size only the saved place is restored here; with one, the full rectangle is set
// after the rows are filled.
bool show_combat_units_form::show_combat_units_form_create() {
  set_sizing_frame(true);
  set_hide_while_sizing(true);
  if (combat_units_left != -1 && combat_units_top != -1 && combat_units_width <= 0)
    move(combat_units_left, combat_units_top);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  const wfc::Size s = client_size();
  // fit_to measures each resize from these sizes, so they are taken before any resizing.
  last_width_ = s.width;
  last_height_ = s.height;
  for (wfc::ListView* l : {&a_list, &d_list}) {
    l->add_column("Piece", 140, wfc::ListView::Align::left);
    l->add_column("Class", 140, wfc::ListView::Align::center);
    l->add_column("Class Values", 100, wfc::ListView::Align::center);
    l->add_column("Unit Values", 100, wfc::ListView::Align::center);
  }
  for (const auto& r : combat_unit_rows(attacker_list))
    a_list.add_row({wfc::WString(r[0]), wfc::WString(r[1]), wfc::WString(r[2]), wfc::WString(r[3])});
  for (const auto& r : combat_unit_rows(defender_list))
    d_list.add_row({wfc::WString(r[0]), wfc::WString(r[1]), wfc::WString(r[2]), wfc::WString(r[3])});
  if (combat_units_left != -1 && combat_units_width > 0)
    set_rect({combat_units_left, combat_units_top, combat_units_width, combat_units_height});
  return false;
}

void show_combat_units_form::fit_to(int width, int height) {
  // A width of 0 means create has not yet recorded the starting size, so the resize is ignored.
  if (last_width_ == 0) return;
  const int dw = width - last_width_, dh = height - last_height_;
  if (dw == 0 && dh == 0) return;
  // The height change is split between the two lists. Example: dh = 21 gives half = 10, so the top
  // list grows 10, the bottom list moves down 10 and grows 10, and the button moves 21. Integer
  // division rounds toward zero, so dh = -21 gives -10.
  const int half = dh / 2;
  for (wfc::Control* c : {static_cast<wfc::Control*>(&a_list), static_cast<wfc::Control*>(&groupb_1)}) {
    const wfc::Rect r = c->rect();
    c->resize(r.width + dw, r.height + half);
  }
  for (wfc::Control* c : {static_cast<wfc::Control*>(&d_list), static_cast<wfc::Control*>(&groupb_2)}) {
    const wfc::Rect r = c->rect();
    c->set_rect({r.x, r.y + half, r.width + dw, r.height + half});
  }
  const wfc::Rect b = cb_1.rect();
  cb_1.move(b.x + dw, b.y + dh);
  last_width_ = width;
  last_height_ = height;
}

// Does nothing when neither mask selects a value, the same test the form repeats when it is
// created.
void show_combat_summary() {
  if (combat_class_value_mask == 0 && combat_piece_value_mask == 0) return;
  combat_summary_form form;
  form.create(nullptr);
}

}  // namespace kvrgame
