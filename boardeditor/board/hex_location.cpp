/*
 * Finds which printed map sheet holds a board hex and builds its label. HexLocationText splits the
 * hex into the board's column and row, then tries the sheets in array order with SheetContainsHex;
 * the first sheet that holds the hex supplies the name. SheetContainsHex stores the hex's offsets
 * from that sheet's first column and row in sheet_col_offset and sheet_row_offset. The two label
 * functions read those shared globals, so they give the right text only when called straight after
 * a successful SheetContainsHex for the same sheet.
 */
#include "boardeditor/board/hex_location.h"

#include <cstring>

#include "boardeditor/board/board_model.h"

namespace kvrmap {

int sheet_col_offset = 0;
int sheet_row_offset = 0;

namespace {

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

// Always returns true, so it can close an && chain in the hold tests. The offsets change only when
// the range test before it has passed.
bool set_offsets(int dc, int dr) {
  sheet_col_offset = dc;
  sheet_row_offset = dr;
  return true;
}

// The shifted half of a hex grid: which columns (or rows) sit half a cell lower (or further right) follows
// the parity of the sheet's first one, turned over by style bit 0x40.
bool hex_columns_hold(const mapsheet_struct& s, int c, int r) {
  int fc = s.first_col, fr = s.first_row, lr = s.last_row;
  if (!in_range(c, fc, s.last_col)) return false;
  bool other = (s.style & 0x40) != 0;
  bool fc_odd = fc % 2 != 0, c_odd = c % 2 != 0;
  // Example: a sheet with first_col 3 (odd), first_row 1 and last_row 10, with style bit 0x40 set.
  // Its even column 4 holds rows 2 to 11, and row 2 gives row offset 0.
  if (other && fc_odd && !c_odd) return in_range(r, fr + 1, lr + 1) && set_offsets(c - fc, r - fr - 1);
  // Example: first_col 2 (even), first_row 1, last_row 10, bit 0x40 clear. The odd column 3 holds
  // rows 0 to 9, and row 0 gives row offset 0.
  if (!other && !fc_odd && c_odd) return in_range(r, fr - 1, lr - 1) && set_offsets(c - fc, r - fr + 1);
  return in_range(r, fr, lr) && set_offsets(c - fc, r - fr);
}

bool hex_rows_hold(const mapsheet_struct& s, int c, int r) {
  int fc = s.first_col, fr = s.first_row, lc = s.last_col;
  if (!in_range(r, fr, s.last_row)) return false;
  bool other = (s.style & 0x40) != 0;
  bool fr_odd = fr % 2 != 0, r_odd = r % 2 != 0;
  // This mirrors hex_columns_hold with rows and columns swapped. Here the shift applies without
  // bit 0x40 when the first row is odd and the hex's row is even.
  if (!other && fr_odd && !r_odd) return in_range(c, fc + 1, lc + 1) && set_offsets(c - fc - 1, r - fr);
  if (other && !fr_odd && r_odd) return in_range(c, fc - 1, lc - 1) && set_offsets(c - fc + 1, r - fr);
  return in_range(c, fc, lc) && set_offsets(c - fc, r - fr);
}

// Example: first 1, offset 4, counting up, digits, width 2 gives "05". Counting down from 10 by 4
// gives "06". Letters are padded with spaces instead of zeros.
std::string label(int first, int offset, bool increasing, bool numeric, int width) {
  long long value = increasing ? static_cast<long long>(first) + offset : static_cast<long long>(first) - offset;
  std::string text = numeric ? std::to_string(value) : NumberToLetters(static_cast<int>(value));
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), numeric ? '0' : ' ');
  return text;
}

const mapsheet_struct* sheet_at(int sheet) {
  if (sheet < 0 || sheet >= mapsheet_count()) return nullptr;
  return &mapsheet_array[static_cast<std::size_t>(sheet)];
}

}  // namespace

// The sheet is refused at once when it is unknown, has style 0, or the point lies more than one
// cell outside its rectangle. The one-cell margin lets the half-cell shift of a hex grid reach
// past the sheet's edges. grid_type 3 tests the plain rectangle.
int SheetContainsHex(int sheet, int column, int row) {
  const mapsheet_struct* s = sheet_at(sheet);
  if (!s || s->style == 0) return 0;
  if (!in_range(column, s->first_col - 1, s->last_col + 1) || !in_range(row, s->first_row - 1, s->last_row + 1))
    return 0;
  bool held = false;
  if (grid_type == 3)
    held = in_range(column, s->first_col, s->last_col) && in_range(row, s->first_row, s->last_row) &&
           set_offsets(column - s->first_col, row - s->first_row);
  else if (grid_type == 2)
    held = hex_rows_hold(*s, column, row);
  else
    held = hex_columns_hold(*s, column, row);
  return held ? 1 : 0;
}

std::string SheetColumnLabel(int sheet) {
  const mapsheet_struct* s = sheet_at(sheet);
  if (!s) return {};
  // Style bits 0x10 and 4 choose counting up and digits for columns; 0x20 and 8 do the same for
  // rows.
  return label(s->first_col_label, sheet_col_offset, (s->style & 0x10) != 0, (s->style & 4) != 0, s->col_chars);
}

std::string SheetRowLabel(int sheet) {
  const mapsheet_struct* s = sheet_at(sheet);
  if (!s) return {};
  return label(s->first_row_label, sheet_row_offset, (s->style & 0x20) != 0, (s->style & 8) != 0, s->row_chars);
}

std::string HexLocationText(int hex) {
  // Without sheets, or with no column count to divide by, the bare hex number is returned.
  if (mapsheets_exist == 0 || map_cols <= 0) return std::to_string(hex);
  int column = hex % map_cols;
  int row = hex / map_cols;
  // The first sheet with style 0 ends the search, so sheets after it are never tried.
  for (int i = 0; i < mapsheet_count() && mapsheet_array[static_cast<std::size_t>(i)].style != 0; ++i) {
    if (!SheetContainsHex(i, column, row)) continue;
    const auto& s = mapsheet_array[static_cast<std::size_t>(i)];
    // sheet_name need not end in a NUL; strnlen stops at the array's size.
    std::string text(s.sheet_name, strnlen(s.sheet_name, sizeof s.sheet_name));
    text += ' ';
    // Style bit 2 puts the column label first; otherwise the row label comes first.
    if (s.style & 2)
      text += SheetColumnLabel(i) + SheetRowLabel(i);
    else
      text += SheetRowLabel(i) + SheetColumnLabel(i);
    return text;
  }
  return "Off-Board";
}

}  // namespace kvrmap
