#include "game/play/rules/los_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/view_buffers.h"
#include "game/view/view_state.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

std::vector<los_place> los_path(los_min_path_places);
int los_first_place = los_left_place;
int los_last_place = los_left_place;
int los_distance = 0;
int los_left_agl = 0;
int los_right_agl = 0;
int los_ends_exchanged = 0;
int los_past_max_range = 0;
int los_result_percent = 0;
int los_target_silhouetted = 0;
int los_end_not_reached = 0;
los_results_window_fn los_results_window = nullptr;

namespace {

// The places the last walk may have written; those beyond are empty.
int los_used_places = los_min_path_places;

// The walk ahead of the left end meets at most one new location per sample, and samples come every half
// location (two fifths in the compressed direction), so this bounds a line across the whole board with the
// places behind the left end and past the right end to spare.
int places_for_board() {
  const int longest = std::max(map_cols, map_rows);
  return std::max(los_min_path_places, los_left_place + 3 * longest + 3 * std::min(map_cols, map_rows) + 16);
}

bool compressed() {
  return sym_set_flag1 != 0 && (grid_type == 1 || grid_type == 2);
}

inline los_place& place(int i) {
  return los_path[static_cast<std::size_t>(i)];
}

// The roles of the running test's two ends as the caller gave them.
int spotter_location() {
  return los_ends_exchanged ? los_target_hex : los_spotter_hex;
}
int target_location() {
  return los_ends_exchanged ? los_spotter_hex : los_target_hex;
}

int trunc_distance(int x1, int y1, int x2, int y2) {
  const double dx = static_cast<double>(x1 - x2), dy = static_cast<double>(y1 - y2);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}


// What a test reads of the loaded board and the terrain records, taken once per test: the walk and the sums
// run over every place of a line, and with these in locals the compiler need not read the board's globals
// again after each store into the path.
struct LosBoard {
  int grid = 0;  // 1 hex columns, 2 hex rows, anything else squares
  bool squeeze = false;
  int cols = 0, rows = 0;
  int locations = 0;  // below both hex_count and the table's length
  const hex_struct* hexes = nullptr;
  const los_vals_struct* vals = nullptr;
  int records = 0;            // terrain symbols below this have a line-of-sight record
  int elevation_records = 0;  // the same when the terrain gives the ground level, else 0
  const hex_attr_struct* attributes = nullptr;
  const hex_attr_struct* attributes_end = nullptr;

  static LosBoard loaded() {
    LosBoard b;
    b.grid = grid_type;
    b.squeeze = compressed();
    b.cols = map_cols;
    b.rows = map_rows;
    b.locations = static_cast<int>(std::min<long long>(hex_count, static_cast<long long>(hex_array.size())));
    b.hexes = hex_array.data();
    b.vals = std::as_const(los_vals_array).get();
    const long long records =
        std::min<long long>(terrain_sym_count, static_cast<long long>(los_vals_array.size()));
    b.records = static_cast<int>(std::clamp<long long>(records, 0, std::numeric_limits<int>::max()));
    b.elevation_records = use_terrain_elevations ? b.records : 0;
    b.attributes = hex_attribute_array.data();
    b.attributes_end = b.attributes + hex_attribute_array.size();
    return b;
  }

  bool on_board(int hex) const { return hex >= 0 && hex < locations; }
  bool has_record(int symbol) const { return symbol >= 0 && symbol < records; }

  // The ground level of a location known to be on the board.
  int ground(int hex) const {
    const hex_struct& h = hexes[hex];
    const int s = h.primary_symbol;
    if (s >= 0 && s < elevation_records) return vals[s].base_elevation;
    return h.elevation;
  }

  // The layers of a location with a record, in the order primary, secondary, attributes, at most `room`.
  template <class Visit>
  int layers(int hex, int room, Visit visit) const {
    const hex_struct& h = hexes[hex];
    int n = 0;
    auto add = [&](int s) {
      if (n < room && has_record(s)) {
        visit(s);
        ++n;
      }
    };
    add(h.primary_symbol);
    add(h.secondary_symbol);
    if (h.feature_flags >= 8) {
      const hex_attr_struct* it = std::lower_bound(attributes, attributes_end, hex,
                                                   [](const hex_attr_struct& a, int v) { return a.hex < v; });
      for (; it != attributes_end && it->hex == hex; ++it) add(it->symbol);
    }
    return n;
  }

  // The block points the layers of a location on the board add at a ground level and a line height.
  int place_points(int hex, int ground, int line, int spotter, int target) const {
    if (ground > line) return los_points_to_block + 1;
    const bool at_spotter = hex == spotter, at_target = hex == target;
    float sum = 0;
    layers(hex, 64, [&](int s) {
      const los_vals_struct& v = vals[s];
      if (v.height + ground <= line) return;
      const int f = at_spotter ? v.spot_percent : at_target ? v.target_percent : 100;
      sum += static_cast<float>(v.block_points) * static_cast<float>(f) / 100.0f;
    });
    return static_cast<int>(std::floor(sum));
  }
};

// The cells of one grid: the walk asks for the location of every sample, so each grid gets its own copy of
// the walk with the sizes known to the compiler.
template <int Grid, bool Squeeze>
struct Cells {
  static constexpr int width = Grid == 1 && Squeeze ? 80 : 100;
  static constexpr int height = Grid == 2 && Squeeze ? 80 : 100;

  static void centre(int c, int r, int& x, int& y) {
    x = width * c + 50 + (Grid == 2 && r % 2 != 0 ? 50 : 0);
    y = height * r + 50 + (Grid == 1 && c % 2 != 0 ? 50 : 0);
  }

  static int point(const LosBoard& b, int x_in, int y_in, int& col, int& row) {
    unsigned x = static_cast<unsigned>(x_in), y = static_cast<unsigned>(y_in);
    unsigned c = 0, r = 0;
    if constexpr (Grid == 1) {
      c = x / unsigned{width};
      if (c % 2 != 0) y -= 50;
      r = y / 100u;
    } else if constexpr (Grid == 2) {
      r = y / unsigned{height};
      if (r % 2 != 0) x -= 50;
      c = x / 100u;
    } else {
      c = x / 100u;
      r = y / 100u;
    }
    if (b.cols <= 0 || c >= static_cast<unsigned>(b.cols) || r >= static_cast<unsigned>(b.rows))
      return los_no_location;
    const int n = static_cast<int>(r) * b.cols + static_cast<int>(c);
    // A board whose table is shorter than its columns and rows say has no location there.
    if (n >= b.locations) return los_no_location;
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    return n;
  }
};

template <class Step>
void with_cells(const LosBoard& b, Step step) {
  switch (b.grid) {
    case 1:
      if (b.squeeze)
        step(Cells<1, true>{});
      else
        step(Cells<1, false>{});
      break;
    case 2:
      if (b.squeeze)
        step(Cells<2, true>{});
      else
        step(Cells<2, false>{});
      break;
    default:
      step(Cells<3, false>{});
      break;
  }
}

}  // namespace

bool los_has_record(int symbol) {
  return symbol >= 0 && symbol < terrain_sym_count &&
         static_cast<std::size_t>(symbol) < los_vals_array.size();
}

int los_layers(int hex, int* symbols, int room) {
  const LosBoard b = LosBoard::loaded();
  if (!b.on_board(hex)) return 0;
  int n = 0;
  b.layers(hex, room, [&](int s) { symbols[n++] = s; });
  return n;
}

void los_size_path_for_board() {
  const std::size_t want = static_cast<std::size_t>(places_for_board());
  if (los_path.size() < want) {
    los_path.resize(want);
    los_used_places = static_cast<int>(want);
  }
}

int los_path_places() {
  return static_cast<int>(los_path.size());
}

int los_terrain_top(int hex) {
  const LosBoard b = LosBoard::loaded();
  if (!b.on_board(hex)) return 0;
  const hex_struct& h = b.hexes[hex];
  int base = b.has_record(h.primary_symbol) ? b.vals[h.primary_symbol].base_elevation : 0;
  int tallest = 0;
  b.layers(hex, 64, [&](int s) { tallest = std::max(tallest, b.vals[s].height); });
  return base + tallest;
}

void los_hex_centre(int hex, int& x, int& y) {
  const LosBoard b = LosBoard::loaded();
  const int cols = std::max(1, b.cols);
  with_cells(b, [&](auto cells) { cells.centre(hex % cols, hex / cols, x, y); });
}

int los_point_hex(int x, int y) {
  const LosBoard b = LosBoard::loaded();
  int c = 0, r = 0, hex = los_no_location;
  with_cells(b, [&](auto cells) { hex = cells.point(b, x, y, c, r); });
  return hex;
}

namespace {

// The path of one test: the places behind the left end, the left end, and the walk ahead of it through the
// right end and a few places past it. `right_place` becomes the first place from the left end on that holds
// the right end, -1 when the walk never got there.
// The walk writes `places` places of `path` at most; a walk with fewer places than the board needs lays
// the same places as a full one as far as it goes.
struct Walk {
  los_place* path;
  int places;
  int left, right;
  int first = los_left_place, last = los_left_place;
  int right_place = -1;
};

template <class C>
int walk_path(const LosBoard& board, C, Walk& w, float slope, float intercept, int direction) {
  // A copy the stores into the path cannot reach, so that the walk keeps the board's numbers in registers.
  const LosBoard b = board;
  los_place* const path = w.path;
  const int places = w.places;
  const int sx = C::width / 2, sy = C::height / 2;
  const int left = w.left, right = w.right;
  // In a local, which the stores into the path cannot reach.
  int right_place = -1;
  const int cols = std::max(1, b.cols);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  C::centre(left % cols, left / cols, x1, y1);
  C::centre(right % cols, right / cols, x2, y2);

  // The walk only notes each location with its column and row (in the place's points and distance); the
  // levels and distances come after it, in a loop without branches between the steps.
  auto note = [&](los_place& p, int hex, int c, int r) {
    p.hex = hex;
    p.points = c;
    p.distance = r;
  };
  int col = 0, row = 0;
  // One sample along the line: the walking coordinate moves by `step` and the other follows the line.
  auto advance = [&](int& x, int& y, int sign) {
    if (direction == 2) {
      x += sign * sx;
      y = static_cast<int>(static_cast<float>(x) * slope + intercept);
    } else {
      y += (direction == 3 ? sign : -sign) * sy;
      x = static_cast<int>((static_cast<float>(y) - intercept) / slope);
    }
  };

  // Behind the left end.
  int first = los_left_place;
  {
    int x = x1, y = y1;
    if (direction == 2)
      x += 1;
    else if (direction == 3)
      y += 1;
    else
      y -= 1;
    int previous = left, next = los_left_place - 1;
    while (next >= 0) {
      advance(x, y, -1);
      if (x < 0 || y < 0) break;
      const int hex = C::point(b, x, y, col, row);
      if (hex == los_no_location) break;
      if (hex == previous) continue;
      note(path[next], hex, col, row);
      first = next;
      previous = hex;
      --next;
    }
  }
  // Ahead of it, through the right end and a few places past it. Most samples fall on the location of the
  // one before; each is noted at the next free place, which only a new location takes.
  right_place = -1;
  int next = los_left_place + 1;
  {
    int x = x1, y = y1;
    if (direction == 2)
      x -= 1;
    else if (direction == 3)
      y -= 1;
    else
      y += 1;
    int previous = left, past_end = 0;
    if (left == right) right_place = los_left_place;
    while (right_place < 0 && next < places - 1) {
      advance(x, y, 1);
      // Before the right end a sample may fall into the margin of an offset board, between the
      // locations; it is skipped, so long as the walk has not gone past the right end's centre.
      const bool beyond = direction == 2 ? x > x2 + 100 : direction == 3 ? y > y2 + 100 : y < y2 - 100;
      const int hex = (x < 0 || y < 0) ? los_no_location : C::point(b, x, y, col, row);
      if (hex == los_no_location || beyond) {
        if (beyond) break;
        continue;
      }
      note(path[next], hex, col, row);
      next += hex != previous ? 1 : 0;
      previous = hex;
      if (hex == right) right_place = next - 1;
    }
    while (right_place >= 0 && next < places - 1 && past_end < 4) {
      advance(x, y, 1);
      const int hex = (x < 0 || y < 0) ? los_no_location : C::point(b, x, y, col, row);
      if (hex == los_no_location) break;
      if (hex == previous) continue;
      note(path[next], hex, col, row);
      previous = hex;
      ++next;
      ++past_end;
    }
  }
  const int last = next - 1;

  // Every place the walk took gets its level and its distance from the left end's centre; the places behind
  // the last one it took behind the left end are not reached, and those from the end marker to where the last
  // test wrote are emptied.
  for (int i = 0; i < first; ++i) path[i] = los_place{-1, 0, 0, 0, -1};
  auto fill = [&](int i) {
    los_place& p = path[i];
    int cx = 0, cy = 0;
    C::centre(p.points, p.distance, cx, cy);
    p = los_place{p.hex, static_cast<float>(b.ground(p.hex)), 0, 0, trunc_distance(x1, y1, cx, cy)};
  };
  for (int i = first; i < los_left_place; ++i) fill(i);
  path[los_left_place] = los_place{left, static_cast<float>(b.on_board(left) ? b.ground(left) : 0), 0, 0, 0};
  for (int i = los_left_place + 1; i <= last; ++i) fill(i);
  path[next] = los_place{};
  w.first = first;
  w.last = last;
  w.right_place = right_place;
  return last + 1;
}

// The walk into the test's path: the places from the end marker to where the last test wrote are emptied.
template <class C>
int build_path(const LosBoard& b, C cells, float slope, float intercept, int direction, int& right_place) {
  Walk w{los_path.data(), los_path_places(), los_spotter_hex, los_target_hex};
  const int end = walk_path(b, cells, w, slope, intercept, direction);
  los_place* const path = w.path;
  const int used = std::min(w.places, std::max(los_used_places, los_left_place + 1));
  for (int i = w.last + 2; i < used; ++i) path[i] = los_place{};
  los_first_place = w.first;
  los_last_place = w.last;
  los_used_places = std::min(w.places, w.last + 2);
  right_place = w.right_place;
  return end;
}

// The smoothing steps skip places off the board at either end of a stretch; a path the walk has just laid
// holds none (`Walked`).
template <bool Walked>
inline void smooth_ramp(const LosBoard& b, los_place* path, int a, int e, int dir) {
  if constexpr (!Walked) {
    while (a < e && !b.on_board(path[a].hex)) ++a;
    while (e > a && !b.on_board(path[e].hex)) --e;
  }
  const int n = e - a;
  if (n <= 1) return;
  const float step =
      static_cast<float>(std::abs(static_cast<int>(path[a].level - path[e].level))) / static_cast<float>(n);
  const float base = path[a].level;
  for (int k = 1; k < n; ++k) path[a + k].level = base + static_cast<float>(dir * k) * step;
}

template <bool Walked>
inline void smooth_hump(const LosBoard& b, los_place* path, int a, int e, int dir) {
  if constexpr (!Walked) {
    while (a < e && !b.on_board(path[a].hex)) ++a;
    while (e > a && !b.on_board(path[e].hex)) --e;
  }
  const int n = e - a;
  if (n <= 1) return;
  if (n == 2 && dir == -1)
    path[a + 1].level +=
        0.6f * static_cast<float>(std::abs(static_cast<int>(path[a].level - path[a + 1].level)));
  float summit = path[a].level;
  int p = -1, m = 0;
  for (int j = a + 1; j < e; ++j) {
    const float l = path[j].level;
    if ((dir > 0 && l > summit) || (dir < 0 && l < summit)) {
      p = j;
      summit = l;
      m = 1;
    } else if (p >= 0 && l == summit) {
      ++m;
    }
  }
  if (p < 0) return;
  const float start = path[a].level;
  const float s1 = std::fabs(summit - start) / static_cast<float>(p - a);
  for (int k = 1; k < p - a; ++k) path[a + k].level = start + static_cast<float>(dir * k) * s1;
  int c = 0;
  if (m <= 2) {
    c = p + 1;
  } else {
    int h = m / 2, odd = 0;
    if (m % 2 != 0) {
      h += 1;
      odd = 1;
    }
    const int q = m <= 4 ? 40 / h : 60 / h;
    const float r = static_cast<float>(q) / 100.0f;
    for (int k = 0; k < h && p + k < e; ++k) path[p + k].level = summit + static_cast<float>(dir * k) * r;
    const float top = path[std::min(p + h - 1, e - 1)].level;
    int at = p + h;
    for (int k = odd; k < h && at < e; ++k, ++at) path[at].level = top - static_cast<float>(dir * k) * r;
    c = p + m;
  }
  if (c >= e) return;
  const float s2 = std::fabs(summit - path[e].level) / static_cast<float>(e - c);
  for (int k = 1; c + k - 1 < e; ++k) path[c + k - 1].level = summit - static_cast<float>(dir * k) * s2;
}

// Returns the start of the stretch the smoothing ended in: the places up to it have their final levels, as
// a later change of level reshapes only the places after the start of its stretch.
template <bool Walked>
int smooth_ground(const LosBoard& b, los_place* path, int first, int last) {
  float prev = path[first].level;
  int start = first, last_dir = 0;
  for (int i = first + 1; i < last; ++i) {
    const float l = path[i].level;
    if (l == prev) continue;
    // A change of level: the stretch before it becomes a ramp when the ground goes on the way it went (or at
    // the first change), else a hump; a cliff keeps a step of 0.3 below the upper side. The choices are
    // worked out as numbers, as the direction of each change is as good as random.
    const int diff = std::abs(static_cast<int>(l - prev));
    const int dir = l < prev ? -1 : 1;
    const bool cliff = diff >= los_cliff_elevation;
    if (last_dir == 0 || last_dir == dir) {
      smooth_ramp<Walked>(b, path, start, dir < 0 || diff > 1 ? i - 1 : i, dir);
    } else {
      smooth_hump<Walked>(b, path, start, dir < 0 ? i - 1 : i, -dir);
    }
    if (cliff) path[i].level -= static_cast<float>(dir) * 0.3f;
    start = dir < 0 && !cliff ? i - 1 : i;
    last_dir = dir;
    prev = path[i].level;
  }
  return start;
}

// The first place from the left end on that holds the right end; -1 when the walk never got there.
int right_end_place() {
  for (int i = los_left_place; i <= los_last_place; ++i)
    if (place(i).hex == los_target_hex) return i;
  return -1;
}

// The sight line over the places from the left end to the right end at `t`; the other places keep a line
// height of 0.
void lay_sight_line(los_place* path, int t) {
  const int s = los_left_place;
  const float hs = static_cast<float>(los_left_agl) + path[s].level + 0.05f;
  const float ht = static_cast<float>(los_right_agl) + path[t].level + 0.05f;
  const float g = los_distance != 0 ? (hs - ht) / static_cast<float>(los_distance) : 0.0f;
  for (int k = s; k < t; ++k) path[k].line_height = hs - static_cast<float>(path[k].distance) * g;
  path[t].line_height = ht;
}

// The line between the two ends' centres as the walk follows it.
struct LineGeometry {
  int distance = 0;  // between the centres, truncated
  float slope = 0, intercept = 0;
  int direction = 2;  // 2 along x, 3 down, 1 up
};

LineGeometry line_geometry(const LosBoard& b, int left, int right) {
  const int cols = std::max(1, b.cols);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  with_cells(b, [&](auto cells) {
    cells.centre(left % cols, left / cols, x1, y1);
    cells.centre(right % cols, right / cols, x2, y2);
  });
  LineGeometry g;
  const int dx = x2 - x1, dy = y2 - y1;
  g.distance = dy == 0 ? std::abs(dx) : dx == 0 ? std::abs(dy) : trunc_distance(x1, y1, x2, y2);
  if (dx == 0)
    g.slope = dy <= 0 ? -1000.0f : 1000.0f;
  else
    g.slope = static_cast<float>(dy) / static_cast<float>(dx);
  if (g.slope == 0.0f) g.slope = 0.001f;
  g.intercept = static_cast<float>(y2) - static_cast<float>(x2) * g.slope;
  g.direction = std::abs(dx) >= std::abs(dy) ? 2 : dy > 0 ? 3 : 1;
  return g;
}

int sum_block_points(const LosBoard& board, los_place* path, int t) {
  const LosBoard b = board;
  const int spotter = spotter_location(), target = target_location();
  int sum = 0;
  for (int k = los_left_place; k <= t; ++k) {
    los_place& p = path[k];
    if (p.line_height < p.level) return los_points_to_block + 1;
    if (k == t) break;
    p.points = b.on_board(p.hex) ? b.place_points(p.hex, static_cast<int>(p.level),
                                                  static_cast<int>(p.line_height), spotter, target)
                                 : 0;
    sum += p.points;
  }
  return sum;
}

}  // namespace

int los_build_path(float slope, float intercept, int /*distance*/, int direction) {
  const LosBoard b = LosBoard::loaded();
  int end = 0, right_place = -1;
  with_cells(b, [&](auto cells) { end = build_path(b, cells, slope, intercept, direction, right_place); });
  return end;
}

void los_smooth_ramp(int a, int b, int dir) {
  smooth_ramp<false>(LosBoard::loaded(), los_path.data(), a, b, dir);
}

void los_smooth_hump(int a, int b, int dir) {
  smooth_hump<false>(LosBoard::loaded(), los_path.data(), a, b, dir);
}

void los_smooth_ground() {
  smooth_ground<false>(LosBoard::loaded(), los_path.data(), los_first_place, los_last_place);
}

void los_sight_line() {
  // Past the end marker every place is still as the walk left it, its line height 0.
  for (int i = 0; i < los_used_places; ++i) place(i).line_height = 0;
  const int t = right_end_place();
  if (t >= 0) lay_sight_line(los_path.data(), t);
}

int los_place_points(int hex, int ground, int line) {
  const LosBoard b = LosBoard::loaded();
  if (!b.on_board(hex)) return 0;
  return b.place_points(hex, ground, line, spotter_location(), target_location());
}

int los_sum_block_points() {
  const int t = right_end_place();
  if (t < 0) return los_points_to_block + 1;
  return sum_block_points(LosBoard::loaded(), los_path.data(), t);
}

int los_silhouette_test() {
  auto points_at = [](const los_place& p) {
    return los_place_points(p.hex, static_cast<int>(p.level), static_cast<int>(p.line_height));
  };
  if (!los_ends_exchanged) {
    const int t = right_end_place();
    if (t < 0) return 0;
    const int end = std::min(t + 10, los_path_places());
    for (int k = t; k < end; ++k) {
      const los_place& p = place(k);
      if (p.hex < 0 || p.hex >= 60000) return 1;
      if (points_at(p) != 0) return 0;
    }
    return 1;
  }
  for (int k = 0; k <= los_left_place; ++k) {
    const los_place& p = place(k);
    if (p.hex < 0 || p.hex >= 60000) continue;
    if (points_at(p) != 0) return 0;
  }
  return 1;
}

int los_test(int spotter, int target, int spotter_agl, int target_agl, int interactive, int silhouette) {
  if (los_points_to_block < 1) los_points_to_block = 1;
  los_spotter_hex = spotter;
  los_target_hex = target;
  los_target_silhouetted = 0;
  los_end_not_reached = 0;
  const LosBoard b = LosBoard::loaded();
  // Only locations of the board have a line between them.
  if (!b.on_board(spotter) || !b.on_board(target)) {
    los_result_percent = 100;
    los_past_max_range = 0;
    los_end_not_reached = 1;
    return -1;
  }
  los_size_path_for_board();
  const int cols = std::max(1, map_cols);
  if (spotter % cols > target % cols) {
    los_spotter_hex = target;
    los_target_hex = spotter;
    std::swap(spotter_agl, target_agl);
    los_ends_exchanged = 1;
  } else {
    los_ends_exchanged = 0;
  }
  los_left_agl = spotter_agl;
  los_right_agl = target_agl;

  const LineGeometry line = line_geometry(b, los_spotter_hex, los_target_hex);
  const int d = line.distance;

  if (static_cast<unsigned>(d) > static_cast<unsigned>(los_max_range) * 100u) {
    los_past_max_range = 1;
    if (!interactive) return -1;
  } else {
    los_past_max_range = 0;
  }
  los_distance = d;
  int degrade = 0;
  if (los_degrade && los_max_range > 0) {
    degrade =
        static_cast<int>(std::floor(static_cast<float>(d) / (static_cast<float>(los_max_range) * 100.0f)));
    if (!interactive && degrade > los_points_to_block) return -1;
  }

  int end = 0, t = -1;
  with_cells(b, [&](auto cells) {
    end = build_path(b, cells, line.slope, line.intercept, line.direction, t);
  });
  los_place* const path = los_path.data();
  if (end < los_path_places()) path[end].level = path[los_last_place].level;
  if (los_smoothing) smooth_ground<true>(b, path, los_first_place, los_last_place);
  // The walk left every line height at 0.
  int total = 0;
  if (t < 0) {
    los_end_not_reached = 1;
    total = los_points_to_block + 1;
  } else {
    lay_sight_line(path, t);
    total = sum_block_points(b, path, t) + degrade;
  }
  long long percent = static_cast<long long>(total) * 100 / los_points_to_block;
  los_result_percent = static_cast<int>(std::min<long long>(percent, 100));
  if (interactive || silhouette) los_target_silhouetted = los_silhouette_test();
  if (interactive) {
    draw_los_line();
    wfc::pause(500);
    if (los_results_window) los_results_window();
    redraw_board();
  }
  return los_result_percent < 100 ? los_result_percent : -1;
}

LosGroundRange los_ground_range() {
  const LosBoard b = LosBoard::loaded();
  LosGroundRange r;
  if (b.locations <= 0) return r;
  int low = b.ground(0), high = low;
  for (int n = 1; n < b.locations; ++n) {
    const int g = b.ground(n);
    low = std::min(low, g);
    high = std::max(high, g);
  }
  // No smoothed level rises more than 0.3 above the highest ground of its line. A ramp climbs at most to the
  // level it leads to, and descends from the start of its stretch; a stretch after a climb is as high as its
  // start, so a hump there finds no summit; a dip only raises its bottom towards the higher level before it.
  // Starts of stretches are levels of the line, a cliff's foot raised by 0.3. The margin covers the rounding
  // of the float levels many times over, which is why the bound is kept to moderate levels.
  constexpr int moderate = 1000000;
  if (low < -moderate || high > moderate) return r;
  const double margin = 1.0 + (std::abs(static_cast<double>(high)) + std::abs(static_cast<double>(low))) / 1024.0;
  r.top = static_cast<float>(static_cast<double>(high) + margin);
  r.usable = true;
  return r;
}

bool los_surely_blocked(int spotter, int target, int spotter_agl, int target_agl,
                        const LosGroundRange& ground) {
  const LosBoard b = LosBoard::loaded();
  if (!ground.usable || !b.on_board(spotter) || !b.on_board(target) || spotter == target) return false;
  constexpr int moderate_agl = 1000000;
  if (std::abs(spotter_agl) > moderate_agl || std::abs(target_agl) > moderate_agl) return false;
  const int cols = std::max(1, b.cols);
  const bool exchanged = spotter % cols > target % cols;
  const int left = exchanged ? target : spotter, right = exchanged ? spotter : target;
  const int left_agl = exchanged ? target_agl : spotter_agl;
  const int right_agl = exchanged ? spotter_agl : target_agl;
  const LineGeometry line = line_geometry(b, left, right);
  const int d = line.distance;
  // Past the maximum range, or degraded beyond blocking, the test stops before it walks.
  if (static_cast<unsigned>(d) > static_cast<unsigned>(los_max_range) * 100u) return true;
  if (los_degrade && los_max_range > 0) {
    const int degrade =
        static_cast<int>(std::floor(static_cast<float>(d) / (static_cast<float>(los_max_range) * 100.0f)));
    if (degrade > std::max(1, los_points_to_block)) return true;
  }
  if (d == 0) return false;

  // The first stretch of the walk, laid and smoothed as the full test lays and smooths it: a short one, and
  // when that settles nothing, a longer one.
  std::array<los_place, los_left_place + 18> path;
  for (int ahead : {6, 16}) {
    Walk w{path.data(), los_left_place + ahead + 2, left, right};
    with_cells(b, [&](auto cells) { walk_path(b, cells, w, line.slope, line.intercept, line.direction); });
    const int settled = los_smoothing ? smooth_ground<true>(b, path.data(), w.first, w.last) : w.last;
    const int s = los_left_place;
    if (settled <= s) continue;
    // The highest sight line the right end could give: the sight line rises with the right end's level, and
    // no level exceeds the board's bound. Ground above that line before the right end blocks the real one.
    const float hs = static_cast<float>(left_agl) + path[s].level + 0.05f;
    const float ht = static_cast<float>(right_agl) + ground.top + 0.05f;
    const float g = (hs - ht) / static_cast<float>(d);
    const int until = w.right_place >= 0 ? std::min(settled, w.right_place - 1) : settled;
    for (int k = s + 1; k <= until; ++k) {
      const los_place& p = path[static_cast<std::size_t>(k)];
      if (hs - static_cast<float>(p.distance) * g < p.level) return true;
    }
    if (w.right_place >= 0) return false;
  }
  return false;
}

void draw_los_line() {
  if (!board_drawable() || !ensure_view_buffers()) return;
  int sx = 0, sy = 0, tx = 0, ty = 0;
  get_hex_cell_origin(los_spotter_hex, sx, sy);
  get_hex_cell_origin(los_target_hex, tx, ty);
  const int half = hex_width_by_zoom[view_zoom()] / 2;
  screen_save_canvas.set_pen(gdi::solid_pen(gdi::rgb(255, 0, 0), 1));
  screen_save_canvas.move_to(sx + half, sy + half);
  screen_save_canvas.line_to(tx + half, ty + half);
  blit_back_map();
}

void reset_los_engine() {
  los_path.assign(los_min_path_places, los_place{});
  los_used_places = los_min_path_places;
  los_first_place = los_last_place = los_left_place;
  los_distance = los_left_agl = los_right_agl = 0;
  los_ends_exchanged = los_past_max_range = los_result_percent = 0;
  los_target_silhouetted = los_end_not_reached = 0;
  los_results_window = nullptr;
}

}  // namespace kvrgame
