/*
 * Builds the modal "Remove From Board Options" dialog, which asks where a piece taken off the
 * board goes. The dialog records the answer in remove_choice and remove_pool: 0 out of the game, 1
 * into the chosen force pool, 3 for Cancel or the close box. It also remembers the last choice,
 * pool and window rectangle in globals that the next opening of the dialog reads. The pool list
 * shows one line per pool-table record in table order, so a selected row index is also the pool
 * number. Choosing a pool lists the pieces of that pool that the player may see.
 */
#include "game/pools/remove_unit_to_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/record_moves.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/visibility.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_table.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Read by on_create to preselect the same option next time. Only Remove Now! writes them, so a
// Cancel leaves the previous choice in place.
int last_removal_to_pool = 0;
int last_remove_pool = 0;

namespace {
// The pool offered first next time stays the pool last chosen when the pools take other numbers.
const follow_records last_remove_pool_follows(record_table::pools, [](const record_map& where) {
  // When the pool records are renumbered, the remembered pool follows its record. A mapped index
  // below 0 becomes pool 0, so on_create still gets a row it can select. A value already below 0
  // is left as it is.
  if (last_remove_pool >= 0) last_remove_pool = std::max(where(last_remove_pool), 0);
});
}  // namespace

int remove_form_rect[4] = {-1, -1, -1, -1};

// Puts the remembered option, pool and rectangle back to their starting values. The option becomes
// removal from the game, and a rectangle of -1 makes on_create keep the template's placement.
void reset_remove_dialog_state() {
  last_removal_to_pool = 0;
  last_remove_pool = 0;
  for (int& v : remove_form_rect) v = -1;
}

namespace {
enum : int {
  id_cb_2 = 101,
  id_cb_1,
  id_pool_list,
  id_piece_list,
  id_remove_button,
  id_place_to_pool_button,
  id_label_1,
  id_label_2,
  id_unit_text = 111,
};
// The two list boxes use the active colours while the pool option is chosen. They are greyed while
// removal from the game is chosen.
constexpr wfc::Color active_back = wfc::rgb(255, 255, 255);
constexpr wfc::Color active_text = wfc::rgb(0, 0, 0);
constexpr wfc::Color greyed_back = wfc::rgb(192, 192, 192);
constexpr wfc::Color greyed_text = wfc::rgb(128, 128, 128);
}  // namespace

const wfc::DialogTemplate ID_remove_unit_to_form{
    "ID_remove_unit_to_form",
    "Remove From Board Options",
    {0, 0, 330, 220},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_cb_2, "cb_2", wfc::push_button, {60, 194, 90, 20}, "Remove Now!", wfc::default_button},
     {id_cb_1, "cb_1", wfc::push_button, {180, 194, 90, 20}, "Cancel", {}},
     {id_pool_list, "pool_list", wfc::list_box, {8, 86, 150, 100}, "", {}},
     {id_piece_list, "piece_list", wfc::list_box, {168, 86, 154, 100}, "", {}},
     {id_remove_button,
      "remove_button",
      wfc::radio_button,
      {8, 34, 300, 14},
      "Remove piece from the game. ",
      {}},
     {id_place_to_pool_button,
      "place_to_pool_button",
      wfc::radio_button,
      {8, 52, 300, 14},
      "Remove piece to a force pool (below). ",
      {}},
     {id_label_1, "label_1", wfc::label, {168, 74, 154, 10}, "Pieces in selected pool:", {}},
     {id_label_2, "label_2", wfc::label, {8, 74, 150, 10}, "Select force pool:", {}},
     {id_unit_text, "unit_text", wfc::label, {8, 8, 314, 16}, "", {}}}};

remove_unit_to_form::remove_unit_to_form()
    : wfc::Form(ID_remove_unit_to_form, wfc::FormKind::modal),
      cb_2(*this, id_cb_2),
      cb_1(*this, id_cb_1),
      pool_list(*this, id_pool_list),
      piece_list(*this, id_piece_list),
      remove_button(*this, id_remove_button),
      place_to_pool_button(*this, id_place_to_pool_button),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      unit_text(*this, id_unit_text) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // If the dialog closes without either button, remove_choice is still set to 3. The rectangle is
  // saved on every close, whichever way the dialog ends.
  bind(wfc::ev::close, [this](wfc::Event&) {
    // The close box is a Cancel: nothing may happen to the piece the player did not choose.
    if (!answered_) remove_choice = 3;
    const wfc::Rect r = rect();
    remove_form_rect[0] = r.x;
    remove_form_rect[1] = r.y;
    remove_form_rect[2] = r.width;
    remove_form_rect[3] = r.height;
    return false;
  });
  // Picking a pool also switches the radio buttons to the pool option, so a selected pool always
  // means removal into a pool.
  pool_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    set_active_look(true);
    list_pieces(pool_list.selected());
    place_to_pool_button.set_checked(true);
    remove_button.set_checked(false);
    return true;
  });
  // The piece list is for display only, so any selection in it is cleared at once.
  piece_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    piece_list.set_selected(-1);
    return true;
  });
  // Removal from the game clears the pool selection, so no pool looks chosen while it is not in
  // use.
  remove_button.bind(wfc::ev::click, [this](wfc::Event&) {
    set_active_look(false);
    pool_list.set_selected(-1);
    return true;
  });
  place_to_pool_button.bind(wfc::ev::click, [this](wfc::Event&) {
    set_active_look(true);
    // Choosing the pool option with no pool selected picks the first row, so the piece list is
    // never left empty when pools exist.
    if (pool_list.selected() < 0 && pool_list.count() > 0) pool_list.set_selected(0);
    list_pieces(pool_list.selected());
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    // The selected row index is used directly as the pool number, because the lines are one per
    // record in table order.
    if (place_to_pool_button.checked()) {
      const int pool = pool_list.selected();
      // Only a force pool of the table can take the piece.
      if (!is_force_pool(pool)) {
        wfc::message_box("No Force Pool Selected",
                         "Select the force pool the piece goes into, \n\ror remove the piece from the game.",
                         wfc::Icon::information);
        return true;
      }
      // A piece put into another's pool is a gift, by the rule the pool editor's transfer keeps too.
      if (!may_change_or_refuse(Thing::pool_of(pool), "Remove From Board Options", Change::give)) return true;
      // remove_choice and remove_pool are set only after both checks pass. A refusal returns with
      // the dialog still open and nothing recorded.
      remove_choice = 1;
      remove_pool = pool;
      last_removal_to_pool = 1;
      last_remove_pool = pool;
    } else {
      remove_choice = 0;
      last_removal_to_pool = 0;
    }
    play_delete_sound();
    game_changed = 1;
    // answered_ keeps the close handler from overwriting the choice just made with 3.
    answered_ = true;
    close(id_cb_2);
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    remove_choice = 3;
    answered_ = true;
    close(id_cb_1);
    return true;
  });
}

bool remove_unit_to_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  cb_2.set_font("12.MS Sans Serif.Bold");
  cb_1.set_font("12.MS Sans Serif.Bold");
  remove_button.set_font("10.MS Sans Serif.Bold");
  place_to_pool_button.set_font("10.MS Sans Serif.Bold");
  unit_text.set_font("10.MS Sans Serif.Bold");
  const pool_listing listing = list_pools();
  for (const std::string& line : pool_list_lines(listing, pool_line_rule::count_only))
    pool_list.add(wfc::WString(line));
  // The pool option is preselected when the last removal went to a pool or when removal to a pool
  // is the default preference. The remembered pool is selected only if it is still a row of the
  // list.
  if (last_removal_to_pool == 1 || auto_remove_to_pool) {
    set_active_look(true);
    if (last_remove_pool >= 0 && last_remove_pool < pool_list.count()) {
      pool_list.set_selected(last_remove_pool);
      list_pieces(last_remove_pool);
    }
    place_to_pool_button.set_checked(true);
  } else {
    set_active_look(false);
    remove_button.set_checked(true);
  }
  if (const unit_info_struct* u = piece_at(current_piece)) {
    // The piece may be one the player sees only under its hidden symbol: it is named as the pieces' form
    // names it, its name only when seen fully and its class only when its symbol is its class's.
    const int seen = unit_visibility(current_piece);
    const class_struct* c = class_at(u->class_index);
    // Visibility 3 shows the piece's name, and 2 or higher shows its class. A piece seen only at
    // level 1 reads "Unknown  Unknown/Hidden".
    const std::string name = seen == 3 ? std::string(u->name, strnlen(u->name, sizeof u->name)) : "Unknown";
    const std::string class_name = seen >= 2 && c ? std::string(c->name, strnlen(c->name, sizeof c->name))
                                                  : std::string("Unknown/Hidden");
    unit_text.set_text(wfc::WString(name + "  " + class_name));
  }
  // A saved left of -1 means the dialog has never closed, so the template's rectangle is kept.
  if (remove_form_rect[0] != -1)
    set_rect(wfc::Rect{remove_form_rect[0], remove_form_rect[1], remove_form_rect[2], remove_form_rect[3]});
  return false;
}

void remove_unit_to_form::list_pieces(int pool) {
  piece_list.clear();
  if (!is_force_pool(pool)) return;
  // The pool's count bounds the list; a count of 0 (stale, as a loaded game may have it) bounds nothing.
  const int count = pool_array[static_cast<std::size_t>(pool)].count;
  int lines = 0;
  const PieceSight sight;
  // Example: a pool whose count is 3 lists at most 3 visible pieces, even if more of its pieces
  // lie further along the table. Pieces the player may not see are skipped and are not counted
  // towards the limit.
  for (int p = 0; p < unit_count && (count <= 0 || lines < count); ++p) {
    if (!pool_holds(pool, p) || sight.where_it_lies(p) < 1) continue;
    piece_list.add(wfc::WString(pool_piece_line(p, sight)));
    ++lines;
  }
}

void remove_unit_to_form::set_active_look(bool active) {
  for (wfc::ListBox* l : {&pool_list, &piece_list}) {
    l->set_back_color(active ? active_back : greyed_back);
    l->set_text_color(active ? active_text : greyed_text);
  }
}

}  // namespace kvrgame
