#include "game/pools/tables/pool_table.h"

#include "game/pools/tables/pool_pick_list.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;

void reset_pool_table() {
  pool_array.release();
  free_pool_pick_list();
  place_pool_index = 0;
  pool_place_option = 0;
}

}  // namespace kvrgame
