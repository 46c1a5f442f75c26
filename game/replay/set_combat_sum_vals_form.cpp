/*
 * Runs the Set Combat Summary Values dialog, with eight class boxes and eight piece boxes, one
 * pair for each value index. On create each box takes its value's name as caption and its checked
 * state from the matching bit of the stored mask. A box is enabled only when some scanned class or
 * piece has value type 1 at that index. OK packs the boxes back into the two masks and marks the
 * game changed when either mask differs.
 */
#include "game/replay/set_combat_sum_vals_form.h"

#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"

namespace kvrgame {

namespace {

// Position i in each array belongs to value i. The ids do not follow value order, so the template
// places each id by its own row and column rather than by id.
constexpr int class_box_ids[8] = {101, 102, 103, 104, 114, 115, 116, 118};
constexpr int piece_box_ids[8] = {105, 106, 107, 108, 117, 121, 119, 120};
enum : int { id_ok_button = 111, id_cancel_button = 112, id_label_1 = 113, id_groupb_1 = 122, id_groupb_2 };

wfc::ControlTemplate box(int id, const char* name, int column, int row) {
  // Column 0 is at x 12 and column 1 at x 112, with rows 14 apart; row 7 lands at y 114 and ends
  // at 126, inside group boxes that end at 132.
  return {id, name, wfc::check_box, {column == 0 ? 12 : 112, 16 + 14 * row, 86, 12}, "", {}};
}

wfc::WString value_caption(const char (&name)[value_name_size]) {
  // Reads at most value_name_size bytes, so a name filling the array needs no terminator; an empty
  // name is shown as "(Not Named)".
  const std::string s(name, strnlen(name, value_name_size));
  return wfc::WString(s.empty() ? std::string("(Not Named)") : s);
}

}  // namespace

const wfc::DialogTemplate ID_set_combat_sum_vals_form{
    "ID_set_combat_sum_vals_form",
    "Set Combat Summary Values",
    {0, 0, 210, 186},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {box(101, "c1", 0, 0), box(102, "c2", 0, 1), box(103, "c3", 0, 2), box(104, "c4", 0, 3),
     box(105, "u1", 1, 0), box(106, "u2", 1, 1), box(107, "u3", 1, 2), box(108, "u4", 1, 3),
     {id_ok_button, "ok_button", wfc::push_button, {146, 166, 56, 14}, "OK", wfc::default_button},
     {id_cancel_button, "cancel_button", wfc::push_button, {82, 166, 56, 14}, "Cancel", wfc::cancel_button},
     {id_label_1, "label_1", wfc::label, {8, 134, 196, 26},
      "Note:  If no values are checked, the Combat Summary will not be shown.", wfc::word_wrap},
     box(114, "c5", 0, 4), box(115, "c6", 0, 5), box(116, "c7", 0, 6), box(117, "u5", 1, 4),
     box(118, "c8", 0, 7), box(119, "u7", 1, 6), box(120, "u8", 1, 7), box(121, "u6", 1, 5),
     {id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 98, 128}, " Class Values ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {106, 4, 98, 128}, " Piece Values ", {}}}};

set_combat_sum_vals_form::set_combat_sum_vals_form()
    : wfc::Form(ID_set_combat_sum_vals_form, wfc::FormKind::modal),
      c{{*this, class_box_ids[0]}, {*this, class_box_ids[1]}, {*this, class_box_ids[2]}, {*this, class_box_ids[3]},
        {*this, class_box_ids[4]}, {*this, class_box_ids[5]}, {*this, class_box_ids[6]}, {*this, class_box_ids[7]}},
      u{{*this, piece_box_ids[0]}, {*this, piece_box_ids[1]}, {*this, piece_box_ids[2]}, {*this, piece_box_ids[3]},
        {*this, piece_box_ids[4]}, {*this, piece_box_ids[5]}, {*this, piece_box_ids[6]}, {*this, piece_box_ids[7]}},
      ok_button(*this, id_ok_button),
      cancel_button(*this, id_cancel_button) {
  bind(wfc::ev::create, [this](wfc::Event&) { return set_combat_sum_vals_form_create(); });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) { return ok_button_click(); });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cancel_button);
    return true;
  });
}

bool set_combat_sum_vals_form::set_combat_sum_vals_form_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  bool class_numeric[8] = {}, piece_numeric[8] = {};
  // The class scan stops at the first symbol of 30000 or at the table's end, and passes over
  // classes with symbol 30001.
  for (std::size_t k = 0; k < class_array.size() && class_array[k].symbol != 30000; ++k) {
    if (class_array[k].symbol == 30001) continue;
    for (int i = 0; i < 8; ++i)
      if (class_array[k].value_types[i] == 1) class_numeric[i] = true;
  }
  // The piece scan stops at the first record at unit_end_location and passes over records at
  // location 63001.
  for (std::size_t k = 0; k < unit_info.size() && unit_info[k].location != unit_end_location; ++k) {
    if (unit_info[k].location == 63001) continue;
    for (int i = 0; i < 8; ++i)
      if (unit_info[k].value_types[i] == 1) piece_numeric[i] = true;
  }
  for (int i = 0; i < 8; ++i) {
    c[i].set_text(value_caption(class_value_names[i]));
    u[i].set_text(value_caption(piece_value_names[i]));
    // Bit i of each mask sets box i; a mask of 5 checks the boxes of values 0 and 2.
    c[i].set_checked((combat_class_value_mask >> i & 1) != 0);
    u[i].set_checked((combat_piece_value_mask >> i & 1) != 0);
    // A disabled box still shows its mask bit, and OK reads every box, so that bit carries over
    // unchanged.
    c[i].enable(class_numeric[i]);
    u[i].enable(piece_numeric[i]);
  }
  return false;
}

bool set_combat_sum_vals_form::ok_button_click() {
  std::uint8_t class_mask = 0, piece_mask = 0;
  for (int i = 0; i < 8; ++i) {
    if (c[i].checked()) class_mask = static_cast<std::uint8_t>(class_mask | 1 << i);
    if (u[i].checked()) piece_mask = static_cast<std::uint8_t>(piece_mask | 1 << i);
  }
  // Compares before assigning, so OK without a change to either mask leaves game_changed alone.
  if (class_mask != combat_class_value_mask || piece_mask != combat_piece_value_mask) game_changed = 1;
  combat_class_value_mask = class_mask;
  combat_piece_value_mask = piece_mask;
  close(id_ok_button);
  return true;
}

}  // namespace kvrgame
