#include "game/pools/edit_pool_form.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {
enum : int {
  id_pool_list = 101,
  id_piece_list = 102,
  id_place_now = 103,
  id_done = 104,
};

bool force_pool_at(std::size_t k) {
  const pool_struct& p = pool_array[k];
  return p.type == pool_type_force_pool && p.count != pool_free_count;
}
}  // namespace

const wfc::DialogTemplate ID_edit_pool_form{
    "ID_edit_pool_form",
    "Create or Edit Force Pools",
    {0, 0, 320, 200},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_pool_list, "pool_list", wfc::list_box, {8, 8, 148, 160}, "", {}},
     {id_piece_list, "piece_list", wfc::list_box, {164, 8, 148, 160}, "", {}},
     {id_place_now, "place_now", wfc::push_button, {60, 176, 80, 16}, "Place Now", {}},
     {id_done, "done", wfc::push_button, {180, 176, 80, 16}, "Done", wfc::cancel_button}}};

edit_pool_form::edit_pool_form()
    : wfc::Form(ID_edit_pool_form, wfc::FormKind::modal),
      pool_list(*this, id_pool_list),
      piece_list(*this, id_piece_list),
      place_now(*this, id_place_now),
      done(*this, id_done) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    if (pool_array) {
      for (std::size_t k = 0; k < pool_array.size() && pool_array[k].count != pool_end_count; ++k) {
        if (!force_pool_at(k)) continue;
        const pool_struct& p = pool_array[k];
        const int row = pool_list.add(wfc::WString(std::string(p.name, strnlen(p.name, sizeof p.name))));
        pool_list.set_item_data(row, static_cast<long>(k));
      }
    }
    if (pool_list.count() > 0) pool_list.set_selected(0);
    fill_pieces();
    place_now.enable(piece_list.count() > 0);
    return false;
  });
  pool_list.bind(wfc::ev::select_change, [this](wfc::Event&) {
    fill_pieces();
    place_now.enable(piece_list.count() > 0);
    return true;
  });
  place_now.bind(wfc::ev::click, [this](wfc::Event&) {
    if (piece_list.count() == 0) return true;
    new_pool_pick_list();
    int n = 0;
    for (int row = 0; row < piece_list.count() && n < pool_pick_room; ++row)
      pool_pick_list[n++] = {1, static_cast<std::int32_t>(piece_list.item_data(row)), 0};
    pool_pick_list[n] = {-1, -1, 0};
    place_pool_index = static_cast<int>(pool_list.item_data(pool_list.selected()));
    click_mode = 6;
    close(id_place_now);
    return true;
  });
  done.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_done);
    return true;
  });
}

void edit_pool_form::fill_pieces() {
  piece_list.clear();
  const int row = pool_list.selected();
  if (row < 0) return;
  const long pool = pool_list.item_data(row);
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location != pool) continue;
    const int r = piece_list.add(wfc::WString(std::string(u.name, strnlen(u.name, sizeof u.name))));
    piece_list.set_item_data(r, p);
  }
}

}  // namespace kvrgame
