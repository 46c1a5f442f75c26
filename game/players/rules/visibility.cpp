#include "game/players/rules/visibility.h"

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame {

namespace {

const class_struct* class_of(const unit_info_struct& u) {
  return class_at(u.class_index);
}

// The player record of an owner byte below 200; none for an owner naming no existing player.
const player_struct* owner_player(int o) {
  if (o < 0 || o >= 200 || o >= player_count()) return nullptr;
  return &player_array[static_cast<std::size_t>(o)];
}

bool viewer_is_gamemaster() {
  const player_struct* v = owner_player(logged_on_player);
  return v && (v->flags & 8);
}

bool owner_flag(int o, int bit) {
  const player_struct* p = owner_player(o);
  return p && (p->flags & bit);
}

int card_visibility(const unit_info_struct& u) {
  if (static_cast<unsigned>(u.location) < static_cast<unsigned>(hex_count) && !(u.flags & unit_in_pool))
    return u.hidden != 0 ? 1 : 3;
  // In a deck or hand. A card that is in neither (removed, or a pool index past the table) shows its back.
  if (u.location < 0 || static_cast<std::size_t>(u.location) >= pool_array.size()) return 1;
  const pool_struct& q = pool_array[static_cast<std::size_t>(u.location)];
  int w = q.owner;
  if (w == logged_on_player) return 3;
  if (w == owner_no_player) return 1;
  if (w == owner_all_players) return 3;
  if (q.type != pool_type_hand) return 1;
  if (logged_on_player < 0) return 1;
  return players_allied(logged_on_player, w) ? 3 : 1;
}

}  // namespace

int player_count() {
  std::size_t n = 0;
  while (n < player_array.size() && player_array[n].name[0] != 0) ++n;
  return static_cast<int>(n);
}

int unit_visibility(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return 0;
  if (u->value_types[0] == card_value_type) return card_visibility(*u);
  const class_struct* c = class_of(*u);
  if (!c) return 0;
  if (u->hidden == 0) return 3;
  if (viewer_is_gamemaster()) return 3;
  int o = c->owner;
  if (u->flags & unit_in_pool) {
    if (o >= 200 || o == logged_on_player) return 3;
    return owner_flag(o, 4) ? 0 : 3;
  }
  if (o >= 200 || o == logged_on_player) return 3;
  if (!owner_flag(o, 1)) return 3;
  if (logged_on_player >= 0 && players_allied(logged_on_player, o)) return 3;
  if (u->hidden == 1) return 2;
  if (c->hidden_symbol > player_default_symbol) return 0;
  if (c->hidden_symbol == player_default_symbol) {
    const player_struct* p = owner_player(o);
    if (!p || p->default_hidden_symbol == no_symbol) return 0;
  }
  return 1;
}

int pool_unit_visibility(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return 0;
  if (viewer_is_gamemaster()) return 3;
  const class_struct* c = class_of(*u);
  if (!c) return 0;
  int o = c->owner;
  if (o < 200 && o != logged_on_player && owner_flag(o, 4)) return 0;
  return 3;
}

int unit_display_symbol(int piece) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return no_symbol;
  const class_struct* c = class_of(*u);
  if (!c) return no_symbol;
  if (c->symbol == class_free_symbol) return 0;
  if (u->hidden == 0 || viewer_is_gamemaster()) return c->symbol;
  int o = c->owner;
  if (o >= 200 || o == logged_on_player) return c->symbol;
  if (!owner_flag(o, 1)) return c->symbol;
  if (u->hidden == 1) return c->symbol;
  if (logged_on_player >= 0 && players_allied(logged_on_player, o)) return c->symbol;
  if (c->hidden_symbol == player_default_symbol) {
    const player_struct* p = owner_player(o);
    return p ? p->default_hidden_symbol : no_symbol;
  }
  return c->hidden_symbol;
}

}  // namespace kvrgame
