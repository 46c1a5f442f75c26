#include "game/pools/place_from_pools.h"

#include <algorithm>
#include <cstddef>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pools/get_units_from_pool_form.h"
#include "game/pools/get_units_to_place_form.h"
#include "game/pools/place_units.h"
#include "game/pools/pool_lines.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

bool place_units_from_pools(int location) {
  if (click_mode != 6) {
    get_units_from_pool_form dialog;
    dialog.create();
  }
  if (!pool_pick_list) return false;
  // Pieces leave only pools the player keeps, or that no one player owns (the gamemaster any), and a piece
  // of his own any pool: a pick he may not place refuses the whole placement, and nothing is placed. A piece
  // of another's that he does not see fully he may only give back, never place.
  for (int i = 0, entries = pick_list_size(); i < entries; ++i) {
    const int p = pool_pick_list[i].piece;
    if (!pick_entry_usable(p)) continue;
    const std::string refusal = pool_piece_refusal(p, Change::play);
    if (!refusal.empty()) {
      wfc::message_box("Place Pieces From Pools", refusal, wfc::Icon::exclamation);
      free_pool_pick_list();
      return false;
    }
  }
  int n = 0;
  while (n < max_hex_pieces && hex_piece_list[n] != -1) ++n;
  const int entries = pick_list_size();
  for (int i = 0; i < entries; ++i) {
    if (!pick_entry_usable(pool_pick_list[i].piece)) continue;
    int p = pool_pick_list[i].piece;
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const int pool = u.location;
    u.location = location;
    u.flags &= static_cast<std::uint8_t>(~unit_in_pool);
    if (static_cast<std::size_t>(location) < hex_piece_count.size())
      ++hex_piece_count[static_cast<std::size_t>(location)];
    std::int32_t& held = pool_array[static_cast<std::size_t>(pool)].count;
    if (held > 0 && held < pool_end_count) --held;
    if (n < max_hex_pieces - 1) {
      hex_piece_list[n] = p;
      hex_piece_list[++n] = -1;
    }
    // A piece keeps its hidden state wherever it lies: placing may hide it, never show it better.
    u.hidden = std::max(u.hidden, static_cast<std::uint8_t>(hidden_when_placed(u.class_index)));
    // A piece no replay holds yet joins the records they hold as its placement names it: `p` follows it.
    const int class_index = u.class_index;
    p = replay_record_unit_placed(p, class_index, pool_pick_list[i].random == 1 ? 2 : 1, pool, location);
    if (auto_edit_new_pieces) {
      dialog_param = p;
      services().edit_unit_data_form();
    }
  }
  free_pool_pick_list();
  return true;
}

}  // namespace kvrgame
