#pragma once
// What the logged-in player may see of a piece. Every place that draws, lists or counts pieces asks these
// and never reads a piece's hidden state itself.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"

namespace kvrgame {

// 3 shown fully, 2 symbol shown with its values hidden, 1 drawn as its hidden symbol (a card: face down),
// 0 not shown. A piece in a force pool is judged by the lower of its owner's pool option and its own hidden
// state. A piece index outside the table gives 0, and a hidden piece whose class is missing is seen
// only by the gamemaster. An owner or a viewer that names no player (from 200 up, or at or past the record
// that ends the player table) has no options and no allies.
int unit_visibility(int piece);
// 0 or 3: whether a piece held in a force pool may be listed at all. The lists name a piece only where the
// player sees it fully, so it is 3 only where both the owner's pool option and the piece's own hidden state
// let him: a piece in a pool is judged by the lower of the two.
int pool_unit_visibility(int piece);
// The piece symbol to draw for the logged-in player: the class's symbol or its hidden symbol; 0 for a piece
// of a deleted class, 30001 ("No Symbol") for a piece that cannot be drawn.
int unit_display_symbol(int piece);

// The number of players: the index of the table's first record with an empty name.
int player_count();

// The order every window, box and list that shows pieces gives them in: those the viewer sees fully
// (`seen` gives 3) in table order, then the others by what he is shown of them (`shown`), pieces shown alike
// in table order. Where a piece he does not see fully stands in the table, among his, turns on what he was
// not shown (which hidden piece moved where, which one is new), so its row tells him nothing by its place.
// `pieces` holds table indexes in table order.
void order_pieces_by_sight(std::vector<int>& pieces, const std::function<int(int)>& seen,
                           const std::function<std::string(int)>& shown);

// The same verdicts for a pass over many pieces: where the player table ends, the logged-in player's record
// and his row of alliances are looked up once, when it is made, instead of for each hidden piece. Make it
// where the pass starts and let it go with the pass: it does not follow a change to the players, the
// alliances or who is logged on (the pieces, classes and pools it reads afresh each time).
class PieceSight {
 public:
  PieceSight();
  // The verdicts for `viewer` (a player's index, -1 the Visitor) instead of the logged-in player: what each
  // watcher could see of a thing when it went, for its record.
  explicit PieceSight(int viewer);
  int unit(int piece) const;            // unit_visibility; inline: a pass asks it of every piece
  int pool_unit(int piece) const;       // pool_unit_visibility
  int display_symbol(int piece) const;  // unit_display_symbol
  // What the viewer is shown of a piece or card where it lies, by the rule every command and record judges
  // him by: on the board, and a card anywhere, as unit(); in a force pool a piece that is not hidden as the
  // pool's lists show it (its owner may keep his pool pieces from the others), a hidden one as its hidden
  // state shows it, its hidden symbol with its owner named included.
  int where_it_lies(int piece) const;
  // What the viewer sees of a card held in a deck or hand (`hand`) whose owner byte is `owner`: 3 its face,
  // 1 its back.
  int held_card(int owner, bool hand) const;
  // What the viewer would be shown on the board of a piece of class `klass` in hidden state `hidden` (1 or
  // 2): by the rules of sight alone (the class's owner and hidden symbol, the owner's options, the
  // alliances), wherever such a piece stood and whether or not the game holds one.
  int hidden_piece_of_class(int klass, std::uint8_t hidden) const;
  // What the viewer would be shown in a force pool of a piece of class `klass` that is not hidden, as the
  // pool lists show it: by its owner's pool option alone.
  int open_pool_piece_of_class(int klass) const;

 private:
  int card(const unit_info_struct& u) const;
  int pool_unit_of(const unit_info_struct& u) const;
  int hidden_unit(const unit_info_struct& u) const;
  // What a hidden piece's own state lets the viewer see of it, wherever it lies: its owner's options, the
  // alliance and its hidden symbol (the owner a player who is neither the viewer nor the gamemaster).
  int hidden_state_sight(const unit_info_struct& u, const class_struct& c, const player_struct* owner) const;
  // The record of player p, null when p names no player.
  const player_struct* player(int p) const { return p >= 0 && p < players_ ? table_ + p : nullptr; }
  bool allied_with(int owner) const;

  int viewer_;
  int players_;  // at most 200: an owner byte from 200 up names no player
  const player_struct* table_;
  const player_struct* viewer_record_;
  bool gamemaster_;
  const int* allies_;  // the viewer's row of the alliance matrix, allies_size_ entries
  int allies_size_;
};

inline int PieceSight::unit(int piece) const {
  const unit_info_struct* u = unit_info.record_at(piece, static_cast<std::size_t>(std::max(unit_count, 0)));
  if (!u) return 0;
  if (u->value_types[0] == card_value_type) return card(*u);
  if (u->hidden == 0) return 3;
  return hidden_unit(*u);
}

}  // namespace kvrgame
