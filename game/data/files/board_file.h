#pragma once
// The bytes of the board file (".MAP"), shared by every program that reads or writes boards. The reader
// checks every count against the bytes left and the table limits before it allocates, never reads past the
// end, and reports what it met; showing messages and deciding what to do is the caller's work.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/model/board.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

enum class BoardSection {
  header,
  hexes,
  placenames,
  hexsides,
  hexline_types,
  attributes,
  mapsheets,
  hexlines,
  elevations,
  display_flags,
};

enum class BoardReadError {
  none,
  not_current_format,  // the first byte is not 253
  bad_size,            // no locations, or more than a board may hold
  not_closed,          // the header or HEXES not closed by 254
  truncated,           // the file ends before the section's data
};

struct BoardReadReport {
  // The two version bytes joined as first + 256 × second.
  int version = 0;
  // The version bytes 0, 207 that the play program's older writer stored: its overlay symbol is base 200.
  bool old_play_writer = false;
  // The symbol-set name as the header stores it.
  std::string set_name;
  BoardReadError error = BoardReadError::none;
  BoardSection error_section = BoardSection::header;
  // List sections (and Elevations) not closed by 254, in file order; their bytes were skipped to the next
  // 254.
  std::vector<BoardSection> resynced;
  // DISPLAY FLAGS was not closed by 254: nothing after it was read.
  bool display_flags_not_closed = false;
  // The stored drawing order was not a permutation of 0 to 7 and was reset.
  bool draw_order_reset = false;
  // The MAPSHEETS count as stored (the number of label pairs in Mapsheet long vals).
  int mapsheet_count_read = 0;
};

// Reads a board of the current format from the start of `in` into `b` (whose old contents are replaced).
// `advance` is told the progress steps as sections are read. False with the report's error when the board
// cannot be used; `b` is then unspecified and must not replace a loaded board.
bool read_board(wfc::ByteReader& in, Board& b, BoardReadReport& report,
                const std::function<void(int)>& advance = {});

// The symbol-set name that links a board: for a current board the header's name, for a version-1 board the
// characters after the first 254 up to ":" or "."; in both, the part before the first "." of the name with
// any folder removed. "" when the file holds none.
std::string board_set_name_for_link(const std::vector<std::uint8_t>& bytes);

// The bytes of a current board made to name the set `set_name`, every other byte as it was: false, the bytes
// unchanged, for a version-1 board or a header whose name has no end.
bool name_set_in_board_bytes(std::vector<std::uint8_t>& bytes, std::string_view set_name);

// The board in the board editor's layout (version bytes 211, 0, every section through the drawing order),
// naming the set `set_name`.
std::vector<std::uint8_t> encode_board(const Board& b, std::string_view set_name,
                                       const std::function<void(int)>& advance = {});

}  // namespace kvrgame
