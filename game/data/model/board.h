#pragma once
// The board: one record per location and six lists keyed by location, each ended by a record whose
// location is 63000. One board is loaded at a time; the globals below name the parts of `current_board`,
// so a board can be read into a Board of its own and replace the loaded one only when all of it was read.
// The records and the Board are shared with the board editor, which reads and writes the same file.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// Ends every list keyed by location; no board holds more locations than this.
constexpr int end_location = 63000;
constexpr int max_board_locations = 63000;
// The line-type count is one byte in the file, end record included.
constexpr int max_hexline_types = 254;

struct hex_struct {
  std::int32_t primary_symbol = 0;
  std::int32_t secondary_symbol = 0;
  std::int32_t elevation = 0;
  // 1 hex lines, 2 place names, 4 hexsides; shifted right by 3, the number of additional attributes.
  std::uint8_t feature_flags = 0;
  bool operator==(const hex_struct&) const = default;
};

struct placename_struct {
  std::int32_t hex = end_location;
  std::int32_t symbol = end_location;
  char text[25] = {};  // NUL-terminated unless all 25 characters are used
  std::uint8_t text_colour = 0;
  std::uint8_t text_size[3] = {};
  std::uint8_t text_position[3] = {};
  std::uint8_t font = 0;
  bool operator==(const placename_struct&) const = default;
};

struct hexside_struct {
  std::int32_t hex = end_location;
  std::uint8_t line_type = 0;
  std::uint8_t sides = 0;
  bool operator==(const hexside_struct&) const = default;
};

struct hexline_struct {
  std::int32_t hex = end_location;
  std::uint8_t line_type = 0;
  std::uint8_t directions = 0;
  std::uint8_t directions_2 = 0;
  bool operator==(const hexline_struct&) const = default;
};

struct hexline_type_struct {
  std::uint8_t colour = 0;
  std::uint8_t width[3] = {};
  char name[25] = {};
  std::uint8_t pen_style = 0;  // 0 ends the list
  bool operator==(const hexline_type_struct&) const = default;
};

struct hex_attr_struct {
  std::int32_t hex = end_location;
  std::int32_t symbol = 0;
  bool operator==(const hex_attr_struct&) const = default;
};

struct mapsheet_struct {
  std::int32_t first_col = 0;
  std::int32_t first_row = 0;
  std::int32_t last_col = 0;
  std::int32_t last_row = 0;
  char sheet_name[10] = {};
  std::uint8_t style = 0;  // 0 ends the list
  // The two one-byte label fields of the MAPSHEETS section exactly as stored: the board editor keeps
  // its own bytes there, so they are written back as read rather than recomputed from the labels.
  std::uint8_t label_bytes[2] = {};
  std::int32_t first_col_label = 0;
  // Kept whole (not cut to 16 bits) so that a rewritten board stores the value it was read with.
  std::int32_t first_row_label = 0;
  std::uint8_t col_chars = 0;
  std::uint8_t row_chars = 0;
  bool operator==(const mapsheet_struct&) const = default;
};

// Whether locations take their names from the map sheets: when the first sheet is live, however many there
// are. The board file stores no such flag, so every way a board comes in (its reader, the conversion of an
// old board) decides it by this one rule, and a board names its locations alike before and after a save.
inline std::uint8_t sheets_name_locations(const std::vector<mapsheet_struct>& sheets) {
  return !sheets.empty() && sheets.front().style != 0 ? 1 : 0;
}

struct Board {
  int map_cols = 0;
  int map_rows = 0;
  int hex_count = 0;
  std::vector<hex_struct> hex_array;
  std::vector<placename_struct> placename_array;
  std::vector<hexside_struct> hexside_array;
  int hexside_count = 0;
  std::vector<hexline_type_struct> hexline_type_array;
  std::vector<hex_attr_struct> hex_attribute_array;
  std::vector<mapsheet_struct> mapsheet_array;
  std::uint8_t map_uses_mapsheets = 0;
  std::vector<hexline_struct> hexline_array;
  int hexline_count = 0;
  std::uint8_t map_elevations_flag = 1;
  std::uint8_t hexline_priorities[10] = {};
  std::uint8_t hexside_priorities[10] = {};
  std::uint8_t grid_type = 1;  // 1 hex columns, 2 hex rows, 3 squares
  std::uint8_t map_saves_view = 0;
  int view_top_left_hex = 0;
  std::uint8_t zoom_level = 0;
  std::uint8_t use_elevations = 0;
  std::uint8_t fast_draw = 0;
  int table_color = 13;
  int grid_symbol = end_location;
  std::uint8_t grid_display = 0;
  std::uint8_t pre208_hexes = 1;
  int draw_order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  std::uint8_t map_header_flag = 1;
  bool operator==(const Board&) const = default;
};

// The loaded board.
extern Board current_board;

inline int& map_cols = current_board.map_cols;
inline int& map_rows = current_board.map_rows;
inline int& hex_count = current_board.hex_count;
inline std::vector<hex_struct>& hex_array = current_board.hex_array;
inline std::vector<placename_struct>& placename_array = current_board.placename_array;
inline std::vector<hexside_struct>& hexside_array = current_board.hexside_array;
inline int& hexside_count = current_board.hexside_count;
inline std::vector<hexline_type_struct>& hexline_type_array = current_board.hexline_type_array;
inline std::vector<hex_attr_struct>& hex_attribute_array = current_board.hex_attribute_array;
inline std::vector<mapsheet_struct>& mapsheet_array = current_board.mapsheet_array;
inline std::uint8_t& map_uses_mapsheets = current_board.map_uses_mapsheets;
inline std::vector<hexline_struct>& hexline_array = current_board.hexline_array;
inline int& hexline_count = current_board.hexline_count;
inline std::uint8_t& map_elevations_flag = current_board.map_elevations_flag;
inline std::uint8_t (&hexline_priorities)[10] = current_board.hexline_priorities;
inline std::uint8_t (&hexside_priorities)[10] = current_board.hexside_priorities;
inline std::uint8_t& grid_type = current_board.grid_type;
inline std::uint8_t& map_saves_view = current_board.map_saves_view;
inline int& view_top_left_hex = current_board.view_top_left_hex;
inline std::uint8_t& zoom_level = current_board.zoom_level;
inline std::uint8_t& use_elevations = current_board.use_elevations;
inline std::uint8_t& fast_draw = current_board.fast_draw;
inline int& table_color = current_board.table_color;
inline int& grid_symbol = current_board.grid_symbol;
inline std::uint8_t& grid_display = current_board.grid_display;
inline std::uint8_t& pre208_hexes = current_board.pre208_hexes;
inline int (&draw_order)[8] = current_board.draw_order;
inline std::uint8_t& map_header_flag = current_board.map_header_flag;

// Whether `location` names a location of the loaded board.
inline bool on_board(int location) {
  return location >= 0 && location < hex_count;
}

// Pieces standing on each location, rebuilt by whoever places the game's pieces (never stored). Wider than a
// byte: a location may hold any number of the 32,000 pieces without its count wrapping.
extern std::vector<std::int32_t> hex_piece_count;
// hex_piece_count recounted from the piece table: every piece up to the end record that stands on the board
// and is not in a pool.
void rebuild_hex_piece_counts();

// While reading: the file's version; after loading, 2 for a current board, 1 for a converted version-1 board.
extern int map_format;
// Set while loading when the user chose another symbol set for a board whose own was not found.
extern std::uint8_t map_relinked;

// A symbol set picked while opening for a board whose own set was not found, and which the board would find
// by its name (it lies in the board's folder). The open writes nothing: the board is made to name the set
// with the game's next save, when the user agrees (map_file.h).
struct PendingSetLink {
  std::string board;  // the board file the game plays on, as it was read
  std::string set;    // the set picked
  std::string named;  // the set's name as the board names it, which was not found
  bool waiting() const { return !board.empty(); }
};
extern PendingSetLink pending_set_link;

// Distance in pixels between neighbouring columns and rows, per zoom level.
extern int hex_x_step[3];
extern int hex_y_step[3];

// Empties the board: no locations, no lists.
void free_map_data();
// No board at all, and every value of this file as the program starts.
void reset_board();

// Re-sort a list by location, keeping the order of records of one location and dropping records of
// locations not on the board; the list keeps its length (the tail becomes end records), and
// hexside_count / hexline_count stay as read.
void sort_hexsides();
void sort_hexlines();
// The index of the first record that comes after a record of a higher location, or -1 when in order.
int first_unsorted_hexside(const Board& b);
int first_unsorted_hexline(const Board& b);

// For a board whose reading had to skip damaged bytes: a record may then have been read from the bytes of
// another, so that it stands at another location, out of order, or behind the end record, where drawing
// would still find it but no save keeps it. Each of the four location lists of the loaded board (place
// names, hexsides, attributes, hex lines) that is not as the sorts above leave it (locations in order up
// to the end record, nothing but end records behind it) is sorted as they sort; true when any was.
bool sort_lists_after_recovery();

// The cell steps per zoom level from the cell size of the loaded set, the grid and the layout flag.
void derive_cell_steps();

// Every list ends with its end record; a list never starts without one.
void ensure_end_records(Board& b);

}  // namespace kvrgame
