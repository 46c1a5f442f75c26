/*
 * Turns a piece's facing code into a marker polygon and draws it. Each code is looked up in one
 * table that gives its compass group and its unit vector. The group chooses the point on the
 * piece's edge and the bracket shape, and the vector aims the arrows. draw_piece_facing_marker
 * picks an anchor from the class's facing style (the piece's edge, its centre or the cell's edge).
 * It has facing_marker_polygon write the points into facing_polygon_points and fills that polygon.
 * The style table ends with a record whose direction is 0, and both counting and growing the table
 * rely on it.
 */
#include "game/view/facing_markers.h"

#include <algorithm>

#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Shared output buffer: each build overwrites it from index 0, and only the count returned with it
// tells how many points are current. The largest shape built here has six points.
gdi::Point facing_polygon_points[10];

namespace {

// One facing code: its compass group, used for edge points and brackets, and its unit vector with
// y growing downwards.
struct direction_row {
  int code;
  int group;  // 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW
  double dx, dy;
};

// The components are the rounded ones the markers have always been drawn with: the arrows' corners are
// truncated, so more exact values would move them by a pixel.
constexpr direction_row directions[] = {
    {1, 0, 0, -1},         {2, 2, 1, 0},          {3, 4, 0, 1},          {4, 6, -1, 0},
    {5, 1, 0.707, -0.707}, {6, 3, 0.707, 0.707},  {7, 5, -0.707, 0.707}, {8, 7, -0.707, -0.707},
    {10, 0, 0, -1},        {11, 1, 0.866, -0.5},  {12, 3, 0.866, 0.5},   {13, 4, 0, 1},
    {14, 5, -0.866, 0.5},  {15, 7, -0.866, -0.5}, {20, 1, 0.5, -0.866},  {21, 2, 1, 0},
    {22, 3, 0.5, 0.866},   {23, 5, -0.5, 0.866},  {24, 6, -1, 0},        {25, 7, -0.5, -0.866},
    {30, 1, 0.5, -0.866},  {31, 2, 1, 0},         {32, 3, 0.5, 0.866},   {33, 5, -0.5, 0.866},
    {34, 6, -1, 0},        {35, 7, -0.5, -0.866}, {40, 0, 0, -1},        {41, 1, 0.866, -0.5},
    {42, 3, 0.866, 0.5},   {43, 4, 0, 1},         {44, 5, -0.866, 0.5},  {45, 7, -0.866, -0.5},
};

// Linear search. Each code appears once in the table, so the first match is the only one. Codes
// absent from the table give nullptr, which every function here treats as no direction.
const direction_row* direction_of(int code) {
  for (const direction_row& r : directions)
    if (r.code == code) return &r;
  return nullptr;
}

// Copies the points into facing_polygon_points from the start and returns how many there are; the
// callers here pass at most six.
int set_points(std::initializer_list<gdi::Point> points) {
  int n = 0;
  for (const gdi::Point& p : points) facing_polygon_points[n++] = p;
  return n;
}

// A class numbers its facing style from 1, with 0 meaning none. A number past the counted styles
// also gives nullptr, so a style read from a file cannot index past the end record.
const facing_struct* style_of_class(const class_struct& c) {
  if (c.facing_style == 0 || c.facing_style > facing_style_count()) return nullptr;
  return &facing_array[static_cast<std::size_t>(c.facing_style - 1)];
}

}  // namespace

bool facing_direction_vector(int code, double& dx, double& dy) {
  const direction_row* r = direction_of(code);
  if (!r) return false;
  dx = r->dx, dy = r->dy;
  return true;
}

int facing_code_group(int code) {
  const direction_row* r = direction_of(code);
  return r ? r->group : -1;
}

// Kind 1 is a bracket. For N, E, S and W it is a bar 4s long and s thick lying outside the anchor.
// For the diagonals it is an L wrapped round the anchor corner, with arms L = s*25/10 long and s
// thick (s = 4 gives 10; s = 3 gives 7 by integer division). Group 7 takes the default case.
int facing_marker_polygon(int x, int y, int s, int code, int kind) {
  if (s < 1) return 0;
  const direction_row* r = direction_of(code);
  if (!r) return 0;
  if (kind == 1) {
    const int L = s * 25 / 10;
    switch (r->group) {
      case 0:
        return set_points({{x - 2 * s, y - s}, {x - 2 * s, y}, {x + 2 * s, y}, {x + 2 * s, y - s}});
      case 2:
        return set_points({{x, y - 2 * s}, {x, y + 2 * s}, {x + s, y + 2 * s}, {x + s, y - 2 * s}});
      case 4:
        return set_points({{x - 2 * s, y}, {x - 2 * s, y + s}, {x + 2 * s, y + s}, {x + 2 * s, y}});
      case 6:
        return set_points({{x - s, y - 2 * s}, {x - s, y + 2 * s}, {x, y + 2 * s}, {x, y - 2 * s}});
      case 1:
        return set_points({{x, y}, {x, y + L}, {x + s, y + L}, {x + s, y - s}, {x - L, y - s}, {x - L, y}});
      case 3:
        return set_points({{x, y}, {x - L, y}, {x - L, y + s}, {x + s, y + s}, {x + s, y - L}, {x, y - L}});
      case 5:
        return set_points({{x, y}, {x, y - L}, {x - s, y - L}, {x - s, y + s}, {x + L, y + s}, {x + L, y}});
      default:
        return set_points({{x, y}, {x + L, y}, {x + L, y - s}, {x - s, y - s}, {x - s, y + L}, {x, y + L}});
    }
  }
  // Kinds 2 and 3 make a triangle: a tip and two base corners q = s/4 to either side, across the
  // direction. Example with s = 8 and code 2 (dx 1, dy 0): p = (0, 1) and q = 2. Kind 3 gives the
  // tip (x+8, y) and the base (x, y-2), (x, y+2). Kind 2 moves the tip to (x, y) and the base to
  // x-8.
  if (kind != 2 && kind != 3) return 0;
  // p is d turned by a quarter turn; the base is half a quarter of the size to each side.
  const double px = -r->dy, py = r->dx;
  const double q = s / 4.0;
  double bx = x, by = y, tx = x + s * r->dx, ty = y + s * r->dy;
  if (kind == 2) {
    tx = x, ty = y;
    bx = x - s * r->dx, by = y - s * r->dy;
  }
  // Truncates toward zero, which the rounded table components are matched to.
  auto point = [](double px_, double py_) {
    return gdi::Point{static_cast<int>(px_), static_cast<int>(py_)};
  };
  return set_points({point(tx, ty), point(bx - q * px, by - q * py), point(bx + q * px, by + q * py)});
}

// Places the symbol, which sets piece_rect, then takes the rectangle's edge midpoint for N, E, S
// and W or its corner for a diagonal. piece_rect is left set for the caller.
gdi::Point piece_edge_point(int symbol, int slot_code, int x, int y, int code) {
  if (!place_piece_symbol(symbol, slot_code, x, y)) return {x, y};
  const PieceRect& r = piece_rect;
  switch (facing_code_group(code)) {
    case 0:
      return {r.left + r.width / 2, r.top};
    case 1:
      return {r.left + r.width, r.top};
    case 2:
      return {r.left + r.width, r.top + r.height / 2};
    case 3:
      return {r.left + r.width, r.top + r.height};
    case 4:
      return {r.left + r.width / 2, r.top + r.height};
    case 5:
      return {r.left, r.top + r.height};
    case 6:
      return {r.left, r.top + r.height / 2};
    case 7:
      return {r.left, r.top};
    default:
      return {r.left, r.top};
  }
}

// Offsets from the cell's top-left (x, y) within a box of side t. Codes 1 to 8 use the box's edge
// midpoints and corners, and the other codes use fixed fractions of t. Example with t = 40 and
// code 11: ox = 40 - 4 = 36, oy = 10. Integer division lets a small t turn a fraction into 0.
bool hex_edge_point(int x, int y, int t, int code, gdi::Point& point) {
  int ox = 0, oy = 0;
  switch (code) {
    case 1:
    case 10:
    case 40:
      ox = t / 2, oy = 0;
      break;
    case 2:
    case 21:
    case 31:
      ox = t, oy = t / 2;
      break;
    case 3:
    case 13:
    case 43:
      ox = t / 2, oy = t;
      break;
    case 4:
    case 24:
    case 34:
      ox = 0, oy = t / 2;
      break;
    case 5:
      ox = t, oy = 0;
      break;
    case 6:
      ox = t, oy = t;
      break;
    case 7:
      ox = 0, oy = t;
      break;
    case 8:
      ox = 0, oy = 0;
      break;
    case 11:
      ox = t - t / 10, oy = t / 4;
      break;
    case 12:
      ox = t - t / 10, oy = t - t / 4;
      break;
    case 14:
      ox = t / 10, oy = t - t / 4;
      break;
    case 15:
      ox = t / 10, oy = t / 4;
      break;
    case 20:
      ox = t - t / 5, oy = 0;
      break;
    case 22:
      ox = t - t / 5, oy = t;
      break;
    case 23:
      ox = t / 5, oy = t;
      break;
    case 25:
      ox = t / 5, oy = 0;
      break;
    case 30:
      ox = t - t / 4, oy = t / 10;
      break;
    case 32:
      ox = t - t / 4, oy = t - t / 10;
      break;
    case 33:
      ox = t / 4, oy = t - t / 10;
      break;
    case 35:
      ox = t / 4, oy = t / 10;
      break;
    case 41:
      ox = t, oy = t / 5;
      break;
    case 42:
      ox = t, oy = t - t / 5;
      break;
    case 44:
      ox = 0, oy = t - t / 5;
      break;
    case 45:
      ox = 0, oy = t / 5;
      break;
    default:
      return false;
  }
  point = {x + ox, y + oy};
  return true;
}

// Draws nothing when any of these holds: the piece or class is missing, the facing is 0, the class
// has no valid style, the size at this zoom is zero, the display is outside 1..4, or the code is
// unknown.
void draw_piece_facing_marker(int piece, int x, int y, int class_index, int slot_code, gdi::Canvas& canvas) {
  const unit_info_struct* u = piece_at(piece);
  const class_struct* c = class_at(class_index);
  if (!u || !c || u->facing == 0) return;
  const facing_struct* f = style_of_class(*c);
  if (!f) return;
  const int s = f->size[view_zoom()];
  if (s == 0 || f->display == 0 || f->display > 4 || !direction_of(u->facing)) return;
  gdi::Point anchor{x, y};
  int kind = 3;
  // Display 1 draws a bracket, and display 2 an arrow with its base on the symbol's edge point.
  // Display 3 draws an arrow from the symbol's centre. Display 4 draws an arrow whose tip touches
  // the cell's edge, using the current zoom's cell width.
  switch (f->display) {
    case 1:
    case 2:
      // This check draws nothing when the symbol cannot be placed; without it, piece_edge_point
      // would fall back to the cell's point.
      if (!place_piece_symbol(c->symbol, slot_code, x, y)) return;
      anchor = piece_edge_point(c->symbol, slot_code, x, y, u->facing);
      kind = f->display == 1 ? 1 : 3;
      break;
    case 3:
      if (!place_piece_symbol(c->symbol, slot_code, x, y)) return;
      // The centre comes from piece_rect, which the placement just above has set.
      anchor = {piece_rect.left + piece_rect.width / 2, piece_rect.top + piece_rect.height / 2};
      break;
    default:
      if (!hex_edge_point(x, y, hex_width_by_zoom[view_zoom()], u->facing, anchor)) return;
      kind = 2;
      break;
  }
  const int n = facing_marker_polygon(anchor.x, anchor.y, s, u->facing, kind);
  if (n <= 0) return;
  // Pen and brush take the style's palette colours, and the polygon is the one just built, n
  // points long.
  canvas.set_fill_mode(gdi::FillMode::alternate);
  canvas.set_brush(gdi::solid_brush(palette_color(f->fill_colour)));
  canvas.set_pen(gdi::solid_pen(palette_color(f->outline_colour)));
  canvas.polygon(facing_polygon_points, n);
}

// Takes the largest marker size of any style at the current zoom. Example: a largest size of 6
// gives 20 pixels, and no styles or only zero sizes give 0.
int facing_marker_reach() {
  const int z = view_zoom();
  int s = 0;
  const int n = facing_style_count();
  for (int i = 0; i < n; ++i) s = std::max<int>(s, facing_array[static_cast<std::size_t>(i)].size[z]);
  // A bracket's arm reaches 2.5 sizes along an edge and a size outwards; an arrow a size.
  return s == 0 ? 0 : 3 * s + 2;
}

// Counts records up to the first whose direction is 0; a missing table counts as none.
int facing_style_count() {
  if (!facing_array) return 0;
  std::size_t n = 0;
  while (n < facing_array.size() && facing_array[n].direction != 0) ++n;
  return static_cast<int>(n);
}

// On success the table holds n+2 records: the new style at n and a zeroed end record at n+1, so
// the count becomes n+1. Example: with 3 styles, index 3 is returned and record 4 ends the table.
int add_facing_style() {
  const int n = facing_style_count();
  if (n >= max_facing_styles) {
    wfc::message_box(
        "Limit Reached Error",
        "The maximum limit of 250 Facing Set definitions \n\rhave already been created.  No more "
        "sets may be added.",
        wfc::Icon::error);
    return -1;
  }
  // The table grows in place or not at all: a failed growth leaves every style where it was.
  if (!facing_array.resize(static_cast<std::size_t>(n), static_cast<std::size_t>(n) + 2)) {
    wfc::message_box("Memory Allocation Error", "Could not allocate memory for new facing array! ",
                     wfc::Icon::error);
    return -1;
  }
  facing_array[static_cast<std::size_t>(n)] = facing_struct{};
  // The new record gets direction 1, because a direction of 0 would end the count at this record.
  facing_array[static_cast<std::size_t>(n)].direction = 1;
  facing_array[static_cast<std::size_t>(n) + 1] = facing_struct{};
  return n;
}

}  // namespace kvrgame
