/*
 * Holds the pool table, whose records run up to the first one with a count of pool_end_count; a
 * count of pool_free_count marks a slot with no pool. A piece names its pool by index in its
 * location while unit_in_pool is set, so each step that moves, deletes or swaps records also
 * rewrites those locations and reports the move through records_moved. Free slots are reused
 * before the table grows, and recount_pools and take_in_stranded_pieces rebuild the counts from
 * the pieces.
 */
#include "game/pools/tables/pool_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/pools/tables/pool_pick_list.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

GameTable<pool_struct> pool_array;

void reset_pool_table() {
  pool_array.release();
  free_pool_pick_list();
  placement_list.clear();
  place_class_index = 0;
  pool_place_option = 0;
}

// The number of records before the end mark, one past the last pool index; the table's size when
// no mark is found.
int pool_end_index() {
  if (!pool_array) return 0;
  std::size_t i = 0;
  while (i < pool_array.size() && pool_array[i].count != pool_end_count) ++i;
  return static_cast<int>(i);
}

bool pool_exists(int p) {
  return p >= 0 && p < pool_end_index() && pool_array[static_cast<std::size_t>(p)].count != pool_free_count;
}

bool is_force_pool(int p) {
  return pool_exists(p) && pool_array[static_cast<std::size_t>(p)].type == pool_type_force_pool;
}

bool pool_holds(int pool, int p) {
  const unit_info_struct* u = piece_at(p);
  return u && (u->flags & unit_in_pool) && u->location == pool && u->location != unit_free_location;
}

void order_pieces_for_lists(std::vector<int>& pieces, const std::function<int(int)>& pool_of) {
  // -1, the board, sorts first; a stable sort keeps the table's order within each part.
  std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return pool_of(a) < pool_of(b); });
}

int pool_of_piece(int p) {
  const unit_info_struct* u = piece_at(p);
  return u && (u->flags & unit_in_pool) && u->location >= 0 && u->location != unit_free_location ? u->location
                                                                                                 : -1;
}

// Checks only the range, so a free slot can be named too. The field is zeroed first; a name
// exactly as long as the field fills it with no terminator, which pool_name's strnlen allows for,
// and a longer one is cut.
void set_pool_name(int pool, const std::string& name) {
  if (pool < 0 || pool >= pool_end_index()) return;
  pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  std::memset(p.name, 0, sizeof p.name);
  std::memcpy(p.name, name.data(), std::min(name.size(), sizeof p.name));
}

std::string pool_name(int pool) {
  if (!pool_exists(pool)) return {};
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

int add_pool(const std::string& name, std::uint8_t type, int owner) {
  const int slot = add_pool_slot();
  if (slot < 0) return slot;
  set_pool_name(slot, name);
  pool_struct& p = pool_array[static_cast<std::size_t>(slot)];
  p.type = type;
  p.count = 0;
  p.deck_flags = 63000;
  p.owner = static_cast<std::uint8_t>(owner);
  return slot;
}

// A reused free slot is handed back as it is, its count still pool_free_count, so pool_exists is
// false for it until the caller sets the count, as add_pool does.
int add_pool_slot() {
  const int n = pool_end_index();
  for (int k = 0; k < n; ++k)
    if (pool_array[static_cast<std::size_t>(k)].count == pool_free_count) return k;
  // Otherwise the old end record at n becomes the new slot and a fresh end mark is written after
  // it, so the returned index equals the end index before the call.
  const auto at = static_cast<std::size_t>(n);
  if (!pool_array || !pool_array.resize(at + 1, at + 2)) {
    wfc::message_box("Memory Allocation Error", "A new pool could not be allocated.  \n\rOperation aborted.",
                     wfc::Icon::error);
    return -1;
  }
  pool_struct& slot = pool_array[at];
  std::memset(slot.name, 0, sizeof slot.name);
  slot.count = 0;
  slot.deck_flags = 63000;
  pool_struct& end = pool_array[at + 1];
  std::memset(end.name, 0, sizeof end.name);
  end.count = pool_end_count;
  return n;
}

// With end_before the end index taken before add_pool_slot, a slot equal to it was appended and is
// deleted again; an earlier one was a reused free slot and is marked free.
void take_back_pool_slot(int slot, int end_before) {
  if (slot < 0 || slot >= pool_end_index()) return;
  if (slot == end_before) {
    delete_pool_record(slot);
    return;
  }
  pool_struct& p = pool_array[static_cast<std::size_t>(slot)];
  std::memset(p.name, 0, sizeof p.name);
  p.type = 0;
  p.count = pool_free_count;
}

void take_in_stranded_pieces() {
  const int n = pool_end_index();
  auto no_pool = [](const pool_struct& pool) {
    return pool.count == pool_free_count || pool.type < pool_type_force_pool || pool.type > pool_type_deck;
  };
  // Only a slot that is no pool can strand pieces: without one the piece table need not be read.
  bool any_slot = false;
  for (int k = 0; k < n && !any_slot; ++k) any_slot = no_pool(pool_array[static_cast<std::size_t>(k)]);
  if (!any_slot) return;
  // Counts pieces per slot index, whatever the slot holds; a location of n or more is not counted.
  std::vector<int> held(static_cast<std::size_t>(n), 0);
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if ((u.flags & unit_in_pool) && u.location >= 0 && u.location < n) ++held[static_cast<std::size_t>(u.location)];
  }
  for (int k = 0; k < n; ++k) {
    pool_struct& pool = pool_array[static_cast<std::size_t>(k)];
    // A slot holding no pool but holding pieces becomes a force pool so those pieces belong to a
    // pool again, its count being the pieces found.
    if (!no_pool(pool) || held[static_cast<std::size_t>(k)] == 0) continue;
    pool.type = pool_type_force_pool;
    pool.count = held[static_cast<std::size_t>(k)];
  }
}

void swap_pool_records(int a, int b) {
  const int n = pool_end_index();
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
  std::swap(pool_array[static_cast<std::size_t>(a)], pool_array[static_cast<std::size_t>(b)]);
  // Pieces follow their records, so each piece stays in the same pool after the swap.
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool)) continue;
    if (u.location == a)
      u.location = b;
    else if (u.location == b)
      u.location = a;
  }
  records_moved(record_table::pools, [a, b](int i) { return i == a ? b : i == b ? a : i; });
}

void delete_pool_record(int p) {
  const int n = pool_end_index();
  if (p < 0 || p >= n) return;
  // The end mark at n is copied down too, so the end index becomes n - 1.
  for (int k = p; k < n; ++k)
    pool_array[static_cast<std::size_t>(k)] = pool_array[static_cast<std::size_t>(k) + 1];
  pool_array.resize(static_cast<std::size_t>(n), static_cast<std::size_t>(n));
  for (int q = 0; q < unit_count; ++q) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(q)];
    // E.g. n 4, p 1: pieces of pool 1 are freed, those of pools 2 and 3 go to 1 and 2, and pool
    // 0's stay.
    if (!(u.flags & unit_in_pool) || u.location == unit_free_location || u.location < p || u.location >= n)
      continue;
    if (u.location == p)
      u.location = unit_free_location;
    else
      --u.location;
  }
  // References held elsewhere to pool p become -1 and those to later pools shift down, matching
  // what was done to the pieces.
  records_moved(record_table::pools, [p, n](int i) { return i == p ? -1 : i > p && i < n ? i - 1 : i; });
}

// Free slots keep their mark, and pieces in them go uncounted; pieces at a location outside 0 to n
// - 1 are skipped.
void recount_pools() {
  const int n = pool_end_index();
  for (int k = 0; k < n; ++k)
    if (pool_array[static_cast<std::size_t>(k)].count != pool_free_count)
      pool_array[static_cast<std::size_t>(k)].count = 0;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location < 0 || u.location >= n) continue;
    pool_struct& pool = pool_array[static_cast<std::size_t>(u.location)];
    if (pool.count != pool_free_count) ++pool.count;
  }
}

}  // namespace kvrgame
