/*
 * Holds the current tool settings and turns clicks on hexes into board edits: symbols, elevations,
 * flood fills with an undo copy, hex lines made from two clicks, and toggling the hexside under
 * the pointer. Hex-line clicks form a two-state sequence in line_click_state, and staging_hexline
 * carries the start hex between clicks. Edits set map_changed. The zoom and view helpers keep
 * upper_left_hex on an even column and row.
 */
#include "boardeditor/board/edit_modes.h"

#include <algorithm>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"

namespace kvrmap {

int edit_mode = 6;
int previous_mode = 6;
int current_symbol = 0;
int current_elevation = 0;
std::uint8_t current_line_type = 0;
int hexside_mode = 2;
int selected_hex = no_hex;
// 1 waits for a first hex; 2 means staging_hexline holds the start hex.
int line_click_state = 1;
// The hexside that ToggleHotHexSide toggles: the hex that owns the side, and the side's bit.
int hot_side_hex = no_hex;
std::uint8_t hot_side_bits = 0;
// The filled field of every hex as it stood before the last fill.
std::vector<int> fill_undo;

namespace {

// Any kind other than primary reads and writes the elevation.
int& value_of(hex_struct& h, FillKind kind) {
  return kind == FillKind::primary ? h.primary_symbol : h.elevation;
}

}  // namespace

void PlacePrimarySymbol(int hex) {
  if (!OnBoard(hex)) return;
  hex_array[static_cast<std::size_t>(hex)].primary_symbol = current_symbol;
  map_changed = 1;
}

void PlaceSecondarySymbol(int hex) {
  if (!OnBoard(hex)) return;
  auto& h = hex_array[static_cast<std::size_t>(hex)];
  if (h.secondary_symbol == current_symbol) return;
  map_changed = 1;
  // An empty secondary slot takes the symbol directly; an occupied one keeps its symbol and gets
  // the new one as an attribute record.
  if (h.secondary_symbol == no_hex) {
    h.secondary_symbol = current_symbol;
  } else {
    staging_attribute = hex_attr_struct{hex, current_symbol};
    AddAttribute();
  }
}

void SetHexElevation(int hex) {
  if (!OnBoard(hex)) return;
  hex_array[static_cast<std::size_t>(hex)].elevation = current_elevation;
  map_changed = 1;
}

// Flood fill over columns and rows with four steps each: left, right, up and down. It reaches
// every cell linked to start through cells whose value is not n, not only cells holding start's
// value. For example, with n 2, values {1,1,2 / 1,3,2}, 3 columns and start 0, it reaches cells 0,
// 1, 3 and 4. An invalid start, or a start already holding n, gives all zeros. An explicit stack
// replaces recursion.
std::vector<char> FillRegion(const std::vector<int>& values, int cols, int rows, int start, int n) {
  std::size_t count = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
  std::vector<char> reached(count, 0);
  if (start < 0 || static_cast<std::size_t>(start) >= count || values.size() < count) return reached;
  if (values[static_cast<std::size_t>(start)] == n) return reached;
  std::vector<int> todo{start};
  reached[static_cast<std::size_t>(start)] = 1;
  auto visit = [&](int c, int r) {
    if (c < 0 || c >= cols || r < 0 || r >= rows) return;
    std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
    if (reached[i] || values[i] == n) return;
    reached[i] = 1;
    todo.push_back(static_cast<int>(i));
  };
  while (!todo.empty()) {
    int i = todo.back();
    todo.pop_back();
    int r = i / cols, c = i % cols;
    visit(c - 1, r);
    visit(c + 1, r);
    visit(c, r - 1);
    visit(c, r + 1);
  }
  return reached;
}

void FillHexes(FillKind kind, int hex) {
  if (!OnBoard(hex)) return;
  int n = kind == FillKind::primary ? current_symbol : current_elevation;
  map_changed = 1;
  // The undo copy is taken before anything changes.
  fill_undo.resize(hex_array.size());
  for (std::size_t i = 0; i < hex_array.size(); ++i) fill_undo[i] = value_of(hex_array[i], kind);
  int first = fill_undo.empty() ? n : fill_undo[0];
  // When every hex holds the same value, the whole board is set at once without a flood.
  if (std::all_of(fill_undo.begin(), fill_undo.end(), [&](int v) { return v == first; })) {
    for (auto& h : hex_array) value_of(h, kind) = n;
    return;
  }
  std::vector<char> reached = FillRegion(fill_undo, map_cols, map_rows, hex, n);
  for (std::size_t i = 0; i < hex_array.size() && i < reached.size(); ++i)
    if (reached[i]) value_of(hex_array[i], kind) = n;
}

// Restores the chosen field from fill_undo. The kind must match the fill's kind, and map_changed
// is left as it is.
void UndoFill(FillKind kind) {
  for (std::size_t i = 0; i < hex_array.size() && i < fill_undo.size(); ++i)
    value_of(hex_array[i], kind) = fill_undo[i];
}

int HexLineBearing(int grid, int position, bool hex_set_cells) {
  static constexpr int columns_hex[6] = {0, 2, 6, 8, 10, 14};
  static constexpr int columns_square[6] = {0, 3, 5, 8, 11, 13};
  static constexpr int rows_hex[6] = {2, 4, 6, 10, 12, 14};
  static constexpr int rows_square[6] = {1, 4, 7, 9, 12, 15};
  // On squares, positions 1 to 8 map to bearings 0 to 14 in steps of 2; for example, position 3
  // gives 4. Any other grid or position gives -1.
  if (grid == 3) return position >= 1 && position <= 8 ? (position - 1) * 2 : -1;
  if (position < 1 || position > 6) return -1;
  if (grid == 1) return (hex_set_cells ? columns_hex : columns_square)[position - 1];
  if (grid == 2) return (hex_set_cells ? rows_hex : rows_square)[position - 1];
  return -1;
}

void BearingBits(int bearing, std::uint8_t& directions, std::uint8_t& flags) {
  directions = flags = 0;
  if (bearing < 0 || bearing > 15) return;
  // Bearings 0 to 7 set bit 1 << bearing in directions. Bearings 8 to 15 set flags from the top
  // bit down, so 8 gives 128 and 10 gives 32.
  if (bearing < 8)
    directions = static_cast<std::uint8_t>(1 << bearing);
  else
    flags = static_cast<std::uint8_t>(1 << (7 - (bearing - 8)));
}

void StartHexLines() {
  line_click_state = 1;
}

bool HexLineClick(int hex) {
  if (!OnBoard(hex)) return false;
  // The first click only records the start hex and the current line type.
  if (line_click_state != 2) {
    staging_hexline = hexline_struct{hex, current_line_type, 0, 0};
    line_click_state = 2;
    return false;
  }
  map_changed = 1;
  int source = staging_hexline.hex;
  int position = NeighbourSide(source, hex, grid_type);
  int bearing = HexLineBearing(grid_type, position, hex_set != 0);
  // When the second hex is not a neighbour, or has no bearing, it becomes the new start instead.
  if (position == 0 || bearing < 0) {
    staging_hexline.hex = hex;
    return false;
  }
  std::uint8_t type = staging_hexline.line_type;
  hexline_struct out{source, type, 0, 0};
  BearingBits(bearing, out.directions, out.directions_2);
  hexline_struct back{hex, type, 0, 0};
  // The opposite end gets the reverse bearing, 8 apart modulo 16. For example, bearing 4 is paired
  // with 12, which sets bit 8 in directions_2.
  BearingBits((bearing + 8) % 16, back.directions, back.directions_2);
  staging_hexline = out;
  AddHexLine();
  staging_hexline = back;
  AddHexLine();
  // The clicked hex becomes the next start, so further clicks continue the line.
  staging_hexline = hexline_struct{hex, type, 0, 0};
  return true;
}

// dx and dy are the pointer's offset inside a cell of W x H. Each side is stored on one hex: on
// squares, the bottom side is bit 128 of the hex below, and the right side is bit 64 of the hex to
// the right. A side whose owning hex is off the board gives none. For example, with W = H = 30, dx
// 15 and dy 25 fall in the bottom band, which gives the hex below with bit 128.
HexSide HexSideAt(int hex, int dx, int dy, int W, int H) {
  HexSide none;
  if (!OnBoard(hex) || map_cols <= 0 || dx < 0 || dy < 0) return none;
  int row = hex / map_cols, col = hex % map_cols;
  // The side belongs to the hex at (col + dc, row + dr), which must be on the board.
  auto side = [&](int dc, int dr, int bit) {
    int c = col + dc, r = row + dr;
    if (c < 0 || c >= map_cols || r < 0 || r >= map_rows) return none;
    return HexSide{r * map_cols + c, static_cast<std::uint8_t>(bit)};
  };
  bool top = dy <= H / 3, bottom = dy >= 2 * H / 3;
  if (grid_type == 3) {
    if ((top || bottom) && dx >= W / 6 && dx < 5 * W / 6) return top ? side(0, 0, 128) : side(0, 1, 128);
    if (dy < H) {
      if (dx <= W / 6) return side(0, 0, 64);
      if (dx >= 5 * W / 6) return side(1, 0, 64);
    }
    return none;
  }
  if (grid_type == 1) {
    if ((top || bottom) && dx > W / 5 + 1) return top ? side(0, 0, 4) : side(0, 1, 4);
    if (dx <= W / 5 + 1) return dy < H / 2 ? side(0, 0, 2) : side(0, 0, 1);
    return none;
  }
  if (grid_type == 2) {
    bool left = dx <= W / 3, right = dx >= 2 * W / 3;
    if ((left || right) && dy > H / 5 + 1) return left ? side(0, 0, 16) : side(1, 0, 16);
    // The upper-right edge belongs to the hex in the row above, one column further right on odd
    // rows.
    if (dy <= H / 5 + 1) return dx < W / 2 ? side(0, 0, 32) : side(row % 2 != 0 ? 1 : 0, -1, 8);
    return none;
  }
  return none;
}

// The rectangle around a side's bit drawn at cell origin (x, y); an unknown bit gives an empty
// rectangle.
gdi::Rect HexSideHighlight(std::uint8_t bit, int x, int y, int W, int H) {
  auto rect = [](int left, int top, int width, int height) { return gdi::Rect{left, top, left + width, top + height}; };
  switch (bit) {
    case 1: return rect(x - 2, y + H / 2, W / 5 + 4, H / 2);
    case 2: return rect(x - 2, y, W / 5 + 4, H / 2);
    case 4: return rect(x + W / 5, y - H / 4, 4 * H / 5, H / 2);
    case 8: return rect(x, y + H - H / 4, W / 2, H / 2);
    case 16: return rect(x - W / 4, y + H / 5, W / 2, 4 * H / 5);
    case 32: return rect(x, y - 2, W / 2, H / 5 + 4);
    case 64: return rect(x - W / 6 - 2, y, W / 3 + 4, H);
    case 128: return rect(x, y - H / 6 - 2, W, H / 3 + 4);
    default: return gdi::Rect{};
  }
}

bool ToggleHotHexSide() {
  // A hexside of a line type the board does not have would be stored and never drawn.
  if (current_line_type >= line_type_count() - 1) return false;
  // The edit is counted only when the toggle succeeds.
  if (!ToggleHexSide(hot_side_hex, hot_side_bits, current_line_type)) return false;
  map_changed = 1;
  return true;
}

bool HexsideClickOpensDialog() {
  // The zoom level is capped at 2 for the table lookup.
  return hexside_mode == 1 || terrain_cell_width[std::min<int>(zoom_level, 2)] < 15;
}

void ZoomInAtHex(int hex, int view_width, int view_height, const int x_step[3], const int y_step[3]) {
  if (zoom_level >= 2 || !OnBoard(hex)) return;
  ++zoom_level;
  int z = zoom_level;
  int row = hex / map_cols, col = hex % map_cols;
  // Centres the hex by stepping back half the visible columns and rows; a step of 0 or less counts
  // as nothing visible. For example, column 20 with 400 / 20 = 20 visible columns gives 10.
  int c = col - (x_step[z] > 0 ? view_width / x_step[z] : 0) / 2;
  int r = row - (y_step[z] > 0 ? view_height / y_step[z] : 0) / 2;
  c = std::max(c, 0);
  r = std::max(r, 0);
  // Odd values are rounded up to keep the view's corner on an even column and row.
  if (c % 2) ++c;
  if (r % 2) ++r;
  upper_left_hex = r * map_cols + c;
}

void KeepViewOnBoard(int view_cols, int view_rows) {
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  // A view at (0, 0) is left there. Any other corner is pulled back so the view ends at the
  // board's edge; for example, 50 columns, 20 visible and c 41 give 30.
  if (c != 0 || r != 0) {
    if (c + view_cols > map_cols) c = map_cols - view_cols;
    if (r + view_rows > map_rows) r = map_rows - view_rows;
  }
  c = std::max(c, 0);
  r = std::max(r, 0);
  // Clamped to 0 first, then rounded down to an even column and row.
  if (c % 2) --c;
  if (r % 2) --r;
  upper_left_hex = r * map_cols + c;
}

void ResetEditModes() {
  edit_mode = 6;
  previous_mode = 6;
  current_symbol = 0;
  current_elevation = 0;
  current_line_type = 0;
  hexside_mode = 2;
  selected_hex = no_hex;
  line_click_state = 1;
  hot_side_hex = no_hex;
  hot_side_bits = 0;
  fill_undo.clear();
}

}  // namespace kvrmap
