/*
 * Collects the card pieces among those shown at one board location, orders them as the board draws
 * them, and takes the last one as the top card.
 */
#include "game/main/card_count.h"

#include <utility>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/view/pieces_shown.h"

namespace kvrgame {

int count_cards_at_location(int location, int& top_card) {
  top_card = -1;
  if (!unit_info) return 0;
  // The card drawn on top of the others there.
  std::vector<shown_piece> cards;
  for (const shown_piece& s : pieces_shown_at(location))
    if (std::as_const(unit_info)[static_cast<std::size_t>(s.piece)].value_types[0] == card_value_type)
      cards.push_back(s);
  lay_cards_as_drawn(cards);
  if (!cards.empty()) top_card = cards.back().piece;
  return static_cast<int>(cards.size());
}

}  // namespace kvrgame
