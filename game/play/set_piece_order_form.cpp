#include "game/play/set_piece_order_form.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/play/display_pictures.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/location_names.h"

namespace kvrgame {

namespace {

enum : int {
  id_ok = 1,
  id_cancel = 2,
  id_oldlist = 101,
  id_newlist,
  id_label_1,
  id_label_2,
  id_label_3,
  id_pictb_1 = 108,
  id_frame_1,
  id_label_4,
  id_label_5,
};

const wfc::Color tool_tip_back = wfc::rgb(255, 255, 225);
const wfc::Color blue = wfc::rgb(0, 0, 255);
const wfc::Color dark_blue = wfc::rgb(0, 0, 128);

}  // namespace

const wfc::DialogTemplate ID_set_piece_order_form{
    "ID_set_piece_order_form",
    "Sorting Pieces",
    {0, 0, 400, 250},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_oldlist, "oldlist", wfc::list_box, {8, 36, 160, 150}, "", {}},
     {id_newlist, "newlist", wfc::list_box, {232, 36, 160, 150}, "", {}},
     {id_label_1,
      "label_1",
      wfc::label,
      {8, 188, 160, 18},
      "Double Click to move a piece to next open position new order.",
      wfc::word_wrap},
     {id_label_2, "label_2", wfc::label, {232, 20, 160, 14}, "New Piece Order", {}},
     {id_label_3,
      "label_3",
      wfc::label,
      {8, 210, 250, 34},
      "NOTE:  Un-selected Pieces will be placed into the \"open\" positions in their current order.  <DOT> "
      "indicates a piece with the 'draw on top' flag set to Yes.",
      wfc::word_wrap},
     {id_ok, "ok", wfc::push_button, {272, 212, 120, 14}, "Save New Order", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {272, 230, 120, 14}, "Cancel", wfc::cancel_button},
     {id_pictb_1, "pictb_1", wfc::picture_box, {176, 96, 48, 24}, "", wfc::picture(113) | wfc::scaled},
     {id_frame_1, "frame_1", wfc::etched_frame, {268, 208, 128, 40}, "", {}},
     {id_label_4, "label_4", wfc::label, {8, 20, 160, 14}, "Current Piece Order", {}},
     {id_label_5,
      "label_5",
      wfc::label,
      {232, 188, 160, 18},
      "Double Click to return piece to the Current (unsorted) order list.",
      wfc::word_wrap}}};

std::string piece_order_row(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return {};
  std::string row = (u->flags & unit_on_top) != 0 ? "<DOT> " : "   ";
  // A piece seen without its values keeps its name to itself.
  row +=
      unit_visibility(piece) == 3 ? std::string(u->name, strnlen(u->name, sizeof u->name)) : "Unknown Piece";
  row += "  ";
  if (const class_struct* c = class_at(u->class_index))
    row += std::string(c->name, strnlen(c->name, sizeof c->name));
  return row;
}

std::vector<int> piece_order_pieces(int location) {
  std::vector<int> pieces;
  if (location < 0 || location >= hex_count) return pieces;
  const int here = static_cast<std::size_t>(location) < hex_piece_count.size()
                       ? hex_piece_count[static_cast<std::size_t>(location)]
                       : 0;
  for (int p = 0; p < unit_count && static_cast<int>(pieces.size()) < here + 9; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location != location || (u.flags & unit_in_pool) != 0) continue;
    const int v = unit_visibility(p);
    if (v == 2 || v == 3) pieces.push_back(p);
  }
  return pieces;
}

namespace {

// Each piece moved in turn to the end of the table, the later entries following the places it left.
void move_each_to_the_end(std::vector<int> order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int moved = order[i];
    move_unit_in_array(moved, unit_count - 1, true);
    for (std::size_t j = i + 1; j < order.size(); ++j)
      if (order[j] > moved) --order[j];
  }
}

}  // namespace

void save_piece_order(std::vector<int> order) {
  const int n = unit_count;
  const auto k = static_cast<int>(order.size());
  // Where each piece of the table goes: the listed pieces to the end in the new order (marked first), the
  // others closing up in their order (-1 until the pass gives them their place).
  std::vector<int> place(static_cast<std::size_t>(std::max(n, 0)), -1);
  bool plain = n > 0 && static_cast<std::size_t>(n) <= unit_info.size();
  for (int i = 0; i < k && plain; ++i) {
    const int p = order[static_cast<std::size_t>(i)];
    plain = p >= 0 && p < n && place[static_cast<std::size_t>(p)] < 0;
    if (plain) place[static_cast<std::size_t>(p)] = n - k + i;
  }
  // A list that names a piece twice, or none of the table, goes the long way, which passes over it.
  if (!plain) {
    move_each_to_the_end(std::move(order));
    return;
  }
  // The same table, actions and places as moving each piece in turn to the end, made in one pass: moved one
  // at a time, each of a location's pieces would shift the rest of a table of up to 32,000 records.
  std::vector<unit_info_struct> aside(static_cast<std::size_t>(k));
  int kept = 0;
  bool moved = false;
  for (int p = 0; p < n; ++p) {
    int& to = place[static_cast<std::size_t>(p)];
    if (to >= 0) {
      aside[static_cast<std::size_t>(to - (n - k))] = unit_info[static_cast<std::size_t>(p)];
    } else {
      if (kept != p) unit_info[static_cast<std::size_t>(kept)] = unit_info[static_cast<std::size_t>(p)];
      to = kept++;
    }
    moved = moved || to != p;
  }
  for (int r = 0; r < k; ++r) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(kept + r)];
    u = aside[static_cast<std::size_t>(r)];
    u.name[25] = 0;
  }
  // Every list that names pieces by their place follows them, as it follows each single move.
  if (moved)
    records_moved(record_table::pieces,
                  [&place, n](int i) { return i >= 0 && i < n ? place[static_cast<std::size_t>(i)] : i; });
  // The actions are those of the moves one at a time (undo takes them back in turn): each piece moves from
  // its place less one for every piece moved before it from a place before its own. A piece that stood
  // last already makes no move and records none.
  std::vector<int> earlier_places;  // the places of the pieces moved so far, in order
  earlier_places.reserve(static_cast<std::size_t>(k));
  bool recorded = false;
  for (int i = 0; i < k; ++i) {
    const int p = order[static_cast<std::size_t>(i)];
    const auto at = std::lower_bound(earlier_places.begin(), earlier_places.end(), p);
    const int from = p - static_cast<int>(at - earlier_places.begin());
    earlier_places.insert(at, p);
    if (from == n - 1) continue;
    replay_record_stack_order(from, n - 1);
    recorded = true;
  }
  if (recorded) game_changed = 1;
}

set_piece_order_form::set_piece_order_form()
    : wfc::Form(ID_set_piece_order_form, wfc::FormKind::modal),
      oldlist(*this, id_oldlist),
      newlist(*this, id_newlist),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      ok(*this, id_ok),
      cancel(*this, id_cancel) {
  register_display_pictures();
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  oldlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    on_old_double_click();
    return true;
  });
  newlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    on_new_double_click();
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    on_save();
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cancel);
    return true;
  });
}

bool set_piece_order_form::on_create(wfc::Event&) {
  set_caption(wfc::WString("Sorting Pieces: Location " + hex_location_text(selected_hex)));
  oldlist.set_back_color(tool_tip_back);
  oldlist.set_text_color(dark_blue);
  newlist.set_back_color(tool_tip_back);
  label_1.set_font("8.MS Sans Serif.Bold");
  label_1.set_text_color(blue);
  label_2.set_font("12.MS Sans Serif.Bold");
  label_2.set_text_color(dark_blue);
  label_4.set_font("12.MS Sans Serif.Bold");
  label_4.set_text_color(blue);
  label_5.set_font("8.MS Sans Serif.Bold");
  label_5.set_text_color(dark_blue);
  ok.set_font("10.MS Sans Serif.Bold");
  cancel.set_font("10.MS Sans Serif.Bold");
  old_order_ = piece_order_pieces(selected_hex);
  n_ = static_cast<int>(old_order_.size());
  new_order_.clear();
  fill_old_list();
  fill_new_list();
  return false;
}

void set_piece_order_form::fill_old_list() {
  const int top = oldlist.top_index();
  oldlist.clear();
  for (int p : old_order_) oldlist.add(wfc::WString(piece_order_row(p)));
  oldlist.set_top_index(std::min(top, std::max(0, oldlist.count() - 1)));
}

void set_piece_order_form::fill_new_list() {
  newlist.clear();
  for (int p : new_order_) newlist.add(wfc::WString(piece_order_row(p)));
  for (int i = static_cast<int>(new_order_.size()); i < n_; ++i)
    newlist.add(wfc::WString(i == static_cast<int>(new_order_.size()) ? "** PLACE PIECE HERE **" : "Open"));
}

void set_piece_order_form::on_old_double_click() {
  const int row = oldlist.selected();
  if (row < 0 || row >= static_cast<int>(old_order_.size())) return;
  new_order_.push_back(old_order_[static_cast<std::size_t>(row)]);
  old_order_.erase(old_order_.begin() + row);
  fill_old_list();
  fill_new_list();
  const int filled = static_cast<int>(new_order_.size()) - 1;
  newlist.set_top_index(filled < 8 ? 0 : filled - 6);
}

void set_piece_order_form::on_new_double_click() {
  const int row = newlist.selected();
  if (row < 0 || row >= static_cast<int>(new_order_.size())) return;
  old_order_.push_back(new_order_[static_cast<std::size_t>(row)]);
  new_order_.erase(new_order_.begin() + row);
  fill_old_list();
  fill_new_list();
}

void set_piece_order_form::on_save() {
  std::vector<int> order = new_order_;
  order.insert(order.end(), old_order_.begin(), old_order_.end());
  // Restacking moves each piece within its location: play with the pieces the player sees.
  for (int p : order)
    if (!may_change_or_refuse(Thing::piece_of(p), "Set Piece Order", Change::play)) return;
  order_saved_ = true;
  save_piece_order(std::move(order));
  close(id_ok);
}

void run_set_piece_order_form(wfc::Form* parent) {
  set_piece_order_form form;
  form.create(parent);
}

}  // namespace kvrgame
