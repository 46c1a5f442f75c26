#include "game/players/rules/visibility.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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

// The piece and class records, inline here: every drawing pass asks for every piece.
const unit_info_struct* piece_record(int piece) {
  return unit_info.record_at(piece, static_cast<std::size_t>(std::max(unit_count, 0)));
}

const class_struct* class_record(const unit_info_struct& u) {
  return class_array.record_at(u.class_index);
}

// The hidden symbol of a class, the owner's default standing in for "Player Default".
std::int32_t hidden_symbol_of(const class_struct& c, const player_struct* owner) {
  if (c.hidden_symbol != player_default_symbol) return c.hidden_symbol;
  return owner ? owner->default_hidden_symbol : no_symbol;
}

// The symbol of a piece when it needs no look at the players: none, a deleted class, or shown as it is.
std::optional<int> symbol_without_sight(const unit_info_struct* u) {
  if (!u) return no_symbol;
  const class_struct* c = class_record(*u);
  if (!c) return no_symbol;
  if (c->symbol == class_free_symbol) return 0;
  if (u->hidden == 0) return c->symbol;
  return std::nullopt;
}

}  // namespace

void order_pieces_by_sight(std::vector<int>& pieces, const std::function<int(int)>& seen,
                           const std::function<std::string(int)>& shown) {
  const auto others =
      std::stable_partition(pieces.begin(), pieces.end(), [&](int p) { return seen(p) == 3; });
  if (pieces.end() - others < 2) return;
  struct keyed_piece {
    int seen;
    std::string shown;
    int piece;
  };
  std::vector<keyed_piece> keyed;
  keyed.reserve(static_cast<std::size_t>(pieces.end() - others));
  for (auto it = others; it != pieces.end(); ++it) keyed.push_back({seen(*it), shown(*it), *it});
  // Those shown more of first (their class), then by what is shown.
  std::stable_sort(keyed.begin(), keyed.end(), [](const keyed_piece& a, const keyed_piece& b) {
    return a.seen != b.seen ? a.seen > b.seen : a.shown < b.shown;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) others[static_cast<std::ptrdiff_t>(i)] = keyed[i].piece;
}

int player_count() {
  std::size_t n = 0;
  const auto& table = std::as_const(player_array);
  while (n < table.size() && table[n].name[0] != 0) ++n;
  return static_cast<int>(n);
}

// An owner or a viewer that names no player has no options and no allies, so nothing here reads outside
// the player table or the alliance matrix. A negative viewer is nobody's ally, never the gamemaster and owns
// nothing.
PieceSight::PieceSight() : PieceSight(logged_on_player) {}

PieceSight::PieceSight(int viewer)
    : viewer_(viewer),
      players_(std::min(player_count(), 200)),
      table_(std::as_const(player_array).get()),
      viewer_record_(player(viewer_)),
      gamemaster_(viewer_record_ && (viewer_record_->flags & gamemaster)),
      allies_(nullptr),
      allies_size_(0) {
  if (viewer_record_ && static_cast<std::size_t>(viewer_) < alliance_array.size()) {
    const std::vector<int>& row = alliance_array[static_cast<std::size_t>(viewer_)].allies;
    allies_ = row.data();
    allies_size_ = static_cast<int>(row.size());
  }
}

bool PieceSight::allied_with(int owner) const {
  return viewer_record_ && player(owner) && owner < allies_size_ && allies_[owner] != 0;
}

int PieceSight::card(const unit_info_struct& u) const {
  if (static_cast<unsigned>(u.location) < static_cast<unsigned>(hex_count) && !(u.flags & unit_in_pool))
    return u.hidden != 0 ? 1 : 3;
  // In a deck or hand. A card that is in neither (removed, or a pool index past the table) shows its back.
  const pool_struct* q = pool_array.record_at(u.location);
  if (!q) return 1;
  return held_card(q->owner, q->type == pool_type_hand);
}

int PieceSight::held_card(int owner, bool hand) const {
  if (owner == viewer_) return 3;
  if (owner == owner_no_player) return 1;
  if (owner == owner_all_players) return 3;
  if (!hand) return 1;
  if (viewer_ < 0) return 1;
  // A player's hand is open to his allies and to the gamemaster, who sees every piece.
  return allied_with(owner) || gamemaster_ ? 3 : 1;
}

int PieceSight::hidden_unit(const unit_info_struct& u) const {
  if (gamemaster_) return 3;
  const class_struct* c = class_record(u);
  if (!c) return 0;
  const int o = c->owner;
  if (o >= 200 || o == viewer_) return 3;
  const player_struct* owner = player(o);
  const std::uint8_t options = owner ? owner->flags : 0;
  const int by_state = hidden_state_sight(u, *c, owner);
  // A piece keeps its hidden state wherever it lies: in a pool the owner's pool option may hide it further,
  // never show it better than its state would on the board.
  if (u.flags & unit_in_pool) return (options & pool_pieces_always_hidden) ? 0 : by_state;
  return by_state;
}

int PieceSight::hidden_state_sight(const unit_info_struct& u, const class_struct& c,
                                   const player_struct* owner) const {
  if (!((owner ? owner->flags : 0) & uses_hidden_pieces)) return 3;
  if (allied_with(c.owner)) return 3;
  if (u.hidden == 1) return 2;
  if (c.hidden_symbol > player_default_symbol) return 0;
  if (hidden_symbol_of(c, owner) == no_symbol) return 0;
  return 1;
}

int PieceSight::hidden_piece_of_class(int klass, std::uint8_t hidden) const {
  if (hidden == 0) return 3;
  unit_info_struct probe{};
  probe.class_index = klass;
  probe.hidden = hidden;
  return hidden_unit(probe);
}

int PieceSight::pool_unit(int piece) const {
  const unit_info_struct* u = piece_record(piece);
  return u ? pool_unit_of(*u) : 0;
}

int PieceSight::pool_unit_of(const unit_info_struct& u) const {
  if (gamemaster_) return 3;
  // A deck or hand tells every player how many cards it holds and names none of them in the pool lists,
  // whoever keeps the cards' classes: what a card shows is judged by its deck or hand (held_card).
  if (u.value_types[0] == card_value_type) return 3;
  const class_struct* c = class_record(u);
  if (!c) return 0;
  const int o = c->owner;
  if (o >= 200 || o == viewer_) return 3;
  const player_struct* owner = player(o);
  if (owner && (owner->flags & pool_pieces_always_hidden)) return 0;
  // The lists name a piece only where it is seen fully: a hidden piece is listed no better in a pool than
  // it is seen on the board.
  if (u.hidden == 0) return 3;
  return hidden_state_sight(u, *c, owner) == 3 ? 3 : 0;
}

int PieceSight::open_pool_piece_of_class(int klass) const {
  unit_info_struct probe{};
  probe.class_index = klass;
  probe.flags = unit_in_pool;
  const class_struct* c = class_array.record_at(klass);
  if (c && c->value_types[0] == card_value_type) probe.value_types[0] = card_value_type;
  return pool_unit_of(probe);
}

int PieceSight::where_it_lies(int piece) const {
  const unit_info_struct* u = piece_record(piece);
  if (!u) return 0;
  if (!(u->flags & unit_in_pool) || u->value_types[0] == card_value_type || u->hidden != 0)
    return unit(piece);
  return pool_unit(piece);
}

int PieceSight::display_symbol(int piece) const {
  const unit_info_struct* u = piece_record(piece);
  if (const std::optional<int> plain = symbol_without_sight(u)) return *plain;
  const class_struct* c = class_record(*u);
  if (gamemaster_) return c->symbol;
  const int o = c->owner;
  if (o >= 200 || o == viewer_) return c->symbol;
  const player_struct* owner = player(o);
  if (!((owner ? owner->flags : 0) & uses_hidden_pieces)) return c->symbol;
  if (u->hidden == 1) return c->symbol;
  if (allied_with(o)) return c->symbol;
  return hidden_symbol_of(*c, owner);
}

int unit_visibility(int piece) {
  // A piece shown to everybody needs no look at the players: most pieces of most games.
  const unit_info_struct* u = piece_record(piece);
  if (u && u->hidden == 0 && u->value_types[0] != card_value_type) return 3;
  return PieceSight().unit(piece);
}

int pool_unit_visibility(int piece) {
  return PieceSight().pool_unit(piece);
}

int unit_display_symbol(int piece) {
  if (const std::optional<int> plain = symbol_without_sight(piece_record(piece))) return *plain;
  return PieceSight().display_symbol(piece);
}

}  // namespace kvrgame
