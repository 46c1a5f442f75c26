#include "game/main/card_count.h"

#include <utility>

#include "game/data/model/game_model.h"
#include "game/view/pieces_shown.h"

namespace kvrgame {

int count_cards_at_location(int location, int& top_card) {
  top_card = -1;
  if (!unit_info) return 0;
  // The cards as the board draws them for the player: those he sees face up over those he sees face down,
  // each in the order he is shown them, a later one over an earlier one.
  int count = 0, top_face_down = -1;
  for (const shown_piece& s : pieces_shown_at(location)) {
    if (std::as_const(unit_info)[static_cast<std::size_t>(s.piece)].value_types[0] != card_value_type)
      continue;
    ++count;
    (s.seen == 3 ? top_card : top_face_down) = s.piece;
  }
  if (top_card < 0) top_card = top_face_down;
  return count;
}

}  // namespace kvrgame
