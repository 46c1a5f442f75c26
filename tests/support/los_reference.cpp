/*
 * Works out a reference line of sight on a plane where location centres are 100 units apart, or 80
 * along the compressed axis. los_reference puts the ends in column order and walks one unit at a
 * time along the longer axis. It maps each point to a location with location() and merges
 * neighbouring points into runs. It then checks each run's ground and layers against a straight
 * height line between the ends. los_reference_step gives the matching spacing, and both read only
 * the loaded board's globals.
 */
#include "tests/support/los_reference.h"

#include <cmath>
#include <cstdlib>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/symbol_tables.h"

namespace kvrgame::test {

namespace {

// The compressed layout applies only when sym_set_flag1 is set on grid types 1 and 2; any other
// grid keeps 100 on both axes.
bool squeezed() {
  return sym_set_flag1 != 0 && (grid_type == 1 || grid_type == 2);
}

struct P {
  long x, y;
};

P centre(int hex) {
  const long c = hex % map_cols, r = hex / map_cols;
  // Odd columns on grid 1 sit half a location lower: hex 13 on 10 columns is c 3, r 1, giving
  // (290, 200) when squeezed.
  if (grid_type == 1) return {(squeezed() ? 80 : 100) * c + 50, 100 * r + 50 + (c & 1 ? 50 : 0)};
  if (grid_type == 2) return {100 * c + 50 + (r & 1 ? 50 : 0), (squeezed() ? 80 : 100) * r + 50};
  return {100 * c + 50, 100 * r + 50};
}

// The location holding a point of the plane, -1 for none.
int location(long x, long y) {
  if (x < 0 || y < 0) return -1;
  long c = 0, r = 0;
  if (grid_type == 1) {
    c = x / (squeezed() ? 80 : 100);
    // Odd columns start 50 lower, so a point above that offset belongs to no location.
    const long yy = (c & 1) ? y - 50 : y;
    if (yy < 0) return -1;
    r = yy / 100;
  } else if (grid_type == 2) {
    r = y / (squeezed() ? 80 : 100);
    const long xx = (r & 1) ? x - 50 : x;
    if (xx < 0) return -1;
    c = xx / 100;
  } else {
    c = x / 100;
    r = y / 100;
  }
  // Negative points were already refused, so this covers points past the last column or row.
  if (c >= map_cols || r >= map_rows) return -1;
  return static_cast<int>(r * map_cols + c);
}

bool has_record(int s) {
  // A symbol counts as a layer only if it indexes both the terrain symbols and los_vals_array.
  return s >= 0 && s < terrain_sym_count && static_cast<std::size_t>(s) < los_vals_array.size();
}

int ground(int hex) {
  const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
  // With terrain elevations on, the primary symbol's base elevation replaces the location's own.
  if (use_terrain_elevations && has_record(h.primary_symbol))
    return los_vals_array[static_cast<std::size_t>(h.primary_symbol)].base_elevation;
  return h.elevation;
}

}  // namespace

int los_reference_step(int spotter, int target) {
  const P a = centre(spotter), b = centre(target);
  const bool along_x = std::labs(b.x - a.x) >= std::labs(b.y - a.y);
  if (squeezed() && along_x && grid_type == 1) return 40;
  if (squeezed() && !along_x && grid_type == 2) return 40;
  return 50;
}

LosReference los_reference(int spotter, int target, int spotter_agl, int target_agl) {
  LosReference out;
  int left = spotter, right = target, left_agl = spotter_agl, right_agl = target_agl;
  // The ends and their heights above ground are swapped together, so the left end has the smaller
  // column.
  if (spotter % map_cols > target % map_cols) {
    left = target;
    right = spotter;
    left_agl = target_agl;
    right_agl = spotter_agl;
  }
  const P a = centre(left), b = centre(right);
  const long dx = b.x - a.x, dy = b.y - a.y;
  // A vertical line gets a steep finite slope, and a flat one is nudged to 0.001, so the division
  // at x never divides by zero.
  float slope = dx == 0 ? (dy <= 0 ? -1000.0f : 1000.0f) : static_cast<float>(dy) / static_cast<float>(dx);
  if (slope == 0.0f) slope = 0.001f;
  const float intercept = static_cast<float>(b.y) - static_cast<float>(b.x) * slope;
  const bool along_x = std::labs(dx) >= std::labs(dy);
  const long from = along_x ? a.x : a.y, to = along_x ? b.x : b.y;
  const long dir = to >= from ? 1 : -1;
  for (long w = from;; w += dir) {
    long x = 0, y = 0;
    if (along_x) {
      x = w;
      y = static_cast<long>(static_cast<float>(x) * slope + intercept);
    } else {
      y = w;
      x = static_cast<long>((static_cast<float>(y) - intercept) / slope);
    }
    // The ends are set to their exact centres so that float rounding cannot put them in a
    // neighbour.
    if (w == from) {
      x = a.x;
      y = a.y;
    }
    if (w == to) {
      x = b.x;
      y = b.y;
    }
    const int hex = location(x, y);
    if (hex >= 0) {
      // Points off the board are dropped, and consecutive points in one location lengthen its run.
      if (!out.runs.empty() && out.runs.back().hex == hex)
        ++out.runs.back().length;
      else
        out.runs.push_back({hex, 1});
    }
    if (w == to) break;
  }
  // The ground and layer rule over the locations met, the right end excepted.
  const double distance = (dx == 0 || dy == 0)
                              ? static_cast<double>(std::labs(dx) + std::labs(dy))
                              : std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  // Each end's height is its height above ground plus ground plus 0.05, and g is the drop per unit
  // of distance.
  const float hs = static_cast<float>(left_agl) + static_cast<float>(ground(left)) + 0.05f;
  const float ht = static_cast<float>(right_agl) + static_cast<float>(ground(right)) + 0.05f;
  const float g = distance > 0 ? (hs - ht) / static_cast<float>(distance) : 0.0f;
  // block is at least 1, so the percent below never divides by zero.
  const int block = std::max(1, los_points_to_block);
  int sum = 0;
  for (std::size_t i = 0; i < out.runs.size(); ++i) {
    const int hex = out.runs[i].hex;
    const P c = centre(hex);
    const double ex = static_cast<double>(c.x - a.x), ey = static_cast<double>(c.y - a.y);
    const int d = static_cast<int>(std::sqrt(ex * ex + ey * ey));
    // Away from the right end, the line's height is hs less the centre's distance from the left
    // end times g.
    const float line = hex == right ? ht : hs - static_cast<float>(d) * g;
    const float level = static_cast<float>(ground(hex));
    if (line < level) {
      out.blocked = true;
      break;
    }
    if (hex == right) break;
    const int gl = static_cast<int>(level), li = static_cast<int>(line);
    if (gl > li) {
      out.blocked = true;
      break;
    }
    const hex_struct& h = hex_array[static_cast<std::size_t>(hex)];
    std::vector<int> layers;
    if (has_record(h.primary_symbol)) layers.push_back(h.primary_symbol);
    if (has_record(h.secondary_symbol)) layers.push_back(h.secondary_symbol);
    // From 8 up, the location's entries in hex_attribute_array add further layers.
    if (h.feature_flags >= 8)
      for (const hex_attr_struct& at : hex_attribute_array)
        if (at.hex == hex && has_record(at.symbol)) layers.push_back(at.symbol);
    float points = 0;
    for (int s : layers) {
      const los_vals_struct& v = los_vals_array[static_cast<std::size_t>(s)];
      // A layer counts only when its height above the truncated ground passes the truncated line,
      // and its points are scaled by the spot or target percent at those ends.
      if (v.height + gl <= li) continue;
      const int f = hex == spotter ? v.spot_percent : hex == target ? v.target_percent : 100;
      points += static_cast<float>(v.block_points) * static_cast<float>(f) / 100.0f;
    }
    sum += static_cast<int>(std::floor(points));
  }
  // A blocked line is forced past block so the percent caps at 100; otherwise block 10 and sum 4
  // give 40.
  if (out.blocked) sum = block + 1;
  out.percent = static_cast<int>(std::min<long long>(100, static_cast<long long>(sum) * 100 / block));
  out.blocked = out.blocked || out.percent >= 100;
  return out;
}

}  // namespace kvrgame::test
