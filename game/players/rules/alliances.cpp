/*
 * Keeps alliance_array as a square matrix, one row per player and one entry per player in each
 * row, and recounts ally_count after every edit. Each function checks its indexes first and
 * quietly does nothing, or returns false, when one lies outside.
 */
#include "game/players/rules/alliances.h"

#include <algorithm>

namespace kvrgame {

std::vector<alliance_struct> alliance_array;

namespace {

bool inside(int i) { return i >= 0 && static_cast<std::size_t>(i) < alliance_array.size(); }

int count_allies(const alliance_struct& row) {
  return static_cast<int>(std::count_if(row.allies.begin(), row.allies.end(), [](int e) { return e != 0; }));
}

}  // namespace

void reset_alliances() { alliance_array.clear(); }

void new_alliance_matrix(int players) {
  // A count of 0 or less still gives a 1 by 1 matrix; it is built whole, then moved in.
  if (players <= 0) players = 1;
  std::vector<alliance_struct> fresh(static_cast<std::size_t>(players));
  for (auto& row : fresh) row.allies.assign(static_cast<std::size_t>(players), 0);
  alliance_array = std::move(fresh);
}

void grow_alliance_matrix(int players) {
  if (alliance_array.empty()) {
    new_alliance_matrix(players);
    return;
  }
  if (players < 0) players = 0;
  // One more than the count, so 3 players give 4 rows of 4 entries; resize keeps the old entries
  // and fills the new ones with 0.
  const std::size_t n = static_cast<std::size_t>(players) + 1;
  alliance_array.resize(n);
  for (auto& row : alliance_array) {
    row.allies.resize(n, 0);
    row.ally_count = count_allies(row);
  }
}

void remove_alliance_player(int p) {
  if (!inside(p)) return;
  alliance_array.erase(alliance_array.begin() + p);
  for (auto& row : alliance_array) {
    // Erasing column p shifts each later entry down by one, matching the erased row, and may drop
    // an ally, hence the recount.
    if (static_cast<std::size_t>(p) < row.allies.size()) row.allies.erase(row.allies.begin() + p);
    row.ally_count = count_allies(row);
  }
}

bool players_allied(int a, int b) {
  if (!inside(a) || b < 0 || static_cast<std::size_t>(b) >= alliance_array[a].allies.size()) return false;
  return alliance_array[a].allies[b] != 0;
}

void set_players_allied(int a, int b, bool allied) {
  if (a == b || !inside(a) || !inside(b)) return;
  auto& ra = alliance_array[a];
  auto& rb = alliance_array[b];
  if (static_cast<std::size_t>(b) >= ra.allies.size() || static_cast<std::size_t>(a) >= rb.allies.size()) return;
  // Both entries are written together so the matrix stays symmetric.
  ra.allies[b] = rb.allies[a] = allied ? 1 : 0;
  ra.ally_count = count_allies(ra);
  rb.ally_count = count_allies(rb);
}

}  // namespace kvrgame
