#include "game/players/rules/visibility.h"

#include <algorithm>
#include <utility>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame {

namespace {

constexpr std::uint8_t uses_hidden_pieces = 1;
constexpr std::uint8_t pool_pieces_always_hidden = 4;
constexpr std::uint8_t gamemaster = 8;

// How many of the first `limit` records are players: the table ends at the first record with
// an empty name, and records behind it are left-overs, not players.
int players_among_first(int limit) {
  const auto& table = std::as_const(player_array);
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(limit, 0)), table.size()});
  std::size_t i = 0;
  while (i < n && table[i].name[0] != 0) ++i;
  return static_cast<int>(i);
}

// What the viewer is to one owner byte, from a single look at the player table. An owner or a viewer that
// names no player has no options and no allies, so nothing here reads outside the player table or the
// alliance matrix. A negative viewer is nobody's ally, never the gamemaster and owns nothing.
struct Sight {
  int viewer;
  int owner;
  const player_struct* viewer_record = nullptr;
  const player_struct* owner_record = nullptr;

  Sight(int v, int o) : viewer(v), owner(o) {
    auto index = [](int i) { return i >= 0 && i < 200 ? i : -1; };
    const int players = players_among_first(std::max(index(v), index(o)) + 1);
    const auto& table = std::as_const(player_array);
    if (v >= 0 && v < players) viewer_record = &table[static_cast<std::size_t>(v)];
    if (o >= 0 && o < players) owner_record = &table[static_cast<std::size_t>(o)];
  }

  bool gamemaster_views() const { return viewer_record && (viewer_record->flags & gamemaster); }
  std::uint8_t owner_options() const { return owner_record ? owner_record->flags : 0; }
  bool allied() const { return viewer_record && owner_record && players_allied(viewer, owner); }
};

// The piece and class records, inline here: every drawing pass asks for every piece.
const unit_info_struct* piece_record(int piece) {
  return unit_info.record_at(piece, static_cast<std::size_t>(std::max(unit_count, 0)));
}

const class_struct* class_record(const unit_info_struct& u) {
  return class_array.record_at(u.class_index);
}

int card_visibility(const unit_info_struct& u) {
  if (static_cast<unsigned>(u.location) < static_cast<unsigned>(hex_count) && !(u.flags & unit_in_pool))
    return u.hidden != 0 ? 1 : 3;
  // In a deck or hand. A card that is in neither (removed, or a pool index past the table) shows its back.
  const pool_struct* q = pool_array.record_at(u.location);
  if (!q) return 1;
  const int v = logged_on_player;
  const int w = q->owner;
  if (w == v) return 3;
  if (w == owner_no_player) return 1;
  if (w == owner_all_players) return 3;
  if (q->type != pool_type_hand) return 1;
  if (v < 0) return 1;
  // A player's hand is open to his allies and to the gamemaster, who sees every piece.
  const Sight s(v, w);
  return s.allied() || s.gamemaster_views() ? 3 : 1;
}

// The hidden symbol of a class, the owner's default standing in for "Player Default".
std::int32_t hidden_symbol_of(const class_struct& c, const Sight& s) {
  if (c.hidden_symbol != player_default_symbol) return c.hidden_symbol;
  return s.owner_record ? s.owner_record->default_hidden_symbol : no_symbol;
}

// The owner byte of a piece's class; one that names no player when the class is missing.
int owner_of(const class_struct* c) {
  return c ? c->owner : owner_no_player;
}

}  // namespace

int player_count() {
  std::size_t n = 0;
  const auto& table = std::as_const(player_array);
  while (n < table.size() && table[n].name[0] != 0) ++n;
  return static_cast<int>(n);
}

int unit_visibility(int piece) {
  const unit_info_struct* u = piece_record(piece);
  if (!u) return 0;
  if (u->value_types[0] == card_value_type) return card_visibility(*u);
  if (u->hidden == 0) return 3;
  const class_struct* c = class_record(*u);
  const Sight s(logged_on_player, owner_of(c));
  if (s.gamemaster_views()) return 3;
  if (!c) return 0;
  const int o = s.owner;
  if (o >= 200 || o == s.viewer) return 3;
  const std::uint8_t options = s.owner_options();
  if (u->flags & unit_in_pool) return (options & pool_pieces_always_hidden) ? 0 : 3;
  if (!(options & uses_hidden_pieces)) return 3;
  if (s.allied()) return 3;
  if (u->hidden == 1) return 2;
  if (c->hidden_symbol > player_default_symbol) return 0;
  if (hidden_symbol_of(*c, s) == no_symbol) return 0;
  return 1;
}

int pool_unit_visibility(int piece) {
  const unit_info_struct* u = piece_record(piece);
  if (!u) return 0;
  const class_struct* c = class_record(*u);
  const Sight s(logged_on_player, owner_of(c));
  if (s.gamemaster_views()) return 3;
  if (!c) return 0;
  const int o = s.owner;
  if (o >= 200 || o == s.viewer) return 3;
  return (s.owner_options() & pool_pieces_always_hidden) ? 0 : 3;
}

int unit_display_symbol(int piece) {
  const unit_info_struct* u = piece_record(piece);
  if (!u) return no_symbol;
  const class_struct* c = class_record(*u);
  if (!c) return no_symbol;
  if (c->symbol == class_free_symbol) return 0;
  if (u->hidden == 0) return c->symbol;
  const Sight s(logged_on_player, c->owner);
  if (s.gamemaster_views()) return c->symbol;
  const int o = s.owner;
  if (o >= 200 || o == s.viewer) return c->symbol;
  if (!(s.owner_options() & uses_hidden_pieces)) return c->symbol;
  if (u->hidden == 1) return c->symbol;
  if (s.allied()) return c->symbol;
  return hidden_symbol_of(*c, s);
}

}  // namespace kvrgame
