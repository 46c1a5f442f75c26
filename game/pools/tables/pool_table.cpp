#include "game/pools/tables/pool_table.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;
int remove_choice = 0;
int remove_pool = 0;

void reset_pool_table() {
  pool_array.release();
  remove_choice = 0;
  remove_pool = 0;
}

}  // namespace kvrgame
