#include "game/pools/edit_pool_form.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/random.h"
#include "game/data/model/record_moves.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_windows.h"
#include "game/pools/get_units_from_pool_form.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/new_units_from_pool_form.h"
#include "game/pools/pieces_back_to_keepers.h"
#include "game/pools/place_units.h"
#include "game/pools/pool_lines.h"
#include "game/pools/remove_unit_to_form.h"
#include "game/pools/reorder_pools_form.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/view_state.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

std::uint8_t pool_transfer_mode = 0;
int pool_form_return_pool = -1;
int pool_form_last_pool = -1;

namespace {
// The editor comes back on the pool it was left on or placed from, whatever number it has by then.
const follow_records pool_form_pools_follow(record_table::pools, [](const record_map& where) {
  for (int* pool : {&pool_form_return_pool, &pool_form_last_pool})
    if (*pool >= 0) *pool = where(*pool);
});
}  // namespace

int pool_form_rect[4] = {-1, -1, -1, -1};

void reset_pool_form_state() {
  pool_transfer_mode = 0;
  pool_form_return_pool = -1;
  pool_form_last_pool = -1;
  for (int& v : pool_form_rect) v = -1;
  pick_form_last_pool = -1;
  pick_form_top_row = -1;
  reset_placement_dialog_state();
  reset_remove_dialog_state();
  place_from_pool_answer = 0;
}

namespace {
enum : int {
  id_ok_button = 101,
  id_newpool_button,
  id_clear_all_button,
  id_delete_pool_button,
  id_random_button,
  id_select_all_button,
  id_transfer_button,
  id_add_new_pieces_button,
  id_delete_selected_pieces_button,
  id_edit_piece_info_button,
  id_pool_list,
  id_piece_list,
  id_selected_list,
  id_groupb_1,
  id_groupb_2,
  id_groupb_3,
  id_label_1,
  id_pool_name,
  id_label_2,
  id_label_3,
  id_label_4,
  id_label_5,
  id_cancel,
  id_frame_1,
  id_frame_2,
  id_frame_5,
  id_frame_6,
  id_label_6,
  id_frame_7,
  id_cb_1,
  id_card_piece_list,
};

const char* const cards_notice =
    "Cards can not be placed or modified from this form.  Instead,  select \"Cards\" from the main menu and "
    "either \"Decks\" or \"Hands\".";
constexpr wfc::Color label_color = wfc::rgb(0, 0, 0);
constexpr wfc::Color greyed_color = wfc::rgb(128, 128, 128);

std::string name_of(int pool) {
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool run_text_form(const std::string& caption) {
  return services().edit_text(caption);
}

// The first refusal of the list's pieces for a command that acts on them as `how` says (giving them to
// `giving_to`, as pool_piece_refusal takes it): what the list's commands (place, transfer, delete, edit)
// change is the keepers' of the pools the pieces lie in, and of the pieces themselves; placing is play, open
// to every player for a pool no one player owns. Empty when he may act on every one.
std::string picked_refusal(Change how, int giving_to = -1) {
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i) {
    const int p = pool_pick_list[i].piece;
    if (!pick_entry_usable(p)) continue;
    std::string refusal = pool_piece_refusal(p, how, giving_to);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

bool may_act_on_picked(Change how = Change::keep, int giving_to = -1) {
  return picked_refusal(how, giving_to).empty();
}

// As may_act_on_picked, the refusal told in a box captioned `caption`.
bool may_act_on_picked_or_refuse(const char* caption, Change how = Change::keep, int giving_to = -1) {
  const std::string refusal = picked_refusal(how, giving_to);
  if (refusal.empty()) return true;
  wfc::message_box(caption, refusal, wfc::Icon::exclamation);
  return false;
}
}  // namespace

const wfc::DialogTemplate ID_edit_pool_form{
    "ID_edit_pool_form",
    "Create or Edit Force Pools",
    {0, 0, 470, 268},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_ok_button, "ok_button", wfc::push_button, {386, 16, 76, 16}, "Place Now", {}},
     {id_newpool_button, "newpool_button", wfc::push_button, {386, 160, 76, 16}, "Make New Pool", {}},
     {id_clear_all_button, "clear_all_button", wfc::push_button, {386, 56, 76, 16}, "Clear List", {}},
     {id_delete_pool_button, "delete_pool_button", wfc::push_button, {386, 178, 76, 16}, "Delete Pool", {}},
     {id_random_button, "random_button", wfc::push_button, {386, 110, 76, 16}, "Random Pick", {}},
     {id_select_all_button, "select_all_button", wfc::push_button, {386, 128, 76, 16}, "Select All", {}},
     {id_transfer_button, "transfer_button", wfc::push_button, {386, 36, 76, 16}, "Transfer Pieces", {}},
     {id_add_new_pieces_button,
      "add_new_pieces_button",
      wfc::push_button,
      {386, 196, 76, 16},
      "Add New Pieces",
      {}},
     {id_delete_selected_pieces_button,
      "delete_selected_pieces_button",
      wfc::push_button,
      {386, 76, 76, 16},
      "Delete Pieces",
      {}},
     {id_edit_piece_info_button,
      "edit_piece_info_button",
      wfc::push_button,
      {300, 242, 76, 16},
      "Edit Piece Info",
      {}},
     {id_pool_list, "pool_list", wfc::list_box, {8, 44, 150, 120}, "", {}},
     {id_piece_list, "piece_list", wfc::list_box, {164, 14, 212, 150}, "", wfc::extended_select},
     {id_selected_list, "selected_list", wfc::list_box, {8, 180, 284, 80}, "", wfc::extended_select},
     {id_groupb_1, "groupb_1", wfc::group_box, {4, 2, 156, 166}, "Enter Name / Select Pool", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {160, 2, 220, 166}, "Select Pieces For Action", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {4, 168, 292, 96}, "List Selected for Action", {}},
     {id_label_1, "label_1", wfc::label, {300, 180, 76, 10}, "(Click to de-select)", {}},
     {id_pool_name, "pool_name", wfc::edit, {8, 14, 150, 12}, "", wfc::limit(25)},
     {id_label_2, "label_2", wfc::label, {8, 30, 150, 10}, "(Double-Click to edit name)", {}},
     {id_label_3, "label_3", wfc::label, {386, 150, 76, 10}, "Pool Options", {}},
     {id_label_4, "label_4", wfc::label, {386, 6, 76, 10}, "List Options", {}},
     {id_label_5, "label_5", wfc::label, {386, 100, 76, 10}, "Select Options", {}},
     {id_cancel,
      "cancel",
      wfc::push_button,
      {386, 241, 76, 18},
      "Done/Cancel",
      wfc::default_button | wfc::cancel_button},
     {id_frame_1, "frame_1", wfc::etched_frame, {382, 2, 84, 94}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {382, 98, 84, 48}, "", {}},
     {id_frame_5, "frame_5", wfc::etched_frame, {382, 148, 84, 86}, "", {}},
     {id_frame_6, "frame_6", wfc::etched_frame, {382, 236, 84, 28}, "", {}},
     {id_label_6, "label_6", wfc::label, {164, 166, 212, 10}, "(Click to add to List Selected)", {}},
     {id_frame_7, "frame_7", wfc::etched_frame, {296, 236, 84, 28}, "", {}},
     {id_cb_1, "cb_1", wfc::push_button, {386, 214, 76, 16}, "Set Display Order", {}},
     {id_card_piece_list,
      "card_piece_list",
      wfc::multi_edit,
      {164, 14, 212, 150},
      cards_notice,
      wfc::read_only | wfc::word_wrap | wfc::hidden}}};

edit_pool_form::edit_pool_form()
    : wfc::Form(ID_edit_pool_form, wfc::FormKind::modal),
      ok_button(*this, id_ok_button),
      newpool_button(*this, id_newpool_button),
      clear_all_button(*this, id_clear_all_button),
      delete_pool_button(*this, id_delete_pool_button),
      random_button(*this, id_random_button),
      select_all_button(*this, id_select_all_button),
      transfer_button(*this, id_transfer_button),
      add_new_pieces_button(*this, id_add_new_pieces_button),
      delete_selected_pieces_button(*this, id_delete_selected_pieces_button),
      edit_piece_info_button(*this, id_edit_piece_info_button),
      pool_list(*this, id_pool_list),
      piece_list(*this, id_piece_list),
      selected_list(*this, id_selected_list),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      groupb_3(*this, id_groupb_3),
      label_1(*this, id_label_1),
      pool_name(*this, id_pool_name),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      label_5(*this, id_label_5),
      cancel(*this, id_cancel),
      label_6(*this, id_label_6),
      cb_1(*this, id_cb_1),
      card_piece_list(*this, id_card_piece_list) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  bind(wfc::ev::close, [this](wfc::Event&) {
    pool_transfer_mode = 0;
    take_back_unused_pools(false);
    recount_pools();
    const wfc::Rect r = rect();
    pool_form_rect[0] = r.x;
    pool_form_rect[1] = r.y;
    pool_form_rect[2] = r.width;
    pool_form_rect[3] = r.height;
    return false;
  });
  auto on = [this](wfc::Control& c, int event, void (edit_pool_form::*handler)()) {
    c.bind(event, [this, handler](wfc::Event&) {
      if (filling_) return true;
      // Only the picks keep the last walk's lists: any other command may change what they hold.
      if (handler != &edit_pool_form::pick_selected_rows && handler != &edit_pool_form::random_pick)
        listing_current_ = false;
      (this->*handler)();
      return true;
    });
  };
  pool_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    if (filling_) return true;
    listing_current_ = false;
    const int line = pool_list.selected();
    if (pool_transfer_mode) {
      if (special(line)) {
        wfc::message_box(
            "Special Pool Type",
            "Cards/pieces can not be transferred from this form.  Instead, select 'Cards'  \n\rfrom the "
            "main menu and either 'Decks' or 'Hands'.",
            wfc::Icon::information);
        fill_piece_list(line);
      } else if (line >= 0 && !is_force_pool(line)) {
        // A free slot holds no pool: pieces moved there could never be picked again.
        wfc::message_box("No Pool Here",
                         "This line holds no pool.  \n\rPick a force pool to transfer the pieces into.",
                         wfc::Icon::information);
      } else if (line >= 0 && may_change_or_refuse(Thing::pool_of(line), "Transfer Pieces", Change::give)) {
        leave_transfer_mode();
        transfer_to(line);
        take_back_unused_pools(true);
        filling_ = true;
        pool_list.set_selected(line);
        filling_ = false;
        update_buttons();
      }
      return true;
    }
    fill_piece_list(line);
    update_buttons();
    pool_form_last_pool = line;
    return true;
  });
  on(pool_list, wfc::ev::double_click, &edit_pool_form::rename_pool);
  pool_name.bind(wfc::ev::change, [this](wfc::Event&) {
    if (filling_) return true;
    listing_current_ = false;
    const wfc::WString typed = pool_name.text();
    const int line = typed.empty() ? -1 : pool_list.find_prefix(typed);
    if (line >= 0 && line >= pool_list.count() - 2) pool_list.set_top_index(line - 3 > 0 ? line - 3 : 0);
    filling_ = true;
    pool_list.set_selected(line);
    filling_ = false;
    update_buttons();
    game_changed = 1;
    return true;
  });
  on(piece_list, wfc::ev::select_change, &edit_pool_form::pick_selected_rows);
  on(selected_list, wfc::ev::select_change, &edit_pool_form::drop_selected_entries);
  on(newpool_button, wfc::ev::click, &edit_pool_form::make_new_pool);
  on(delete_pool_button, wfc::ev::click, &edit_pool_form::delete_pool);
  on(random_button, wfc::ev::click, &edit_pool_form::random_pick);
  on(select_all_button, wfc::ev::click, &edit_pool_form::select_all);
  on(clear_all_button, wfc::ev::click, &edit_pool_form::clear_list);
  on(transfer_button, wfc::ev::click, &edit_pool_form::enter_transfer_mode);
  on(add_new_pieces_button, wfc::ev::click, &edit_pool_form::add_new_pieces);
  on(delete_selected_pieces_button, wfc::ev::click, &edit_pool_form::delete_pieces);
  on(edit_piece_info_button, wfc::ev::click, &edit_pool_form::edit_piece_info);
  on(ok_button, wfc::ev::click, &edit_pool_form::place_now);
  on(cb_1, wfc::ev::click, &edit_pool_form::set_display_order);
  on(cancel, wfc::ev::click, &edit_pool_form::done_cancel);
}

bool edit_pool_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  ok_button.set_tool_tip("Place listed pieces on the board.");
  newpool_button.set_tool_tip("Add a new pool to this game.");
  clear_all_button.set_tool_tip("All pieces on list returned to pools.");
  delete_pool_button.set_tool_tip("Delete the selected (highlighted) pool.");
  random_button.set_tool_tip("Selects a piece randomly from pool");
  transfer_button.set_tool_tip("Transfer pieces on list to another pool.");
  add_new_pieces_button.set_tool_tip("Add new pieces to selected pool.");
  delete_selected_pieces_button.set_tool_tip("Deletes all pieces on list from the game.");
  edit_piece_info_button.set_tool_tip("Edit piece values and information.");
  cancel.set_tool_tip("Close form and return.");
  pool_transfer_mode = 0;
  if (!pool_array) {
    if (!pool_array.allocate(1)) {
      execution_message_box("Memory error.  Could not create pool structure.");
      close(id_cancel);
      return false;
    }
    pool_array[0].count = pool_end_count;
  }
  card_piece_list.hide();
  fill_pool_list();
  const int lines = pool_list.count();
  if (lines > 0) {
    int line = 0;
    if (pool_form_return_pool != -1 && pool_form_return_pool < lines) line = pool_form_return_pool;
    if (line == 0 && pool_form_last_pool != -1 && pool_form_last_pool < lines) line = pool_form_last_pool;
    filling_ = true;
    pool_list.set_selected(line);
    filling_ = false;
  }
  fill_piece_list(pool_list.selected());
  update_buttons();
  pool_form_return_pool = -1;
  if (pool_form_rect[0] != -1)
    set_rect(wfc::Rect{pool_form_rect[0], pool_form_rect[1], pool_form_rect[2], pool_form_rect[3]});
  return false;
}

bool edit_pool_form::special(int line) const {
  return pool_exists(line) && pool_array[static_cast<std::size_t>(line)].type != pool_type_force_pool;
}

void edit_pool_form::fill_pool_list(const pool_listing* given) {
  const int keep = pool_list.selected();
  filling_ = true;
  pool_listing walked;
  if (!given) {
    walked = list_pools();
    listing_current_ = false;
  }
  const pool_listing& listing = given ? *given : walked;
  std::vector<std::string> lines = pool_list_lines(listing, pool_line_rule::editor);
  // A pick changes one or two lines of a long list: only those are written again.
  if (lines.size() == pool_lines_.size() && pool_list.count() == static_cast<int>(lines.size())) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == pool_lines_[i]) continue;
      pool_list.remove(static_cast<int>(i));
      pool_list.insert(static_cast<int>(i), wfc::WString(lines[i]));
    }
  } else {
    pool_list.clear();
    for (const std::string& line : lines) pool_list.add(wfc::WString(line));
  }
  pool_lines_ = std::move(lines);
  if (keep >= 0) pool_list.set_selected(keep < pool_list.count() ? keep : 0);
  filling_ = false;
}

namespace {
// True when `now` is `before` with some entries taken out, the rest in their order.
bool only_removed(const std::vector<int>& before, const std::vector<int>& now) {
  std::size_t j = 0;
  for (std::size_t i = 0; i < before.size() && j < now.size(); ++i)
    if (before[i] == now[j]) ++j;
  return j == now.size();
}
}  // namespace

void edit_pool_form::fill_piece_list(int line, const pool_listing* given) {
  filling_ = true;
  special_ = false;
  std::vector<int> rows;
  const bool force_pool = line >= 0 && line < pool_end_index() && !special(line);
  if (force_pool) rows = given ? given->rows : list_pools(line).rows;
  if (!given) listing_current_ = false;
  if (force_pool && line == rows_pool_ && piece_list.count() == static_cast<int>(rows_.size()) &&
      only_removed(rows_, rows)) {
    // The picked rows leave the list; the others stay as they are.
    piece_list.set_selected(-1, false);
    std::size_t j = rows.size();
    for (std::size_t i = rows_.size(); i-- > 0;) {
      if (j > 0 && rows_[i] == rows[j - 1]) {
        --j;
        continue;
      }
      piece_list.remove(static_cast<int>(i));
    }
  } else {
    piece_list.clear();
    const PieceSight sight;
    for (int p : rows) piece_list.add(wfc::WString(pool_piece_line(p, sight)));
  }
  rows_ = std::move(rows);
  rows_pool_ = force_pool ? line : -1;
  listed_ = static_cast<int>(rows_.size());
  if (line >= 0 && line < pool_end_index()) {
    if (special(line)) {
      special_ = true;
      piece_list.hide();
      card_piece_list.show();
    } else {
      card_piece_list.hide();
      piece_list.show();
      pool_list.set_selected(line);
    }
  }
  filling_ = false;
}

void edit_pool_form::update_buttons() {
  if (pool_transfer_mode) return;
  const bool listed = selected_list.count() >= 1;
  clear_all_button.enable(listed);
  // What changes the pools or their pieces is for their keepers and the gamemaster; a piece of another's
  // that the player does not see fully he may only give back.
  const bool theirs = listed && may_act_on_picked();
  for (wfc::PushButton* b : {&delete_selected_pieces_button, &edit_piece_info_button}) b->enable(theirs);
  transfer_button.enable(listed && may_act_on_picked(Change::keep, any_pool_yet));
  ok_button.enable(listed && may_act_on_picked(Change::play));
  cancel.enable(true);
  const int line = pool_list.selected();
  const bool keeps_line = line >= 0 && may_change(Thing::pool_of(line));
  // A deck or hand is deleted in its own window (the Cards menu), never here.
  delete_pool_button.enable(keeps_line && !special(line));
  add_new_pieces_button.enable(is_force_pool(line) && keeps_line);
  select_all_button.enable(listed_ >= 1 && !special_);
  random_button.enable(listed_ >= 2 && !special_);
  const std::string typed = pool_name.text().bytes();
  bool existing = false;
  const int pools = pool_end_index();
  for (int p = 0; p < pools && !existing; ++p) existing = name_of(p) == typed;
  newpool_button.enable((typed.empty() || existing) && may_change(Thing::owned_by(owner_of_new_pool())));
  cb_1.enable(true);
}

void edit_pool_form::refill_selected() {
  filling_ = true;
  selected_list.clear();
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i) selected_list.add(wfc::WString(picked_piece_line(pool_pick_list[i].piece)));
  filling_ = false;
}

void edit_pool_form::refill_all() {
  refill_selected();
  // One walk over the pieces serves both lists: a large game must not be walked once per list.
  const int line = pool_list.selected();
  listing_ = list_pools(line);
  listing_pool_ = line;
  listing_current_ = true;
  fill_piece_list(line, &listing_);
  fill_pool_list(&listing_);
  update_buttons();
}

// A pick moves pieces of the shown pool onto the pick list and changes nothing else: the last walk's lists
// hold once the picked pieces leave them, so a pick in a large game does not walk the piece table again
// nor write every pool's line. False, with nothing shown changed, when the last walk's lists may be stale.
bool edit_pool_form::refill_after_pick(std::vector<int> picked) {
  const int line = pool_list.selected();
  if (!listing_current_ || line < 0 || line != listing_pool_ || line != rows_pool_ ||
      static_cast<int>(listing_.listable.size()) != pool_end_index())
    return false;
  for (int p : picked)
    if (!pool_holds(line, p)) return false;
  std::sort(picked.begin(), picked.end());
  std::vector<int>& rows = listing_.rows;
  const auto kept = std::remove_if(rows.begin(), rows.end(), [&picked](int p) {
    return std::binary_search(picked.begin(), picked.end(), p);
  });
  const auto gone = static_cast<std::size_t>(rows.end() - kept);
  rows.erase(kept, rows.end());
  if (gone != picked.size()) {
    listing_current_ = false;
    return false;
  }
  listing_.listable[static_cast<std::size_t>(line)] -= static_cast<int>(gone);
  refill_selected();
  fill_piece_list(line, &listing_);
  write_pool_line(line);
  update_buttons();
  return true;
}

void edit_pool_form::write_pool_line(int line) {
  std::string text = pool_list_line(listing_, line, pool_line_rule::editor);
  if (pool_list.count() != static_cast<int>(pool_lines_.size()) || line >= pool_list.count()) {
    fill_pool_list(&listing_);
    return;
  }
  auto& shown = pool_lines_[static_cast<std::size_t>(line)];
  if (text == shown) return;
  const int keep = pool_list.selected();
  filling_ = true;
  pool_list.remove(line);
  pool_list.insert(line, wfc::WString(text));
  shown = std::move(text);
  if (keep >= 0) pool_list.set_selected(keep);
  filling_ = false;
}

void edit_pool_form::pick_selected_rows() {
  const int top = piece_list.top_index();
  std::vector<int> picked;
  for (int row : piece_list.selected_indices()) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) continue;
    const int p = rows_[static_cast<std::size_t>(row)];
    if (PieceSight().where_it_lies(p) < 1) {
      wfc::message_box("Selection Error", "Unknown enemy pieces can not be selected for any actions.",
                       wfc::Icon::error);
      return;
    }
    if (!pick_list_add(p, 0)) break;
    picked.push_back(p);
  }
  if (!refill_after_pick(std::move(picked))) refill_all();
  piece_list.set_top_index(top);
}

void edit_pool_form::drop_selected_entries() {
  const int n = pick_list_size();
  std::vector<pool_pick_struct> kept;
  for (int i = 0; i < n; ++i)
    if (!selected_list.is_selected(i)) kept.push_back(pool_pick_list[i]);
  pick_list_clear();
  for (std::size_t i = 0; i < kept.size(); ++i) pool_pick_list[i] = kept[i];
  pool_pick_list[kept.size()] = {-1, -1, 0};
  refill_all();
}

void edit_pool_form::make_new_pool() {
  // A new pool is its maker's: a player makes pools only for himself, the visitor none in a game with
  // players.
  const int owner = owner_of_new_pool();
  if (!may_change_or_refuse(Thing::owned_by(owner), "Make New Pool")) return;
  entered_text = pool_name.text();
  for (;;) {
    run_text_form("Enter New Pool Name");
    if (entered_text.empty()) return;
    filling_ = true;
    pool_name.set_text(entered_text);
    filling_ = false;
    const std::string name = pool_name.text().bytes();
    if (name.empty()) return;
    bool taken = false;
    for (int p = 0; p < pool_end_index() && !taken; ++p) taken = pool_exists(p) && name_of(p) == name;
    if (taken) {
      const int answer =
          wfc::message_box("New Pool Name Error!",
                           "The name you entered for the new pool is the\n\rsame as an existing "
                           "one.\n\rSelect Retry to edit the name again, or Cancel",
                           wfc::Icon::error, wfc::Buttons::retry_cancel);
      if (answer == wfc::id_retry) continue;
      return;
    }
    const int slot = add_pool(name, pool_type_force_pool, owner);
    if (slot < 0) return;
    fill_pool_list();
    filling_ = true;
    pool_list.set_selected(slot);
    filling_ = false;
    fill_piece_list(slot);
    update_buttons();
    game_changed = 1;
    return;
  }
}

void edit_pool_form::rename_pool() {
  const int line = pool_list.selected();
  if (!pool_exists(line) || !may_change_or_refuse(Thing::pool_of(line), "Rename Pool")) return;
  const std::string old_name = name_of(line);
  entered_text = old_name;
  if (!run_text_form("Edit Name/Text")) entered_text = old_name;
  set_pool_name(line, entered_text.bytes().substr(0, 25));
  fill_pool_list();
  filling_ = true;
  pool_list.set_selected(line);
  filling_ = false;
  game_changed = 1;
}

void edit_pool_form::delete_pool() {
  const int line = pool_list.selected();
  if (line < 0 || line >= pool_end_index()) return;
  if (!may_change_or_refuse(Thing::pool_of(line), "Delete Pool")) return;
  // A deck's or hand's number names its card files, card classes and window: taking one out here would
  // renumber the later ones and leave its card classes behind.
  if (special(line)) {
    wfc::message_box("Special Pool Type", cards_notice, wfc::Icon::information);
    return;
  }
  // Nor while it holds a piece of another's: its pieces would leave the game with it.
  const PlannedChange doomed{PlannedChange::delete_pool, line};
  if (!may_make_change_or_refuse(doomed, "Delete Pool")) return;
  // The question is asked of what the player sees in the pool: asked of its stored count, or of the pieces
  // hidden from him, it would tell him that something he may not see lies there. What he does not see goes
  // with the pool, recorded for its keeper.
  bool holds_seen = false;
  const PieceSight sight;
  for (int p = 0; p < unit_count && !holds_seen; ++p)
    holds_seen = pool_holds(line, p) && sight.where_it_lies(p) >= 1;
  if (holds_seen) {
    const int answer =
        wfc::message_box("Pool is not Empty!",
                         "This force pool contains one or more pieces.\n\rIf the pool is deleted, "
                         "these pieces will be\n\rremoved permanently from the game.\n\r\n\rDo you "
                         "want to delete the pool anyway?",
                         wfc::Icon::exclamation, wfc::Buttons::yes_no);
    if (answer != wfc::id_yes) return;
  }
  play_delete_sound();
  // What of another's the player does not see is not his to take out of the game: it goes back to its
  // keeper. Each piece that leaves the game with the pool is told to its keeper, as a piece taken off the
  // board is.
  keep_a_pool_for_every_player_who_hides(line);
  return_unseen_pieces_to_keepers(line);
  record_removed_in_passing(what_a_change_touches(doomed), "the pool " + name_of(line));
  const std::string deleted_name = name_of(line);
  delete_pool_record(line);
  // Picks of the pool's pieces name no pool any more: they leave the list.
  std::vector<pool_pick_struct> kept;
  for (int i = 0; i < pick_list_size(); ++i)
    if (pick_entry_usable(pool_pick_list[i].piece)) kept.push_back(pool_pick_list[i]);
  if (pool_pick_list) {
    pick_list_clear();
    for (std::size_t i = 0; i < kept.size(); ++i) pool_pick_list[i] = kept[i];
    pool_pick_list[kept.size()] = {-1, -1, 0};
  }
  // Earlier actions name pools by number; from here on those numbers mean other pools.
  replay_record_pool_deleted(logged_on_player, line, deleted_name);
  filling_ = true;
  pool_name.set_text("");
  filling_ = false;
  fill_pool_list();
  const int lines = pool_list.count();
  const int keep = line < lines ? line : line - 1;
  filling_ = true;
  pool_list.set_selected(keep);
  filling_ = false;
  refill_selected();
  fill_piece_list(keep);
  update_buttons();
  close_card_windows();
  game_changed = 1;
}

void edit_pool_form::random_pick() {
  if (listed_ == 0) return;
  const int p = rows_[static_cast<std::size_t>(random_below(listed_))];
  if (pick_list_add(p, 1) && refill_after_pick({p})) return;
  refill_all();
}

void edit_pool_form::select_all() {
  for (int p : rows_)
    if (!pick_list_add(p, 0)) break;
  refill_all();
}

void edit_pool_form::clear_list() {
  pick_list_clear();
  refill_all();
}

void edit_pool_form::enter_transfer_mode() {
  if (!may_act_on_picked_or_refuse("Transfer Pieces", Change::keep, any_pool_yet)) return;
  // A piece of another's that may only go home needs a pool of its keeper's to be picked.
  std::vector<int> picked;
  for (int i = 0, n = pick_list_size(); i < n; ++i)
    if (pick_entry_usable(pool_pick_list[i].piece)) picked.push_back(pool_pick_list[i].piece);
  made_pools_ = keep_a_pool_for_keepers_of(picked);
  if (!made_pools_.empty()) fill_pool_list();
  pool_transfer_mode = 1;
  for (wfc::PushButton* b : {&ok_button, &newpool_button, &clear_all_button, &delete_pool_button,
                             &random_button, &select_all_button, &transfer_button, &add_new_pieces_button,
                             &delete_selected_pieces_button, &edit_piece_info_button, &cb_1})
    b->enable(false);
  cancel.set_text("Cancel");
  label_2.set_text("(Pick destination pool)");
  piece_list.enable(false);
  selected_list.enable(false);
  for (wfc::Label* l : {&label_1, &label_3, &label_4, &label_5, &label_6}) l->set_text_color(greyed_color);
  game_changed = 1;
}

void edit_pool_form::leave_transfer_mode() {
  pool_transfer_mode = 0;
  cancel.set_text("Done/Cancel");
  label_2.set_text("(Double-Click to edit name)");
  for (wfc::Label* l : {&label_1, &label_3, &label_4, &label_5, &label_6}) l->set_text_color(label_color);
  piece_list.enable(true);
  selected_list.enable(true);
  update_buttons();
}

void edit_pool_form::take_back_unused_pools(bool refill) {
  bool taken = false;
  for (auto it = made_pools_.rbegin(); it != made_pools_.rend(); ++it)
    if (is_force_pool(it->first) && pool_array[static_cast<std::size_t>(it->first)].count == 0) {
      take_back_pool_slot(it->first, it->second);
      taken = true;
    }
  made_pools_.clear();
  if (taken && refill) fill_pool_list();
}

void edit_pool_form::transfer_to(int pool) {
  // Pieces go out of the pools the player keeps into any force pool: into another's it is a gift, open play
  // as the board's removal into a pool is, and recorded.
  if (!is_force_pool(pool) || !may_change(Thing::pool_of(pool), Change::give) ||
      !may_act_on_picked_or_refuse("Transfer Pieces", Change::keep, pool))
    return;
  const int n = pick_list_size();
  const int to_keeper = keeper_of(Thing::pool_of(pool));
  for (int i = 0; i < n; ++i) {
    int p = pool_pick_list[i].piece;
    if (!pick_entry_usable(p)) continue;
    const int from = unit_info[static_cast<std::size_t>(p)].location;
    // Each piece given into another keeper's pool is recorded as the board's removal into a pool records
    // it, so that every watcher sees of it what he may; a move between one keeper's pools is his own. A
    // piece no replay holds yet joins the records they hold as the gift names it: `p` follows it.
    if (from != pool && keeper_of(Thing::pool_of(from)) != to_keeper)
      p = replay_record_given_to_pool(p, pool);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    --pool_array[static_cast<std::size_t>(from)].count;
    u.location = pool;
    u.flags |= unit_in_pool;
    ++pool_array[static_cast<std::size_t>(pool)].count;
  }
  pick_list_clear();
  refill_selected();
  fill_piece_list(pool);
  fill_pool_list();
  game_changed = 1;
}

void edit_pool_form::add_new_pieces() {
  const int s = pool_list.selected();
  if (!is_force_pool(s) || !may_change_or_refuse(Thing::pool_of(s), "Add New Pieces")) return;
  std::vector<pool_pick_struct> saved;
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i) saved.push_back(pool_pick_list[i]);
  pick_list_clear();
  const std::uint8_t ask = ask_place_from_pools, automatic = auto_place_from_pool;
  ask_place_from_pools = 0;
  auto_place_from_pool = 0;
  dialog_param = place_class_index;
  add_units_at(s, 1);
  ask_place_from_pools = ask;
  auto_place_from_pool = automatic;
  placement_list.clear();
  pick_list_clear();
  for (std::size_t i = 0; i < saved.size(); ++i) pool_pick_list[i] = saved[i];
  pool_pick_list[saved.size()] = {-1, -1, 0};
  fill_pool_list();
  filling_ = true;
  pool_list.set_selected(s);
  filling_ = false;
  fill_piece_list(s);
  update_buttons();
  game_changed = 1;
}

void edit_pool_form::delete_pieces() {
  if (!may_act_on_picked_or_refuse("Delete Pieces")) return;
  const int n = pick_list_size();
  std::vector<int> pieces;
  for (int i = 0; i < n; ++i)
    if (pick_entry_usable(pool_pick_list[i].piece)) pieces.push_back(pool_pick_list[i].piece);
  if (pieces.empty()) return;
  if (wfc::message_box("Confirm Deletion",
                       "Permanently remove the " + std::to_string(pieces.size()) +
                           " listed pieces from the game?  \n\rThey can not be brought back.",
                       wfc::Icon::question, wfc::Buttons::ok_cancel) != wfc::id_ok)
    return;
  play_delete_sound();
  // Each piece is recorded as it leaves its pool, so that its keeper and the gamemaster see which went and
  // every other watcher only what he may see of it; the list follows those that join the records every
  // replay holds as they are named.
  followed_list picked(record_table::pieces, std::move(pieces));
  for (int& p : picked.places()) replay_record_taken_from_pool(p);
  for (int p : picked.places()) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (is_force_pool(u.location)) {
      std::int32_t& count = pool_array[static_cast<std::size_t>(u.location)].count;
      count = std::max(0, count - 1);
    }
    u.location = unit_free_location;
  }
  pick_list_clear();
  refill_selected();
  fill_pool_list();
  update_buttons();
  game_changed = 1;
}

void edit_pool_form::edit_piece_info() {
  if (!may_act_on_picked_or_refuse("Edit Piece Info")) return;
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i) {
    const int p = pool_pick_list[i].piece;
    if (pick_entry_usable(p)) edit_unit_data(p);
  }
  refill_selected();
  game_changed = 1;
}

void edit_pool_form::place_now() {
  if (!may_act_on_picked_or_refuse("Place Now", Change::play)) return;
  click_mode = 6;
  pool_form_return_pool = pool_list.selected();
  game_changed = 1;
  close(id_ok_button);
}

void edit_pool_form::set_display_order() {
  const int line = pool_list.selected();
  const std::string remembered = line >= 0 ? lower(pool_list.item(line).bytes()) : std::string();
  int lowest = -1;
  std::vector<int> moved_from;
  {
    reorder_pools_form dialog;
    dialog.create(this);
    lowest = dialog.lowest_moved();
    moved_from = dialog.moved_from();
  }
  // Earlier actions name pools by number; from here on those numbers mean other pools.
  if (lowest >= 0) {
    moved_from.erase(moved_from.begin(),
                     moved_from.begin() + std::min<std::ptrdiff_t>(lowest, std::ssize(moved_from)));
    replay_record_pools_reordered(logged_on_player, lowest, moved_from);
    game_changed = 1;
  }
  filling_ = true;
  pool_list.set_selected(-1);
  filling_ = false;
  fill_pool_list();
  int found = -1;
  for (int i = 0; i < pool_list.count() && found < 0; ++i)
    if (lower(pool_list.item(i).bytes()) == remembered) found = i;
  filling_ = true;
  pool_list.set_selected(found);
  filling_ = false;
  update_buttons();
}

void edit_pool_form::done_cancel() {
  if (pool_transfer_mode) {
    leave_transfer_mode();
    take_back_unused_pools(true);
    return;
  }
  free_pool_pick_list();
  refill_all();
  close(id_cancel);
}

}  // namespace kvrgame
