#include "game/pieces/rules/unit_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/record_moves.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"

namespace kvrgame {
namespace {

bool is_live_ordinary_unit(const unit_info_struct& u) {
  return u.location != unit_free_location && u.location != unit_end_location &&
         u.value_types[0] != card_value_type;
}

// The index of the end record; the table's size when the end record is missing.
std::size_t unit_end_index() {
  return unit_info.end_index([](const unit_info_struct& u) { return u.location == unit_end_location; });
}

void make_unit_end(std::size_t i) {
  unit_info_struct& u = unit_info[i];
  std::memset(&u, 0, sizeof u);
  u.location = unit_end_location;
}

}  // namespace

int init_unit_slot(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= unit_info.size()) return 0;
  unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
  std::memset(u.name, 0, sizeof u.name);
  u.class_index = 0;
  std::memset(u.values, 0, sizeof u.values);
  std::memset(u.value_types, 0, sizeof u.value_types);

  // A new piece takes the values of the last ordinary piece, so that a run of similar pieces is quick to
  // make: the last on the board its maker sees fully, in table order, or with none there the last he sees
  // fully in the pools, as every list gives them (order_pieces_for_lists). Another's values he may not see
  // are none of his; nor does the table's order of pieces on the board against pieces in pools, which can
  // turn on what he does not see, choose among his.
  if (unit_count > 0) {
    const auto& units = unit_info;
    const std::size_t end = std::min({static_cast<std::size_t>(unit_count), unit_end_index(), units.size()});
    const PieceSight sight;
    const auto usable = [&](std::size_t i) {
      return i != static_cast<std::size_t>(n) && is_live_ordinary_unit(units[i]) &&
             sight.where_it_lies(static_cast<int>(i)) == 3;
    };
    int from = -1;
    for (std::size_t i = end; from < 0 && i-- > 0;)
      if (pool_of_piece(static_cast<int>(i)) < 0 && usable(i)) from = static_cast<int>(i);
    if (from < 0) {
      int last_pool = -1;
      for (std::size_t i = 0; i < end; ++i) {
        const int pool = pool_of_piece(static_cast<int>(i));
        if (pool >= 0 && pool >= last_pool && usable(i)) {
          last_pool = pool;
          from = static_cast<int>(i);
        }
      }
    }
    if (from >= 0) {
      std::memcpy(u.values, units[static_cast<std::size_t>(from)].values, sizeof u.values);
      std::memcpy(u.value_types, units[static_cast<std::size_t>(from)].value_types, sizeof u.value_types);
    }
  }

  u.hidden = 0;
  u.home_deck = 0;
  u.location = unit_free_location;
  u.flags = 0;
  u.facing = 0;
  return 1;
}

int add_unit() {
  if (!unit_info) {
    if (!unit_info.allocate(2)) {
      unit_creation_error_box("Can't Add Unit");
      return -1;
    }
    unit_count = 0;
    init_unit_slot(0);
    make_unit_end(1);
    unit_count = 1;
    game_changed = 1;
    return 0;
  }

  // A new piece goes to the table's end, never into a slot freed before: who freed which slot (a piece
  // deleted from a pool its owner keeps from the others, one removed from the game unseen) is not shown to
  // every player, and the place a piece takes among those a player sees would tell him. Only a table that
  // has no room left at its end takes its first free slot.
  const std::size_t i = std::min(unit_end_index(), unit_info.size());
  if (i >= static_cast<std::size_t>(max_units)) {
    const auto& units = unit_info;
    for (std::size_t f = 0; f < std::min(i, units.size()); ++f)
      if (units[f].location == unit_free_location) {
        init_unit_slot(static_cast<int>(f));
        game_changed = 1;
        return static_cast<int>(f);
      }
    unit_creation_error_box("Max 32000 Units Already Defined");
    return -1;
  }
  // A table that cannot grow stays as it was; the caller is told, and nothing is lost.
  if (!unit_info.resize(i + 1, i + 2)) {
    unit_creation_error_box("Can't Add Unit");
    return -1;
  }
  unit_count = static_cast<int>(i);
  // The end record is marked first, so that the initialisations below find it next to them instead of
  // searching the whole table for it; it then gets the new piece's defaults like its neighbour.
  make_unit_end(i + 1);
  init_unit_slot(static_cast<int>(i));
  init_unit_slot(static_cast<int>(i + 1));
  unit_info[i + 1].location = unit_end_location;
  unit_count = static_cast<int>(i + 1);
  // The next search for the end record starts here.
  unit_info.search_ended_at(i);
  game_changed = 1;
  return static_cast<int>(i);
}

int grow_unit_array_to(int n) {
  if (n < 0 || n >= max_units) return 0;
  std::size_t e = unit_info ? unit_end_index() : 0;
  auto wanted = static_cast<std::size_t>(n);
  if (unit_info && e > wanted) return 1;
  if (!unit_info.resize(e + 1, wanted + 2)) return 0;
  for (std::size_t i = e; i <= wanted; ++i) {
    unit_info_struct& u = unit_info[i];
    u.location = unit_free_location;
    u.name[0] = 0;
    u.class_index = 0;
  }
  make_unit_end(wanted + 1);
  unit_count = n + 1;
  return 2;
}

bool extend_unit_array_to(int n) {
  return grow_unit_array_to(n) != 0;
}

void remove_unit_from_map(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= unit_info.size()) return;
  current_piece = n;
  const std::int32_t from = unit_info[static_cast<std::size_t>(n)].location;
  const bool was_in_pool = unit_info[static_cast<std::size_t>(n)].flags & unit_in_pool;

  if (auto_remove_to_pool) {
    remove_choice = 1;
    services().remove_unit_to_form();
  } else if (ask_remove_to_pool) {
    services().remove_unit_to_form();
  } else {
    remove_choice = 0;
    remove_pool = 0;
  }
  game_changed = 1;
  if (remove_choice == 3) return;

  const auto& pools = pool_array;
  if (remove_choice == 1) {
    // Only a pool of the table can take the piece; anything else is treated as the cancel it must have been.
    bool real_pool = remove_pool >= 0 && static_cast<std::size_t>(remove_pool) < pools.size() &&
                     pools[static_cast<std::size_t>(remove_pool)].count < pool_end_count;
    if (!real_pool) return;
  } else {
    remove_choice = 0;
    remove_pool = 0;
  }

  n = replay_record_unit_removed(n, from, remove_choice, remove_pool);
  current_piece = n;

  unit_info_struct& u = unit_info[static_cast<std::size_t>(n)];
  if (remove_choice == 1) {
    u.location = remove_pool;
    u.flags |= unit_in_pool;
    ++pool_array[static_cast<std::size_t>(remove_pool)].count;
  } else {
    u.location = unit_free_location;
  }

  if (!was_in_pool && from >= 0 && from < hex_count &&
      static_cast<std::size_t>(from) < hex_piece_count.size()) {
    auto& here = hex_piece_count[static_cast<std::size_t>(from)];
    if (here > 0) --here;
  }
  for (int i = 0; i < max_hex_pieces && hex_piece_list[i] != -1; ++i) {
    if (hex_piece_list[i] != n) continue;
    for (int j = i; j < max_hex_pieces && hex_piece_list[j] != -1; ++j)
      hex_piece_list[j] = hex_piece_list[j + 1];
    break;
  }
}

namespace {

// The fields a swap slot keeps of a piece, both ways.
void copy_unit_fields(unit_info_struct& to, const unit_info_struct& from) {
  std::memcpy(to.name, from.name, 25);
  to.name[25] = 0;
  to.class_index = from.class_index;
  std::memcpy(to.values, from.values, sizeof to.values);
  std::memcpy(to.value_types, from.value_types, sizeof to.value_types);
  to.hidden = from.hidden;
  to.home_deck = from.home_deck;
  to.location = from.location;
  to.facing = from.facing;
  to.flags = from.flags;
}

}  // namespace

void copy_unit_to_swap(int n, int slot) {
  copy_unit_fields(unit_swap_slots[slot], unit_info[static_cast<std::size_t>(n)]);
}

void copy_unit_from_swap(int n, int slot) {
  copy_unit_fields(unit_info[static_cast<std::size_t>(n)], unit_swap_slots[slot]);
}

void move_unit_in_array(int from, int to, bool record) {
  const int pieces = std::min(unit_count, static_cast<int>(unit_info.size()));
  if (to < 0 || to >= pieces || from < 0 || from >= pieces || to == from) return;
  move_unit_record(from, to);
  if (record) replay_record_stack_order(from, to);
}

std::vector<std::pair<int, int>> restack_moves(const std::vector<int>& places,
                                               const std::vector<int>& order) {
  std::vector<std::pair<int, int>> moves;
  const std::size_t k = std::min(places.size(), order.size());
  if (k == 0) return moves;
  // Which record stands at each place as the exchanges go: each place in turn gets the record it wants from
  // the later place that holds it.
  // Records are known by their rank among the places, which rise: `at` the rank of the record standing at
  // each place, `where` the place of each rank.
  const auto rank_of = [&](int record) -> std::size_t {
    const auto it = std::lower_bound(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(k), record);
    return it != places.begin() + static_cast<std::ptrdiff_t>(k) && *it == record
               ? static_cast<std::size_t>(it - places.begin())
               : k;
  };
  std::vector<std::size_t> at(k), where(k);
  for (std::size_t i = 0; i < k; ++i) at[i] = where[i] = i;
  moves.reserve(2 * k);
  for (std::size_t i = 0; i < k; ++i) {
    const std::size_t wanted = rank_of(order[i]);
    if (wanted == k || where[wanted] <= i) continue;
    const std::size_t j = where[wanted];
    // The record at place a goes to place b, those between closing up; the one from b, now just before
    // it, goes to a, and those between are back where they were.
    const int a = places[i], b = places[j];
    moves.emplace_back(a, b);
    moves.emplace_back(b - 1, a);
    where[at[i]] = j;
    where[at[j]] = i;
    std::swap(at[i], at[j]);
  }
  if (moves.empty()) moves.emplace_back(places[0], places[0]);
  return moves;
}

namespace {

// Whether the first k of `order` are the records of the first k of `places`, each once, at rising places.
bool restacks_places(const std::vector<int>& places, const std::vector<int>& order, std::size_t k) {
  if (k == 0 || places.size() < k || order.size() < k) return false;
  std::vector<int> same(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k));
  std::sort(same.begin(), same.end());
  return std::equal(same.begin(), same.end(), places.begin()) &&
         std::adjacent_find(same.begin(), same.end()) == same.end();
}

// Whether every record of `places` is among `watched` (both rising).
bool all_watched(const std::vector<int>& places, const std::vector<int>& watched) {
  return std::includes(watched.begin(), watched.end(), places.begin(), places.end());
}

// The moves of single records that turn the table from `first` on into `table` (the index each record had,
// from `first` on), moving only the records `restacked` marks (by their index less `first`), each once.
std::vector<std::pair<int, int>> moves_to(int first, const std::vector<int>& table,
                                          const std::vector<std::uint8_t>& restacked) {
  const std::size_t n = table.size();
  std::int64_t count = 0;
  for (std::uint8_t r : restacked)
    if (r) ++count;
  // The records that keep their order, and so do not move: the heaviest run of them in rising old places.
  // Each record that is not re-stacked weighs more than all re-stacked ones together, so that the run holds
  // every one of them; it is found with a tree of the best run ending below each old place.
  const std::int64_t heavy = count + 1;
  std::vector<std::int64_t> best(n);
  std::vector<int> before(n, -1);
  std::vector<std::pair<std::int64_t, int>> tree(n + 1, {0, -1});
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = static_cast<std::size_t>(table[i] - first);
    std::pair<std::int64_t, int> under{0, -1};
    for (std::size_t j = v; j > 0; j &= j - 1) under = std::max(under, tree[j]);
    best[i] = under.first + (restacked[v] ? 1 : heavy);
    before[i] = under.second;
    for (std::size_t j = v + 1; j <= n; j += j & (~j + 1))
      tree[j] = std::max(tree[j], std::pair<std::int64_t, int>{best[i], static_cast<int>(i)});
  }
  std::vector<std::uint8_t> stays(n, 0);
  int last = static_cast<int>(std::max_element(best.begin(), best.end()) - best.begin());
  for (; last >= 0; last = before[static_cast<std::size_t>(last)]) stays[static_cast<std::size_t>(last)] = 1;
  // Each of the others in turn, by its new place, goes right behind the record that comes before it in the
  // new table, which stays or has gone there already: played to the end, every record stands behind its
  // new neighbour.
  std::vector<int> now(n);
  for (std::size_t i = 0; i < n; ++i) now[i] = first + static_cast<int>(i);
  const auto place_of = [&now](int record) {
    return static_cast<std::size_t>(std::find(now.begin(), now.end(), record) - now.begin());
  };
  std::vector<std::pair<int, int>> moves;
  for (std::size_t i = 0; i < n; ++i) {
    if (stays[i]) continue;
    const std::size_t from = place_of(table[i]);
    std::size_t to = 0;
    if (i > 0) {
      const std::size_t neighbour = place_of(table[i - 1]);
      to = from > neighbour ? neighbour + 1 : neighbour;
    }
    if (to == from) continue;
    const auto f = now.begin() + static_cast<std::ptrdiff_t>(from),
               t = now.begin() + static_cast<std::ptrdiff_t>(to);
    if (to > from)
      std::rotate(f, f + 1, t + 1);
    else
      std::rotate(t, f, f + 1);
    moves.emplace_back(first + static_cast<int>(from), first + static_cast<int>(to));
  }
  if (moves.empty()) moves.emplace_back(first, first);
  return moves;
}

// Whether the watchers of a re-stack by the logged-on player (every other player but a gamemaster, who sees
// every piece, and the Visitor) who may miss some kind of piece the orderer sees all miss the same kinds: by
// the rules of sight alone (owners, alliances, hidden symbols), not by what lies at the location. Then those
// who see only some of the pieces there always see the same ones, and one who misses nothing knows which
// they are. Where two of them may miss different kinds, a re-stack that kept the order one of them sees would
// tell the other of what he does not see, and which form it takes would tell one who sees all of it what
// another may not: such a re-stack always takes the re-stacked records to the table's end.
bool watchers_miss_alike() {
  const PieceSight orderer(logged_on_player);
  std::vector<std::pair<int, std::uint8_t>> kinds;
  const std::size_t classes = class_end_index();
  for (std::size_t c = 0; c < classes; ++c) {
    const class_struct* k = class_at(static_cast<int>(c));
    if (!k || k->symbol == class_free_symbol) continue;
    for (const std::uint8_t hidden : {std::uint8_t{1}, std::uint8_t{2}})
      if (orderer.hidden_piece_of_class(static_cast<int>(c), hidden) > 0)
        kinds.emplace_back(static_cast<int>(c), hidden);
  }
  std::vector<std::uint8_t> first, missed(kinds.size());
  const auto alike = [&](int watcher) {
    const PieceSight sight(watcher);
    bool any = false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      missed[i] = sight.hidden_piece_of_class(kinds[i].first, kinds[i].second) == 0 ? 1 : 0;
      any = any || missed[i];
    }
    if (!any) return true;
    if (first.empty()) first = missed;
    return first == missed;
  };
  const int players = player_count();
  for (int w = 0; w < players; ++w)
    if (w != logged_on_player && !(player_array[static_cast<std::size_t>(w)].flags & player_is_gamemaster) &&
        !alike(w))
      return false;
  return logged_on_player == -1 || alike(-1);
}

// The records of `went` (old place, new place) go to their new places in one pass, the same table as
// playing single moves, each of which would shift the records between in a table of up to 32,000; every
// list that names pieces by their place follows them, as it follows each single move.
void put_records(std::vector<std::pair<int, int>> went) {
  if (went.empty()) return;
  std::vector<unit_info_struct> aside;
  aside.reserve(went.size());
  for (const auto& [from, to] : went) aside.push_back(unit_info[static_cast<std::size_t>(from)]);
  for (std::size_t i = 0; i < went.size(); ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(went[i].second)];
    u = aside[i];
    u.name[25] = 0;
  }
  std::sort(went.begin(), went.end());
  records_moved(record_table::pieces, [&went](int i) {
    const auto it = std::lower_bound(went.begin(), went.end(), std::pair<int, int>{i, INT32_MIN});
    return it != went.end() && it->first == i ? it->second : i;
  });
}

}  // namespace

std::vector<int> restack_watched(const std::vector<int>& places, const std::vector<std::vector<int>>& seen) {
  const std::vector<int>* some = nullptr;
  for (const std::vector<int>& s : seen) {
    if (s.empty() || all_watched(places, s)) continue;
    if (some && *some != s) return {};
    some = &s;
  }
  return some ? *some : places;
}

std::vector<int> restack_watched(const std::vector<int>& places) {
  if (!watchers_miss_alike()) return {};
  // Only those who see some but not all of them fully are kept: what the others see decides nothing.
  std::vector<std::vector<int>> seen;
  std::vector<int> s;
  const auto look = [&](int watcher) {
    const PieceSight sight(watcher);
    s.clear();
    for (int p : places)
      if (sight.unit(p) == 3) s.push_back(p);
    if (!s.empty() && s.size() < places.size()) seen.push_back(s);
  };
  const int players = player_count();
  for (int w = 0; w < players; ++w)
    if (w != logged_on_player) look(w);
  if (logged_on_player != -1) look(-1);
  return restack_watched(places, seen);
}

std::vector<int> restack_order(const std::vector<int>& places, const std::vector<int>& order,
                               const std::vector<int>& watched) {
  const std::size_t k = std::min(places.size(), order.size());
  if (watched.empty() || !restacks_places(places, order, k)) return {};
  const int first = places[0];
  const auto span = static_cast<std::size_t>(places[k - 1] - first + 1);
  const auto at = [first](int record) { return static_cast<std::size_t>(record - first); };
  enum : std::uint8_t { other, seen, unseen };
  std::vector<std::uint8_t> kind(span, other);
  for (std::size_t i = 0; i < k; ++i) kind[at(places[i])] = unseen;
  for (int w : watched)
    if (w >= first && at(w) < span && kind[at(w)] == unseen) kind[at(w)] = seen;
  // The records that stay among one another: all but the unseen ones, the seen ones in their new order in
  // the places they held. Each unseen one's old gap among them: how many stood before it.
  std::vector<int> seen_in_order;
  for (std::size_t i = 0; i < k; ++i)
    if (kind[at(order[i])] == seen) seen_in_order.push_back(order[i]);
  std::vector<int> stay;
  stay.reserve(span);
  std::vector<std::size_t> gap(span, 0);
  auto next_seen = seen_in_order.begin();
  for (std::size_t i = 0; i < span; ++i) {
    if (kind[i] == unseen)
      gap[i] = stay.size();
    else
      stay.push_back(kind[i] == seen ? *next_seen++ : first + static_cast<int>(i));
  }
  for (std::size_t j = 0; j < stay.size(); ++j)
    if (kind[at(stay[j])] == seen) gap[at(stay[j])] = j;
  // The gap of each unseen one lies after the seen one the new order puts before it and before the one it
  // puts after it, and not before the unseen one put before it: its old gap where that may be, else the
  // nearest that may.
  std::vector<std::size_t> upto(k, stay.size());
  for (std::size_t i = k, limit = stay.size(); i-- > 0;) {
    upto[i] = limit;
    if (kind[at(order[i])] == seen) limit = gap[at(order[i])];
  }
  std::vector<std::pair<std::size_t, int>> unseen_gaps;
  std::size_t lowest = 0;
  for (std::size_t i = 0; i < k; ++i) {
    const int r = order[i];
    if (kind[at(r)] == seen) {
      lowest = std::max(lowest, gap[at(r)] + 1);
      continue;
    }
    lowest = std::clamp(gap[at(r)], std::min(lowest, upto[i]), upto[i]);
    unseen_gaps.emplace_back(lowest, r);
  }
  std::vector<int> table;
  table.reserve(span);
  auto next_unseen = unseen_gaps.begin();
  for (std::size_t j = 0; j <= stay.size(); ++j) {
    for (; next_unseen != unseen_gaps.end() && next_unseen->first == j; ++next_unseen)
      table.push_back(next_unseen->second);
    if (j < stay.size()) table.push_back(stay[j]);
  }
  return table;
}

std::vector<std::pair<int, int>> restack_moves(const std::vector<int>& places, const std::vector<int>& order,
                                               const std::vector<int>& watched) {
  const std::size_t k = std::min(places.size(), order.size());
  if (watched.empty() || !restacks_places(places, order, k)) return {};
  const std::vector<int> kept(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(k));
  if (all_watched(kept, watched)) return restack_moves(places, order);
  std::vector<std::uint8_t> restacked(static_cast<std::size_t>(places[k - 1] - places[0] + 1), 0);
  for (int p : kept) restacked[static_cast<std::size_t>(p - places[0])] = 1;
  return moves_to(places[0], restack_order(places, order, watched), restacked);
}

std::vector<int> restack_to_end(const std::vector<int>& places, const std::vector<int>& order, int count) {
  const std::size_t k = std::min(places.size(), order.size());
  if (!restacks_places(places, order, k) || places[0] < 0 || places[k - 1] >= count) return {};
  const int first = places[0];
  std::vector<int> table;
  table.reserve(static_cast<std::size_t>(count - first));
  auto next = places.begin();
  const auto last = places.begin() + static_cast<std::ptrdiff_t>(k);
  for (int r = first; r < count; ++r) {
    if (next != last && *next == r) {
      ++next;
      continue;
    }
    table.push_back(r);
  }
  table.insert(table.end(), order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k));
  return table;
}

std::vector<std::pair<int, int>> restack_to_end_moves(const std::vector<int>& places,
                                                      const std::vector<int>& order, int count) {
  const std::size_t k = std::min(places.size(), order.size());
  if (!restacks_places(places, order, k) || places[0] < 0 || places[k - 1] >= count) return {};
  // Each record stands, when its turn comes, lower by one for every record before it in the table that has
  // gone to the end already: counted by rank among the places, in a tree of those gone.
  std::vector<int> gone(k + 1, 0);
  std::vector<std::pair<int, int>> moves;
  moves.reserve(k);
  for (std::size_t i = 0; i < k; ++i) {
    const auto rank = static_cast<std::size_t>(
        std::lower_bound(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(k), order[i]) -
        places.begin());
    int before = 0;
    for (std::size_t j = rank; j > 0; j &= j - 1) before += gone[j];
    moves.emplace_back(order[i] - before, count - 1);
    for (std::size_t j = rank + 1; j <= k; j += j & (~j + 1)) ++gone[j];
  }
  return moves;
}

int table_end_for_top(int last, int location) {
  const int n = std::min(unit_count, static_cast<int>(unit_info.size()));
  const int end = std::min(replay_table_end(), n);
  // A record no replay holds yet moves among those alone, as it always did: no replay plays its move.
  if (last < 0 || last >= end) return n;
  if (location >= 0)
    for (int p = end; p < n; ++p) {
      const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
      if (u.location == location && !(u.flags & unit_in_pool)) return n;
    }
  return end;
}

void restack_units(const std::vector<int>& places, const std::vector<int>& order, bool record) {
  const int n = std::min(unit_count, static_cast<int>(unit_info.size()));
  const std::size_t k = std::min(places.size(), order.size());
  if (k == 0 || places[0] < 0 || places[k - 1] >= n || !restacks_places(places, order, k)) return;
  const std::vector<int> kept(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(k));
  const std::vector<int> watched = restack_watched(kept);
  std::vector<std::pair<int, int>> went;  // (old place, new place)
  std::vector<std::pair<int, int>> moves;
  // The records that change places in `table`, the table from the first of the places on.
  const auto went_in = [&went, first = places[0]](const std::vector<int>& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i] != first + static_cast<int>(i)) went.emplace_back(table[i], first + static_cast<int>(i));
  };
  if (watched.empty()) {
    // Other watchers see different ones of them: the records go to the table's end, which tells none of
    // them anything, one move a record. The end every replay's table has: pieces made into pools unrecorded
    // since the replay began lie behind it, and a move past them would name places no replay holds.
    const int end = table_end_for_top(places[k - 1], unit_info[static_cast<std::size_t>(places[0])].location);
    went_in(restack_to_end(places, order, end));
    if (record) moves = restack_to_end_moves(places, order, end);
  } else if (all_watched(kept, watched)) {
    for (std::size_t i = 0; i < k; ++i)
      if (order[i] != places[i]) went.emplace_back(order[i], places[i]);
    if (record) moves = restack_moves(places, order);
  } else {
    went_in(restack_order(places, order, watched));
    if (record) moves = restack_moves(places, order, watched);
  }
  put_records(std::move(went));
  if (record) replay_record_stack_group(moves);
  game_changed = 1;
}

void edit_unit_data(int n) {
  dialog_param = n;
  services().edit_unit_data_form();
  game_changed = 1;
}

}  // namespace kvrgame
