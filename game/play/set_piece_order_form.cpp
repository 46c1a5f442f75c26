/*
 * Lets the player re-stack the pieces he sees at the selected location. on_create fills old_order_
 * from piece_order_pieces(selected_hex) and fixes n_ to its size. Each double-click moves one
 * piece between old_order_ and new_order_ and refills both list boxes from those vectors, so the
 * vectors, not the boxes, hold the state. Saving first asks may_change_or_refuse for every piece
 * in both lists, then hands only new_order_ to save_piece_order, which appends the unpicked pieces
 * in table order before calling restack_units.
 */
#include "game/play/set_piece_order_form.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/play/display_pictures.h"
#include "game/players/rules/visibility.h"
#include "game/view/location_names.h"
#include "game/view/pieces_shown.h"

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

// An index that piece_at does not resolve gives an empty row. strnlen, bounded by each array's
// size, keeps the copy inside the fixed name fields even when a field holds no terminator.
std::string piece_order_row(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return {};
  // The mark and the name as the player is shown them: a piece seen without its values keeps its name and
  // its mark to itself.
  const shown_piece shown = piece_as_shown(piece);
  std::string row = (shown.marks & unit_on_top) != 0 ? "<DOT> " : "   ";
  row += shown.seen == 3 ? std::string(u->name, strnlen(u->name, sizeof u->name)) : "Unknown Piece";
  row += "  ";
  if (const class_struct* c = class_at(u->class_index))
    row += std::string(c->name, strnlen(c->name, sizeof c->name));
  return row;
}

// Only pieces at visibility 2 or 3 are kept, so lower ones reach neither list nor the re-stack.
std::vector<int> piece_order_pieces(int location) {
  std::vector<int> pieces;
  for (const shown_piece& s : pieces_shown_at(location))
    if (s.seen >= 2) pieces.push_back(s.piece);
  return pieces;
}

void save_piece_order(const std::vector<int>& placed) {
  const int n = std::min(unit_count, static_cast<int>(unit_info.size()));
  // The location is taken from the first placed piece that is in range and not in a pool. If no
  // piece qualifies, it stays -1 and piece_order_pieces(-1) decides what is listed.
  int location = -1;
  for (int p : placed)
    if (p >= 0 && p < n && (unit_info[static_cast<std::size_t>(p)].flags & unit_in_pool) == 0) {
      location = unit_info[static_cast<std::size_t>(p)].location;
      break;
    }
  // The re-stack takes the places of the pieces the player sees there: a piece he does not see keeps its
  // order, and nothing of the re-stack tells of it. The places are the pieces' own in the table, whatever
  // order the dialog showed them in.
  std::vector<int> listed = piece_order_pieces(location);
  std::sort(listed.begin(), listed.end());
  // Example: listed {4,7,9,12} and placed {9,4,9,30}. 30 is not listed and the second 9 repeats,
  // so order is {9,4}, and the fill below makes it {9,4,7,12}.
  std::vector<int> order;
  for (int p : placed)
    if (std::find(listed.begin(), listed.end(), p) != listed.end() &&
        std::find(order.begin(), order.end(), p) == order.end())
      order.push_back(p);
  // No listed piece was placed, so nothing is re-stacked.
  if (order.empty()) return;
  // The pieces left unplaced fill the open places in their order.
  for (int p : listed)
    if (std::find(order.begin(), order.end(), p) == order.end()) order.push_back(p);
  restack_units(listed, order, true);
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
  // n_ stays fixed for the dialog's life: a piece only moves between the two vectors, so the new
  // list always shows n_ rows.
  n_ = static_cast<int>(old_order_.size());
  new_order_.clear();
  fill_old_list();
  fill_new_list();
  return false;
}

void set_piece_order_form::fill_old_list() {
  // Keeps the scroll position across the refill, clamped to the last row. An empty list clamps to
  // 0, since max(0, -1) is 0.
  const int top = oldlist.top_index();
  oldlist.clear();
  for (int p : old_order_) oldlist.add(wfc::WString(piece_order_row(p)));
  oldlist.set_top_index(std::min(top, std::max(0, oldlist.count() - 1)));
}

void set_piece_order_form::fill_new_list() {
  newlist.clear();
  for (int p : new_order_) newlist.add(wfc::WString(piece_order_row(p)));
  // Example: n_ 5 with 2 picked shows the 2 pieces, then the marker for the next pick, then 2
  // "Open" rows.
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
  // Keeps the last picked piece and the marker below it in view. With 10 picked, filled is 9 and
  // the top row becomes 3. Up to 8 picked, the list stays at its top.
  newlist.set_top_index(filled < 8 ? 0 : filled - 6);
}

void set_piece_order_form::on_new_double_click() {
  const int row = newlist.selected();
  // The marker and "Open" rows sit at or past new_order_.size(), so they are ignored. A returned
  // piece goes to the end of the current list, not back to its earlier place.
  if (row < 0 || row >= static_cast<int>(new_order_.size())) return;
  old_order_.push_back(new_order_[static_cast<std::size_t>(row)]);
  new_order_.erase(new_order_.begin() + row);
  fill_old_list();
  fill_new_list();
}

void set_piece_order_form::on_save() {
  // Restacking moves each piece within its location: play with the pieces the player sees.
  for (const std::vector<int>* listed : {&new_order_, &old_order_})
    for (int p : *listed)
      if (!may_change_or_refuse(Thing::piece_of(p), "Set Piece Order", Change::play)) return;
  order_saved_ = true;
  // The pieces left unplaced fill the open places in their order: they stay as they stand.
  save_piece_order(new_order_);
  close(id_ok);
}

void run_set_piece_order_form(wfc::Form* parent) {
  set_piece_order_form form;
  form.create(parent);
}

}  // namespace kvrgame
