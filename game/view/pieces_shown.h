#pragma once
// What a player is shown of the pieces at one place of the board and of each of them, and the one order every
// window, box, list, summary and drawing gives them in. Where a piece he does not see fully stands in the
// table, among his own, turns on what he was not shown (which hidden piece moved where, which one is new,
// what was placed or deleted unseen), so nothing that shows pieces may take their order from the table: each
// takes its pieces and their order from here. Nor may it read a piece's own marks: that of a piece he does
// not see fully would tell it from the others shown alike to him. The marks a place shows, or picks pieces
// by, come from here too.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvrgame {

struct shown_piece {
  int piece;
  // What the viewer is shown of it: 3 fully, 2 its class without its values, 1 its hidden symbol (a card:
  // its back).
  int seen;
  // The marks he is shown of it, as the piece's flag bits unit_moved, unit_attacked, unit_defended and
  // unit_on_top: of a piece he sees fully its own; of one he does not see fully none, as of every piece shown
  // alike to him, so that no mark tells two of those apart.
  std::uint8_t marks;
  // Its hidden state as its letter shows it: 0 none, 1 "h" (its information hidden), 2 "H" (hidden).
  std::uint8_t hidden;
};

// What the viewer is shown of piece `piece`, which he sees at `seen` (3, 2, 1 or 0, as a PieceSight judges
// it where it lies).
shown_piece shown_as(int piece, int seen);
// The same for the logged-in player, the piece judged as unit_visibility judges it.
shown_piece piece_as_shown(int piece);

// What the logged-in player is shown of the pieces and cards standing at board location `location` (not in
// a pool), the pieces he is shown nothing of left out: first those he sees fully, in table (stack) order,
// then the others by what he is shown of them (their class before their hidden symbol, then the class or
// symbol, the owner and the hidden letter; pieces before cards), pieces shown alike in table order.
// Empty off the board.
void pieces_shown_at(int location, std::vector<shown_piece>& out);
std::vector<shown_piece> pieces_shown_at(int location);

// The same judgement and order for pieces that a list already holds, wherever they stand (the two sides
// of a combat, the pieces found over the whole board): the pieces the player is shown nothing of left out,
// those he sees fully in the list's order, then the others by what `row_text` shows of them (the list's
// own row, naming their location say) and by what he is shown of them, pieces shown alike in the list's
// order.
std::vector<shown_piece> order_as_shown(const std::vector<int>& pieces,
                                        const std::function<std::string(int)>& row_text = {});

// A stack as the board draws it, top first, from the order above: a piece marked to be drawn on top is
// raised over the others only among the pieces the player sees fully. Those he does not see fully lie under
// all of them in their order, marked or not: a mark would raise a hidden piece by what he was not shown.
void raise_marked_among_seen(std::vector<shown_piece>& stack);

// Cards as the board draws them, the last on top: those the player sees face up over those he sees face
// down, each in the order of `pieces_shown_at`, a later one over an earlier one. The card menu's top card
// is the one drawn last.
void lay_cards_as_drawn(std::vector<shown_piece>& cards);

}  // namespace kvrgame
