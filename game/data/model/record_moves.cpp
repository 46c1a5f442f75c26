/*
 * Keeps a registry of callbacks, each tied to one table, and tells them where records went. A
 * follow_records adds its callback under a fresh id when built and removes it when destroyed. A
 * followed_list pairs a place list with one such callback. records_moved first rewrites the four
 * piece lists it names and then calls every callback of the table, doing nothing at all while any
 * records_borrowed lives. place_after_move and follow_in_list supply a common map and the list
 * rewriting.
 */
#include "game/data/model/record_moves.h"

#include <utility>
#include <vector>

#include "game/data/model/game_settings.h"

namespace kvrgame {

namespace {

struct record_follower_entry {
  int id;
  record_table table;
  record_follower follower;
};

// Made on first use: lists defined beside their code register themselves while the program starts.
std::vector<record_follower_entry>& record_followers() {
  static std::vector<record_follower_entry> followers;
  return followers;
}

int next_follower_id = 0;
// Counts the live records_borrowed objects, so they may nest.
int borrowed_depth = 0;

}  // namespace

follow_records::follow_records(record_table table, record_follower follower) : id_(++next_follower_id) {
  record_followers().push_back({id_, table, std::move(follower)});
}

follow_records::~follow_records() {
  auto& all = record_followers();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->id == id_) {
      all.erase(it);
      break;
    }
}

followed_list::followed_list(record_table table, std::vector<int> places)
    : places_(std::move(places)), follow_(table, [this](const record_map& where) {
        for (int& p : places_)
          if (p >= 0) p = where(p);
      }) {}

records_borrowed::records_borrowed() {
  ++borrowed_depth;
}

records_borrowed::~records_borrowed() {
  --borrowed_depth;
}

// A move from 2 to 5 maps 2 to 5 and 3, 4, 5 to 2, 3, 4. A move from 5 to 2 maps 5 to 2 and 2, 3,
// 4 to 3, 4, 5.
int place_after_move(int i, int from, int to) {
  if (i == from) return to;
  if (from < to && i > from && i <= to) return i - 1;
  if (to < from && i >= to && i < from) return i + 1;
  return i;
}

void follow_in_list(int* list, int room, int end, const record_map& where) {
  int kept = 0;
  for (int i = 0; i < room && list[i] != end; ++i) {
    // Entries already negative pass through unmapped. A non-negative entry that maps below 0 is
    // dropped, and the later entries close up over it.
    const int now = list[i] < 0 ? list[i] : where(list[i]);
    if (now < 0 && list[i] >= 0) continue;
    list[kept++] = now;
  }
  // Overwrites the slots left free by dropped entries with end, stopping at the old end marker or
  // at room.
  for (int i = kept; i < room && list[i] != end; ++i) list[i] = end;
}

void records_moved(record_table table, const record_map& where) {
  // While borrowed, neither the piece lists nor any callback hear of the move.
  if (borrowed_depth > 0) return;
  if (table == record_table::pieces) {
    follow_in_list(hex_piece_list, max_hex_pieces, -1, where);
    follow_in_list(moving_piece_list, max_moving_pieces, -1, where);
    follow_in_list(attacker_list, max_combat_list, -1, where);
    follow_in_list(defender_list, max_combat_list, -1, where);
  }
  // A follower may close a window and so take another off the list: each is looked up again before its call.
  std::vector<int> ids;
  for (const record_follower_entry& f : record_followers())
    if (f.table == table) ids.push_back(f.id);
  for (int id : ids)
    for (const record_follower_entry& f : record_followers())
      if (f.id == id) {
        // Calls a copy, because a callback may destroy its own follow_records and erase the
        // registry entry that holds the original function.
        const record_follower call = f.follower;
        call(where);
        break;
      }
}

}  // namespace kvrgame
