/*
 * Draws the layers of one board location into a canvas at a given cell position: terrain and
 * secondary symbols through their masks, hexside edges, hexlines from the cell centre, placename
 * symbols and text, attribute symbols and the grid. draw_layer is the entry point; it picks one
 * layer by its code and checks that layer's flags, and the per-location pass calls it once per
 * code in the board's drawing order. The lookups return null for numbers outside both the declared
 * counts and the loaded arrays, so bad board data leaves a layer out. Every size is derived from
 * the current zoom's cell width.
 */
#include "game/view/draw_layers.h"

#include <algorithm>
#include <cstring>

#include "game/data/model/board.h"
#include "game/data/model/game_settings.h"
#include "game/data/files/symbol_set.h"
#include "game/view/board_geometry.h"
#include "game/view/view_state.h"

namespace kvrgame {

namespace {

// Null unless s is within both the set's terrain count and the loaded symbol records.
const symbol_struct* terrain_symbol(int s) {
  if (s < 0 || s >= terrain_sym_count || static_cast<std::size_t>(s) >= hex_sym_dat.size()) return nullptr;
  return &hex_sym_dat[static_cast<std::size_t>(s)];
}

const symbol_struct* mask_symbol(int m) {
  if (m < 0 || m >= mask_sym_count || static_cast<std::size_t>(m) >= mask_sym_dat.size()) return nullptr;
  return &mask_sym_dat[static_cast<std::size_t>(m)];
}

// The w × w square of a symbol taken from the left and top of its rectangle in a strip of the current zoom.
void copy_square(gdi::Canvas& canvas, int x, int y, int w, const gdi::Canvas& strip, const symbol_struct& s,
                 gdi::Rop rop) {
  int z = view_zoom();
  canvas.bit_blt(x, y, w, w, strip, s.left[z], s.top[z], rop);
}

const hexline_type_struct* line_type(int t) {
  if (t < 0 || static_cast<std::size_t>(t) >= hexline_type_array.size()) return nullptr;
  return &hexline_type_array[static_cast<std::size_t>(t)];
}

// At zoom 0 with fast_draw set, hexsides, hexlines, placename symbols and text, and attributes are
// left out. Terrain, secondary symbols and the grid are still drawn.
bool layer_shown_at_this_zoom() {
  return view_zoom() > 0 || fast_draw == 0;
}

const hex_struct* location(int n) {
  if (n < 0 || n >= hex_count || static_cast<std::size_t>(n) >= hex_array.size()) return nullptr;
  return &hex_array[static_cast<std::size_t>(n)];
}

// The first record of location n in a list sorted by location (end records, location 63000, sort last).
template <class Record>
std::size_t first_record_of(const std::vector<Record>& list, int n) {
  auto it = std::lower_bound(list.begin(), list.end(), n, [](const Record& r, int v) { return r.hex < v; });
  return static_cast<std::size_t>(it - list.begin());
}

// The multiplication comes before the division so the fraction is kept, and the result truncates.
// For example, b=40 and m=750 give 30000/1000 = 30.
int per_mille(int b, int m) {
  return m * b / 1000;
}

}  // namespace

void draw_terrain_symbol(int s, int x, int y, gdi::Canvas& canvas) {
  const symbol_struct* sym = terrain_symbol(s);
  if (!sym) return;
  int z = view_zoom();
  int w = cell_width();
  int v = sym->value;
  // This decides whether the symbol is composited. With flag1 set, or with flag2 clear and a value
  // in 1..terrain count, the value is taken as a mask number counted from 1.
  bool masked = sym_set_flag1 != 0 || (sym_set_flag2 == 0 && v >= 1 && v <= terrain_sym_count);
  if (masked && v != 0) {
    // A mask number past the set's masks has nothing to draw through: the symbol is left out rather than
    // copied as an opaque square over its neighbours.
    const symbol_struct* mask = mask_symbol(v - 1);
    if (!mask) return;
    // The mask is ANDed to clear the symbol's shape, then the symbol is ORed into that hole, so
    // the underlying pixels show around it.
    copy_square(canvas, x, y, w, mask_strip_canvases[z], *mask, gdi::srcand);
    copy_square(canvas, x, y, w, terrain_strip_canvases[z], *sym, gdi::srcpaint);
    return;
  }
  // Value 0 names no mask: the symbol is a full square.
  copy_square(canvas, x, y, w, terrain_strip_canvases[z], *sym, gdi::srccopy);
}

void draw_masked_symbol(int x, int y, int s, gdi::Canvas& canvas) {
  const symbol_struct* sym = terrain_symbol(s);
  if (!sym) return;
  int z = view_zoom();
  int w = cell_width();
  int v = sym->value;
  // With flag2 clear, value 0 means no mask, and a secondary symbol without a mask draws nothing.
  if (sym_set_flag2 == 0 && v == 0) return;
  // The mask index is v-1 when flag2 is clear and v itself when flag2 is set. With flag2 set, only
  // the mask is ANDed and no colour is painted over it.
  const symbol_struct* mask = mask_symbol(sym_set_flag2 == 0 ? v - 1 : v);
  if (!mask) return;
  copy_square(canvas, x, y, w, mask_strip_canvases[z], *mask, gdi::srcand);
  if (sym_set_flag2 == 0) copy_square(canvas, x, y, w, terrain_strip_canvases[z], *sym, gdi::srcpaint);
}

void draw_placename_symbols(int n, int x, int y, gdi::Canvas& canvas) {
  // This is a linear scan from the start that stops at the first end record, so it draws every
  // matching record wherever it lies before that.
  for (const auto& p : placename_array) {
    if (p.hex == end_location) break;
    if (p.hex == n && terrain_symbol(p.symbol)) draw_masked_symbol(x, y, p.symbol, canvas);
  }
}

void draw_hex_attributes(int n, int x, int y, gdi::Canvas& canvas) {
  // Boards from the board editor set only the lowest count bit whatever the number of records, so every
  // record of the location is drawn rather than as many as the flags byte counts.
  for (const auto& a : hex_attribute_array) {
    if (a.hex == end_location) break;
    if (a.hex == n && terrain_symbol(a.symbol)) draw_masked_symbol(x, y, a.symbol, canvas);
  }
}

std::string placename_font_name(int font, int size) {
  static const char* const faces[] = {"Arial",           "Courrier",    "Fixedsys",
                                      "MS Sans Serif",   "MS Serif",    "Impact",
                                      "Brush Script MT", "System.Bold", "Times New Roman"};
  // Bits 0x10, 0x20 and 0x40 are style flags and are removed to leave the face number. Faces
  // outside 1..8 fall back to the first face. For example, font 0x13 at size 12 gives "12.MS Sans
  // Serif.Bold".
  int f = font & ~0x70;
  const char* face = (f >= 1 && f <= 8) ? faces[f] : faces[0];
  std::string name = std::to_string(size) + "." + face;
  // Face 7 already names a bold face, so .Bold is not appended a second time.
  if ((font & 0x10) && f != 7) name += ".Bold";
  if (font & 0x20) name += ".Italic";
  if (font & 0x40) name += ".Underline";
  return name;
}

bool placename_text_box(int position, int chars, int s, int x, int y, int w, gdi::Rect& box,
                        unsigned& format) {
  // The box is sized from the text size: 3·s pixels per character and 3·s pixels high. For
  // example, 4 characters at s=8 give a 96 × 24 box.
  int width = chars * 3 * s;
  int height = 3 * s;
  int cx = x + w / 2;
  int cy = y + w / 2;
  int left = 0, top = 0;
  // Positions 1 to 9 place the box relative to the cell: below, above, the four corners, left,
  // right or centred. The alignment flags anchor the text to the box side that faces the cell. Any
  // other position returns false, and no text is drawn.
  switch (position) {
    case 1:
      left = cx - width / 2, top = y + w, format = gdi::dt_center | gdi::dt_top;
      break;
    case 2:
      left = cx - width / 2, top = y - height, format = gdi::dt_center | gdi::dt_bottom;
      break;
    case 3:
      left = cx, top = y + w, format = gdi::dt_left | gdi::dt_top;
      break;
    case 4:
      left = cx, top = y - height, format = gdi::dt_left | gdi::dt_bottom;
      break;
    case 5:
      left = cx - width, top = y - height, format = gdi::dt_right | gdi::dt_bottom;
      break;
    case 6:
      left = cx - width, top = y + w, format = gdi::dt_right | gdi::dt_top;
      break;
    case 7:
      left = x - width, top = cy - height / 2, format = gdi::dt_right | gdi::dt_vcenter;
      break;
    case 8:
      left = x + w, top = cy - height / 2, format = gdi::dt_left | gdi::dt_vcenter;
      break;
    case 9:
      left = cx - width / 2, top = cy - height / 2, format = gdi::dt_center | gdi::dt_vcenter;
      break;
    default:
      return false;
  }
  format |= gdi::dt_singleline;
  box = gdi::Rect{left, top, left + width, top + height};
  return true;
}

void draw_placename_text(int n, int x, int y, gdi::Canvas& canvas) {
  int z = view_zoom();
  for (const auto& p : placename_array) {
    if (p.hex == end_location) return;
    if (p.hex != n) continue;
    // Only the location's first record carries the text.
    int s = p.text_size[z];
    if (s <= 5 || p.text[0] == 0) return;
    std::size_t chars = strnlen(p.text, sizeof p.text);
    gdi::Rect box;
    unsigned format = 0;
    if (!placename_text_box(p.text_position[z], static_cast<int>(chars), s, x, y, cell_width(), box, format))
      return;
    canvas.set_font(placename_font_name(p.font, s));
    canvas.set_text_color(palette_color(p.text_colour));
    canvas.set_bk_mode(gdi::BkMode::transparent);
    canvas.draw_text(std::string_view(p.text, chars), box, format);
    // The text colour is set back to black afterwards, so later drawing on the canvas does not
    // inherit the placename colour.
    canvas.set_text_color(gdi::black);
    return;
  }
}

// Maps one side bit to an edge of the cell. Hexagon sets cut the corners by a fifth of the width;
// square sets use the full edges. For example, with w=50, f=10 and h=25, bit 16 in a hexagon set
// runs from (x, y+10) to (x, y+40). Bit 128 and any other value fall to the top edge.
Segment hexside_segment(int bit, int x, int y, int w) {
  int f = w / 5;
  int h = w / 2;
  bool hexagon = sym_set_flag1 != 0 || sym_set_flag2 != 0;
  switch (bit) {
    case 1:
      return hexagon ? Segment{{x, y + h}, {x + f, y + w}} : Segment{{x, y + h}, {x, y + w}};
    case 2:
      return hexagon ? Segment{{x, y + h}, {x + f, y}} : Segment{{x, y + h}, {x, y}};
    case 4:
      if (!hexagon) return Segment{{x, y}, {x + w, y}};
      return Segment{{x + f, y}, {sym_set_flag2 != 0 && sym_set_flag1 == 0 ? x + w : x + w - f, y}};
    case 8:
      return hexagon ? Segment{{x, y + w - f}, {x + h, y + w}} : Segment{{x, y + w}, {x + h, y + w}};
    case 16:
      return hexagon ? Segment{{x, y + f}, {x, y + w - f}} : Segment{{x, y}, {x, y + w}};
    case 32:
      return hexagon ? Segment{{x, y + f}, {x + h, y}} : Segment{{x, y}, {x + h, y}};
    case 64:
      return Segment{{x, y}, {x, y + w}};
    default:
      return Segment{{x, y}, {x + w, y}};
  }
}

void draw_hexsides(int n, int x, int y, gdi::Canvas& canvas) {
  int z = view_zoom();
  int w = cell_width();
  for (std::size_t i = first_record_of(hexside_array, n); i < hexside_array.size(); ++i) {
    const hexside_struct& s = hexside_array[i];
    if (s.hex != n) break;
    if (s.sides == 0) continue;
    const hexline_type_struct* t = line_type(s.line_type);
    // A line type with pen style 0 draws nothing, as does a missing line type.
    if (!t || t->pen_style == 0) continue;
    // Each of the 8 side bits that is set draws its own segment with the record's line type.
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if (!(s.sides & bit)) continue;
      Segment seg = hexside_segment(bit, x, y, w);
      draw_line_segment(seg.from, seg.to, t->colour, t->pen_style, t->width[z], canvas);
    }
  }
}

// Builds the 12 non-axis end points of hexlines as per-mille fractions of the cell width b. The
// table is chosen by the symbol set and grid type: square corners by default, or points pulled
// inward for flag1 sets with column grids (type 1) or row grids (type 2).
HexlineGeometry compute_hexline_geometry(int b) {
  struct Frac {
    int x, y;  // per mille of b
  };
  static const Frac square[12] = {{750, 0},    {1000, 0}, {1000, 250}, {1000, 750}, {1000, 1000}, {750, 1000},
                                  {250, 1000}, {0, 1000}, {0, 750},    {0, 250},    {0, 0},       {250, 0}};
  static const Frac columns[12] = {{850, 125}, {900, 250}, {950, 375}, {950, 625}, {900, 750}, {850, 875},
                                   {150, 875}, {100, 750}, {50, 625},  {50, 375},  {100, 250}, {150, 125}};
  static const Frac rows[12] = {{650, 50},  {750, 100}, {850, 150}, {850, 850}, {750, 900}, {650, 950},
                                {350, 950}, {250, 900}, {150, 850}, {150, 150}, {250, 100}, {350, 50}};
  const Frac* table = square;
  if (sym_set_flag1 != 0 && grid_type == 1) table = columns;
  if (sym_set_flag1 != 0 && grid_type == 2) table = rows;
  HexlineGeometry g;
  for (int i = 0; i < 12; ++i) {
    // Quarters, tenths and halves are the integer divisions b/4, b/10 ... of the same values.
    g.points[i] = gdi::Point{per_mille(b, table[i].x), per_mille(b, table[i].y)};
  }
  return g;
}

// Direction d runs from 0 to 15. Directions 0, 4, 8 and 12 end at the midpoints of the top, right,
// bottom and left edges. The other twelve map in order to the table points 1..12; for example, d=5
// gives point 4 and d=13 gives point 10.
gdi::Point hexline_end(int d, int x, int y, int w) {
  // There is one cached table per zoom index. It is rebuilt only when the cell width, flag1 or the
  // grid type differs from what it was built with.
  static struct Cache {
    int b = -1, flag = -1, grid = -1;
    HexlineGeometry g;
  } cache[3];
  int z = view_zoom();
  Cache& c = cache[z];
  if (c.b != w || c.flag != sym_set_flag1 || c.grid != grid_type) {
    c.g = compute_hexline_geometry(w);
    c.b = w, c.flag = sym_set_flag1, c.grid = grid_type;
  }
  switch (d) {
    case 0:
      return {x + w / 2, y};
    case 4:
      return {x + w, y + w / 2};
    case 8:
      return {x + w / 2, y + w};
    case 12:
      return {x, y + w / 2};
    default:
      break;
  }
  int point = d < 4 ? d : d < 8 ? d - 1 : d < 12 ? d - 2 : d - 3;  // 1..12
  gdi::Point p = c.g.points[point - 1];
  return {x + p.x, y + p.y};
}

void draw_hexlines(int n, int x, int y, gdi::Canvas& canvas) {
  int z = view_zoom();
  int w = cell_width();
  gdi::Point centre{x + w / 2, y + w / 2};
  for (std::size_t i = first_record_of(hexline_array, n); i < hexline_array.size(); ++i) {
    const hexline_struct& l = hexline_array[i];
    if (l.hex != n) break;
    const hexline_type_struct* t = line_type(l.line_type);
    if (!t || t->pen_style == 0) continue;
    for (int d = 0; d < 16; ++d) {
      // Directions 0..7 read directions from the low bit up. Directions 8..15 read directions_2
      // from the high bit down, so d=8 is bit 0x80.
      bool set = d < 8 ? (l.directions & (1 << d)) != 0 : (l.directions_2 & (0x80 >> (d - 8))) != 0;
      if (set)
        draw_line_segment(centre, hexline_end(d, x, y, w), t->colour, t->pen_style, t->width[z], canvas);
    }
  }
}

void draw_line_segment(gdi::Point p, gdi::Point q, int colour, int pen_type, int width, gdi::Canvas& canvas) {
  // Pen types outside 1..5, and widths of zero or less, draw nothing. The pen type indexes styles
  // directly.
  if (pen_type <= 0 || pen_type > 5 || width <= 0) return;
  static const gdi::PenStyle styles[6] = {gdi::PenStyle::null, gdi::PenStyle::solid,
                                          gdi::PenStyle::dot,  gdi::PenStyle::dash_dot,
                                          gdi::PenStyle::dash, gdi::PenStyle::dash_dot_dot};
  gdi::Color c = palette_color(colour);
  canvas.set_bk_mode(gdi::BkMode::transparent);
  if (pen_type == 1 || width == 1) {
    canvas.set_pen(gdi::Pen{styles[pen_type], pen_type == 1 ? width : 1, c});
    canvas.move_to(p.x, p.y);
    canvas.line_to(q.x, q.y);
    return;
  }
  // A patterned pen is one pixel wide: a wide patterned line is drawn as parallel one-pixel lines.
  canvas.set_pen(gdi::Pen{styles[pen_type], 1, c});
  // A horizontal line is widened by moving copies vertically. Vertical and sloped lines are moved
  // horizontally.
  bool along_y = p.y == q.y && p.x != q.x;
  auto line = [&](int offset) {
    int dx = along_y ? 0 : offset;
    int dy = along_y ? offset : 0;
    canvas.move_to(p.x + dx, p.y + dy);
    canvas.line_to(q.x + dx, q.y + dy);
  };
  // The offsets cover exactly width lines. For example, width 3 gives offsets 0, -1 and -2, and
  // width 4 gives 0, 1, -1 and -2.
  for (int i = 0; i < width / 2; ++i) line(i);
  for (int i = 1; i <= width / 2 + width % 2; ++i) line(-i);
}

// Codes 0 to 7 select one layer, and any other code draws nothing. Each layer checks that its
// symbol or line type resolves, plus its feature flag bit: 4 for hexsides, 1 for hexlines, 2 for
// placenames, and any value of 8 or more for attributes.
void draw_layer(int code, int n, int x, int y, gdi::Canvas& canvas) {
  const hex_struct* h = location(n);
  if (!h) return;
  switch (code) {
    case 0:
      if (terrain_symbol(h->primary_symbol)) draw_terrain_symbol(h->primary_symbol, x, y, canvas);
      break;
    case 1:
      if (terrain_symbol(h->secondary_symbol)) draw_masked_symbol(x, y, h->secondary_symbol, canvas);
      break;
    case 2:
      if (show_hexsides && (h->feature_flags & 4) && layer_shown_at_this_zoom())
        draw_hexsides(n, x, y, canvas);
      break;
    case 3:
      if (show_hexlines && (h->feature_flags & 1) && layer_shown_at_this_zoom())
        draw_hexlines(n, x, y, canvas);
      break;
    case 4:
      if ((h->feature_flags & 2) && layer_shown_at_this_zoom()) draw_placename_symbols(n, x, y, canvas);
      break;
    case 5:
      if (h->feature_flags >= 8 && layer_shown_at_this_zoom()) draw_hex_attributes(n, x, y, canvas);
      break;
    case 6:
      // The grid symbol is drawn over the cell only in grid display mode 1 and only when flag2 is
      // clear.
      if (grid_display == 1 && sym_set_flag2 == 0 && terrain_symbol(grid_symbol))
        draw_masked_symbol(x, y, grid_symbol, canvas);
      break;
    case 7:
      if ((h->feature_flags & 2) && show_placenames && layer_shown_at_this_zoom())
        draw_placename_text(n, x, y, canvas);
      break;
    default:
      break;
  }
}

}  // namespace kvrgame
