#include "game/pools/tables/pool_table.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;
int remove_choice = 0;
int remove_pool = 0;

}  // namespace kvrgame
