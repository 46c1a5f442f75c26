#pragma once
// Force pools, card decks and card hands share one table. A piece waits in pool k while its in-pool flag is
// set and its location is k.

#include <cstdint>

#include "game/data/model/game_table.h"

namespace kvrgame {

constexpr std::int32_t pool_end_count = 30000;
constexpr std::int32_t pool_free_count = 30001;
constexpr std::uint8_t pool_type_force_pool = 1;
constexpr std::uint8_t pool_type_hand = 2;
constexpr std::uint8_t pool_type_deck = 3;

struct pool_struct {
  char name[25];
  std::uint8_t type;        // 1 force pool, 2 card hand, 3 card deck
  std::int32_t deck_flags;  // 63000 at creation
  std::int32_t count;       // pieces held; 30000 end record, 30001 free slot
  std::uint8_t owner;       // owner byte, 200 open to all
};

extern GameTable<pool_struct> pool_array;

// No pools, as the program starts.
void reset_pool_table();

}  // namespace kvrgame
