#pragma once
// The pieces picked out of force pools, waiting to be placed on the board.

#include <cstdint>
#include <memory>

namespace kvrgame {

constexpr int pool_pick_room = 100;

struct pool_pick_struct {
  std::int32_t in_use;  // 1 for an entry; -1 ends the list
  std::int32_t piece;
  std::uint8_t random;  // 1 when the piece was picked at random
};

// Null while nothing is picked; otherwise pool_pick_room + 1 entries, the end mark after the last one.
extern std::unique_ptr<pool_pick_struct[]> pool_pick_list;
// The pool the next placement takes from.
extern int place_pool_index;
// When set, the next group is asked for at once after each location.
extern std::uint8_t pool_place_option;

// An empty list (the end mark alone), ready to be filled.
void new_pool_pick_list();
void free_pool_pick_list();

}  // namespace kvrgame
