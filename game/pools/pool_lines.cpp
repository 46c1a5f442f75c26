#include "game/pools/pool_lines.h"

#include <cstring>

#include "game/data/model/game_model.h"
#include "game/pieces/rules/value_slots.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_pick_list.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame {

namespace {

std::string line_field(const char* bytes, std::size_t size) {
  return std::string(bytes, strnlen(bytes, size));
}

// `end` is pool_end_index(), asked once by a caller that names many pools.
std::string pool_name(int pool, int end) {
  if (!pool_array || pool < 0 || pool >= end) return "";
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  return line_field(p.name, sizeof p.name);
}

// The name of the player who owns the piece's class, as the player lists show it.
std::string owner_name(int p) {
  const unit_info_struct* u = piece_at(p);
  const class_struct* c = u ? class_at(u->class_index) : nullptr;
  if (!c || !player_array) return "Unknown";
  if (c->owner == 255) return "Visitor";
  if (c->owner >= player_count()) return "Unknown";
  const player_struct& who = player_array[c->owner];
  return line_field(who.name, sizeof who.name);
}

std::string name_and_class(int p) {
  const unit_info_struct* u = piece_at(p);
  if (!u) return "";
  const class_struct* c = class_at(u->class_index);
  return line_field(u->name, sizeof u->name) + "  " +
         (c ? line_field(c->name, sizeof c->name) : std::string());
}

// The pieces on the pick list, marked by index, so that a walk over a large table asks in constant time.
std::vector<char> picked_marks() {
  std::vector<char> marks(static_cast<std::size_t>(unit_count > 0 ? unit_count : 0), 0);
  const int n = pick_list_size();
  for (int i = 0; i < n; ++i) {
    const int p = pool_pick_list[i].piece;
    if (p >= 0 && p < unit_count) marks[static_cast<std::size_t>(p)] = 1;
  }
  return marks;
}

}  // namespace

bool is_listable(int pool, int p) {
  return pool_holds(pool, p) && !pick_list_contains(p) && PieceSight().where_it_lies(p) >= 1;
}

int count_listable_pieces(int pool) {
  int k = 0;
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p)
    if (pool_holds(pool, p) && !pick_list_contains(p) && sight.where_it_lies(p) >= 1) ++k;
  return k;
}

pool_listing list_pools(int rows_of_pool) {
  pool_listing out;
  const int n = pool_end_index();
  out.listable.assign(static_cast<std::size_t>(n), 0);
  out.first_held.assign(static_cast<std::size_t>(n), -1);
  out.seen_held.assign(static_cast<std::size_t>(n), 0);
  const std::vector<char> picked = picked_marks();
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (!(u.flags & unit_in_pool) || u.location < 0 || u.location >= n) continue;
    const auto pool = static_cast<std::size_t>(u.location);
    if (out.first_held[pool] < 0) out.first_held[pool] = p;
    if (sight.where_it_lies(p) < 1) continue;
    ++out.seen_held[pool];
    if (picked[static_cast<std::size_t>(p)]) continue;
    ++out.listable[pool];
    if (u.location == rows_of_pool) out.rows.push_back(p);
  }
  // The pieces the player sees fully in table order, the others after them by what their lines show.
  order_pieces_by_sight(
      out.rows, [&sight](int p) { return sight.where_it_lies(p); },
      [&sight](int p) { return pool_piece_line(p, sight); });
  return out;
}

namespace {

std::string list_line(const pool_listing& listing, int pool, pool_line_rule rule, int end) {
  if (pool < 0 || static_cast<std::size_t>(pool) >= listing.listable.size()) return "";
  const int k = listing.listable[static_cast<std::size_t>(pool)];
  std::string what;
  // Only what the player sees decides the word: neither the stored count nor a piece hidden from him, so
  // the line tells him nothing of what the pool keeps from him.
  if (k > 0)
    what = std::to_string(k) + (k == 1 ? " piece" : " pieces");
  else if (listing.seen_held[static_cast<std::size_t>(pool)] == 0 || rule == pool_line_rule::editor)
    what = "Empty";
  else
    what = "Unknown";
  return pool_name(pool, end) + "  (" + what + ")";
}

}  // namespace

std::string pool_list_line(const pool_listing& listing, int pool, pool_line_rule rule) {
  return list_line(listing, pool, rule, pool_end_index());
}

std::vector<std::string> pool_list_lines(const pool_listing& listing, pool_line_rule rule) {
  // The end of the pool table is found by a walk over it: once for all lines, not once per line.
  const int end = pool_end_index();
  std::vector<std::string> lines;
  lines.reserve(listing.listable.size());
  for (std::size_t k = 0; k < listing.listable.size(); ++k)
    lines.push_back(list_line(listing, static_cast<int>(k), rule, end));
  return lines;
}

namespace {

// A piece the player sees without its values is named by its class alone, as the piece box names it.
std::string unknown_piece_and_class(int p) {
  const unit_info_struct* u = piece_at(p);
  const class_struct* c = u ? class_at(u->class_index) : nullptr;
  return "Unknown Piece  " + (c ? line_field(c->name, sizeof c->name) : std::string());
}

}  // namespace

std::string pool_piece_line(int p, const PieceSight& sight) {
  const int seen = sight.where_it_lies(p);
  if (seen <= 1) return "Unknown (" + owner_name(p) + ")";
  if (seen == 2) return unknown_piece_and_class(p) + "  (" + owner_name(p) + ")";
  return name_and_class(p) + "  " + unit_values_text(p);
}

std::string pool_piece_line(int p) {
  return pool_piece_line(p, PieceSight());
}

std::string picked_piece_line(int p) {
  const unit_info_struct* u = piece_at(p);
  const int seen = PieceSight().where_it_lies(p);
  const std::string line = seen <= 1   ? "Unknown " + owner_name(p)
                           : seen == 2 ? unknown_piece_and_class(p) + "  (" + owner_name(p) + ")"
                                       : name_and_class(p);
  return line + "  [" + (u ? pool_name(u->location) : std::string()) + "]";
}

std::string unit_list_line(int p) {
  return name_and_class(p) + "  " + unit_values_text(p);
}

bool pick_entry_usable(int p) {
  const unit_info_struct* u = piece_at(p);
  return u && (u->flags & unit_in_pool) && is_force_pool(u->location);
}

}  // namespace kvrgame
