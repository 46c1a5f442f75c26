/*
 * A modal dialog that fills the shared pool pick list with pieces taken from force pools.
 * Selecting a pool lists its pieces; rows_ maps each piece-list row to its piece, and a click adds
 * that piece with pick_list_add. After every change, refill rebuilds the selected list from
 * pool_pick_list, then the piece list and the pool list, since their contents and counts may have
 * changed. filling_ silences the selection handlers while lists are rebuilt. Place Now leaves the
 * pick list for the caller, while Cancel and the close box empty it. pick_form_last_pool and
 * pick_form_top_row bring back the pool and scroll position at the next opening.
 */
#include "game/pools/get_units_from_pool_form.h"

#include <string>

#include "game/data/model/preferences.h"
#include "game/data/model/random.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int pick_form_last_pool = -1;
int pick_form_top_row = -1;

namespace {
enum : int {
  id_place_now_button = 101,
  id_remove_last_button,
  id_clear_all_button,
  id_cancel_button,
  id_random_button,
  id_select_all_button,
  id_pool_list,
  id_piece_list,
  id_selected_list,
  id_groupb_1,
  id_groupb_2,
  id_groupb_3,
  id_remove_from_list_button,
  id_pool_name = 116,
  id_label_1,
  id_label_2,
  id_label_3 = 120,
  id_label_4,
  id_auto_edit_checkbox,
};

// A card pool is any existing pool whose type is not force pool; such pools are refused here and
// get an empty piece list.
bool is_card_pool(int p) {
  return pool_exists(p) && pool_array[static_cast<std::size_t>(p)].type != pool_type_force_pool;
}
}  // namespace

const wfc::DialogTemplate ID_get_units_from_pool_form{
    "ID_get_units_from_pool_form",
    "Select Pieces To Place On Board From Force Pools",
    {0, 0, 400, 256},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_place_now_button,
      "place_now_button",
      wfc::push_button,
      {320, 12, 72, 16},
      "Place Now",
      wfc::default_button},
     {id_remove_last_button, "remove_last_button", wfc::push_button, {320, 122, 72, 16}, "Remove Last", {}},
     {id_clear_all_button, "clear_all_button", wfc::push_button, {320, 142, 72, 16}, "Clear All", {}},
     {id_cancel_button, "cancel_button", wfc::push_button, {320, 32, 72, 16}, "Cancel", wfc::cancel_button},
     {id_random_button, "random_button", wfc::push_button, {320, 66, 72, 16}, "Random Pick", {}},
     {id_select_all_button, "select_all_button", wfc::push_button, {320, 86, 72, 16}, "Select All", {}},
     {id_pool_list, "pool_list", wfc::list_box, {8, 40, 150, 100}, "", {}},
     {id_piece_list, "piece_list", wfc::list_box, {164, 14, 150, 126}, "", {}},
     {id_selected_list, "selected_list", wfc::list_box, {8, 156, 306, 66}, "", {}},
     {id_groupb_1, "groupb_1", wfc::group_box, {4, 2, 158, 142}, " 1. Enter Name / Select Pool ", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {160, 2, 158, 142}, " 2.  Click to Select Pieces ", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {4, 146, 314, 80}, " Selected List ", {}},
     {id_remove_from_list_button,
      "remove_from_list_button",
      wfc::push_button,
      {320, 162, 72, 16},
      "Remove Piece",
      {}},
     {id_pool_name, "pool_name", wfc::edit, {8, 14, 150, 12}, "", wfc::limit(25)},
     {id_label_1, "label_1", wfc::label, {8, 226, 150, 10}, "(Click + Remove to de-select)", {}},
     {id_label_2, "label_2", wfc::label, {320, 56, 72, 10}, "Select Options", {}},
     {id_label_3, "label_3", wfc::label, {320, 112, 72, 10}, "List Options", {}},
     {id_label_4, "label_4", wfc::label, {8, 28, 150, 10}, "(Double-Click to edit name)", {}},
     {id_auto_edit_checkbox,
      "auto_edit_checkbox",
      wfc::check_box,
      {8, 238, 384, 12},
      "Automatically edit piece data as each piece is created (Otherwise, the default values are used).",
      {}}}};

get_units_from_pool_form::get_units_from_pool_form()
    : wfc::Form(ID_get_units_from_pool_form, wfc::FormKind::modal),
      place_now_button(*this, id_place_now_button),
      remove_last_button(*this, id_remove_last_button),
      clear_all_button(*this, id_clear_all_button),
      cancel_button(*this, id_cancel_button),
      random_button(*this, id_random_button),
      select_all_button(*this, id_select_all_button),
      pool_list(*this, id_pool_list),
      piece_list(*this, id_piece_list),
      selected_list(*this, id_selected_list),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      groupb_3(*this, id_groupb_3),
      remove_from_list_button(*this, id_remove_from_list_button),
      pool_name(*this, id_pool_name),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      auto_edit_checkbox(*this, id_auto_edit_checkbox) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  bind(wfc::ev::close, [this](wfc::Event&) {
    // The close box places nothing.
    if (!placing_) pick_list_clear();
    return false;
  });
  pool_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    if (filling_) return true;
    const int line = pool_list.selected();
    // The message is shown each time a card pool is selected, and fill_piece_list(-1) leaves the
    // piece list empty for it.
    if (is_card_pool(line)) {
      wfc::message_box(
          "Special Pool Type",
          "Cards can not be placed or modified from this form.  Instead,  \n\rselect 'Cards' from the "
          "main menu and either 'Decks' or 'Hands'.",
          wfc::Icon::information);
      fill_piece_list(-1);
    } else {
      fill_piece_list(line);
    }
    update_buttons();
    // Recorded even for a card pool; on_create checks the pool type again when it restores this
    // selection.
    pick_form_last_pool = line;
    return true;
  });
  piece_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    // This ignores selection changes caused by clear and add during a rebuild, which would
    // otherwise add pieces to the pick list.
    if (filling_) return true;
    pick_row(piece_list.selected());
    return true;
  });
  selected_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    if (!filling_) remove_from_list_button.enable(selected_list.selected() >= 0);
    return true;
  });
  pool_name.bind(wfc::ev::change, [this](wfc::Event&) {
    const wfc::WString typed = pool_name.text();
    // The prefix search moves the pool selection with filling_ set, so the pool handler above does
    // not run for it.
    filling_ = true;
    pool_list.set_selected(typed.empty() ? -1 : pool_list.find_prefix(typed));
    filling_ = false;
    return true;
  });
  random_button.bind(wfc::ev::click, [this](wfc::Event&) {
    const int n = piece_list.count();
    // With one row or none, a random pick would have no choice, which is also why update_buttons
    // disables the button below 2 rows.
    if (n < 2) return true;
    random_ = true;
    // random_ is read and reset by pick_row, which passes 1 instead of 0 to pick_list_add for this
    // pick.
    pick_row(random_below(n));
    return true;
  });
  select_all_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // Adding stops at the first piece that pick_list_add refuses; the lists are rebuilt once,
    // after the loop.
    for (int p : rows_)
      if (!pick_list_add(p, 0)) break;
    refill();
    return true;
  });
  remove_last_button.bind(wfc::ev::click, [this](wfc::Event&) {
    const int n = pick_list_size();
    // The last entry is the one at index size minus 1; with an empty list nothing is removed, but
    // the lists are still rebuilt.
    if (n > 0) pick_list_remove(n - 1);
    refill();
    return true;
  });
  clear_all_button.bind(wfc::ev::click, [this](wfc::Event&) {
    pick_list_clear();
    refill();
    return true;
  });
  remove_from_list_button.bind(wfc::ev::click, [this](wfc::Event&) {
    pick_list_remove(selected_list.selected());
    refill();
    return true;
  });
  place_now_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // placing_ must be set before close, because close runs the close handler, and that handler
    // would otherwise empty the list.
    placing_ = true;
    close(id_place_now_button);
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    pick_list_clear();
    placing_ = true;
    close(id_cancel_button);
    return true;
  });
  auto_edit_checkbox.bind(wfc::ev::click, [this](wfc::Event&) {
    // auto_edit_new_pieces is the same setting the Add New Pieces dialog shows, so changing it in
    // either dialog affects both.
    auto_edit_new_pieces = auto_edit_checkbox.checked() ? 1 : 0;
    return true;
  });
}

bool get_units_from_pool_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  place_now_button.set_tool_tip("Place listed pieces on the board.");
  remove_last_button.set_tool_tip("Removes last piece selected from list.");
  clear_all_button.set_tool_tip("Clears all pieces from list.");
  cancel_button.set_tool_tip("Do not place any pieces and return.");
  random_button.set_tool_tip("Selects a piece randomly from pool");
  // pool_end_index of 0 means there are no pools, so the dialog closes at once as a cancel with an
  // empty pick list.
  if (pool_end_index() == 0) {
    pick_list_clear();
    placing_ = true;
    close(id_cancel_button);
    return false;
  }
  fill_pool_list();
  // On the first opening, pool 0 is shown. Later openings return to the last pool and, if a pick
  // was made, to the piece list's top line at that pick.
  if (pick_form_last_pool == -1) {
    fill_piece_list(0);
    pool_list.set_selected(0);
  } else {
    pool_list.set_selected(pick_form_last_pool);
    fill_piece_list(is_card_pool(pick_form_last_pool) ? -1 : pick_form_last_pool);
    if (pick_form_top_row != -1) piece_list.set_top_index(pick_form_top_row);
  }
  // This is reset after the restoring steps, so the dialog always starts out in a normal,
  // non-random state.
  placing_ = random_ = false;
  auto_edit_checkbox.set_checked(auto_edit_new_pieces != 0);
  update_buttons();
  return false;
}

void get_units_from_pool_form::fill_pool_list() {
  // The selected index is taken before clear and put back afterwards, so a rebuild does not lose
  // the pool the player is working in.
  const int keep = pool_list.selected();
  filling_ = true;
  pool_list.clear();
  const pool_listing listing = list_pools();
  for (const std::string& line : pool_list_lines(listing, pool_line_rule::count_only))
    pool_list.add(wfc::WString(line));
  pool_list.set_selected(keep);
  filling_ = false;
}

void get_units_from_pool_form::fill_piece_list(int pool) {
  filling_ = true;
  piece_list.clear();
  rows_.clear();
  // Only force pools list pieces; -1 or any other pool leaves both the list and rows_ empty, which
  // keeps them the same length.
  if (is_force_pool(pool)) {
    rows_ = list_pools(pool).rows;
    for (int p : rows_) piece_list.add(wfc::WString(pool_piece_line(p)));
  }
  filling_ = false;
}

void get_units_from_pool_form::refill() {
  filling_ = true;
  selected_list.clear();
  const int n = pick_list_size();
  // Each entry of pool_pick_list from 0 to the size gets one line, so row i of the selected list
  // is entry i, as remove_from_list_button relies on.
  for (int i = 0; i < n; ++i) selected_list.add(wfc::WString(picked_piece_line(pool_pick_list[i].piece)));
  filling_ = false;
  const int pool = pool_list.selected();
  // The piece list is refilled before the pool list because fill_pool_list puts back the same
  // selected index and does not run the pool handler.
  fill_piece_list(is_card_pool(pool) ? -1 : pool);
  fill_pool_list();
  update_buttons();
}

void get_units_from_pool_form::update_buttons() {
  const int s = selected_list.count(), n = piece_list.count();
  place_now_button.enable(s >= 1);
  remove_last_button.enable(s >= 1);
  clear_all_button.enable(s >= 2);
  select_all_button.enable(n >= 1);
  random_button.enable(n >= 2);
  // Every rebuild clears the selected list's selection, so Remove Piece waits for a new click
  // there.
  remove_from_list_button.enable(false);
}

void get_units_from_pool_form::pick_row(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
  // refill clears the piece list, which scrolls it back to the top; the top line is saved before
  // and restored after so the view stays put.
  pick_form_top_row = piece_list.top_index();
  pick_list_add(rows_[static_cast<std::size_t>(row)], random_ ? 1 : 0);
  random_ = false;
  refill();
  piece_list.set_top_index(pick_form_top_row);
}

}  // namespace kvrgame
