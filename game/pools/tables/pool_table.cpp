#include "game/pools/tables/pool_table.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;

void reset_pool_table() {
  pool_array.release();
}

}  // namespace kvrgame
