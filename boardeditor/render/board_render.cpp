/*
 * Draws the board into board_bitmap, a picture one hex step larger on each side than the view, and
 * keeps it current as the view moves. ComputeGeometry works out per-zoom steps and hexline ends,
 * SetViewSize sizes the picture from them, and HexPixel and PixelToHex map cells to pixels
 * relative to upper_left_hex and back. draw_block lists cells, caches their pixels and draws them
 * layer by layer; RedrawBoard, UpdateHex and scrolling go through it. Drawing lands on the shared
 * target, set per call by BitmapTarget or a scroll's scratch strips, while MarginOrigin moves
 * upper_left_hex back during a draw.
 */
#include "boardeditor/render/board_render.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/program_lists.h"
#include "platform/gdi/canvas.h"

namespace kvrmap {

int view_width = 0, view_height = 0;
gdi::Bitmap board_bitmap;
int bitmap_width = 0, bitmap_height = 0;
int view_cols = 0, view_rows = 0;
int margin_x = 0, margin_y = 0;
// Pixel distance between neighbouring columns (rows) per zoom, 0 until ComputeGeometry runs.
int hex_x_step[3] = {};
int hex_y_step[3] = {};
int hex_pixel_x = 0, hex_pixel_y = 0;
// Layer bits: 1 table fill with digital and base maps, 2 terrain symbols, 4 hexsides, 8 hexlines,
// 0x10 place-name symbols and attributes, 0x20 place-name text; 63 turns on all six.
std::uint8_t draw_layers = 63;
gdi::Color hot_hex_rgb = gdi::rgb(255, 0, 0);
int placenames_shown = 1, elevations_shown = 0, hot_hex_shown = 0, hot_hex = 0;
HexlineEnds hexline_ends[3];
// The pixel of each cell the last draw listed, indexed by cell number and grown to max_board_hexes
// on first use.
std::vector<int> hex_x_cache, hex_y_cache;

namespace {

// Called by RequestBoardRedraw; empty until SetRedrawRequestHandler sets it.
std::function<void()> redraw_request;

// Where drawing lands: board_bitmap itself, or a scratch bitmap standing for the part of it that starts at
// (origin_x, origin_y) (a scroll's strip, drawn apart so that cells outside the strip leave the rest of the
// picture alone).
struct Target {
  // Null while no draw runs; AnyTarget and DrawBlock test this to decide whether to take
  // board_bitmap.
  gdi::Canvas* canvas = nullptr;
  int origin_x = 0, origin_y = 0;
  // The default rectangle, far larger than any picture, marks a whole-picture draw: draw_block
  // compares the clip with it to decide whether to draw every cell.
  gdi::Rect clip{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};  // board_bitmap pixels that matter
};
Target target;

// Draws on board_bitmap for the time of a call.
class BitmapTarget {
 public:
  // Saves whatever target was set and puts it back on destruction, so a draw nested inside another
  // leaves the outer target in place.
  BitmapTarget() : canvas_(&board_bitmap), saved_(target) { target = Target{&canvas_}; }
  ~BitmapTarget() { target = saved_; }
  BitmapTarget(const BitmapTarget&) = delete;
  BitmapTarget& operator=(const BitmapTarget&) = delete;

 private:
  gdi::Canvas canvas_;
  Target saved_;
};

// The drawing steps called on their own (outside a draw) draw on board_bitmap.
class AnyTarget {
 public:
  AnyTarget() {
    // Takes board_bitmap only when no draw has set a target; inside draw_block or a scroll's
    // scratch strip, the public steps draw where that call points.
    if (!target.canvas) own_.emplace();
  }

 private:
  std::optional<BitmapTarget> own_;
};

int zoom() {
  // A zoom_level above 2 reads as zoom 0.
  return zoom_level <= 2 ? zoom_level : 0;
}
int cell() {
  return terrain_cell_width[zoom()];
}
int xs() {
  return hex_x_step[zoom()];
}
int ys() {
  return hex_y_step[zoom()];
}

bool drawable() {
  // Steps and cell width come from ComputeGeometry and the loaded set, and the picture from
  // SetViewSize; each must be in place before anything is drawn.
  return board_ready != 0 && !hex_array.empty() && map_cols > 0 && map_rows > 0 && xs() > 0 && ys() > 0 &&
         cell() > 0 && !board_bitmap.empty();
}

int floor_div(int a, int b) {
  int q = a / b;
  // Rounds toward minus infinity where C++ division truncates: floor_div(-1, 20) has q 0 and a
  // remainder of -1 of the other sign, so it gives -1; floor_div(7, 2) stays 3.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

const kvrgame::symbol_struct* terrain_symbol(int s) {
  // no_hex, and numbers past either the set's count or the loaded data, give null, and the symbol
  // is not drawn.
  if (s < 0 || s == no_hex || s >= terrain_sym_count || static_cast<std::size_t>(s) >= hex_sym_dat.size())
    return nullptr;
  return &hex_sym_dat[static_cast<std::size_t>(s)];
}

const kvrgame::symbol_struct* mask_symbol(int m) {
  if (m < 0 || m >= mask_sym_count || static_cast<std::size_t>(m) >= mask_sym_dat.size()) return nullptr;
  return &mask_sym_dat[static_cast<std::size_t>(m)];
}

const hexline_type_struct* line_type(int t) {
  if (t < 0 || static_cast<std::size_t>(t) >= hexline_type_array.size()) return nullptr;
  return &hexline_type_array[static_cast<std::size_t>(t)];
}

// The strips in the picture's own format, copied when the geometry is worked out after a set loads: a copy
// between bitmaps of one format is several times faster than converting a monochrome or palette strip on
// every symbol.
gdi::Bitmap terrain_copies[3], mask_copies[3];

void copy_strips() {
  for (int z = 0; z < 3; ++z) {
    for (auto [src, copy] :
         {std::pair{&terrain_strips[z], &terrain_copies[z]}, std::pair{&mask_strips[z], &mask_copies[z]}}) {
      // Reset first, so a strip that is empty or cannot be copied leaves an empty copy, and
      // strip_of falls back to the strip.
      copy->reset();
      if (src->empty() || !copy->create(src->width(), src->height(), 24)) continue;
      gdi::Canvas c(copy);
      c.bit_blt(0, 0, src->width(), src->height(), *src, 0, 0, gdi::srccopy);
    }
  }
}

// The copy, unless the strip has changed size since (then the strip itself).
const gdi::Bitmap& strip_of(const gdi::Bitmap& src, const gdi::Bitmap& copy) {
  return copy.width() == src.width() && copy.height() == src.height() && !copy.empty() ? copy : src;
}

void copy_square(int x, int y, const gdi::Bitmap& strip, const kvrgame::symbol_struct& s, gdi::Rop rop) {
  int z = zoom();
  int S = cell();
  // Copies the symbol's S x S square at the current zoom from its place in the strip, shifted by
  // the target's origin.
  target.canvas->bit_blt(x - target.origin_x, y - target.origin_y, S, S, strip, s.left[z], s.top[z], rop);
}

// The symbol's square through mask m, or copied whole when m is -1.
void masked_copy(int x, int y, const kvrgame::symbol_struct& sym, int m, bool with_symbol) {
  int z = zoom();
  const gdi::Bitmap& terrain = strip_of(terrain_strips[z], terrain_copies[z]);
  if (m < 0) {
    copy_square(x, y, terrain, sym, gdi::srccopy);
    return;
  }
  // A mask the set does not hold has nothing to draw through: the symbol is left out, not copied opaque.
  const kvrgame::symbol_struct* mask = mask_symbol(m);
  if (!mask) return;
  // The mask square is ANDed onto the picture, then the symbol ORed over it, so the picture below
  // shows through where the mask lets it; without with_symbol only the mask pass runs.
  copy_square(x, y, strip_of(mask_strips[z], mask_copies[z]), *mask, gdi::srcand);
  if (with_symbol) copy_square(x, y, terrain, sym, gdi::srcpaint);
}

gdi::Point at(int x, int y) {
  return gdi::Point{x - target.origin_x, y - target.origin_y};
}

void draw_text_at(int x, int y, std::string_view text) {
  gdi::Point p = at(x, y);
  target.canvas->text_out(p.x, p.y, text);
}

}  // namespace

void DrawPrimarySymbol(int symbol, int x, int y) {
  AnyTarget any;
  const kvrgame::symbol_struct* sym = terrain_symbol(symbol);
  if (!sym || strips_missing) return;
  int v = sym->value;
  // A symbol's value is its mask number plus one, 0 meaning none: value 3 draws through mask 2,
  // and value 0 copies the square whole.
  masked_copy(x, y, *sym, v != 0 ? v - 1 : -1, true);
}

void DrawSymbol(int symbol, int x, int y) {
  AnyTarget any;
  const kvrgame::symbol_struct* sym = terrain_symbol(symbol);
  if (!sym || strips_missing) return;
  int v = sym->value;
  // In a converted set the value is the mask number itself, and only the mask square is drawn,
  // with no symbol pass.
  if (converted_set != 0) {
    masked_copy(x, y, *sym, v, false);
    return;
  }
  masked_copy(x, y, *sym, v != 0 ? v - 1 : -1, true);
}

void DrawLine(gdi::Point p, gdi::Point q, int width, int pen, gdi::Color colour) {
  AnyTarget any;
  // Pens 1 to 5 index styles. Pen 0, whose style is null, any pen above 5, and a width of 0 or
  // less draw nothing.
  if (pen <= 0 || pen > 5 || width <= 0) return;
  static const gdi::PenStyle styles[6] = {gdi::PenStyle::null, gdi::PenStyle::solid,
                                          gdi::PenStyle::dot,  gdi::PenStyle::dash_dot,
                                          gdi::PenStyle::dash, gdi::PenStyle::dash_dot_dot};
  gdi::Canvas& c = *target.canvas;
  c.set_bk_mode(gdi::BkMode::transparent);
  c.set_mix(gdi::mix_copy_pen);
  p = at(p.x, p.y);
  q = at(q.x, q.y);
  // A solid pen takes the width itself; any styled line of width 1 is one pixel wide.
  if (pen == 1 || width == 1) {
    c.set_pen(gdi::Pen{styles[pen], pen == 1 ? width : 1, colour});
    c.move_to(p.x, p.y);
    c.line_to(q.x, q.y);
    return;
  }
  // Styled pens are one pixel wide: a wider styled line is that many parallel lines.
  c.set_pen(gdi::Pen{styles[pen], 1, colour});
  // Only a line with equal y counts as horizontal; all others, diagonals too, are thickened
  // sideways.
  bool horizontal = p.y == q.y;
  auto line = [&](int offset) {
    int dx = horizontal ? 0 : offset;
    int dy = horizontal ? offset : 0;
    c.move_to(p.x + dx, p.y + dy);
    c.line_to(q.x + dx, q.y + dy);
  };
  // h lines go at offsets from 0 upward and r lines from -1 downward: width 4 gives offsets 0, 1,
  // -1 and -2; width 3 gives 0, -1 and -2.
  int h = width / 2;
  int r = h + width % 2;
  for (int i = 0; i < h; ++i) line(i);
  for (int i = 1; i <= r; ++i) line(-i);
}

void ComputeGeometry() {
  for (int z = 0; z < 3; ++z) {
    int S = terrain_cell_width[z];
    hexline_ends[z].ready = 0;
    // Square cells step by their width, while hex columns (grid_type 1) and rows (grid_type 2)
    // overlap. With S 40, columns step 32 across and 39 down (31 and 38 in the pre208 layout), and
    // rows step 31 down and 40 across (38).
    hex_x_step[z] = hex_y_step[z] = S;
    if (hex_set != 0 && grid_type == 1) {
      hex_x_step[z] = 4 * S / 5 - (pre208_layout ? 1 : 0);
      hex_y_step[z] = S - (pre208_layout ? 2 : 1);
    } else if (hex_set != 0 && grid_type == 2) {
      hex_y_step[z] = 4 * S / 5 - 1;
      hex_x_step[z] = pre208_layout ? S - 2 : S;
    }
    // Thousandths of S, truncated once: the play program's table gives the same points.
    struct Frac {
      int x, y;
    };
    static const Frac plain[12] = {{750, 0},     {1000, 0},   {1000, 250}, {1000, 750},
                                   {1000, 1000}, {750, 1000}, {250, 1000}, {0, 1000},
                                   {0, 750},     {0, 250},    {0, 0},      {250, 0}};
    static const Frac columns[12] = {{850, 125}, {900, 250}, {950, 375}, {950, 625}, {900, 750}, {850, 875},
                                     {150, 875}, {100, 750}, {50, 625},  {50, 375},  {100, 250}, {150, 125}};
    static const Frac rows[12] = {{650, 50},  {750, 100}, {850, 150}, {850, 850}, {750, 900}, {650, 950},
                                  {350, 950}, {250, 900}, {150, 850}, {150, 150}, {250, 100}, {350, 50}};
    const Frac* table = plain;
    if (hex_set != 0 && grid_type == 1) table = columns;
    if (hex_set != 0 && grid_type == 2) table = rows;
    // Each end is the table's fraction of S: {750, 0} with S 40 gives (30, 0).
    for (int i = 0; i < 12; ++i)
      hexline_ends[z].ends[i] = gdi::Point{table[i].x * S / 1000, table[i].y * S / 1000};
    hexline_ends[z].ready = 1;
  }
  copy_strips();
}

void SetViewSize(int width, int height) {
  view_width = std::max(width, 0);
  view_height = std::max(height, 0);
  // Uses the current zoom's steps, at least 1 each, so a call before ComputeGeometry does not
  // divide by zero.
  int x = std::max(xs(), 1), y = std::max(ys(), 1);
  // One step of margin on each side: a 640 x 480 view with steps 32 and 39 gives a 704 x 558
  // picture, with 20 whole columns and 12 whole rows.
  bitmap_width = view_width + 2 * x;
  bitmap_height = view_height + 2 * y;
  view_cols = view_width / x;
  view_rows = view_height / y;
  board_bitmap.reset();
  board_bitmap.create(bitmap_width, bitmap_height, 24);
}

void HexPixel(int hex, bool plain) {
  hex_pixel_x = hex_pixel_y = 0;
  if (map_cols <= 0) return;
  // Signed differences of column and row: a cell left of or above the view lies at a negative pixel.
  int c = hex % map_cols, r = hex / map_cols;
  int c0 = upper_left_hex % map_cols, r0 = upper_left_hex / map_cols;
  // With map_cols 50, upper_left_hex 102 (column 2, row 2) and hex 205 (column 5, row 4), the cell
  // lies 3 steps right and 2 down. On hex columns, odd column 5 goes half a step further down.
  hex_pixel_x = (c - c0) * xs();
  hex_pixel_y = (r - r0) * ys();
  // plain skips the half-step shift, giving the square-grid position that digital and base maps
  // are laid on.
  if (plain) return;
  if (grid_type == 1 && c % 2 != 0) hex_pixel_y += ys() / 2;
  if (grid_type == 2 && r % 2 != 0) hex_pixel_x += xs() / 2;
}

int PixelToHex(int x, int y) {
  // Gives -1 when no board is loaded, and no_hex for a point off the board.
  if (hex_array.empty() || map_cols <= 0 || map_rows <= 0) return -1;
  int X = std::max(xs(), 1), Y = std::max(ys(), 1), S = std::max(cell(), 1);
  // The 3-pixel nudge moves each boundary between columns 3 pixels left.
  x += 3;
  int c0 = upper_left_hex % map_cols, r0 = upper_left_hex / map_cols;
  int column = 0, row = 0;
  if (grid_type == 1) {
    column = c0 + floor_div(x, X);
    if (column % 2 != 0) {
      // An odd column starts half a step down, so a point in that top half-step is on no cell.
      // With X 32 and Y 39, pixel (40, 10) becomes column c0+1; if that column is odd, 10 <= 19
      // gives no_hex.
      if (y <= Y / 2) return no_hex;
      row = r0 + floor_div(y - Y / 2, Y);
    } else {
      row = r0 + floor_div(y, Y);
    }
  } else if (grid_type == 2) {
    row = r0 + floor_div(y, Y);
    if (row % 2 != 0) {
      if (x <= X / 2) return no_hex;
      column = c0 + floor_div(x - X / 2, X);
    } else {
      column = c0 + floor_div(x, X);
    }
  } else {
    column = c0 + floor_div(x, S);
    row = r0 + floor_div(y, S);
  }
  if (column < 0 || row < 0 || column >= map_cols || row >= map_rows) return no_hex;
  return row * map_cols + column;
}

int ComputeMargins() {
  int result = 0;
  margin_y = 0;
  margin_x = 0;
  if (map_cols <= 0) return 0;
  // Bit 1 and margin_y are set when the view's top row is not the board's first, and bit 2 and
  // margin_x when its left column is not the first: there is then a row or column to draw in the
  // margin.
  if (upper_left_hex / map_cols > 0) margin_y = ys(), result |= 1;
  if (upper_left_hex % map_cols > 0) margin_x = xs(), result |= 2;
  return result;
}

void HexSideSegment(int bit, gdi::Point& a, gdi::Point& b) {
  int S = cell(), X = xs(), Y = ys();
  // shaped picks the hex outline over the square's edges for hex and converted sets. Bit 64, and
  // anything not listed (128 among them), fall to fixed square edges.
  bool shaped = converted_set != 0 || hex_set != 0;
  switch (bit) {
    case 1:
      a = shaped ? gdi::Point{0, Y / 2 + 1} : gdi::Point{0, S / 2};
      b = shaped ? gdi::Point{S / 5, Y} : gdi::Point{0, S};
      break;
    case 2:
      a = shaped ? gdi::Point{0, Y / 2} : gdi::Point{0, S / 2};
      b = shaped ? gdi::Point{S / 5, 0} : gdi::Point{0, 0};
      break;
    case 4:
      a = shaped ? gdi::Point{S / 5, 0} : gdi::Point{0, 0};
      b = shaped ? gdi::Point{hex_set != 0 ? 4 * S / 5 : S, 0} : gdi::Point{S, 0};
      break;
    case 8:
      a = shaped ? gdi::Point{0, 4 * S / 5} : gdi::Point{0, S};
      b = shaped ? gdi::Point{X / 2, S} : gdi::Point{S / 2, S};
      break;
    case 16:
      a = shaped ? gdi::Point{0, S / 5} : gdi::Point{0, 0};
      b = shaped ? gdi::Point{0, 4 * S / 5} : gdi::Point{0, S};
      break;
    case 32:
      a = shaped ? gdi::Point{0, S / 5} : gdi::Point{0, 0};
      b = shaped ? gdi::Point{X / 2, 0} : gdi::Point{S / 2, 0};
      break;
    case 64:
      a = {0, 0}, b = {0, S};
      break;
    default:
      a = {0, 0}, b = {S, 0};
      break;
  }
}

namespace {

// Moves upper_left_hex back by the margins for the time of a draw.
class MarginOrigin {
 public:
  // With margins, the origin moves one row up and one column left so that the cells in the
  // picture's margin get drawn. rows() and columns() report those extra lines for the caller to
  // add to its counts, and the destructor puts upper_left_hex back.
  MarginOrigin() : saved_(upper_left_hex) {
    int m = ComputeMargins();
    if (m & 1) upper_left_hex -= map_cols;
    if (m & 2) upper_left_hex -= 1;
    rows_ = m & 1 ? 1 : 0;
    columns_ = m & 2 ? 1 : 0;
  }
  ~MarginOrigin() { upper_left_hex = saved_; }
  MarginOrigin(const MarginOrigin&) = delete;
  MarginOrigin& operator=(const MarginOrigin&) = delete;
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  int saved_;
  int rows_ = 0, columns_ = 0;
};

void draw_hexsides(int hex, int x, int y) {
  int z = zoom();
  int first = FindHexSide(hex);
  // FindHexSide gives the cell's first record; a cell's records follow one another, and the loop
  // ends at the first record of another cell.
  if (first < 0) return;
  for (std::size_t i = static_cast<std::size_t>(first); i < hexside_array.size(); ++i) {
    const hexside_struct& s = hexside_array[i];
    if (s.hex != hex) break;
    if (s.sides == 0) continue;
    const hexline_type_struct* t = line_type(s.line_type);
    if (!t) continue;
    // Each set side bit is a segment from HexSideSegment, laid at the cell's top-left and drawn in
    // the line type's width for this zoom.
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if (!(s.sides & bit)) continue;
      gdi::Point a, b;
      HexSideSegment(bit, a, b);
      DrawLine(gdi::Point{x + a.x, y + a.y}, gdi::Point{x + b.x, y + b.y}, t->width[z], t->pen_style,
               PaletteColour(t->colour));
    }
  }
}

gdi::Point hexline_end(int direction, int S) {
  switch (direction) {
    // Directions 0, 4, 8 and 12 are the square's edge midpoints. The other twelve map in order
    // onto the table: 1 gives entry 0, 5 entry 3, 9 entry 6 and 13 entry 9.
    case 0:
      return {S / 2, 0};
    case 4:
      return {S, S / 2};
    case 8:
      return {S / 2, S};
    case 12:
      return {0, S / 2};
    default:
      break;
  }
  // Works the geometry out on demand when this zoom's table has not been built yet.
  if (!hexline_ends[zoom()].ready) ComputeGeometry();
  int t = direction < 4    ? direction - 1
          : direction < 8  ? direction - 2
          : direction < 12 ? direction - 3
                           : direction - 4;
  return hexline_ends[zoom()].ends[t];
}

void draw_hexlines(int hex, int x, int y) {
  int z = zoom();
  int S = cell();
  int first = FindHexLine(hex);
  if (first < 0) return;
  // Every hexline runs from the cell's centre out to a direction's end.
  gdi::Point m{x + S / 2, y + S / 2};
  for (std::size_t i = static_cast<std::size_t>(first); i < hexline_array.size(); ++i) {
    const hexline_struct& l = hexline_array[i];
    if (l.hex != hex) break;
    const hexline_type_struct* t = line_type(l.line_type);
    if (!t) continue;
    for (int d = 0; d < 16; ++d) {
      // Directions 0 to 7 read directions from the low bit up; 8 to 15 read directions_2 from the
      // high bit down, so direction 8 is 0x80.
      bool set = d < 8 ? (l.directions & (1 << d)) != 0 : (l.directions_2 & (0x80 >> (d - 8))) != 0;
      if (!set) continue;
      gdi::Point e = hexline_end(d, S);
      DrawLine(m, gdi::Point{x + e.x, y + e.y}, t->width[z], t->pen_style, PaletteColour(t->colour));
    }
  }
}

void draw_placename_symbols(int hex, int x, int y) {
  for (const placename_struct& p : placename_array) {
    // The array ends at its first no_hex record, and every record of the cell draws its symbol.
    if (p.hex == no_hex) break;
    if (p.hex == hex) DrawSymbol(p.symbol, x, y);
  }
}

void draw_attributes(int hex, int x, int y) {
  for (const hex_attr_struct& a : hex_attribute_array) {
    if (a.hex == no_hex) break;
    if (a.hex == hex) DrawSymbol(a.symbol, x, y);
  }
}

}  // namespace

std::string PlaceNameFace(int font_byte) {
  // Masks off the style bits 0x10, 0x20 and 0x40, which placename_font reads. What is left must be
  // 1 to 9 or it reads as 9, so 0x13 gives face 3 in bold and 0x83 gives face 9.
  int f = font_byte & 0x8F;
  if (f < 1 || f > 9) f = 9;
  // A name in font_table wins over the built-in list.
  const std::string& name = font_table[f];
  if (!name.empty()) return name;
  static const char* const defaults[10] = {
      "",       "Courier",         "Fixedsys", "MS Sans Serif",   "MS Serif",
      "Impact", "Brush Script MT", "System",   "Times New Roman", "Arial"};
  return defaults[f];
}

bool PlaceNameTextOrigin(int position, int w, int h, int x, int y, int S, gdi::Point& out) {
  int cx = x + S / 2, cy = y + S / 2;
  // Positions 1 to 9 place the text's top-left around the cell of size S: 1 centred below it, 2
  // centred above, 7 to its left, 8 to its right, 9 centred on it. Any other position draws no
  // text.
  switch (position) {
    case 1:
      out = {cx - w / 2, y + S};
      return true;
    case 2:
      out = {cx - w / 2, y - h};
      return true;
    case 3:
      out = {cx, y + S};
      return true;
    case 4:
      out = {cx, y - h};
      return true;
    case 5:
      out = {cx - w, y - h};
      return true;
    case 6:
      out = {cx - w, y + S};
      return true;
    case 7:
      out = {x - w, cy - h / 2};
      return true;
    case 8:
      out = {x + S, cy - h / 2};
      return true;
    case 9:
      out = {cx - w / 2, cy - h / 2};
      return true;
    default:
      return false;
  }
}

namespace {

// The font a place name's text is drawn in at the current zoom.
gdi::Font placename_font(const placename_struct& p) {
  gdi::Font font;
  font.face = PlaceNameFace(p.font);
  font.points = p.text_size[zoom()];
  font.bold = (p.font & 0x10) != 0;
  font.italic = (p.font & 0x20) != 0;
  font.underline = (p.font & 0x40) != 0;
  return font;
}

std::string_view placename_text(const placename_struct& p) {
  return std::string_view(p.text, strnlen(p.text, sizeof p.text));
}

void draw_placename_text(int hex, int x, int y) {
  int z = zoom();
  for (const placename_struct& p : placename_array) {
    if (p.hex == no_hex) return;
    if (p.hex != hex) continue;
    int size = p.text_size[z];
    // Only the cell's first record is looked at: an empty text or a size under 6 points ends the
    // call without trying later records.
    if (p.text[0] == 0 || size < 6) return;
    gdi::Canvas& c = *target.canvas;
    c.set_font(placename_font(p));
    c.set_text_color(PaletteColour(p.text_colour));
    c.set_bk_mode(gdi::BkMode::transparent);
    std::string_view text = placename_text(p);
    gdi::Size e = c.text_extent(text);
    gdi::Point o;
    if (!PlaceNameTextOrigin(p.text_position[z], e.cx, e.cy, x, y, cell(), o)) return;
    draw_text_at(o.x, o.y, text);
    return;
  }
}

// Where the text of a place-name record at a cell (x, y) may touch the picture; empty when it shows none.
gdi::Rect placename_text_reach(const placename_struct& p, int x, int y) {
  int z = zoom();
  if (p.text[0] == 0 || p.text_size[z] < 6) return gdi::Rect{};
  const gdi::Font font = placename_font(p);
  std::string_view text = placename_text(p);
  gdi::Size e = gdi::text_extent(font, text);
  gdi::Point o;
  if (!PlaceNameTextOrigin(p.text_position[z], e.cx, e.cy, x, y, cell(), o)) return gdi::Rect{};
  gdi::Rect r = gdi::text_reach(font, text);
  return gdi::Rect{o.x + r.left, o.y + r.top, o.x + r.right, o.y + r.bottom};
}

// The font of the elevation numbers.
gdi::Font elevation_font() {
  gdi::Font font;
  font.face = "Arial";
  font.points = 8;
  font.bold = true;
  return font;
}

// Where the elevation number of a cell (x, y) may touch the picture; empty when none is drawn.
gdi::Rect elevation_reach(int hex, int x, int y) {
  int S = cell();
  // Cells under 20 pixels show no elevation, in draw_elevation too.
  if (S < 20) return gdi::Rect{};
  const gdi::Font font = elevation_font();
  std::string text = std::to_string(hex_array[static_cast<std::size_t>(hex)].elevation);
  gdi::Size e = gdi::text_extent(font, text);
  int ox = x + S / 2 - e.cx / 2, oy = y + S / 2 - e.cy / 2;
  gdi::Rect r = gdi::text_reach(font, text);
  return gdi::Rect{ox + r.left, oy + r.top, ox + r.right, oy + r.bottom};
}

void draw_elevation(int hex, int x, int y) {
  int S = cell();
  if (S < 20) return;
  gdi::Canvas& c = *target.canvas;
  c.set_font(elevation_font());
  c.set_text_color(PaletteColour(0));
  // The number sits on an opaque white box; the mode goes back to transparent for the texts drawn
  // after it.
  c.set_bk_mode(gdi::BkMode::opaque);
  c.set_bk_color(gdi::white);
  std::string text = std::to_string(hex_array[static_cast<std::size_t>(hex)].elevation);
  gdi::Size e = c.text_extent(text);
  draw_text_at(x + S / 2 - e.cx / 2, y + S / 2 - e.cy / 2, text);
  c.set_bk_mode(gdi::BkMode::transparent);
}

void draw_hot_hex_frame() {
  if (hot_hex < 0 || hot_hex >= hex_count) return;
  HexPixel(hot_hex, false);
  int x = hex_pixel_x, y = hex_pixel_y;
  // A hot cell left of or above the picture is not framed.
  if (x < 0 || y < 0) return;
  int S = cell();
  // Draws a square half the cell wide around its centre; the pen grows one pixel per zoom level.
  int cx = x + S / 2, cy = y + S / 2, q = S / 4;
  gdi::Canvas& c = *target.canvas;
  c.set_brush(gdi::Brush{gdi::BrushStyle::null, 0});
  c.set_pen(gdi::Pen{gdi::PenStyle::solid, zoom() + 1, hot_hex_rgb});
  c.set_mix(gdi::mix_copy_pen);
  gdi::Point a = at(cx - q, cy - q), b = at(cx + q, cy + q);
  c.rectangle(a.x, a.y, b.x, b.y);
}

}  // namespace

void DrawDigitalMap(int first_hex, int width, int height) {
  AnyTarget any;
  int z = zoom();
  const gdi::Bitmap& map = digital_maps[z];
  if (!digital_map_loaded[z] || map.empty() || map_cols <= 0 || first_hex < 0) return;
  // The map's source starts at the board pixel of first_hex's plain position: column 3, row 2 with
  // steps 32 and 39 reads from (96, 78).
  int sx = xs() * (first_hex % map_cols), sy = ys() * (first_hex / map_cols);
  if (sx >= map.width() || sy >= map.height()) return;
  // The copy reaches the map's last pixel column and row.
  width = std::min(width, map.width() - sx);
  height = std::min(height, map.height() - sy);
  if (width <= 0 || height <= 0) return;
  HexPixel(first_hex, true);
  gdi::Point p = at(hex_pixel_x, hex_pixel_y);
  target.canvas->bit_blt(p.x, p.y, width, height, map, sx, sy, gdi::srccopy);
}

void DrawBaseMaps(int first_hex, int width, int height) {
  AnyTarget any;
  int z = zoom();
  // The list ends at its first unnamed entry, so an unnamed first entry means no base maps.
  if (base_maps.empty() || base_maps[0].name[0] == 0 || map_cols <= 0 || first_hex < 0) return;
  float L = static_cast<float>(xs() * (first_hex % map_cols));
  float T = static_cast<float>(ys() * (first_hex / map_cols));
  float w = static_cast<float>(width), hgt = static_cast<float>(height);
  HexPixel(first_hex, true);
  gdi::Point origin = at(hex_pixel_x, hex_pixel_y);
  for (const kvrgame::base_maps_struct& m : base_maps) {
    if (m.name[0] == 0) break;
    const gdi::Bitmap& bmp = m.bitmaps[z];
    if (bmp.empty()) continue;
    float bx = m.x[z], by = m.y[z];
    float W = static_cast<float>(bmp.width()), H = static_cast<float>(bmp.height());
    if (!(bx <= L + w && bx + W >= L && by <= T + hgt && by + H >= T)) continue;
    // a < 0 means the map starts right of the area: with L 100 and a map at 140, it lands 40
    // pixels in and copies at most width - 40 columns. Otherwise the copy starts a pixels into the
    // map.
    int a = static_cast<int>(L - bx);
    int sx, dx, cw, sy, dy, ch;
    if (a < 0)
      sx = 0, dx = -a, cw = std::min(width + a, bmp.width());
    else
      sx = a, dx = 0, cw = std::min(bmp.width() - a, width);
    int b = static_cast<int>(T - by);
    if (b < 0)
      sy = 0, dy = -b, ch = std::min(height + b, bmp.height());
    else
      sy = b, dy = 0, ch = std::min(bmp.height() - b, height);
    if (cw <= 0 || ch <= 0) continue;
    target.canvas->bit_blt(origin.x + dx, origin.y + dy, cw, ch, bmp, sx, sy, gdi::srccopy);
  }
}

namespace {

// The widest reach of anything a cell draws past its S x S square, texts aside.
int cell_reach() {
  int z = zoom();
  int widest = 0;
  for (const hexline_type_struct& t : hexline_type_array) widest = std::max<int>(widest, t.width[z]);
  // Two pixels beyond the widest line type of the set at this zoom.
  return widest + 2;
}

void draw_block(int first_hex, int rows, int columns) {
  if (!drawable() || first_hex < 0 || first_hex >= hex_count) return;
  int X = xs(), Y = ys(), S = cell();
  int c0 = first_hex % map_cols, r0 = first_hex / map_cols;
  // One extra row and column cover a partly shown last one; both counts are then cut at the
  // board's edge.
  ++rows;
  ++columns;
  columns = std::min(columns, map_cols - c0);
  rows = std::min(rows, map_rows - r0);
  if (rows <= 0 || columns <= 0) return;
  // The caches are sized once to the largest board, so any cell number indexes them.
  if (hex_x_cache.size() < static_cast<std::size_t>(max_board_hexes)) {
    hex_x_cache.assign(max_board_hexes, 0);
    hex_y_cache.assign(max_board_hexes, 0);
  }
  static std::vector<int> list;
  list.clear();
  const gdi::Rect& clip = target.clip;
  auto keep = [&](int h, int x, int y) {
    hex_x_cache[static_cast<std::size_t>(h)] = x;
    hex_y_cache[static_cast<std::size_t>(h)] = y;
    list.push_back(h);
  };
  // A whole picture draws every cell; so does a strip with the elevation numbers, which reach as far as
  // their text.
  if (clip == Target{}.clip || elevations_shown) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        int h = (r0 + r) * map_cols + c0 + c;
        HexPixel(h, false);
        keep(h, hex_pixel_x, hex_pixel_y);
      }
    }
  } else {
    // A strip drawn apart leaves out the cells that cannot reach it: only the columns and rows near it are
    // looked at (a cell lies at its plain position, or half a step further on the shifted columns or rows).
    int reach = cell_reach();
    auto reaches = [&](int x, int y) {
      return !(x - reach >= clip.right || x + S + reach <= clip.left || y - reach >= clip.bottom ||
               y + S + reach <= clip.top);
    };
    HexPixel(first_hex, true);
    const int px = hex_pixel_x, py = hex_pixel_y;
    // These bounds are wide enough for any cell whose square, half-step shift and reach could
    // touch the clip; reaches then checks each cell within them.
    const int c_first = std::max(0, floor_div(clip.left - S - reach - X / 2 - px, X));
    const int c_last = std::min(columns - 1, floor_div(clip.right + reach - px, X));
    const int r_first = std::max(0, floor_div(clip.top - S - reach - Y / 2 - py, Y));
    const int r_last = std::min(rows - 1, floor_div(clip.bottom + reach - py, Y));
    for (int r = r_first; r <= r_last; ++r) {
      for (int c = c_first; c <= c_last; ++c) {
        int h = (r0 + r) * map_cols + c0 + c;
        HexPixel(h, false);
        if (reaches(hex_pixel_x, hex_pixel_y)) keep(h, hex_pixel_x, hex_pixel_y);
      }
    }
    // A place name's text may reach the strip from a cell far off it.
    if (placenames_shown && (draw_layers & 0x20)) {
      bool added = false;
      for (const placename_struct& p : placename_array) {
        if (p.hex == no_hex) break;
        int h = p.hex;
        if (h < 0 || h >= hex_count) continue;
        int c = h % map_cols - c0, r = h / map_cols - r0;
        if (c < 0 || c >= columns || r < 0 || r >= rows) continue;
        if (!(hex_array[static_cast<std::size_t>(h)].feature_flags & flag_placename)) continue;
        HexPixel(h, false);
        int x = hex_pixel_x, y = hex_pixel_y;
        // Cells already kept by reaches, and those whose text misses the strip, are passed over.
        if (reaches(x, y) || gdi::intersect(placename_text_reach(p, x, y), clip).empty()) continue;
        keep(h, x, y);
        added = true;
      }
      // In the full redraw's order, each cell once.
      if (added) {
        // Cell numbers sorted ascending run row by row, as the full loop lists them.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
      }
    }
  }
  // Bit 1 lays the digital map and base maps under all cells.
  if (draw_layers & 1) {
    DrawDigitalMap(first_hex, columns * X, rows * Y);
    DrawBaseMaps(first_hex, columns * X, rows * Y);
  }
  for (int k = 0; k < 8; ++k) {
    // draw_order sets which layer each of the eight passes draws; each pass runs over every listed
    // cell before the next, so a later layer covers all earlier ones.
    int layer = draw_order[k];
    for (int h : list) {
      const hex_struct& hx = hex_array[static_cast<std::size_t>(h)];
      int x = hex_x_cache[static_cast<std::size_t>(h)], y = hex_y_cache[static_cast<std::size_t>(h)];
      switch (layer) {
        case 0:
          if (draw_layers & 2) DrawPrimarySymbol(hx.primary_symbol, x, y);
          break;
        case 1:
          if (draw_layers & 2) DrawSymbol(hx.secondary_symbol, x, y);
          break;
        case 2:
          if ((draw_layers & 4) && (hx.feature_flags & flag_hexsides)) draw_hexsides(h, x, y);
          break;
        case 3:
          if ((draw_layers & 8) && (hx.feature_flags & flag_hexlines)) draw_hexlines(h, x, y);
          break;
        case 4:
          if ((draw_layers & 0x10) && (hx.feature_flags & flag_placename)) draw_placename_symbols(h, x, y);
          break;
        case 5:
          // Cells with flags of 8 or more have their attribute records looked at.
          if ((draw_layers & 0x10) && hx.feature_flags >= 8) draw_attributes(h, x, y);
          break;
        case 6:
          if (overlay_shown) DrawSymbol(grid_symbol, x, y);
          break;
        case 7:
          if (placenames_shown && (draw_layers & 0x20) && (hx.feature_flags & flag_placename))
            draw_placename_text(h, x, y);
          break;
        default:
          break;
      }
    }
  }
  // Elevations and the hot frame come after all layers, on top of them.
  if (elevations_shown)
    for (int h : list)
      draw_elevation(h, hex_x_cache[static_cast<std::size_t>(h)], hex_y_cache[static_cast<std::size_t>(h)]);
  if (hot_hex_shown) draw_hot_hex_frame();
}

}  // namespace

void DrawBlock(int first_hex, int rows, int columns) {
  // When a draw has already set a target, the block goes there; otherwise it goes to board_bitmap
  // for this call.
  if (target.canvas) {
    draw_block(first_hex, rows, columns);
    return;
  }
  BitmapTarget t;
  draw_block(first_hex, rows, columns);
}

bool RedrawBoard() {
  // Returns false only when there is no board; a board that cannot be drawn yet still counts as
  // drawn.
  if (board_ready == 0) return false;
  if (!drawable()) return true;
  BitmapTarget t;
  // The table colour is filled only when the map layer is on; a draw of fewer layers paints over
  // what is already there.
  if (draw_layers & 1) target.canvas->fill_rect(gdi::Rect{0, 0, bitmap_width, bitmap_height}, table_rgb);
  // Counts whole steps across the picture; MarginOrigin adds the margin row and column.
  int columns = bitmap_width / xs(), rows = bitmap_height / ys();
  MarginOrigin origin;
  draw_block(upper_left_hex, rows + origin.rows(), columns + origin.columns());
  return true;
}

void UpdateHex(int hex) {
  if (!drawable() || hex < 0 || hex >= hex_count) return;
  {
    BitmapTarget t;
    MarginOrigin origin;
    int z = zoom();
    HexPixel(hex, false);
    int x = hex_pixel_x, y = hex_pixel_y;
    // Grown here too, in case no draw_block has sized them yet.
    hex_x_cache.resize(max_board_hexes);
    hex_y_cache.resize(max_board_hexes);
    hex_x_cache[static_cast<std::size_t>(hex)] = x;
    hex_y_cache[static_cast<std::size_t>(hex)] = y;
    if (digital_map_loaded[z] && !digital_maps[z].empty()) {
      // The cell of the map under the hex, laid at the hex's plain position.
      const gdi::Bitmap& map = digital_maps[z];
      int sx = xs() * (hex % map_cols), sy = ys() * (hex / map_cols);
      if (sx < map.width() && sy < map.height()) {
        HexPixel(hex, true);
        target.canvas->bit_blt(hex_pixel_x, hex_pixel_y, std::min(xs(), map.width() - sx),
                               std::min(ys(), map.height() - sy), map, sx, sy, gdi::srccopy);
      }
    }
    const hex_struct& hx = hex_array[static_cast<std::size_t>(hex)];
    if (!strips_missing) {
      DrawPrimarySymbol(hx.primary_symbol, x, y);
      DrawSymbol(hx.secondary_symbol, x, y);
    }
    // At zoom 0 with fast_scroll, only the terrain squares are redrawn; cells past the picture
    // plus 4 pixels get nothing more.
    if (!(z == 0 && fast_scroll)) {
      if (x <= 2 * xs() + view_width + 4 && y <= 2 * ys() + view_height + 4) {
        if (hx.feature_flags & flag_hexsides) draw_hexsides(hex, x, y);
        if (hx.feature_flags & flag_hexlines) draw_hexlines(hex, x, y);
        if (hx.feature_flags & flag_placename) draw_placename_symbols(hex, x, y);
        if (hx.feature_flags >= 8) draw_attributes(hex, x, y);
        if (placenames_shown && (hx.feature_flags & flag_placename)) draw_placename_text(hex, x, y);
        if (hot_hex_shown) draw_hot_hex_frame();
      }
    }
  }
  // A second pass over the whole picture with only the place-name text layer on (elevations and
  // the hot frame follow their own flags), so names covered by this cell's repaint come back.
  // draw_layers stays 0x20 until something sets it again, as scroll does.
  draw_layers = 0x20;
  RedrawBoard();
}

namespace {

enum class Axis { columns, rows };

// Moves the view by n (even) columns or rows, n > 0 toward the right or bottom, when |n| is 2 by shifting
// the picture once and drawing again only the parts where it is not the full redraw's: the strip the shift
// uncovered, and wherever a cell that only one of the two pictures draws reaches (its square and lines,
// its place name's text, its elevation number).
void scroll(Axis axis, int n) {
  if (!drawable()) return;
  // Odd counts round away from zero: 1 scrolls 2 and -3 scrolls -4. With an even move, odd columns
  // stay odd, so the half-step shifts in the kept picture still match.
  if (n % 2 != 0) n += n > 0 ? 1 : -1;
  if (n == 0) return;
  int step = axis == Axis::columns ? 1 : map_cols;
  // Moves of more than 2 redraw the whole picture with every layer.
  if (std::abs(n) > 2) {
    upper_left_hex += n * step;
    draw_layers = 63;
    RedrawBoard();
    return;
  }
  const int X = xs(), Y = ys(), S = cell();
  // The board columns and rows a full redraw draws from a view's top-left hex (see RedrawBoard).
  struct Block {
    int c_lo, c_hi, r_lo, r_hi;
  };
  // Mirrors RedrawBoard with MarginOrigin and draw_block: one margin column and row when not at
  // the board's edge, plus one for the partial last, cut at the board's end.
  auto block_of = [&](int ul) {
    int c = ul % map_cols, r = ul / map_cols;
    int c0 = c - (c > 0 ? 1 : 0), r0 = r - (r > 0 ? 1 : 0);
    int columns = std::min(bitmap_width / X + (c > 0 ? 1 : 0) + 1, map_cols - c0);
    int rows = std::min(bitmap_height / Y + (r > 0 ? 1 : 0) + 1, map_rows - r0);
    return Block{c0, c0 + columns - 1, r0, r0 + rows - 1};
  };
  const Block before = block_of(upper_left_hex);
  upper_left_hex += n * step;
  const Block after = block_of(upper_left_hex);
  // How far the picture moves left and up: the board pixel of board_bitmap's (0, 0), before less after.
  const int dx = (after.c_lo - before.c_lo) * X, dy = (after.r_lo - before.r_lo) * Y;
  const gdi::Rect whole{0, 0, bitmap_width, bitmap_height};
  const int w = bitmap_width - std::abs(dx), h = bitmap_height - std::abs(dy);
  std::vector<gdi::Rect> regions;
  if (w <= 0 || h <= 0) {
    regions.push_back(whole);
  } else {
    {
      // The kept part is shifted within board_bitmap in one copy from and to the same canvas.
      gdi::Canvas canvas(&board_bitmap);
      canvas.bit_blt(std::max(-dx, 0), std::max(-dy, 0), w, h, canvas, std::max(dx, 0), std::max(dy, 0),
                     gdi::srccopy);
    }
    // The uncovered strip.
    if (dx > 0) regions.push_back(gdi::Rect{w, 0, bitmap_width, bitmap_height});
    if (dx < 0) regions.push_back(gdi::Rect{0, 0, -dx, bitmap_height});
    if (dy > 0) regions.push_back(gdi::Rect{0, h, bitmap_width, bitmap_height});
    if (dy < 0) regions.push_back(gdi::Rect{0, 0, bitmap_width, -dy});
    // The columns (rows) only one picture draws, each run as one strip of its cells' squares and lines;
    // on hex columns (rows) every other cell lies half a step down (right).
    const int reach = cell_reach();
    auto runs = [](int a_lo, int a_hi, int b_lo, int b_hi, auto add) {
      // The parts of [a_lo, a_hi] outside [b_lo, b_hi].
      if (a_lo < b_lo) add(a_lo, std::min(a_hi, b_lo - 1));
      if (a_hi > b_hi) add(std::max(a_lo, b_hi + 1), a_hi);
    };
    auto column_strip = [&](int lo, int hi) {
      if (lo > hi) return;
      int half = grid_type == 2 ? X / 2 : 0;
      // Runs from the run's first column less the reach to its last column, plus half a step (hex
      // rows shift right), plus the square and the reach.
      regions.push_back(gdi::Rect{(lo - after.c_lo) * X - reach, 0, (hi - after.c_lo) * X + half + S + reach,
                                  bitmap_height});
    };
    auto row_strip = [&](int lo, int hi) {
      if (lo > hi) return;
      int half = grid_type == 1 ? Y / 2 : 0;
      regions.push_back(gdi::Rect{0, (lo - after.r_lo) * Y - reach, bitmap_width,
                                  (hi - after.r_lo) * Y + half + S + reach});
    };
    Block only[2];
    int blocks = 0;
    if (axis == Axis::columns) {
      runs(before.c_lo, before.c_hi, after.c_lo, after.c_hi, column_strip);
      runs(after.c_lo, after.c_hi, before.c_lo, before.c_hi, column_strip);
      // The same runs are also kept as blocks of cells over the new view's rows, for finding their
      // texts and numbers.
      auto add = [&](int lo, int hi) { only[blocks++] = Block{lo, hi, after.r_lo, after.r_hi}; };
      runs(before.c_lo, before.c_hi, after.c_lo, after.c_hi, add);
      runs(after.c_lo, after.c_hi, before.c_lo, before.c_hi, add);
    } else {
      runs(before.r_lo, before.r_hi, after.r_lo, after.r_hi, row_strip);
      runs(after.r_lo, after.r_hi, before.r_lo, before.r_hi, row_strip);
      auto add = [&](int lo, int hi) { only[blocks++] = Block{after.c_lo, after.c_hi, lo, hi}; };
      runs(before.r_lo, before.r_hi, after.r_lo, after.r_hi, add);
      runs(after.r_lo, after.r_hi, before.r_lo, before.r_hi, add);
    }
    // Their texts, which may reach far into the kept picture.
    {
      MarginOrigin origin;
      auto in_only = [&](int hex) {
        int c = hex % map_cols, r = hex / map_cols;
        for (int i = 0; i < blocks; ++i)
          if (c >= only[i].c_lo && c <= only[i].c_hi && r >= only[i].r_lo && r <= only[i].r_hi) return true;
        return false;
      };
      // Each place name on such a cell adds the area its text can touch, measured with the margin
      // origin in force, as the draw will use it.
      if (placenames_shown) {
        for (const placename_struct& p : placename_array) {
          if (p.hex == no_hex) break;
          if (p.hex < 0 || p.hex >= hex_count || !in_only(p.hex)) continue;
          if (!(hex_array[static_cast<std::size_t>(p.hex)].feature_flags & flag_placename)) continue;
          HexPixel(p.hex, false);
          regions.push_back(placename_text_reach(p, hex_pixel_x, hex_pixel_y));
        }
      }
      if (elevations_shown) {
        for (int i = 0; i < blocks; ++i)
          for (int r = only[i].r_lo; r <= only[i].r_hi; ++r)
            for (int c = only[i].c_lo; c <= only[i].c_hi; ++c) {
              int hex = r * map_cols + c;
              HexPixel(hex, false);
              regions.push_back(elevation_reach(hex, hex_pixel_x, hex_pixel_y));
            }
      }
    }
  }
  // Regions that overlap and together make a rectangle (the strips along one edge) are drawn as one.
  for (gdi::Rect& r : regions) r = gdi::intersect(r, whole);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      gdi::Rect& a = regions[i];
      gdi::Rect& b = regions[j];
      if (a.empty() || b.empty()) continue;
      // Two rectangles join when they share both edges on one axis and touch or overlap along the
      // other.
      bool columns_join = a.top == b.top && a.bottom == b.bottom && a.left <= b.right && b.left <= a.right;
      bool rows_join = a.left == b.left && a.right == b.right && a.top <= b.bottom && b.top <= a.bottom;
      if (!columns_join && !rows_join) continue;
      a = gdi::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
      b = gdi::Rect{};
      j = i;  // the grown region may now join one passed over
    }
  }
  // Each region is drawn apart on a scratch picture, from every cell of the full redraw that can reach it,
  // so the rest of the picture stays as it was and the region comes out as a full redraw draws it.
  for (const gdi::Rect& band : regions) {
    if (band.empty()) continue;
    gdi::Bitmap scratch;
    // The scratch picture is filled with the table colour and given the band as both origin and
    // clip, so draw_block keeps only cells reaching the band (all cells when elevations show) and
    // draws every layer at its place.
    scratch.create(band.width(), band.height(), 24);
    gdi::Canvas canvas(&scratch);
    Target saved = target;
    target = Target{&canvas, band.left, band.top, band};
    canvas.fill_rect(gdi::Rect{0, 0, band.width(), band.height()}, table_rgb);
    // Sets all layers, which leaves draw_layers at 63 after the scroll.
    draw_layers = 63;
    {
      MarginOrigin origin;
      int columns = bitmap_width / X + origin.columns(), rows = bitmap_height / Y + origin.rows();
      draw_block(upper_left_hex, rows, columns);
    }
    target = saved;
    gdi::Canvas out(&board_bitmap);
    // Only the band goes back into board_bitmap, after the saved target is restored.
    out.bit_blt(band.left, band.top, band.width(), band.height(), scratch, 0, 0, gdi::srccopy);
  }
  // Brings margin_x and margin_y up to date with the new upper_left_hex.
  ComputeMargins();
}

}  // namespace

void ScrollRight(int columns) {
  scroll(Axis::columns, columns);
}
void ScrollLeft(int columns) {
  scroll(Axis::columns, -columns);
}
void ScrollDown(int rows) {
  scroll(Axis::rows, rows);
}
void ScrollUp(int rows) {
  scroll(Axis::rows, -rows);
}

void SetRedrawRequestHandler(std::function<void()> handler) {
  redraw_request = std::move(handler);
}

void RequestBoardRedraw() {
  // Does nothing when no handler is set.
  if (redraw_request) redraw_request();
}

// Puts back the values the globals are declared with; the strip copies, the target and the handler
// are cleared too, so none is kept from a previous run.
void reset_board_render_state() {
  view_width = view_height = 0;
  board_bitmap.reset();
  bitmap_width = bitmap_height = 0;
  view_cols = view_rows = 0;
  margin_x = margin_y = 0;
  for (int z = 0; z < 3; ++z) {
    hex_x_step[z] = hex_y_step[z] = 0;
    hexline_ends[z] = HexlineEnds{};
  }
  hex_pixel_x = hex_pixel_y = 0;
  draw_layers = 63;
  hot_hex_rgb = gdi::rgb(255, 0, 0);
  placenames_shown = 1;
  elevations_shown = 0;
  hot_hex_shown = 0;
  hot_hex = 0;
  hex_x_cache.clear();
  hex_y_cache.clear();
  for (int z = 0; z < 3; ++z) terrain_copies[z].reset(), mask_copies[z].reset();
  target = Target{};
  redraw_request = nullptr;
}

}  // namespace kvrmap
