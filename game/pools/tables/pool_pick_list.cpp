#include "game/pools/tables/pool_pick_list.h"

namespace kvrgame {

std::unique_ptr<pool_pick_struct[]> pool_pick_list;
int place_pool_index = 0;
std::uint8_t pool_place_option = 0;

void new_pool_pick_list() {
  pool_pick_list = std::make_unique<pool_pick_struct[]>(pool_pick_room + 1);
  pool_pick_list[0] = {-1, -1, 0};
}

void free_pool_pick_list() {
  pool_pick_list.reset();
}

}  // namespace kvrgame
