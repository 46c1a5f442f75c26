#include "game/play/rules/los_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
}  // namespace

namespace {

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

bool board_location(int hex) {
  return hex >= 0 && hex < hex_count && static_cast<std::size_t>(hex) < hex_array.size();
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

const los_vals_struct& vals(int symbol) {
  return los_vals_array[static_cast<std::size_t>(symbol)];
}

// The ground level of a location known to be on the board.
inline int ground_of(int hex) {
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  const int s = h.primary_symbol;
  if (use_terrain_elevations && s >= 0 && s < terrain_sym_count &&
      static_cast<std::size_t>(s) < los_vals_array.size())
    return los_vals_array[static_cast<std::size_t>(s)].base_elevation;
  return h.elevation;
}

}  // namespace

bool los_has_record(int symbol) {
  return symbol >= 0 && symbol < terrain_sym_count &&
         static_cast<std::size_t>(symbol) < los_vals_array.size();
}

int los_layers(int hex, int* symbols, int room) {
  if (!board_location(hex)) return 0;
  int n = 0;
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  auto add = [&](int s) {
    if (n < room && los_has_record(s)) symbols[n++] = s;
  };
  add(h.primary_symbol);
  add(h.secondary_symbol);
  if (h.feature_flags >= 8) {
    auto it = std::lower_bound(hex_attribute_array.begin(), hex_attribute_array.end(), hex,
                               [](const hex_attr_struct& a, int v) { return a.hex < v; });
    for (; it != hex_attribute_array.end() && it->hex == hex; ++it) add(it->symbol);
  }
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
  if (!board_location(hex)) return 0;
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  int base = los_has_record(h.primary_symbol) ? vals(h.primary_symbol).base_elevation : 0;
  int layers[64];
  const int n = los_layers(hex, layers, 64);
  int tallest = 0;
  for (int i = 0; i < n; ++i) tallest = std::max(tallest, vals(layers[i]).height);
  return base + tallest;
}

namespace {

// The centre of the location at column c, row r.
inline void centre_of(int c, int r, int& x, int& y) {
  const bool squeeze = compressed();
  switch (grid_type) {
    case 1:
      x = (squeeze ? 80 : 100) * c + 50;
      y = 100 * r + 50 + (c % 2 != 0 ? 50 : 0);
      break;
    case 2:
      x = 100 * c + 50 + (r % 2 != 0 ? 50 : 0);
      y = (squeeze ? 80 : 100) * r + 50;
      break;
    default:
      x = 100 * c + 50;
      y = 100 * r + 50;
      break;
  }
}

}  // namespace

void los_hex_centre(int hex, int& x, int& y) {
  const int cols = std::max(1, map_cols);
  centre_of(hex % cols, hex / cols, x, y);
}

namespace {

// The walk asks this for every sample, so it is kept where the compiler can fold it into the walk.
inline int point_hex(int x_in, int y_in, int& col, int& row) {
  unsigned x = static_cast<unsigned>(x_in), y = static_cast<unsigned>(y_in);
  unsigned c = 0, r = 0;
  const bool squeeze = compressed();
  switch (grid_type) {
    case 1:
      c = squeeze ? x / 80u : x / 100u;
      if (c % 2 != 0) y -= 50;
      r = y / 100u;
      break;
    case 2:
      r = squeeze ? y / 80u : y / 100u;
      if (r % 2 != 0) x -= 50;
      c = x / 100u;
      break;
    default:
      c = x / 100;
      r = y / 100;
      break;
  }
  if (map_cols <= 0 || c >= static_cast<unsigned>(map_cols) || r >= static_cast<unsigned>(map_rows))
    return los_no_location;
  const int n = static_cast<int>(r) * map_cols + static_cast<int>(c);
  // A board whose table is shorter than its columns and rows say has no location there.
  if (n >= hex_count || static_cast<std::size_t>(n) >= hex_array.size()) return los_no_location;
  col = static_cast<int>(c);
  row = static_cast<int>(r);
  return n;
}

}  // namespace

int los_point_hex(int x, int y) {
  int c = 0, r = 0;
  return point_hex(x, y, c, r);
}

int los_build_path(float slope, float intercept, int /*distance*/, int direction) {
  const int places = los_path_places();
  // Only the places the last test filled (and its end marker) can differ from an empty place.
  const int used = std::min(places, std::max(los_used_places, los_left_place + 1));
  for (int i = 0; i < used; ++i) place(i) = los_place{};
  for (int i = 0; i < los_left_place; ++i) {
    place(i).hex = -1;
    place(i).level = 0;
    place(i).distance = -1;
  }
  los_first_place = los_last_place = los_left_place;
  const int sx = (grid_type == 1 && compressed()) ? 40 : 50;
  const int sy = (grid_type == 2 && compressed()) ? 40 : 50;

  const int left = los_spotter_hex, right = los_target_hex;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  los_hex_centre(left, x1, y1);
  los_hex_centre(right, x2, y2);
  place(los_left_place).hex = left;
  place(los_left_place).level = static_cast<float>(hex_elevation(left));
  place(los_left_place).distance = 0;

  auto fill = [&](int i, int hex, int c, int r) {
    los_place& p = place(i);
    p.hex = hex;
    p.level = static_cast<float>(ground_of(hex));
    p.points = 0;
    int cx = 0, cy = 0;
    centre_of(c, r, cx, cy);
    p.distance = trunc_distance(x1, y1, cx, cy);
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
      const int hex = point_hex(x, y, col, row);
      if (hex == los_no_location) break;
      if (hex == previous) continue;
      fill(next, hex, col, row);
      los_first_place = next;
      previous = hex;
      --next;
    }
  }
  // Ahead of it, through the right end and a few places past it.
  {
    int x = x1, y = y1;
    if (direction == 2)
      x -= 1;
    else if (direction == 3)
      y -= 1;
    else
      y += 1;
    int previous = left, next = los_left_place + 1, past_end = -1;
    bool reached = left == right;
    if (reached) past_end = 0;
    while (next < places - 1 && past_end < 4) {
      advance(x, y, 1);
      // Before the right end a sample may fall into the margin of an offset board, between the
      // locations; it is skipped, so long as the walk has not gone past the right end's centre.
      const bool beyond = direction == 2 ? x > x2 + 100 : direction == 3 ? y > y2 + 100 : y < y2 - 100;
      int hex = (x < 0 || y < 0) ? los_no_location : point_hex(x, y, col, row);
      if (hex == los_no_location) {
        if (reached || beyond) break;
        continue;
      }
      if (!reached && beyond) break;
      if (hex == previous) continue;
      fill(next, hex, col, row);
      los_last_place = next;
      previous = hex;
      ++next;
      if (reached)
        ++past_end;
      else if (hex == right) {
        reached = true;
        past_end = 0;
      }
    }
  }
  los_used_places = std::min(places, los_last_place + 2);
  return los_last_place + 1;
}

void los_smooth_ramp(int a, int b, int dir) {
  while (a < b && !board_location(place(a).hex)) ++a;
  while (b > a && !board_location(place(b).hex)) --b;
  const int n = b - a;
  if (n <= 1) return;
  const float step =
      static_cast<float>(std::abs(static_cast<int>(place(a).level - place(b).level))) / static_cast<float>(n);
  const float base = place(a).level;
  for (int k = 1; k < n; ++k) place(a + k).level = base + static_cast<float>(dir * k) * step;
}

void los_smooth_hump(int a, int b, int dir) {
  while (a < b && !board_location(place(a).hex)) ++a;
  while (b > a && !board_location(place(b).hex)) --b;
  const int n = b - a;
  if (n <= 1) return;
  if (n == 2 && dir == -1)
    place(a + 1).level +=
        0.6f * static_cast<float>(std::abs(static_cast<int>(place(a).level - place(a + 1).level)));
  float summit = place(a).level;
  int p = -1, m = 0;
  for (int j = a + 1; j < b; ++j) {
    const float l = place(j).level;
    if ((dir > 0 && l > summit) || (dir < 0 && l < summit)) {
      p = j;
      summit = l;
      m = 1;
    } else if (p >= 0 && l == summit) {
      ++m;
    }
  }
  if (p < 0) return;
  const float start = place(a).level;
  const float s1 = std::fabs(summit - start) / static_cast<float>(p - a);
  for (int k = 1; k < p - a; ++k) place(a + k).level = start + static_cast<float>(dir * k) * s1;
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
    for (int k = 0; k < h && p + k < b; ++k) place(p + k).level = summit + static_cast<float>(dir * k) * r;
    const float top = place(std::min(p + h - 1, b - 1)).level;
    int at = p + h;
    for (int k = odd; k < h && at < b; ++k, ++at) place(at).level = top - static_cast<float>(dir * k) * r;
    c = p + m;
  }
  if (c >= b) return;
  const float s2 = std::fabs(summit - place(b).level) / static_cast<float>(b - c);
  for (int k = 1; c + k - 1 < b; ++k) place(c + k - 1).level = summit - static_cast<float>(dir * k) * s2;
}

void los_smooth_ground() {
  float prev = place(los_first_place).level;
  int start = los_first_place, last_dir = 0;
  bool first_change = true;
  for (int i = los_first_place + 1; i < los_last_place; ++i) {
    const float l = place(i).level;
    if (l == prev) continue;
    const int diff = std::abs(static_cast<int>(l - prev));
    if (l < prev) {
      if (first_change || last_dir < 0)
        los_smooth_ramp(start, i - 1, -1);
      else
        los_smooth_hump(start, i - 1, +1);
      if (diff >= los_cliff_elevation) {
        place(i).level += 0.3f;
        start = i;
      } else {
        start = i - 1;
      }
      last_dir = -1;
    } else {
      if (first_change || last_dir > 0)
        los_smooth_ramp(start, diff <= 1 ? i : i - 1, +1);
      else
        los_smooth_hump(start, i, -1);
      if (diff >= los_cliff_elevation) place(i).level -= 0.3f;
      start = i;
      last_dir = 1;
    }
    prev = place(i).level;
    first_change = false;
  }
}

namespace {

// The first place from the left end on that holds the right end; -1 when the walk never got there.
int right_end_place() {
  for (int i = los_left_place; i <= los_last_place; ++i)
    if (place(i).hex == los_target_hex) return i;
  return -1;
}

}  // namespace

void los_sight_line() {
  // Past the end marker every place is still as the walk left it, its line height 0.
  for (int i = 0; i < los_used_places; ++i) place(i).line_height = 0;
  const int s = los_left_place, t = right_end_place();
  if (t < 0) return;
  const float hs = static_cast<float>(los_left_agl) + place(s).level + 0.05f;
  const float ht = static_cast<float>(los_right_agl) + place(t).level + 0.05f;
  const float g = los_distance != 0 ? (hs - ht) / static_cast<float>(los_distance) : 0.0f;
  for (int k = s; k < t; ++k) place(k).line_height = hs - static_cast<float>(place(k).distance) * g;
  place(t).line_height = ht;
}

int los_place_points(int hex, int ground, int line) {
  if (!board_location(hex)) return 0;
  if (ground > line) return los_points_to_block + 1;
  const bool at_spotter = hex == spotter_location(), at_target = hex == target_location();
  int layers[64];
  const int n = los_layers(hex, layers, 64);
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    const los_vals_struct& v = vals(layers[i]);
    if (v.height + ground <= line) continue;
    const int f = at_spotter ? v.spot_percent : at_target ? v.target_percent : 100;
    sum += static_cast<float>(v.block_points) * static_cast<float>(f) / 100.0f;
  }
  return static_cast<int>(std::floor(sum));
}

int los_sum_block_points() {
  const int s = los_left_place, t = right_end_place();
  if (t < 0) return los_points_to_block + 1;
  int sum = 0;
  for (int k = s; k <= t; ++k) {
    los_place& p = place(k);
    if (p.line_height < p.level) return los_points_to_block + 1;
    if (k == t) break;
    p.points = los_place_points(p.hex, static_cast<int>(p.level), static_cast<int>(p.line_height));
    sum += p.points;
  }
  return sum;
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
  // Only locations of the board have a line between them.
  if (!board_location(spotter) || !board_location(target)) {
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

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  los_hex_centre(los_spotter_hex, x1, y1);
  los_hex_centre(los_target_hex, x2, y2);
  const int dx = x2 - x1, dy = y2 - y1;
  const int d = dy == 0 ? std::abs(dx) : dx == 0 ? std::abs(dy) : trunc_distance(x1, y1, x2, y2);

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

  float slope = 0;
  if (dx == 0)
    slope = dy <= 0 ? -1000.0f : 1000.0f;
  else
    slope = static_cast<float>(dy) / static_cast<float>(dx);
  if (slope == 0.0f) slope = 0.001f;
  const float intercept = static_cast<float>(y2) - static_cast<float>(x2) * slope;
  const int direction = std::abs(dx) >= std::abs(dy) ? 2 : dy > 0 ? 3 : 1;

  const int end = los_build_path(slope, intercept, d, direction);
  if (end < los_path_places()) place(end).level = place(los_last_place).level;
  if (los_smoothing) los_smooth_ground();
  los_sight_line();
  int total = 0;
  if (right_end_place() < 0) {
    los_end_not_reached = 1;
    total = los_points_to_block + 1;
  } else {
    total = los_sum_block_points() + degrade;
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
