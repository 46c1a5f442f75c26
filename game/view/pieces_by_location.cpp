#include "game/view/pieces_by_location.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"

namespace kvrgame {

namespace {

struct PieceIndex {
  // What the lists were made from: another table or board starts them again.
  const unit_info_struct* table = nullptr;
  int end = -1;
  int locations = -1;
  std::vector<std::vector<int>> at;
  // Pieces whose location is no board location (free, the end record's neighbours, a pool index past the
  // board): they may come onto the board without a count going down anywhere.
  std::vector<int> elsewhere;
  // hex_piece_count as last compared: the locations whose count moved since are where pieces left.
  std::vector<std::int32_t> counts;
};

PieceIndex index;

int table_end() {
  return std::max(0, std::min(unit_count, static_cast<int>(unit_info.size())));
}

const unit_info_struct& record(int p) {
  return std::as_const(unit_info)[static_cast<std::size_t>(p)];
}

bool counts_kept() {
  return static_cast<long long>(hex_piece_count.size()) == index.locations;
}

void file(int p) {
  int n = record(p).location;
  if (n < 0 || n >= index.locations) {
    index.elsewhere.push_back(p);
    return;
  }
  std::vector<int>& list = index.at[static_cast<std::size_t>(n)];
  auto it = std::lower_bound(list.begin(), list.end(), p);
  if (it == list.end() || *it != p) list.insert(it, p);
}

void rebuild() {
  index.table = std::as_const(unit_info).get();
  index.end = table_end();
  index.locations = std::max(hex_count, 0);
  index.at.resize(static_cast<std::size_t>(index.locations));
  for (std::vector<int>& list : index.at) list.clear();
  index.elsewhere.clear();
  for (int p = 0; p < index.end; ++p) {
    int n = record(p).location;
    if (n >= 0 && n < index.locations)
      index.at[static_cast<std::size_t>(n)].push_back(p);
    else
      index.elsewhere.push_back(p);
  }
  index.counts.assign(hex_piece_count.begin(), hex_piece_count.end());
}

// Sends the pieces of n's list that stand elsewhere now to their own lists, and counts those that stay and
// are not in a pool.
int settle(int n) {
  static std::vector<int> left;
  left.clear();
  std::vector<int>& list = index.at[static_cast<std::size_t>(n)];
  int standing = 0;
  std::size_t kept = 0;
  for (int p : list) {
    const unit_info_struct& u = record(p);
    if (u.location != n) {
      left.push_back(p);
      continue;
    }
    list[kept++] = p;
    if (!(u.flags & unit_in_pool)) ++standing;
  }
  list.resize(kept);
  for (int p : left) file(p);
  return standing;
}

// Settles every location whose count moved since the last look.
void catch_up() {
  const std::vector<std::int32_t>& now = hex_piece_count;
  // Most counts have not moved (a move changes two): runs of them are passed over a block at a time.
  constexpr std::size_t block = 64;
  for (std::size_t first = 0; first < now.size(); first += block) {
    const std::size_t end = std::min(now.size(), first + block);
    if (std::memcmp(now.data() + first, index.counts.data() + first, (end - first) * sizeof now[0]) == 0)
      continue;
    for (std::size_t n = first; n < end; ++n) {
      if (now[n] == index.counts[n]) continue;
      index.counts[n] = now[n];
      settle(static_cast<int>(n));
    }
  }
}

// Files the pieces that came onto the board from off it (a free record placed, a piece out of a pool).
void pick_up_arrivals() {
  static std::vector<int> arrived;
  arrived.clear();
  std::size_t kept = 0;
  for (int p : index.elsewhere) {
    int n = record(p).location;
    if (n >= 0 && n < index.locations)
      arrived.push_back(p);
    else
      index.elsewhere[kept++] = p;
  }
  index.elsewhere.resize(kept);
  for (int p : arrived) file(p);
}

}  // namespace

const std::vector<int>& pieces_at(int n) {
  static const std::vector<int> none;
  if (n < 0 || n >= hex_count) return none;
  if (index.table != std::as_const(unit_info).get() || index.end != table_end() ||
      index.locations != hex_count || index.counts.size() != hex_piece_count.size())
    rebuild();
  if (!counts_kept()) {
    // Without counts nothing tells a list is whole: the table is read for this location alone.
    static std::vector<int> found;
    found.clear();
    for (int p = 0; p < index.end; ++p)
      if (record(p).location == n) found.push_back(p);
    return found;
  }
  const std::int32_t wanted = std::as_const(hex_piece_count)[static_cast<std::size_t>(n)];
  if (settle(n) == wanted) return index.at[static_cast<std::size_t>(n)];
  catch_up();
  if (settle(n) == wanted) return index.at[static_cast<std::size_t>(n)];
  pick_up_arrivals();
  // Pieces that changed places with each other leave no count changed: the lists are made again.
  if (settle(n) != wanted) rebuild();
  return index.at[static_cast<std::size_t>(n)];
}

}  // namespace kvrgame
