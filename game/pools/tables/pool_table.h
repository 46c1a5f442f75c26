#pragma once
// Force pools, card decks and card hands share one table. A piece waits in pool k while its in-pool flag is
// set and its location is k.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The index of the end record: the number of records before it (0 for an absent table).
int pool_end_index();
// True for a record before the end record that is no free slot.
bool pool_exists(int p);
bool is_force_pool(int p);
// True when piece p is held by pool `pool`: the in-pool flag set and its location naming the pool.
bool pool_holds(int pool, int p);

// The slot a new record goes into: the first free slot, else a new record before the end record (count 0,
// deck_flags 63000, an empty name). -1, after a message, when the table could not grow.
int add_pool_slot();

// A new pool of `type` kept by `owner` (an owner byte), named `name` (cut to the record's field) and
// empty, in the slot add_pool_slot gives; -1 as it gives.
int add_pool(const std::string& name, std::uint8_t type, int owner);
// Puts `name` into the pool's name field, cut to its size; nothing for a pool the table does not hold.
void set_pool_name(int pool, const std::string& name);
// The pool's name (its 25-byte field, no terminating zero needed); empty for a pool that does not exist.
std::string pool_name(int pool);

// Takes back the slot add_pool_slot gave a maker that was then cancelled: a slot the table grew for goes
// again (the end record moves back), a free slot it reused is free again. `end_before` is pool_end_index()
// as it was before add_pool_slot.
void take_back_pool_slot(int slot, int end_before);
// Pieces held by a record that is no pool (a free slot, an unknown type), as a game saved by an earlier
// run may hold them, could never be reached: such a record becomes a force pool holding them.
void take_in_stranded_pieces();

// Exchanges records a and b whole, and the pieces each holds follow their record.
void swap_pool_records(int a, int b);
// Takes record p out: the later records move down one place and their pieces follow them; the pieces p
// held leave the game (location 63001).
void delete_pool_record(int p);
// Sets every record's count to the number of pieces it holds.
void recount_pools();

// The order every list a player is shown gives pieces in: those on the board first, then those in pools,
// pool by pool in the pools' order, each part in table order. The table's order of pieces on the board
// against pieces in pools can turn on what a player does not see (a re-stack to the table's end goes past
// records a hidden action named, not past pieces made into pools unrecorded), so no list puts the two side
// by side. `pieces` holds indexes of a piece table in table order; `pool_of` gives the pool a piece of it
// lies in, -1 for one on the board.
void order_pieces_for_lists(std::vector<int>& pieces, const std::function<int(int)>& pool_of);
// The pool piece p of the game's table lies in, -1 for one that lies in none.
int pool_of_piece(int p);

}  // namespace kvrgame
