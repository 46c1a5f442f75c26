#include "game/pools/tables/pool_table.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;

}  // namespace kvrgame
