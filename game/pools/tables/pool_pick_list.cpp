/*
 * Keeps the pick list as an array of pool_pick_room + 1 entries whose size is found by scanning to
 * an end mark, so append, add, remove and clear each leave a mark right after the last entry. The
 * array is made on the first append or clear, and a hook renumbers the picked pieces whenever
 * piece records move.
 */
#include "game/pools/tables/pool_pick_list.h"

#include "game/data/model/record_moves.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

std::unique_ptr<pool_pick_struct[]> pool_pick_list;
int place_class_index = 0;
std::uint8_t pool_place_option = 0;
std::vector<placement_entry> placement_list;

namespace {
// The picks name the pieces taken out of the pools, wherever their records move.
const follow_records pool_picks_follow(record_table::pieces, [](const record_map& where) {
  // An absent list gives size 0, so nothing is read; otherwise each pick keeps naming the same
  // piece after the move.
  for (int i = 0; i < pick_list_size(); ++i) pool_pick_list[i].piece = where(pool_pick_list[i].piece);
});
}  // namespace

void new_pool_pick_list() {
  pool_pick_list = std::make_unique<pool_pick_struct[]>(pool_pick_room + 1);
  pool_pick_list[0] = {-1, -1, 0};
}

void free_pool_pick_list() {
  pool_pick_list.reset();
}

int pick_list_size() {
  if (!pool_pick_list) return 0;
  int n = 0;
  while (n < pool_pick_room && pool_pick_list[n].in_use != -1 && pool_pick_list[n].piece != -1) ++n;
  return n;
}

int pick_list_append() {
  if (!pool_pick_list) new_pool_pick_list();
  const int n = pick_list_size();
  if (n >= pool_pick_room) {
    wfc::message_box("Selection Limit",
                     "At most 100 pieces can be on the list at one time.  \n\rPlace or clear the list before "
                     "picking more.",
                     wfc::Icon::information);
    return -1;
  }
  // Index n + 1 is at most pool_pick_room, still inside the array. Entry n keeps its old end mark
  // until the caller fills it, so the size stays n meanwhile.
  pool_pick_list[n + 1] = {-1, -1, 0};
  return n;
}

bool pick_list_add(int piece, std::uint8_t random) {
  const int i = pick_list_append();
  if (i < 0) return false;
  pool_pick_list[i] = {1, piece, random};
  pool_pick_list[i + 1] = {-1, 0, 0};
  return true;
}

bool pick_list_contains(int piece) {
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i)
    if (pool_pick_list[i].piece == piece) return true;
  return false;
}

void pick_list_remove(int i) {
  const int n = pick_list_size();
  if (i < 0 || i >= n) return;
  // E.g. size 3, i 1: entry 2 moves up to 1, entry 2 becomes the end mark, and the size is 2.
  for (int k = i; k + 1 < n; ++k) pool_pick_list[k] = pool_pick_list[k + 1];
  pool_pick_list[n - 1] = {-1, -1, 0};
}

void pick_list_clear() {
  if (!pool_pick_list) new_pool_pick_list();
  pool_pick_list[0] = {-1, -1, 0};
}

int placement_list_total() {
  int total = 0;
  for (const placement_entry& e : placement_list)
    if (e.quantity > 0) total += e.quantity;
  return total;
}

}  // namespace kvrgame
