#pragma once
// The location of a hex as the printed map sheets of a paper game name it: the sheet's name and the hex's
// column and row labels on that sheet, or the hex number on a board without sheets.

#include <string>

namespace kvrmap {

// The hex's column and row counted from the first column and row of the sheet last tested.
extern int sheet_col_offset;
extern int sheet_row_offset;

std::string HexLocationText(int hex);
// 1 with the offsets set when the sheet holds the hex (column, row), else 0.
int SheetContainsHex(int sheet, int column, int row);
std::string SheetColumnLabel(int sheet);
std::string SheetRowLabel(int sheet);

}  // namespace kvrmap
