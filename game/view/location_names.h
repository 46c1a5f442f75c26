#pragma once
// Every location's user-visible name (its map sheet, column and row labels, or "Off-Board"), a typed
// sheet location read back into a location, and the two grid questions the hexside list needs: which
// location lies next to another in a direction, and which hexside records lie on the side between them.
// Directions are numeric-keypad codes: 1 down-left, 2 down, 3 down-right, 4 left, 6 right, 7 up-left, 8 up,
// 9 up-right; 0 and 5 mean the location itself.

#include <string>

namespace kvrgame {

// Codes neighbour_hex gives for a neighbour that lies off the board.
constexpr int off_board_below = 63002;
constexpr int off_board_side = 63006;
constexpr int off_board_above = 63008;
// The most hexside records one shared side can list.
constexpr int max_shared_hexsides = 50;

// Without map sheets the location's number; else the name by the first sheet holding it (sheet name, a
// blank, its column and row parts in the sheet's order), or "Off-Board" when no sheet holds it.
std::string hex_location_text(int location);
// The location that the text (the name less the sheet name and its blank) names on the sheet, or 63000
// when the text has the wrong length or names no location of that sheet.
int sheet_location_to_hex(int sheet, const std::string& text);
// A label in letters, in bijective base 26: 0 A, 25 Z, 26 AA, 702 AAA; empty for -1 (and for a label below
// it, which has no letter form).
std::string column_letters(int label);
// base to the power 0 to 6; -1 for any other exponent.
int int_power(int base, int exponent);

// The neighbour in a direction, or one of the off-board codes above. A direction outside 0 to 9 gives the
// location itself.
int neighbour_hex(int location, int direction);
// The line types of the hexside records that `neighbour` (the location's neighbour in `direction`) keeps
// for the side it shares with the location, in list order, at most 50, then -1. Returns their count.
int hexside_types_toward(int location, int neighbour, int direction, int (&types)[max_shared_hexsides + 1]);

// The number of line types of the loaded board (the records before the one whose pen style is 0).
int line_type_count();

}  // namespace kvrgame
