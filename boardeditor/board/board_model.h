#pragma once
// The board being edited: a header of values, one record per hex and six lists, each ending in an end
// record. The records and the Board are the play program's, which reads and writes the same file; the
// globals below give them the names the editor's code uses. What the editor does with them (its lists'
// order, its hex flags, its limits) is here.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/board.h"
#include "platform/gdi/bitmap.h"

namespace kvrmap {

using kvrgame::hex_attr_struct;
using kvrgame::hex_struct;
using kvrgame::hexline_struct;
using kvrgame::hexline_type_struct;
using kvrgame::hexside_struct;
using kvrgame::mapsheet_struct;
using kvrgame::placename_struct;

// Ends every list keyed by hex, and means "no hex" and "no symbol".
constexpr int no_hex = 63000;
constexpr int max_board_hexes = 63000;
// Hex flags: which lists name the hex.
constexpr std::uint8_t flag_hexlines = 1;
constexpr std::uint8_t flag_placename = 2;
constexpr std::uint8_t flag_hexsides = 4;
constexpr std::uint8_t flag_attributes = 8;

extern kvrgame::Board board;

extern int map_version;
extern std::string board_set_name;
inline std::uint8_t& grid_byte = board.map_header_flag;
inline int& map_cols = board.map_cols;
inline int& map_rows = board.map_rows;
inline int& hex_count = board.hex_count;
inline std::uint8_t& grid_type = board.grid_type;

inline std::vector<hex_struct>& hex_array = board.hex_array;
inline std::vector<placename_struct>& placename_array = board.placename_array;
inline std::vector<hexside_struct>& hexside_array = board.hexside_array;
inline std::vector<hexline_type_struct>& hexline_type_array = board.hexline_type_array;
inline std::vector<hex_attr_struct>& hex_attribute_array = board.hex_attribute_array;
inline std::vector<mapsheet_struct>& mapsheet_array = board.mapsheet_array;
inline std::vector<hexline_struct>& hexline_array = board.hexline_array;

// A list's count is its length, end record included: an empty list has count 1.
inline int placename_count() { return static_cast<int>(placename_array.size()); }
inline int hexside_count() { return static_cast<int>(hexside_array.size()); }
inline int line_type_count() { return static_cast<int>(hexline_type_array.size()); }
inline int attribute_count() { return static_cast<int>(hex_attribute_array.size()); }
inline int mapsheet_count() { return static_cast<int>(mapsheet_array.size()); }
inline int hexline_count() { return static_cast<int>(hexline_array.size()); }

inline std::uint8_t& mapsheets_exist = board.map_uses_mapsheets;
inline std::uint8_t (&hexline_priorities)[10] = board.hexline_priorities;
inline std::uint8_t (&hexside_priorities)[10] = board.hexside_priorities;
inline std::uint8_t& save_map_position = board.map_saves_view;
inline int& upper_left_hex = board.view_top_left_hex;
inline std::uint8_t& zoom_level = board.zoom_level;
// The first and last bytes of the Elevations section, kept as read.
inline std::uint8_t& elevations_first_byte = board.map_elevations_flag;
inline std::uint8_t& elevations_last_byte = board.use_elevations;
inline std::uint8_t& fast_scroll = board.fast_draw;
inline int& table_color = board.table_color;
inline int& grid_symbol = board.grid_symbol;
extern int overlay_shown;
inline std::uint8_t& pre208_layout = board.pre208_hexes;
inline int (&draw_order)[8] = board.draw_order;
extern int digital_map_loaded[3];

// One record of each kind that the next add appends.
extern placename_struct staging_placename;
extern hexside_struct staging_hexside;
extern hexline_type_struct staging_line_type;
extern hex_attr_struct staging_attribute;
extern mapsheet_struct staging_mapsheet;
extern hexline_struct staging_hexline;

// Neighbour list filled by HexNeighbours: 6 hexes (8 on squares), no_hex where there is none.
extern int neighbour_list[8];

// Games folder from "KVR_DIRS.LST".
extern std::string games_dir;

// 1 after any change to the board that has not been saved.
extern int map_changed;

// The 16 x 16 palette picture; index i is pixel (i mod 16, i div 16). Empty: the built-in colours.
extern gdi::Bitmap palette_bitmap;

// Allocation: the old list goes, n fresh records come. False after the message when memory fails.
bool AllocHexes(int n);
bool AllocPlaceNames(int n);
bool AllocHexSides(int n);
bool AllocLineTypes(int n);
bool AllocAttributes(int n);
bool AllocMapSheets(int n);
bool AllocHexLines(int n);

// An empty board of map_cols x map_rows.
bool NewBoard();

// Append the staging record of the kind before the end record; false after a message when refused.
bool AddPlaceName();
bool AddAttribute();
bool AddHexLine();
bool AddHexSide();
bool AddLineType();
// The file stores the line-type count in one byte, end record included: at most this many line types.
constexpr int max_line_types = kvrgame::max_hexline_types;
// True, after saying so in a box, when no further line type can be added.
bool LineTypesFull();
bool AddMapSheet();

void RemovePlaceName(int i);
void RemoveAttribute(int i);
void RemoveHexLine(int i);
bool RemoveHexSide(int i);
void RemoveMapSheet(int i);

// Removes the hexside of the hex with that type touching those sides, or adds one; false only for no_hex.
bool ToggleHexSide(int hex, std::uint8_t side_bits, std::uint8_t line_type);
void DropEmptyHexSides();
// Sorts the hexsides by hex and drawing priority and sets every hex's hexside and hex-line flags from the
// two lists.
void SortHexSides();
// The same for a board whose hexes carry neither of those flags yet (one being read): nothing to clear.
void SortHexSidesOfUnflaggedBoard();
void SortHexLines();
int FindHexSide(int hex);
int FindHexLine(int hex);

// Fills neighbour_list. A neighbour beyond the board's columns or rows is no_hex: no line or side
// crosses from one edge of the board to the other.
void HexNeighbours(int hex, int grid);
// 1-based position of `other` in hex's neighbour list, 0 when it is none.
int NeighbourSide(int hex, int other, int grid);
// 1-based position of the type in the priority list (1 hex lines, 2 hexsides), -1 when absent.
int DrawPriority(int line_type, int list);

// Map-sheet letters: 0 is A, 25 Z, 26 AA; a negative number gives "".
std::string NumberToLetters(int n);
int LettersToNumber(const std::string& letters);

void SplitQuad(std::int32_t value, std::uint8_t bytes[4]);
std::int32_t JoinQuad(const std::uint8_t bytes[4]);

// The colour of a palette cell as 0x00BBGGRR (gdi::Color).
gdi::Color PaletteColour(int index);
// Loads "qtlpal.bmp" from the program folder; without it the built-in colours stand.
void LoadPaletteBitmap();

// True when `hex` names a location of the board and its record.
bool OnBoard(int hex);

void SplitUpperLeftHex(int& column, int& row);
int FileCanOpen(const std::string& path);
std::string CutExtension(const std::string& name);
void ReadGamesDir();

// Everything of this file as the program starts, for tests that run one after another in one process.
void ResetBoardModel();

}  // namespace kvrmap
