/*
 * Draws the pieces standing on one board location, and the markers that the current click mode
 * puts over it. draw_hex_pieces collects what the viewer is shown there, stores it in
 * hex_draw_list bottom first and gives each entry a slot code. place_piece_symbol turns a slot
 * code into the shared piece_rect, which the symbol blit, the status dots and the inversion all
 * read, so each of those steps must come after placing the same piece. redraw_hex_with_selection
 * reads the slot codes left in hex_draw_list to invert the moving pieces. The marker functions
 * take their cell origin and box size from hex_pixel_x, hex_pixel_y and hex_marker_size, which
 * hex_cell_origin and centre_marker_box set first.
 */
#include "game/view/draw_pieces.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/data/files/symbol_set.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/view/board_geometry.h"
#include "game/view/facing_markers.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"

namespace kvrgame {

// The rectangle of the last symbol placed by place_piece_symbol; it stays valid only until the
// next placement.
PieceRect piece_rect;
// When null, no facing markers are drawn; any function other than the default makes piece_reach
// return -1.
FacingMarkerDrawer draw_facing_marker = draw_piece_facing_marker;

void reset_piece_drawing() {
  piece_rect = PieceRect{};
  draw_facing_marker = draw_piece_facing_marker;
}

namespace {

// Null for an index outside 0..29999, at or past unit_sym_count, or past the loaded data; callers
// treat null as "draw nothing".
const symbol_struct* unit_symbol(int s) {
  if (s < 0 || s > 29999 || s >= unit_sym_count || static_cast<std::size_t>(s) >= unit_sym_dat.size())
    return nullptr;
  return &unit_sym_dat[static_cast<std::size_t>(s)];
}

const symbol_struct* mask_symbol(int m) {
  if (m < 0 || m >= mask_sym_count || static_cast<std::size_t>(m) >= mask_sym_dat.size()) return nullptr;
  return &mask_sym_dat[static_cast<std::size_t>(m)];
}

// A piece held in a pool does not count as standing on the location, even when its location equals
// n.
bool on_board_here(const unit_info_struct& u, int n) {
  return u.location == n && !(u.flags & unit_in_pool);
}

bool is_card(const unit_info_struct& u) {
  return u.value_types[0] == card_value_type;
}

// Returns false, having drawn nothing, when the symbol, its size, the slot code or its mask is
// bad. place_piece_symbol succeeds only after unit_symbol finds the symbol, so the dereference
// below follows that check.
bool draw_symbol_at_slot(int symbol, int code, int x, int y, gdi::Canvas& canvas) {
  if (!place_piece_symbol(symbol, code, x, y)) return false;
  const symbol_struct& s = *unit_symbol(symbol);
  int z = view_zoom();
  const PieceRect& r = piece_rect;
  // A nonzero value is a mask number plus one: AND-ing the mask and then OR-ing the symbol leaves
  // the background showing around the shape, while zero copies the whole rectangle.
  if (s.value != 0) {
    const symbol_struct* mask = mask_symbol(s.value - 1);
    if (!mask) return false;
    canvas.bit_blt(r.left, r.top, r.width, r.height, mask_strip_canvases[z], mask->left[z], mask->top[z],
                   gdi::srcand);
    canvas.bit_blt(r.left, r.top, r.width, r.height, unit_strip_canvases[z], s.left[z], s.top[z],
                   gdi::srcpaint);
  } else {
    canvas.bit_blt(r.left, r.top, r.width, r.height, unit_strip_canvases[z], s.left[z], s.top[z],
                   gdi::srccopy);
  }
  return true;
}

// Reads the four bytes big-endian, so {0, 0, 1, 2} gives 258.
std::int32_t value_number(const std::uint8_t (&v)[4]) {
  return static_cast<std::int32_t>((std::uint32_t{v[0]} << 24) | (std::uint32_t{v[1]} << 16) |
                                   (std::uint32_t{v[2]} << 8) | std::uint32_t{v[3]});
}

// A nonzero threshold shows the dot when the mark is set, and a zero threshold shows it when the
// mark is clear.
bool flag_condition(bool set, std::int32_t threshold) {
  return threshold != 0 ? set : !set;
}

// Type 0 never shows the dot and type 1 is a ">=" test. Any other type shows it when value and
// threshold are both nonzero or both zero, so a value of 0 with threshold 0 shows it.
bool value_condition(std::uint8_t type, const std::uint8_t (&value)[4], std::int32_t threshold) {
  if (type == 0) return false;
  std::int32_t v = value_number(value);
  if (type == 1) return v >= threshold;
  return (v != 0 && threshold != 0) || (v == 0 && threshold == 0);
}

// Counts the pieces of a -1-ended list that stand on the location.
int count_on(const int* list, int size, int n) {
  int count = 0;
  for (int i = 0; i < size && list[i] != -1; ++i) {
    const unit_info_struct* u = piece_at(list[i]);
    if (u && on_board_here(*u, n)) ++count;
  }
  return count;
}

void draw_centred_text(gdi::Canvas& canvas, const char* text, int x, int y, int z, const char* font) {
  canvas.set_font(font);
  gdi::Rect box{x, y, x + z, y + z};
  canvas.draw_text(text, box, gdi::dt_center | gdi::dt_vcenter | gdi::dt_singleline | gdi::dt_noclip);
}

// A cell narrower than 24 pixels gets only a filled square half its width. A wider cell gets a
// 24-pixel box centred in the cell, so a 40-pixel cell starts the box 8 pixels in, with the letter
// and the count of listed pieces here; a count over 9 shows as "*".
void draw_combat_marker(int n, int fill, const int* list, const char* letter, gdi::Canvas& canvas) {
  select_marker_style(17, fill, canvas);
  hex_cell_origin(n);
  int x = hex_pixel_x, y = hex_pixel_y;
  int w = cell_width();
  if (w < 24) {
    canvas.fill_rect(gdi::Rect{x + w / 4, y + w / 4, x + w / 4 + w / 2, y + w / 4 + w / 2}, canvas.brush());
    return;
  }
  int bx = x + (w - 24) / 2, by = y + (w - 24) / 2;
  canvas.rectangle(bx, by, bx + 24, by + 24);
  int count = count_on(list, max_combat_list, n);
  if (count == 0) return;
  char text[4];
  std::snprintf(text, sizeof text, "%s%c", letter, count > 9 ? '*' : static_cast<char>('0' + count));
  draw_centred_text(canvas, text, bx, by, 24, "8.Courrier.Bold");
}

}  // namespace

// Values 1 and 200 give one slot, 4 gives four slots, 101 and 201 give one slot with the stack
// symbol laid over, and 104 gives four slots with the overlay; any other value returns false and
// leaves the outputs unchanged.
bool stack_display_slots(int value, int& slots, bool& overlay) {
  switch (value) {
    case 1:
    case 200:
      slots = 1, overlay = false;
      return true;
    case 4:
      slots = 4, overlay = false;
      return true;
    case 101:
    case 201:
      slots = 1, overlay = true;
      return true;
    case 104:
      slots = 4, overlay = true;
      return true;
    default:
      return false;
  }
}

void draw_hex_pieces(int n, int x, int y, gdi::Canvas& canvas) {
  // The terminator comes first, so an early return leaves an empty list for
  // redraw_hex_with_selection.
  hex_draw_list[0].piece = -1;
  int slots = 1;
  bool overlay = false;
  // A display value that none of the menus gives draws nothing rather than guessing a layout.
  // The slot count stays local: stack_display_mode is saved with the game, and drawing must not change
  // what the next save writes.
  if (!stack_display_slots(stack_display_by_zoom[view_zoom()], slots, overlay)) return;
  // The stack as the viewer is shown it, top first: the pieces he sees fully in stack order, those marked
  // on top raised among them, and under them the others, by the symbol drawn for them.
  static std::vector<shown_piece> shown, stack, cards;
  // The three vectors are static and reused on every call; each is cleared or refilled before use.
  pieces_shown_at(n, shown);
  stack.clear();
  cards.clear();
  for (const shown_piece& s : shown) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(s.piece)];
    if (is_card(u)) {
      cards.push_back(s);
      continue;
    }
    const class_struct* c = class_at(u.class_index);
    if (!c) continue;
    bool marker = c->owner == owner_all_players || c->owner == owner_no_player;
    // Markers, whose class belongs to all players or to none, are dropped when bit 2 is set; other
    // pieces are dropped unless bit 1 is set.
    if (marker ? (show_pieces_flags & 2) != 0 : (show_pieces_flags & 1) == 0) continue;
    stack.push_back(s);
  }
  raise_marked_among_seen(stack);
  // Copying in reverse puts the bottom piece at index 0 and the top piece at f - 1, with -1 ending
  // the list.
  int f = 0;
  for (auto it = stack.rbegin(); it != stack.rend() && f < max_hex_draw_entries; ++it)
    hex_draw_list[f++] = hex_draw_entry{it->piece, unit_display_symbol(it->piece), 0, it->seen};
  hex_draw_list[f].piece = -1;

  // The stack symbol stands for the f - slots pieces beyond the slots, so 6 pieces in 4 slots ask
  // find_stack_symbol(2); it is sought only when the stack overflows the slots.
  int m = f > slots ? find_stack_symbol(f - slots) : -1;
  // With f = 6 and four slots, entries 5, 4 and 3 take codes 1, 2 and 3, and the stack symbol
  // takes code 4. With one slot the loop runs zero times, so only the stack symbol is drawn.
  if (f > slots && m >= 0 && !overlay) {
    // The top of the stack in the first slots, the stack symbol for the rest in the last.
    int slot = slots == 4 ? 1 : 0;
    for (int j = f - 1; j >= f - (slots - 1); --j) {
      hex_draw_entry& e = hex_draw_list[j];
      if (e.symbol == no_symbol) continue;
      e.slot_code = slot;
      if (draw_symbol_at_slot(e.symbol, slot, x, y, canvas)) draw_status_dots(e.piece, canvas);
      ++slot;
    }
    int stack_code = slots == 4 ? 4 : 0;
    draw_symbol_at_slot(m, stack_code, x, y, canvas);
    // The pieces covered by the stack symbol record its code, so an inverted selection is drawn
    // where the stack symbol is.
    for (int j = 0; j <= f - slots; ++j) hex_draw_list[j].slot_code = stack_code;
  } else {
    // Every piece is drawn bottom first, so later ones cover earlier ones. With four slots the
    // code is min(4, f) + 10·e, with e cycling 1 to 4 over the drawn symbols. f = 1 gives 11, the
    // whole cell; f = 2 gives 12 and 22, the halves; f = 3 gives 13, 23 and 33; four or more give
    // the quadrant codes 14, 24, 34 and 44, repeating.
    int e = 1;
    for (int j = 0; j < f; ++j) {
      hex_draw_entry& entry = hex_draw_list[j];
      if (entry.symbol == no_symbol) continue;
      int code = slots == 1 ? 0 : std::min(4, f) + 10 * e;
      e = e % 4 + 1;
      entry.slot_code = code;
      if (draw_symbol_at_slot(entry.symbol, code, x, y, canvas)) draw_status_dots(entry.piece, canvas);
    }
    // In overlay mode the stack symbol goes over everything at the cell centre.
    if (m >= 0 && overlay) draw_symbol_at_slot(m, 0, x, y, canvas);
  }

  if (draw_facing_marker) {
    for (int j = 0; j < f; ++j) {
      const hex_draw_entry& e = hex_draw_list[j];
      // A marker tells that the class faces and which way the piece does, and hangs on the class's own
      // symbol: only a piece seen fully shows it, as the lists show its facing.
      if (e.symbol == no_symbol || e.visibility != 3) continue;
      int ci = unit_info[static_cast<std::size_t>(e.piece)].class_index;
      const class_struct* c = class_at(ci);
      if (c && c->facing_style != 0) draw_facing_marker(e.piece, x, y, ci, e.slot_code, canvas);
    }
  }

  // Cards lie under nothing of the stack count.
  lay_cards_as_drawn(cards);
  for (const shown_piece& s : cards) draw_card(s.piece, 0, x, y, canvas);
}

// The margin, in pixels, by which anything drawn for a cell can extend past the cell at this zoom,
// or -1 when a replaced facing-marker hook makes it unknown. For a 50-pixel cell and a largest
// symbol of 48 pixels, the symbol term is 48 + 2 - 40 = 10.
int piece_reach() {
  if (draw_facing_marker && draw_facing_marker != draw_piece_facing_marker) return -1;
  int z = view_zoom();
  // place_piece_symbol keeps a symbol inside its cell while it fits between the cell's inner edges (a fifth
  // in from the sides of a hexagon); a larger one reaches past them by less than it is larger, on any side.
  // A status dot lies within its size of the symbol's rectangle.
  const int w = cell_width();
  int symbol = std::max(0, std::max(max_unit_sym_width[z], max_unit_sym_height[z]) + 2 - (w - w / 5));
  int dot = 0;
  for (const status_dot_struct& d : status_dot_defs) dot = std::max<int>(dot, d.size[z]);
  // A card is drawn from its cell's corner at its own size.
  int card = 0;
  for (const auto& deck : card_set_symbols) {
    for (std::size_t i = 0; i < deck.size(); ++i) {
      const card_symbol_struct& c = deck[i];
      card = std::max({card, c.right[z] - c.left[z], c.bottom[z] - c.top[z]});
    }
  }
  int marker = draw_facing_marker ? facing_marker_reach() : 0;
  // The symbol's overhang plus the larger of dot and marker, with 2 pixels spare, or the largest
  // card if that is more, plus 1.
  return std::max(symbol + std::max(dot, marker) + 2, card) + 1;
}

// Sets piece_rect for a symbol in slot code `code` of the cell at (x, y). It returns false for an
// unknown symbol, an empty size or an unlisted code. Code 200 is treated as 0.
bool place_piece_symbol(int symbol, int code, int x, int y) {
  const symbol_struct* s = unit_symbol(symbol);
  if (!s) return false;
  int z = view_zoom();
  int pw = s->right[z] - s->left[z] + 1;
  int ph = s->bottom[z] - s->top[z] + 1;
  if (pw < 1 || ph < 1) return false;
  int w = cell_width();
  int h = w / 2;
  if (code == 200) code = 0;
  int ox = 0, oy = 0;
  if (code == 0) {
    int mode = stack_display_by_zoom[z];
    // In modes 1 and 101 an oversized symbol is pinned to the cell's top-left corner; in other
    // modes it stays centred and spills out on every side.
    if (mode == 1 || mode == 101) {
      ox = std::max(0, (w - pw) / 2);
      oy = std::max(0, (w - ph) / 2);
    } else {
      ox = w / 2 - pw / 2;
      oy = w / 2 - ph / 2;
    }
  } else {
    // Areas: 0 left or top half, 1 right or bottom half, 2 whole cell.
    int across = 0, down = 0;
    switch (code) {
      case 1:
      case 13:
      case 14:
        across = 0, down = 0;
        break;
      case 2:
      case 23:
      case 24:
        across = 1, down = 0;
        break;
      case 3:
      case 34:
        across = 0, down = 1;
        break;
      case 4:
      case 44:
        across = 1, down = 1;
        break;
      case 11:
        across = 2, down = 2;
        break;
      case 12:
        across = 0, down = 2;
        break;
      case 22:
        across = 1, down = 2;
        break;
      case 33:
        across = 2, down = 1;
        break;
      default:
        return false;
    }
    // Area 0 is the first half, 1 the second half and 2 the whole cell. For w = 40 and a 16-pixel
    // symbol, area 1 gives 20 + 2 = 22.
    auto centred = [&](int area, int size) {
      int start = area == 1 ? h : 0;
      int length = area == 2 ? w : h;
      return start + std::max(0, (length - size) / 2);
    };
    ox = centred(across, pw);
    oy = centred(down, ph);
    int x0 = 0, x1 = w, y0 = 0, y1 = w;
    // On these grids the sides a fifth in from the edge bound the placement. The min is taken
    // before the max, so a symbol wider than the bounds starts at x0. For w = 50, ox = 22 and pw =
    // 20, the result is min(22, 20) = 20.
    if (sym_set_flag1 != 0 && grid_type == 1) x0 = w / 5, x1 = w - w / 5;
    if (sym_set_flag1 != 0 && grid_type == 2) y0 = w / 5, y1 = w - w / 5;
    ox = std::max(std::min(ox, x1 - pw), x0);
    oy = std::max(std::min(oy, y1 - ph), y0);
  }
  piece_rect = PieceRect{x + ox, y + oy, pw, ph};
  return true;
}

void draw_piece_symbol(int symbol, int code, int x, int y, gdi::Canvas& canvas) {
  draw_symbol_at_slot(symbol, code, x, y, canvas);
}

// Picks the stack-table symbol for k pieces hidden under the slots, looking at the bottom k + 1
// entries of hex_draw_list. Entries count only if their min_pieces at this zoom is at most k + 1,
// and the table ends at stack_end_symbol. A class-specific entry matching any fully classed piece
// wins first, then a default for the owner of the run's top piece, then the all-players default.
// Otherwise, or for k <= 0, it returns -1.
int find_stack_symbol(int k) {
  if (k <= 0 || !stack_array) return -1;
  int z = view_zoom();
  int listed = 0;
  while (listed < max_hex_draw_entries && hex_draw_list[listed].piece != -1) ++listed;
  int run = std::min(k + 1, listed);
  if (run <= 0) return -1;
  auto run_class = [&](int j) -> const class_struct* {
    const unit_info_struct* u = piece_at(hex_draw_list[j].piece);
    return u ? class_at(u->class_index) : nullptr;
  };
  std::size_t end = 0;
  while (end < stack_array.size() && stack_array[end].symbol != stack_end_symbol) ++end;
  auto qualifies = [&](const stack_struct& d) { return d.min_pieces[z] <= k + 1; };
  for (std::size_t i = 0; i < end; ++i) {
    const stack_struct& d = stack_array[i];
    if (!qualifies(d) || d.required_class == owner_default_stack) continue;
    for (int j = 0; j < run; ++j) {
      // A piece drawn under its hidden symbol keeps its class to itself: the stack symbol must not tell
      // two such pieces apart.
      if (hex_draw_list[j].visibility < 2) continue;
      const unit_info_struct* u = piece_at(hex_draw_list[j].piece);
      const class_struct* c = run_class(j);
      if (u && c && u->class_index == d.required_class &&
          (d.owner == c->owner || d.owner == owner_all_players))
        return d.symbol;
    }
  }
  // run - 1 is the highest of the entries the stack symbol stands for.
  const class_struct* last = run_class(run - 1);
  if (last) {
    for (std::size_t i = 0; i < end; ++i) {
      const stack_struct& d = stack_array[i];
      if (qualifies(d) && d.required_class == owner_default_stack && d.owner == last->owner) return d.symbol;
    }
  }
  for (std::size_t i = 0; i < end; ++i) {
    const stack_struct& d = stack_array[i];
    if (qualifies(d) && d.required_class == owner_default_stack && d.owner == owner_all_players)
      return d.symbol;
  }
  return -1;
}

// The deck number is the class's second value type. Unlike unit symbols, width and height here are
// right - left without the extra pixel, and the card is copied unmasked with its top-left corner
// at (x, y).
void draw_card(int p, int, int x, int y, gdi::Canvas& canvas) {
  const unit_info_struct* u = piece_at(p);
  if (!u) return;
  const class_struct* c = class_at(u->class_index);
  if (!c) return;
  int d = c->value_types[1];
  if (d >= max_decks) return;
  // Level 1 is a card shown face down.
  const class_struct* drawn = unit_visibility(p) == 1 ? class_at(card_back_class[d]) : c;
  if (!drawn) return;
  const auto& symbols = card_set_symbols[d];
  if (drawn->symbol < 0 || static_cast<std::size_t>(drawn->symbol) >= symbols.size()) return;
  const card_symbol_struct& s = symbols[static_cast<std::size_t>(drawn->symbol)];
  int z = view_zoom();
  int w = s.right[z] - s.left[z];
  int h = s.bottom[z] - s.top[z];
  const gdi::Bitmap& strip = card_strip_bitmaps[d][z];
  if (w <= 0 || h <= 0 || strip.empty()) return;
  canvas.bit_blt(x, y, w, h, strip, s.left[z], s.top[z], gdi::srccopy);
}

// The low nibble of kind picks the test: 1 moved, 2 attacked or defended, 3 attacked, 4 defended,
// 5 a class value, 6 the piece's own value. The high nibble picks which value, and an index past
// value_count shows nothing.
bool status_dot_shown(int i, const shown_piece& s) {
  if (i < 0 || i >= status_dot_count) return false;
  const unit_info_struct* u = piece_at(s.piece);
  if (!u) return false;
  const status_dot_struct& d = status_dot_defs[i];
  std::int32_t t = d.threshold;
  int k = d.kind >> 4;
  switch (d.kind & 0x0F) {
    case 1:
      return flag_condition((s.marks & unit_moved) != 0, t);
    case 2:
      return flag_condition((s.marks & (unit_attacked | unit_defended)) != 0, t);
    case 3:
      return flag_condition((s.marks & unit_attacked) != 0, t);
    case 4:
      return flag_condition((s.marks & unit_defended) != 0, t);
    case 5: {
      const class_struct* c = class_at(u->class_index);
      if (!c || k >= value_count) return false;
      return value_condition(c->value_types[k], c->values[k], t);
    }
    case 6:
      if (k >= value_count) return false;
      return value_condition(u->value_types[k], u->values[k], t);
    default:
      return false;
  }
}

// Positions 1 to 9 run left to right and top to bottom over a 3×3 grid, with the outer ones inset
// 1 pixel. Position 6, for example, gives x = left + width - d - 1 and y = top + height/2 - d/2.
bool status_dot_corner(int position, int d, gdi::Point& corner) {
  if (position < 1 || position > 9) return false;
  const PieceRect& r = piece_rect;
  int e = d / 2;
  int column = (position - 1) % 3;
  int row = (position - 1) / 3;
  corner.x = column == 0 ? r.left + 1 : column == 1 ? r.left + r.width / 2 - e : r.left + r.width - d - 1;
  corner.y = row == 0 ? r.top + 1 : row == 1 ? r.top + r.height / 2 - e : r.top + r.height - d - 1;
  return true;
}

// Only a piece seen fully gets dots; the dots take their place from piece_rect, so this runs right
// after that piece's symbol is drawn.
void draw_status_dots(int p, gdi::Canvas& canvas) {
  const shown_piece shown = piece_as_shown(p);
  if (shown.seen != 3) return;
  for (int i = 0; i < status_dot_count; ++i) {
    const status_dot_struct& d = status_dot_defs[i];
    if ((d.kind & 0x0F) == 0 || d.position == 0) continue;
    if (status_dot_shown(i, shown)) draw_status_dot(i, canvas);
  }
}

// A size of zero at this zoom hides the dot. Pen and brush share the colour, giving a solid square
// of d + 1 pixels.
void draw_status_dot(int i, gdi::Canvas& canvas) {
  if (i < 0 || i >= status_dot_count) return;
  const status_dot_struct& dot = status_dot_defs[i];
  int d = dot.size[view_zoom()];
  gdi::Point corner;
  if (d == 0 || !status_dot_corner(dot.position, d, corner)) return;
  gdi::Color c = palette_color(dot.colour);
  canvas.set_pen(gdi::solid_pen(c));
  canvas.set_brush(gdi::solid_brush(c));
  canvas.rectangle(corner.x, corner.y, corner.x + d, corner.y + d);
}

// Returns -1 for a location outside the board and 0 otherwise. Each moving piece found in the
// fresh list is inverted at its recorded slot code, once even if listed twice.
int redraw_hex_with_selection(int n, gdi::Canvas& canvas) {
  if (n < 0 || n >= hex_count) return -1;
  hex_cell_origin(n);
  int x = hex_pixel_x, y = hex_pixel_y;
  draw_hex_pieces(n, x, y, canvas);
  for (int i = 0; i < max_moving_pieces && moving_piece_list[i] != -1; ++i) {
    for (int j = 0; j < max_hex_draw_entries && hex_draw_list[j].piece != -1; ++j) {
      if (hex_draw_list[j].piece != moving_piece_list[i]) continue;
      draw_unit_inverted(moving_piece_list[i], hex_draw_list[j].slot_code, x, y, canvas);
      break;
    }
  }
  return 0;
}

void draw_unit_inverted(int piece, int code, int x, int y, gdi::Canvas& canvas) {
  int symbol = unit_display_symbol(piece);
  // This range check is looser than unit_symbol's; the placement below rejects what it misses.
  if (symbol < 0 || symbol >= unit_sym_count) return;
  // Outside a region draw the drawing surface holds the last region, not the view: the piece is then
  // drawn and inverted in the view image itself, and that rectangle shown.
  gdi::Canvas& target = batch_drawing ? canvas : screen_save_canvas;
  if (!draw_symbol_at_slot(symbol, code, x, y, target)) return;
  draw_status_dots(piece, target);
  gdi::Rect r{piece_rect.left, piece_rect.top, piece_rect.left + piece_rect.width,
              piece_rect.top + piece_rect.height};
  if (batch_drawing) {
    // In batch mode the inversion lands in back_map, not in the canvas the symbol was drawn on.
    back_map.invert_rect(r);
  } else {
    screen_save_canvas.invert_rect(r);
    show_view_rect(r);
  }
}

// Sets batch_drawing before any check, so even a bad location leaves later inverted drawing in
// batch mode. Click mode 2 draws path markers, 3 combat markers and 7 to 9 line-of-sight markers.
void draw_click_mode_markers(int n, gdi::Canvas& canvas) {
  batch_drawing = 1;
  if (n < 0 || n >= hex_count) return;
  if (count_on(moving_piece_list, max_moving_pieces, n) > 0) redraw_hex_with_selection(n, canvas);
  switch (click_mode) {
    case 2: {
      // The origin carries its "X" and every step its number from 1, the first clicked location
      // included; a location the path passes twice shows its later number.
      const int mover = moving_piece_list[0];
      const unit_info_struct* first =
          mover >= 0 && mover < unit_count ? &unit_info[static_cast<std::size_t>(mover)] : nullptr;
      if (first && first->location == n && !(first->flags & unit_in_pool)) draw_path_marker(0, n, canvas);
      for (int j = 0; j < max_move_path && move_path[j] != end_location; ++j)
        if (move_path[j] == n) draw_path_marker(j + 1, n, canvas);
      break;
    }
    case 3:
      if (count_on(attacker_list, max_combat_list, n) > 0) draw_attacker_marker(n, canvas);
      if (count_on(defender_list, max_combat_list, n) > 0) draw_defender_marker(n, canvas);
      break;
    case 7:
    case 8:
    case 9:
      if (n == los_spotter_hex) draw_los_marker(n, 1, canvas);
      if (n == los_target_hex) draw_los_marker(n, 2, canvas);
      break;
    default:
      break;
  }
}

// The marker side is three quarters of cells up to 14 pixels wide. Above that it is 12 plus half
// the excess, capped at 30: w = 14 gives 10, w = 40 gives 26 and w = 80 gives 30. The origin then
// moves so the box is centred.
void centre_marker_box(int n) {
  hex_cell_origin(n);
  int w = cell_width();
  int z = w <= 14 ? 3 * w / 4 : std::min((w - 12) / 2 + 12, 30);
  hex_pixel_x += (w - z) / 2;
  hex_pixel_y += (w - z) / 2;
  hex_marker_size = z;
}

// Outline colour serves both pen and text. Cells wider than 51 pixels get the larger font, and
// text is drawn without a background.
void select_marker_style(int outline, int fill, gdi::Canvas& canvas) {
  gdi::Color o = palette_color(outline);
  canvas.set_pen(gdi::solid_pen(o));
  canvas.set_brush(gdi::solid_brush(palette_color(fill)));
  canvas.set_text_color(o);
  canvas.set_font(cell_width() > 51 ? "10.Courier.Bold" : "8.Courier.Bold");
  canvas.set_bk_mode(gdi::BkMode::transparent);
}

void draw_path_marker(int j, int n, gdi::Canvas& canvas) {
  select_marker_style(17, 2, canvas);
  centre_marker_box(n);
  int x = hex_pixel_x, y = hex_pixel_y, z = hex_marker_size;
  // The origin's box is halved and centred, so z = 26 becomes 13, offset by 6.
  if (j == 0 && z > 5) {
    x += z / 4;
    y += z / 4;
    z /= 2;
  }
  if (z <= 0) return;
  canvas.rectangle(x, y, x + z, y + z);
  // Boxes of 11 pixels or less carry no text.
  if (z <= 11) return;
  char text[16];
  if (j == 0)
    std::snprintf(text, sizeof text, "X");
  else
    std::snprintf(text, sizeof text, "%2i", j);
  draw_centred_text(canvas, text, x, y, z, z >= 20 ? "10.Times New Roman.Bold" : "8.Times New Roman.Bold");
}

void draw_attacker_marker(int n, gdi::Canvas& canvas) {
  draw_combat_marker(n, 12, attacker_list, "A", canvas);
}

void draw_defender_marker(int n, gdi::Canvas& canvas) {
  draw_combat_marker(n, 7, defender_list, "D", canvas);
}

void draw_los_marker(int n, int kind, gdi::Canvas& canvas) {
  centre_marker_box(n);
  int x = hex_pixel_x, y = hex_pixel_y, z = hex_marker_size;
  if (z <= 0) return;
  // Kind 1 marks the spotter with "S" and kind 2 the target with "T"; a box under 10 pixels is
  // only filled.
  if (kind == 1 || kind == 2) {
    select_marker_style(2, 14, canvas);
    if (z < 10) {
      canvas.fill_rect(gdi::Rect{x, y, x + z, y + z}, canvas.brush());
      return;
    }
    canvas.rectangle(x, y, x + z, y + z);
    draw_centred_text(canvas, kind == 1 ? "S" : "T", x, y, z,
                      z >= 20 ? "10.Times New Roman.Bold" : "8.Times New Roman.Bold");
    return;
  }
  if (kind != 10 && kind != 11) return;
  // The area check marks what it finds as it goes, so the marks show at once: they go into the view image
  // (where they stay until the location is drawn again) and on to the window.
  batch_drawing = 0;
  if (!ensure_view_buffers()) return;
  gdi::Canvas& view = screen_save_canvas;
  // Kind 10 is a black box with a cross and a pen of z/8 + 1 (4 for z = 26); kind 11 is a white
  // outline with a pen of z/20 + 1.
  int pen = kind == 10 ? z / 8 + 1 : z / 20 + 1;
  view.set_pen(gdi::solid_pen(kind == 10 ? gdi::black : gdi::white, pen));
  view.set_brush(gdi::null_brush());
  view.rectangle(x, y, x + z, y + z);
  if (kind == 10) {
    view.move_to(x, y);
    view.line_to(x + z - pen, y + z - pen);
    view.move_to(x + z, y);
    view.line_to(x + pen, y + z - pen);
  }
  // The shown rectangle is widened by the pen, since a thick outline extends past the box.
  show_view_rect(gdi::Rect{x - pen, y - pen, x + z + pen + 1, y + z + pen + 1});
}

}  // namespace kvrgame
