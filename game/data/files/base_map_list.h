#pragma once
// The base-map list (".SML" beside the board): scanned map sheets, each a bitmap per zoom level placed at a
// pixel position of the board. The board editor writes the list; the play program reads it with the board.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

struct base_maps_struct {
  char name[200] = {};  // the picture file as the list stores it; empty ends the list
  float x[3] = {};      // per zoom level, the board pixel of the bitmap's top-left corner
  float y[3] = {};
  gdi::Bitmap bitmaps[3];  // empty when none was found
};

// count + 1 records, the last the end record; empty when the board has no list.
extern std::vector<base_maps_struct> base_maps_array;

enum class BaseMapListError { none, zero_count, truncated };

// Reads a list: `count` entries (the end entry the writer adds is not needed) into `out`, plus an end
// record. False with the error when the list cannot be used; `out` is then empty.
bool read_base_map_list(wfc::ByteReader& in, std::vector<base_maps_struct>& out, BaseMapListError& error);
// The list as the board editor writes it: the count, the entries and an end entry with an empty name.
std::vector<std::uint8_t> encode_base_map_list(const std::vector<base_maps_struct>& list);

// A name of the list is capped text of 199 bytes: its characters and a 0 byte, or exactly 199 characters
// without one. A reader stops after the 0 byte or after 199 characters; the writer keeps the first 199.
inline constexpr int base_map_name_bytes = 199;
// One entry of the list into `m` (cleared first): its name, then its six positions.
void read_base_map_entry(wfc::ByteReader& in, base_maps_struct& m);

// A position of the list: read from its four base-250 digits, and as the writer stores it.
float read_position(wfc::ByteReader& in);
std::int32_t stored_position(float v);

// The bitmap file of a base map at zoom level 1 to 3: its name less the last four characters, "-L", the
// zoom digit and ".BMP".
std::string base_map_bitmap_name(const char* name, int zoom);

// The board file whose list base_maps_array is: the list beside that file is the loaded board's own, read
// or not. Empty while the loaded board has no file of its own.
extern std::string base_map_list_board;

// Empties base_maps_array and forgets base_map_list_board.
void destroy_base_map_list();
// Takes the entries of the list beside the board at map_file_path into base_maps_array, without their
// bitmaps and without a word, and makes that board base_map_list_board: from the board's read on, a save
// of it under another name carries its base maps, though load_base_map_list runs last.
void take_base_map_list_entries();
// Loads the list beside the board at map_file_path and the bitmaps of its base maps, looking for a bitmap
// that is not where the list says first where the last one was found, then beside the board, then asking.
// A missing or bad list leaves the board without base maps.
void load_base_map_list();

// The list beside a board file: the board's path with its extension replaced by ".SML".
std::string base_map_list_beside(const std::string& board);

// What a board's save does to the list beside the file it writes.
enum class BaseMapListChange {
  keep,    // the list there stays as it is
  write,   // the board's own list is written there
  remove,  // a list there is another board's and goes
};
enum class BoardSaveFailure { none, board, list_not_written, list_not_removed };
struct BoardSaveResult {
  BoardSaveFailure failure = BoardSaveFailure::none;
  std::string list_path;  // the list concerned, spelt as on the disk when one is there
};
// Writes `board_bytes` to the board file `board` and changes the list beside it as `change` says, as one
// save: the board is replaced only once the list was written or removed, and a board that fails at its last
// step puts the previous list back. Whatever fails leaves the previous board with its previous list. Both
// programs save their boards through it; each reports a failure in its own words.
BoardSaveResult save_board_with_list(const std::string& board, const std::vector<std::uint8_t>& board_bytes,
                                     BaseMapListChange change, const std::vector<base_maps_struct>& list);

}  // namespace kvrgame
