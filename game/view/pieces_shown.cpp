#include "game/view/pieces_shown.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/pieces/tables/value_texts.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/pieces_by_location.h"

namespace kvrgame {

namespace {

bool card_record(const unit_info_struct& u) {
  return u.value_types[0] == card_value_type;
}

// A number as text that sorts as the number does.
std::string sorting_number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", std::max(n, 0));
  return text;
}

// The marks a piece may show.
constexpr std::uint8_t mark_flags = unit_moved | unit_attacked | unit_defended | unit_on_top;

shown_piece shown_of(int piece, const unit_info_struct& u, int seen) {
  shown_piece s{piece, seen, 0, 0};
  if (seen <= 0) return s;
  // A piece he does not see fully is one of the pieces shown alike to him: its own marks would tell it
  // from the others.
  if (seen == 3) s.marks = static_cast<std::uint8_t>(u.flags & mark_flags);
  s.hidden = u.hidden == 0 ? 0 : u.hidden == 1 ? 1 : 2;
  return s;
}

// What the viewer is shown of a piece or card he does not see fully, as one text that sorts the pieces as
// every window, box and drawing should: pieces before cards, a class shown before a hidden symbol, then
// the class (its name and values) or the symbol drawn, the owner, and the hidden letter the boxes show.
// Only what some view shows him of it at this sight may enter it: the order would tell the rest.
std::string shown_key(const shown_piece& s, const PieceSight& sight) {
  const unit_info_struct& u = std::as_const(unit_info)[static_cast<std::size_t>(s.piece)];
  const class_struct* c = class_at(u.class_index);
  std::string key;
  if (card_record(u)) {
    // A card face down shows its deck's back.
    key = "1" + sorting_number(c ? c->value_types[1] : 0) + '\t';
  } else {
    key = s.seen >= 2 ? "00" : "01";
    if (s.seen >= 2 && c)
      key += std::string(c->name, strnlen(c->name, sizeof c->name)) + '\t' +
             class_values_text(u.class_index) + '\t';
    key += sorting_number(sight.display_symbol(s.piece)) + '\t';
  }
  key += (c ? player_name(c->owner) : std::string()) + '\t';
  key += s.hidden == 1 ? 'h' : s.hidden != 0 ? 'H' : ' ';
  return key;
}

// Orders `pieces` (the fully seen in the order they come) and gives each its sight.
void order_by_sight(std::vector<int>& pieces, const PieceSight& sight,
                    const std::function<std::string(int)>& row_text, std::vector<shown_piece>& out) {
  order_pieces_by_sight(
      pieces, [&sight](int p) { return sight.unit(p); },
      [&sight, &row_text](int p) {
        const std::string key = shown_key(shown_as(p, sight.unit(p)), sight);
        return row_text ? row_text(p) + '\x01' + key : key;
      });
  out.clear();
  out.reserve(pieces.size());
  for (int p : pieces) out.push_back(shown_as(p, sight.unit(p)));
}

}  // namespace

shown_piece shown_as(int piece, int seen) {
  const unit_info_struct* u =
      std::as_const(unit_info).record_at(piece, static_cast<std::size_t>(std::max(unit_count, 0)));
  return u ? shown_of(piece, *u, seen) : shown_piece{piece, 0, 0, 0};
}

shown_piece piece_as_shown(int piece) {
  return shown_as(piece, unit_visibility(piece));
}

void pieces_shown_at(int location, std::vector<shown_piece>& out) {
  out.clear();
  if (location < 0 || location >= hex_count) return;
  // Most stacks hold only pieces everybody sees: those need no look at the players, nor any sorting.
  std::optional<PieceSight> sight;
  bool all_seen = true;
  for (int p : pieces_at(location)) {
    const unit_info_struct& u = std::as_const(unit_info)[static_cast<std::size_t>(p)];
    if (u.location != location || (u.flags & unit_in_pool)) continue;
    int seen = 3;
    if (u.hidden != 0 || card_record(u)) {
      if (!sight) sight.emplace();
      seen = sight->unit(p);
    }
    if (seen == 0) continue;
    out.push_back(shown_of(p, u, seen));
    all_seen = all_seen && seen == 3;
  }
  if (all_seen) return;
  std::vector<int> pieces;
  pieces.reserve(out.size());
  for (const shown_piece& s : out) pieces.push_back(s.piece);
  order_by_sight(pieces, *sight, {}, out);
}

std::vector<shown_piece> pieces_shown_at(int location) {
  std::vector<shown_piece> out;
  pieces_shown_at(location, out);
  return out;
}

std::vector<shown_piece> order_as_shown(const std::vector<int>& pieces,
                                        const std::function<std::string(int)>& row_text) {
  const PieceSight sight;
  const int end = std::min(unit_count, static_cast<int>(unit_info.size()));
  std::vector<int> shown;
  shown.reserve(pieces.size());
  for (int p : pieces)
    if (p >= 0 && p < end && sight.unit(p) != 0) shown.push_back(p);
  std::vector<shown_piece> out;
  order_by_sight(shown, sight, row_text, out);
  return out;
}

void raise_marked_among_seen(std::vector<shown_piece>& stack) {
  const auto others =
      std::find_if(stack.begin(), stack.end(), [](const shown_piece& s) { return s.seen != 3; });
  std::stable_partition(stack.begin(), others,
                        [](const shown_piece& s) { return (s.marks & unit_on_top) != 0; });
}

void lay_cards_as_drawn(std::vector<shown_piece>& cards) {
  std::stable_partition(cards.begin(), cards.end(), [](const shown_piece& s) { return s.seen != 3; });
}

}  // namespace kvrgame
