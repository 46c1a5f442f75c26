/*
 * Fills the two information boxes into off-screen 32-bit bitmaps. The location box gets the
 * location's name, terrain and lines; the piece box gets one line for each piece the viewer is
 * shown there. show_hover_info drives both boxes when the pointer reaches another location, and
 * show_cycling_piece_info reuses the piece box for a single banner. Each box is cleared through
 * clear_box before drawing, which selects its bitmap into its work canvas; an empty bitmap makes
 * every drawer return early. Every text written is also appended to its box's text list, and each
 * piece line records its marks, so the contents exist as strings as well as pixels.
 */
#include "game/view/info_boxes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/tables/value_texts.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/board_geometry.h"
#include "game/view/location_names.h"
#include "game/view/pieces_shown.h"
#include "game/view/view_state.h"

namespace kvrgame {

// Box rectangles: only index 2 (width) and index 3 (height) are read here, as the bitmap's size.
int unit_info_rect[4] = {};
int hex_info_rect[4] = {};
gdi::Bitmap unit_info_work_bitmap;
gdi::Canvas unit_info_work_canvas;
gdi::Bitmap hex_info_work_bitmap;
gdi::Canvas hex_info_work_canvas;
// Left x of the marks, class, piece-value and class-value columns. draw_piece_box_headings sets
// them and show_piece_line reads them.
int piece_box_columns[4] = {2, 0, 0, 0};
// Starts at end_location, so the first hover over a board location draws its boxes.
int last_hover_hex = end_location;
std::vector<std::string> unit_info_texts;
std::vector<std::string> unit_info_marks;
std::vector<std::string> hex_info_texts;

namespace {

// Palette numbers of the boxes' texts and edges.
enum : int {
  edge_light = 14,
  edge_dark = 33,
  heading_color = 8,
  count_line_color = 49,
  flag_set_color = 7,
  not_moved_color = 15,
  piece_text_color = 48,
  location_color = 6,
  place_name_color = 20,
  terrain_color = 11,
  line_color = 0,
};

constexpr int place_names_flag = 2;
constexpr int hexlines_flag = 1;
constexpr int hexsides_flag = 4;

// What the piece lines erase their cells with: the colour the piece box was last cleared with.
gdi::Color unit_box_fill = 0;

// Reads a fixed-size char field up to its first zero or up to size, so a field filled to its end
// with no terminator is still read within bounds.
std::string field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// A terrain symbol must lie below both the declared symbol count and the size of the loaded table.
bool terrain_symbol(int s) {
  return s >= 0 && s < terrain_sym_count && static_cast<std::size_t>(s) < hex_sym_dat.size();
}

// An invalid or unnamed symbol gives an empty string, and callers then drop that part.
std::string terrain_name(int s) {
  return terrain_symbol(s) ? field(hex_sym_dat[static_cast<std::size_t>(s)].name, 25) : std::string();
}

std::string line_type_name(int t) {
  return field(hexline_type_array[static_cast<std::size_t>(t)].name, 25);
}

void join(std::string& text, const std::string& part) {
  if (!text.empty()) text += ", ";
  text += part;
}

// Readies a box. Its bitmap is reused when it already has the box's size and 32 bits, and is made
// anew otherwise. For a size that is not positive, or a failed creation, the bitmap is emptied and
// nothing is drawn; the drawers detect this through empty(). The canvas first lets go of the
// bitmap so that it can be made anew. The fill covers extra pixels past the right and bottom. A
// light edge then goes on the bottom and right and a dark one on the top and left. Pen, brush and
// a transparent background are left set for the text.
void clear_box(gdi::Bitmap& bitmap, gdi::Canvas& canvas, const int rect[4], gdi::Color fill, int extra) {
  const int w = rect[2], h = rect[3];
  canvas.select(nullptr);
  if (!bitmap.empty() && bitmap.width() == w && bitmap.height() == h && bitmap.bits() == 32) {
    // The box is cleared after every action a replay shows: its bitmap is kept, without giving its memory
    // back. The plain fill below sets every pixel (and its unused byte), so what was drawn before is gone
    // as from a bitmap made fresh.
  } else if (w <= 0 || h <= 0 || !bitmap.create(w, h, 32)) {
    bitmap.reset();
    return;
  }
  canvas.select(&bitmap);
  canvas.fill_rect(gdi::Rect{0, 0, w + extra, h + extra}, fill);
  canvas.set_pen(gdi::solid_pen(palette_color(edge_light)));
  canvas.move_to(0, h - 1);
  canvas.line_to(w, h - 1);
  canvas.move_to(w - 1, 0);
  canvas.line_to(w - 1, h - 1);
  canvas.set_pen(gdi::solid_pen(palette_color(edge_dark)));
  canvas.move_to(0, 0);
  canvas.line_to(0, h - 1);
  canvas.move_to(0, 0);
  canvas.line_to(w - 1, 0);
  canvas.set_pen(gdi::solid_pen(fill));
  canvas.set_brush(gdi::solid_brush(fill));
  canvas.set_bk_mode(gdi::BkMode::transparent);
}

// Writes one text and records it in the list of the box whose canvas it was drawn on.
void put_text(gdi::Canvas& canvas, int x, int y, const std::string& text, const char* font, int color) {
  canvas.set_font(font);
  canvas.set_text_color(palette_color(color));
  canvas.text_out(x, y, text);
  (&canvas == &hex_info_work_canvas ? hex_info_texts : unit_info_texts).push_back(text);
}

// A text cell of the piece box: erased with the box colour, then the text written at its point.
void cell_text(int left, int top, int width, int height, int x, int y, const std::string& text) {
  // A cell whose width or height is not positive (the box is too narrow for its columns) is
  // written without being erased.
  if (width > 0 && height > 0)
    unit_info_work_canvas.fill_rect(gdi::Rect{left, top, left + width, top + height}, unit_box_fill);
  unit_info_work_canvas.text_out(x, y, text);
  unit_info_texts.push_back(text);
}

// A piece counts as a card when its first value type is the card type.
bool is_card(const unit_info_struct& u) {
  return u.value_types[0] == card_value_type;
}

}  // namespace

// Column positions come from the box width less 4: 28% for the first text column, then 24% for
// each of the next. Example: width 204 gives w = 200 and columns 2, 58, 106, 154. They are set
// even when the bitmap is empty, so show_piece_line always finds them current.
void draw_piece_box_headings() {
  const double w = unit_info_rect[2] - 4;
  piece_box_columns[0] = 2;
  piece_box_columns[1] = static_cast<int>(0.28 * w + 2);
  piece_box_columns[2] = static_cast<int>(piece_box_columns[1] + 0.24 * w);
  piece_box_columns[3] = static_cast<int>(piece_box_columns[2] + 0.24 * w);
  if (unit_info_work_bitmap.empty()) return;
  gdi::Canvas& c = unit_info_work_canvas;
  put_text(c, piece_box_columns[1], 2, "Class Type", "8.MS Sans Serif.Underline", heading_color);
  put_text(c, piece_box_columns[2], 2, "Piece Values", "8.MS Sans Serif.Underline", heading_color);
  put_text(c, piece_box_columns[3], 2, "Class Values", "8.MS Sans Serif.Underline", heading_color);
}

// Draws line row of the piece box at y = 16 + 13*row (row 2 is at 42). What it shows follows
// s.seen. With 0 it draws nothing, and with 1 only a placeholder in the class column. With 2 it
// shows the class and class values, the name reading as unknown. With 3 it shows the name, class,
// piece values and class values.
void show_piece_line(const shown_piece& s, int row) {
  const int seen = s.seen;
  if (seen == 0 || unit_info_work_bitmap.empty() || !piece_at(s.piece)) return;
  const int piece = s.piece;
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  gdi::Canvas& c = unit_info_work_canvas;
  const int y = 16 + 13 * row;
  const int c0 = piece_box_columns[0], c1 = piece_box_columns[1], c2 = piece_box_columns[2],
            c3 = piece_box_columns[3];
  const int w = unit_info_rect[2];
  // The marks and the hidden letter as the player is shown them: those he is not shown read as unset.
  std::string marks;
  c.set_font("8.MS Sans Serif");
  // The M is always written, and its colour tells whether the move mark is shown set. Attack wins
  // over defence when both are shown, and only letters that are set go into marks.
  c.set_text_color(palette_color((s.marks & unit_moved) ? flag_set_color : not_moved_color));
  c.text_out(c0, y, "M");
  if (s.marks & unit_moved) marks += "M";
  c.set_text_color(palette_color(flag_set_color));
  if (const char* combat = (s.marks & unit_attacked) ? "A" : (s.marks & unit_defended) ? "D" : nullptr) {
    c.text_out(c0 + 9, y, combat);
    marks += combat;
  }
  if (const char* hidden = s.hidden == 1 ? "h" : s.hidden == 2 ? "H" : nullptr) {
    c.text_out(c0 + 18, y, hidden);
    marks += hidden;
  }
  // One marks entry goes in for each line that gets this far, placeholder lines included.
  unit_info_marks.push_back(marks);
  c.set_text_color(palette_color(piece_text_color));
  if (seen == 1) {
    // The placeholder erases and fills the class column only.
    cell_text(c1 - 2, y, c2 - c1 - 6, 12, c1, y, is_card(u) ? "Card (Face Down)" : "Unknown/Hidden Piece");
    return;
  }
  const class_struct* k = class_at(u.class_index);
  // The name cell starts 33 pixels into the first column, past the mark letters at 0, 9 and 18.
  cell_text(c0 + 33, y, c1 - c0 - 24, 11, c0 + 35, y,
            seen == 3 ? field(u.name, sizeof u.name) : "Unknown Piece");
  cell_text(c1 - 2, y, c2 - c1 - 6, 11, c1, y, k ? field(k->name, sizeof k->name) : std::string());
  if (seen == 3) cell_text(c2 - 2, y, c3 - c2 - 6, 11, c2, y, unit_values_text(piece));
  cell_text(c3 - 2, y, w - c3, 11, c3, y, class_values_text(u.class_index));
}

namespace {

// Redraws the whole location box. It clears the box, then centres the location heading using an
// estimate of 8 pixels per character (width 200 and 10 characters give x = 60). Lines follow 11
// pixels apart, starting at y 16 after a heading and at 2 without one. The kind picks font and
// colour: 0 place name, 1 terrain, 2 lines. Any other kind still takes its row.
void draw_hex_info_lines(const std::string& location, const std::vector<std::pair<std::string, int>>& lines) {
  clear_hex_info_box();
  if (hex_info_work_bitmap.empty()) return;
  gdi::Canvas& c = hex_info_work_canvas;
  int y = 2;
  if (!location.empty()) {
    put_text(c, (hex_info_rect[2] - 8 * static_cast<int>(location.size())) / 2, 2, location,
             "10.MS Sans Serif.Bold", location_color);
    y = 16;
  }
  for (const auto& [text, kind] : lines) {
    if (kind == 0) put_text(c, 6, y, text, "8.MS Sans Serif.Bold", place_name_color);
    if (kind == 1) put_text(c, 6, y, text, "10.MS Sans Serif", terrain_color);
    if (kind == 2) put_text(c, 6, y, text, "10.MS Sans Serif", line_color);
    y += 11;
  }
}

}  // namespace

// An invalid colour means the palette's piece-box colour. The chosen colour is kept for
// cell_text's erasing, and both lists are emptied before the box is cleared.
void clear_unit_info_box(gdi::Color color) {
  unit_box_fill = color == gdi::invalid_color ? palette_color(unit_box_color_number) : color;
  unit_info_texts.clear();
  unit_info_marks.clear();
  clear_box(unit_info_work_bitmap, unit_info_work_canvas, unit_info_rect, unit_box_fill, 2);
}

// Same as the piece box but with the location box's palette colour, and without keeping the fill.
void clear_hex_info_box(gdi::Color color) {
  const gdi::Color fill = color == gdi::invalid_color ? palette_color(hex_box_color_number) : color;
  hex_info_texts.clear();
  clear_box(hex_info_work_bitmap, hex_info_work_canvas, hex_info_rect, fill, 0);
}

// A location out of range reads as elevation 0. With terrain elevations on and a primary symbol in
// range of the sight-line table, the terrain's base elevation replaces the location's own.
int hex_elevation(int location) {
  if (location < 0 || location >= hex_count || static_cast<std::size_t>(location) >= hex_array.size())
    return 0;
  const hex_struct& h = hex_array[static_cast<std::size_t>(location)];
  // The terrain's line-of-sight record decides, as it does for the sight lines; the symbol's picture need
  // not be loaded.
  if (use_terrain_elevations && h.primary_symbol >= 0 && h.primary_symbol < terrain_sym_count &&
      static_cast<std::size_t>(h.primary_symbol) < los_vals_array.size())
    return los_vals_array[static_cast<std::size_t>(h.primary_symbol)].base_elevation;
  return h.elevation;
}

// Only when the location's place-name flag is set. The table is scanned up to its end_location
// record, and the first entry for the location wins; its terrain symbol's name follows in
// parentheses when it has one. The caller must already have checked location against hex_array.
std::string place_name_text(int location) {
  if ((hex_array[static_cast<std::size_t>(location)].feature_flags & place_names_flag) == 0) return "";
  for (const placename_struct& p : placename_array) {
    if (p.hex == end_location) break;
    if (p.hex != location) continue;
    std::string text = field(p.text, sizeof p.text);
    const std::string symbol = terrain_name(p.symbol);
    if (!symbol.empty()) text += " (" + symbol + ")";
    return text;
  }
  return "";
}

// Always returns a string. With elevations on, an unnamed terrain yields only the elevation part,
// such as " (Elev:3)".
std::string terrain_text(int location) {
  std::string text = terrain_name(hex_array[static_cast<std::size_t>(location)].primary_symbol);
  if (use_elevations) text += " (Elev:" + std::to_string(hex_elevation(location)) + ")";
  return text;
}

// Empty when the secondary symbol is no terrain symbol; its height appears only when the
// sight-line table has it and it is nonzero.
std::string secondary_terrain_text(int location) {
  const int s = hex_array[static_cast<std::size_t>(location)].secondary_symbol;
  if (!terrain_symbol(s)) return "";
  std::string text = terrain_name(s);
  if (use_elevations && los_vals_array && static_cast<std::size_t>(s) < los_vals_array.size() &&
      los_vals_array[static_cast<std::size_t>(s)].height != 0)
    text += "  (Elev+" + std::to_string(los_vals_array[static_cast<std::size_t>(s)].height) + ")";
  return text;
}

// Any flag bit from bit 3 upwards marks attributes. Names from the attribute table are joined in
// table order up to its end record, and repeats are kept.
std::string hex_attributes_text(int location) {
  if ((hex_array[static_cast<std::size_t>(location)].feature_flags >> 3) == 0) return "";
  std::string text;
  for (const hex_attr_struct& a : hex_attribute_array) {
    if (a.hex == end_location) break;
    if (a.hex == location && terrain_symbol(a.symbol)) join(text, terrain_name(a.symbol));
  }
  return text;
}

// Each line type is named once however many line records the location has; types at or past the
// type count are skipped.
std::string hexlines_text(int location) {
  if ((hex_array[static_cast<std::size_t>(location)].feature_flags & hexlines_flag) == 0) return "";
  const int types = line_type_count();
  std::vector<bool> named(static_cast<std::size_t>(types), false);
  std::string text;
  for (const hexline_struct& l : hexline_array) {
    if (l.hex == end_location) break;
    if (l.hex != location || l.line_type >= types || named[l.line_type]) continue;
    named[l.line_type] = true;
    join(text, line_type_name(l.line_type));
  }
  return text;
}

// Names each line type once from two sources. One is the hexside records kept at this location,
// read when its hexside flag is set. The other is, for the grid type's direction codes, the types
// hexside_types_toward reports between the location and its neighbour that way. One named vector
// serves both, so a side recorded on either location appears once.
std::string hexsides_text(int location) {
  const int types = line_type_count();
  std::vector<bool> named(static_cast<std::size_t>(types), false);
  std::string text;
  auto add = [&](int t) {
    if (t < 0 || t >= types || named[static_cast<std::size_t>(t)]) return;
    named[static_cast<std::size_t>(t)] = true;
    join(text, line_type_name(t));
  };
  if (hex_array[static_cast<std::size_t>(location)].feature_flags & hexsides_flag) {
    for (const hexside_struct& s : hexside_array) {
      if (s.hex == end_location) break;
      if (s.hex == location) add(s.line_type);
    }
  }
  // Grid types 1 and 2 check three directions; any other grid type checks the two in grid3.
  static constexpr int grid1[] = {2, 3, 9}, grid2[] = {3, 6, 9}, grid3[] = {2, 6};
  const int* dirs = grid_type == 1 ? grid1 : grid_type == 2 ? grid2 : grid3;
  const int n_dirs = grid_type == 3 || (grid_type != 1 && grid_type != 2) ? 2 : 3;
  for (int i = 0; i < n_dirs; ++i) {
    // Room for max_shared_hexsides types plus one.
    int found[max_shared_hexsides + 1];
    const int n = hexside_types_toward(location, neighbour_hex(location, dirs[i]), dirs[i], found);
    for (int j = 0; j < n; ++j) add(found[j]);
  }
  return text;
}

// Example: 1 piece and 2 cards give "(1 Piece  +  2 Cards)", and 3 pieces with no cards give "(3
// Pieces)". No pieces and no cards give an empty string.
std::string piece_count_line(int pieces, int cards) {
  if (pieces == 0 && cards == 0) return "";
  const std::string p = std::to_string(pieces) + (pieces == 1 ? " Piece" : " Pieces");
  const std::string c = std::to_string(cards) + (cards == 1 ? " Card" : " Cards");
  if (cards == 0) return "(" + p + ")";
  if (pieces == 0) return "(" + c + ")";
  return "(" + p + "  +  " + c + ")";
}

// Lines in order: place name, terrain (always present), then secondary terrain and attributes,
// then hexlines and hexsides. An empty part takes no line.
void show_hex_info(int location) {
  if (location < 0 || location >= hex_count || static_cast<std::size_t>(location) >= hex_array.size()) return;
  std::vector<std::pair<std::string, int>> lines;
  const std::string place = place_name_text(location);
  if (!place.empty()) lines.emplace_back(place, 0);
  // An unnamed terrain still takes its line.
  lines.emplace_back(terrain_text(location), 1);
  for (const std::string& t : {secondary_terrain_text(location), hex_attributes_text(location)})
    if (!t.empty()) lines.emplace_back(t, 1);
  for (const std::string& t : {hexlines_text(location), hexsides_text(location)})
    if (!t.empty()) lines.emplace_back(t, 2);
  draw_hex_info_lines(hex_location_text(location), lines);
}

// Always clears the piece box first, so a location without pieces leaves it blank. The headings
// are drawn once, just before the first line. hex_piece_list takes the first max_hex_pieces
// pieces, followed by a -1. Every listed piece counts as a card or a piece for the count line,
// which is written last at the top left.
void show_hex_pieces_info(int location) {
  clear_unit_info_box();
  if (location < 0 || location >= hex_count || static_cast<std::size_t>(location) >= hex_piece_count.size() ||
      hex_piece_count[static_cast<std::size_t>(location)] == 0)
    return;
  int r = 0, pieces = 0, cards = 0;
  for (const shown_piece& s : pieces_shown_at(location)) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(s.piece)];
    if (pieces + cards == 0) draw_piece_box_headings();
    show_piece_line(s, r);
    if (r < max_hex_pieces) hex_piece_list[r++] = s.piece;
    (is_card(u) ? cards : pieces)++;
  }
  hex_piece_list[r] = -1;
  if (pieces + cards > 0 && !unit_info_work_bitmap.empty())
    put_text(unit_info_work_canvas, 6, 1, piece_count_line(pieces, cards), "8.MS Sans Serif.Bold",
             count_line_color);
}

// Does nothing while the pointer maps to the same value as last time, off-board values included.
// Moving off the board clears both boxes once and stores that value, so further moves giving it
// redraw nothing.
void show_hover_info(int x, int y) {
  if (hex_array.empty()) return;
  const int n = pixel_to_hex(x, y);
  if (n == last_hover_hex) return;
  last_hover_hex = n;
  if (n < 0 || n >= hex_count) {
    clear_hex_info_box();
    clear_unit_info_box();
    return;
  }
  show_hex_info(n);
  show_hex_pieces_info(n);
}

// Replaces the piece box with a banner on a dark blue fill. A centred heading comes first, and
// below it the piece's name, class and owner, with OFFMAP added for a piece in the pool. A missing
// class leaves its name empty and asks player_name for owner -1. The view window, when there is
// one, is asked to show the boxes at once.
void show_cycling_piece_info(int piece) {
  clear_unit_info_box(gdi::rgb(0, 0, 128));
  const unit_info_struct* u = piece_at(piece);
  if (unit_info_work_bitmap.empty() || !u) return;
  const int w = unit_info_rect[2], h = unit_info_rect[3];
  gdi::Canvas& c = unit_info_work_canvas;
  c.set_text_color(gdi::white);
  c.set_font("10.MS Sans Serif.Bold.Underline");
  gdi::Rect first{2, 2, 2 + w - 4, 2 + h - 4};
  c.draw_text("Cycling To Next Unit:", first, gdi::dt_center | gdi::dt_singleline);
  unit_info_texts.emplace_back("Cycling To Next Unit:");
  const class_struct* k = class_at(u->class_index);
  std::string text = field(u->name, sizeof u->name) + " " +
                     (k ? field(k->name, sizeof k->name) : std::string()) + " (" +
                     player_name(k ? k->owner : -1) + ")";
  if (u->flags & unit_in_pool) text += "  OFFMAP";
  c.set_font("10.MS Sans Serif.Bold");
  gdi::Rect second{2, 20, 2 + w - 4, 20 + h - 20};
  c.draw_text(text, second, gdi::dt_center | gdi::dt_singleline);
  unit_info_texts.push_back(text);
  if (view_window) view_window->show_info_boxes();
}

// Returns to the starting state. The canvases deselect before their bitmaps are freed, columns and
// hover go back to their initial values, and all lists are emptied. With zero rectangles, a later
// clear leaves the bitmaps empty until the rectangles are set again.
void reset_info_boxes() {
  for (int i = 0; i < 4; ++i) unit_info_rect[i] = hex_info_rect[i] = 0;
  unit_info_work_canvas.select(nullptr);
  hex_info_work_canvas.select(nullptr);
  unit_info_work_bitmap.reset();
  hex_info_work_bitmap.reset();
  piece_box_columns[0] = 2;
  piece_box_columns[1] = piece_box_columns[2] = piece_box_columns[3] = 0;
  last_hover_hex = end_location;
  unit_box_fill = 0;
  unit_info_texts.clear();
  unit_info_marks.clear();
  hex_info_texts.clear();
}

}  // namespace kvrgame
