/*
 * Names board locations by map sheet and reads such names back, using the loaded board's globals.
 * A location splits into column location % map_cols and row location / map_cols; the first live
 * sheet whose range, moved by sheet_shift for staggered lines, holds it gives local indexes, and
 * its style bits choose letters or numbers, label direction and part order. sheet_location_to_hex
 * runs these steps backwards, then checks the result by running sheet_holds forwards again.
 */
#include "game/view/location_names.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "game/data/model/board.h"

namespace kvrgame {

namespace {

// Style bits of a sheet; a style of 0 ends the live sheets for sheet_count.
enum : std::uint8_t {
  sheet_live = 0x01,
  sheet_column_first = 0x02,
  sheet_columns_numbered = 0x04,
  sheet_rows_numbered = 0x08,
  sheet_columns_increase = 0x10,
  sheet_rows_increase = 0x20,
  sheet_own_stagger = 0x40,
};

bool odd(int v) {
  return (v & 1) != 0;
}

// How far a sheet's rows (hex columns) or columns (hex rows) are moved in a line of this parity, so that
// its numbering follows its own printed stagger rather than the board's.
int sheet_shift(const mapsheet_struct& s, int c, int r) {
  // Nonzero only when the sheet's first line and the given line differ in parity as the
  // own-stagger bit selects. Example, grid 1: own stagger, first_col 3, column 4 gives 1, so that
  // column's rows run from first_row + 1 to last_row + 1.
  const bool own = (s.style & sheet_own_stagger) != 0;
  if (grid_type == 1) {
    if (own && odd(s.first_col) && !odd(c)) return 1;
    if (!own && !odd(s.first_col) && odd(c)) return -1;
  } else if (grid_type == 2) {
    if (own && !odd(s.first_row) && odd(r)) return -1;
    if (!own && odd(s.first_row) && !odd(r)) return 1;
  }
  return 0;
}

// Whether the sheet holds (c, r), with its local column and row.
bool sheet_holds(const mapsheet_struct& s, int c, int r, int& lc, int& lr) {
  // The shift moves the tested range of rows (grid 1) or columns (grid 2) and is taken off the
  // local index, so local 0 is the lowest line in that moved range.
  const int shift = sheet_shift(s, c, r);
  if (grid_type == 1) {
    if (c < s.first_col || c > s.last_col || r < s.first_row + shift || r > s.last_row + shift) return false;
    lc = c - s.first_col;
    lr = r - s.first_row - shift;
  } else if (grid_type == 2) {
    if (r < s.first_row || r > s.last_row || c < s.first_col + shift || c > s.last_col + shift) return false;
    lr = r - s.first_row;
    lc = c - s.first_col - shift;
  } else {
    if (c < s.first_col || c > s.last_col || r < s.first_row || r > s.last_row) return false;
    lc = c - s.first_col;
    lr = r - s.first_row;
  }
  return true;
}

// The row label field is 16 bits wide in this program's numbering.
int row_label_base(const mapsheet_struct& s) {
  // Only the low 16 bits count, read unsigned: a stored -1 becomes 65535.
  return static_cast<std::uint16_t>(s.first_row_label);
}

// Pads a shorter part on the left with zeros for numbers or blanks for letters, and cuts a longer
// one to its last width characters: 7 at width 2 gives 07, 123 gives 23.
std::string fitted(std::string part, int width, bool decimal) {
  if (width <= 0) return "";
  const auto w = static_cast<std::size_t>(width);
  if (part.size() < w) return std::string(w - part.size(), decimal ? '0' : ' ') + part;
  return part.substr(part.size() - w);
}

std::string label_part(int label, bool decimal, int width) {
  return fitted(decimal ? std::to_string(label) : column_letters(label), width, decimal);
}

// A typed decimal part: leading blanks and a sign allowed, reading stops at the first other character.
int decimal_value(const std::string& part) {
  // Digits stop being added once the value reaches 100000000, so it fits an int; text without
  // digits gives 0.
  std::size_t i = 0;
  while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
  bool negative = false;
  if (i < part.size() && (part[i] == '-' || part[i] == '+')) negative = part[i++] == '-';
  long long v = 0;
  while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])) && v < 100000000)
    v = v * 10 + (part[i++] - '0');
  return static_cast<int>(negative ? -v : v);
}

// A typed letter part (blanks before it allowed): A 0, Z 25, AA 26; -1 for no letters.
int letters_value(const std::string& part) {
  // Any non-letter after the blanks, a trailing blank included, gives -2; AB reads 1, then 1 * 26
  // + 2 = 28, less 1 is 27.
  std::size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  long long v = 0;
  for (; i < part.size() && v < 100000000; ++i) {
    const int ch = std::toupper(static_cast<unsigned char>(part[i]));
    if (ch < 'A' || ch > 'Z') return -2;
    v = v * 26 + (ch - 'A' + 1);
  }
  return static_cast<int>(v - 1);
}

// The live sheets: those before the first record whose style is 0.
int sheet_count() {
  int n = 0;
  while (n < static_cast<int>(mapsheet_array.size()) &&
         mapsheet_array[static_cast<std::size_t>(n)].style != 0)
    ++n;
  return n;
}

}  // namespace

// Each step takes (v - 1) % 26 as the next letter leftward and (v - 1) / 26 as the rest: 27
// becomes v 28, giving B, then v 1, giving A, so AB.
std::string column_letters(int label) {
  if (label < 0) return "";
  std::string s;
  for (long long v = static_cast<long long>(label) + 1; v > 0; v = (v - 1) / 26)
    s.insert(s.begin(), static_cast<char>('A' + (v - 1) % 26));
  return s;
}

int int_power(int base, int exponent) {
  if (exponent < 0 || exponent > 6) return -1;
  int v = 1;
  for (int i = 0; i < exponent; ++i) v *= base;
  return v;
}

std::string hex_location_text(int location) {
  if (!map_uses_mapsheets) return std::to_string(location);
  if (map_cols <= 0 || location < 0) return "Off-Board";
  const int c = location % map_cols, r = location / map_cols;
  const int sheets = sheet_count();
  for (int i = 0; i < sheets; ++i) {
    const mapsheet_struct& s = mapsheet_array[static_cast<std::size_t>(i)];
    int lc = 0, lr = 0;
    if (!sheet_holds(s, c, r, lc, lr)) continue;
    const int col_label =
        (s.style & sheet_columns_increase) ? s.first_col_label + lc : s.first_col_label - lc;
    const int row_label = (s.style & sheet_rows_increase) ? row_label_base(s) + lr : row_label_base(s) - lr;
    const std::string col = label_part(col_label, (s.style & sheet_columns_numbered) != 0, s.col_chars);
    const std::string row = label_part(row_label, (s.style & sheet_rows_numbered) != 0, s.row_chars);
    // strnlen keeps the copy inside the name field when it has no zero byte.
    const std::string name(s.sheet_name, strnlen(s.sheet_name, sizeof s.sheet_name));
    // Example: sheet B, column first, letter columns increasing from 0 at width 1, numbered rows
    // increasing from 1 at width 2; local column 2, row 4 give C and 05, so B C05.
    return name + " " + ((s.style & sheet_column_first) ? col + row : row + col);
  }
  return "Off-Board";
}

int sheet_location_to_hex(int sheet, const std::string& text) {
  // The text must be exactly the two part widths long, as fitted pads them.
  if (sheet < 0 || sheet >= sheet_count() || map_cols <= 0) return end_location;
  const mapsheet_struct& s = mapsheet_array[static_cast<std::size_t>(sheet)];
  if (text.size() != static_cast<std::size_t>(s.col_chars) + s.row_chars) return end_location;
  const bool column_first = (s.style & sheet_column_first) != 0;
  const std::string col = column_first ? text.substr(0, s.col_chars) : text.substr(s.row_chars);
  const std::string row = column_first ? text.substr(s.col_chars) : text.substr(0, s.row_chars);
  const int col_value = (s.style & sheet_columns_numbered) ? decimal_value(col) : letters_value(col);
  const int row_value = (s.style & sheet_rows_numbered) ? decimal_value(row) : letters_value(row);
  const int lc =
      (s.style & sheet_columns_increase) ? col_value - s.first_col_label : s.first_col_label - col_value;
  const int lr =
      (s.style & sheet_rows_increase) ? row_value - row_label_base(s) : row_label_base(s) - row_value;
  int c = s.first_col + lc, r = s.first_row + lr;
  // The shift depends only on the column's parity in grid 1 or the row's in grid 2, which adding
  // it leaves unchanged, so it can be taken first.
  if (grid_type == 1) r += sheet_shift(s, c, r);
  if (grid_type == 2) c += sheet_shift(s, c, r);
  int check_c = 0, check_r = 0;
  // Reading forwards again rejects labels outside the sheet's range, such as a value before its
  // first label.
  if (!sheet_holds(s, c, r, check_c, check_r) || check_c != lc || check_r != lr) return end_location;
  if (c < 0 || c >= map_cols || r < 0 || r >= map_rows) return end_location;
  return c + r * map_cols;
}

int neighbour_hex(int location, int direction) {
  if (direction < 0 || direction > 9) return location;
  if (map_cols <= 0) return off_board_side;
  int c = location % map_cols, r = location / map_cols;
  const int dc_left = -1, dc_right = 1;
  // Directions a grid has no neighbour in (4 and 6 in grid 1, 2 and 8 in grid 2, and 0 and 5
  // everywhere) leave c and r unchanged, giving the location itself.
  switch (grid_type) {
    case 1: {
      // Odd columns stand half a hex lower than even ones.
      const bool oc = odd(c);
      // Example: column 3 (odd), row 5, direction 3 gives column 4, row 6; column 4, row 5,
      // direction 9 gives column 5, row 4.
      switch (direction) {
        case 1:
          if (oc) ++r;
          c += dc_left;
          break;
        case 2:
          ++r;
          break;
        case 3:
          if (oc) ++r;
          c += dc_right;
          break;
        case 7:
          if (!oc) --r;
          c += dc_left;
          break;
        case 8:
          --r;
          break;
        case 9:
          if (!oc) --r;
          c += dc_right;
          break;
        default:
          break;
      }
      break;
    }
    case 2: {
      // Odd rows stand half a hex further right than even ones.
      const bool orow = odd(r);
      // Example: row 4 (even), column 6, direction 1 gives column 5, row 5; row 5 (odd), column 6,
      // direction 3 gives column 7, row 6.
      switch (direction) {
        case 1:
          if (!orow) --c;
          ++r;
          break;
        case 3:
          if (orow) ++c;
          ++r;
          break;
        case 4:
          --c;
          break;
        case 6:
          ++c;
          break;
        case 7:
          if (!orow) --c;
          --r;
          break;
        case 9:
          if (orow) ++c;
          --r;
          break;
        default:
          break;
      }
      break;
    }
    default:
      switch (direction) {
        case 1:
          ++r;
          --c;
          break;
        case 2:
          ++r;
          break;
        case 3:
          ++r;
          ++c;
          break;
        case 4:
          --c;
          break;
        case 6:
          ++c;
          break;
        case 7:
          --r;
          --c;
          break;
        case 8:
          --r;
          break;
        case 9:
          --r;
          ++c;
          break;
        default:
          break;
      }
      break;
  }
  // Columns are tested first, so a corner step off a side and the top or bottom reports
  // off_board_side.
  if (c < 0 || c >= map_cols) return off_board_side;
  if (r < 0) return off_board_above;
  if (r >= map_rows) return off_board_below;
  return c + r * map_cols;
}

int hexside_types_toward(int location, int neighbour, int direction, int (&types)[max_shared_hexsides + 1]) {
  (void)location;
  // Set before any early return, so the list is always terminated.
  types[0] = -1;
  if (hexside_array.empty() || line_type_count() == 0) return 0;
  if (neighbour >= off_board_below || neighbour < 0) return 0;
  std::uint8_t bit = 0;
  // Each grid gives a side bit to only some directions (2, 3, 9; 3, 6, 9; square 2, 6); any other
  // returns 0 without a search.
  if (grid_type == 1)
    bit = direction == 2 ? 4 : direction == 3 ? 2 : direction == 9 ? 1 : 0;
  else if (grid_type == 2)
    bit = direction == 3 ? 32 : direction == 6 ? 16 : direction == 9 ? 8 : 0;
  else
    bit = direction == 2 ? 128 : direction == 6 ? 64 : 0;
  if (bit == 0) return 0;
  int n = 0;
  for (const hexside_struct& h : hexside_array) {
    // The search ends at the first end_location record; capping at 50 keeps room for the -1.
    if (h.hex == end_location || n >= max_shared_hexsides) break;
    if (h.hex == neighbour && (h.sides & bit) != 0) types[n++] = h.line_type;
  }
  types[n] = -1;
  return n;
}

int line_type_count() {
  // An empty array gives 0, which hexside_types_toward treats as no hexsides.
  int n = 0;
  while (n < static_cast<int>(hexline_type_array.size()) &&
         hexline_type_array[static_cast<std::size_t>(n)].pen_style != 0)
    ++n;
  return n;
}

}  // namespace kvrgame
