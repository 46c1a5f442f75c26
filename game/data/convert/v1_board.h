#pragma once
// Converting a version-1 board into the current board records, saved as a current board file.

#include <cstdint>
#include <vector>

#include "game/data/model/board.h"

namespace kvrgame {

// The four settings behind a version-1 board's hex lines, with their defaults.
struct V1BoardSettings {
  int name_colour = 15;
  int name_style = 62;
  int elevations = 1;
  int sheet_numbering = 1;
};

// Converts the board at map_file_path (or one the user picks when file_resolved is 0); its symbol set is
// loaded. True when the board tables hold the converted board and map_file_path names the new board file,
// which was written; on false map_file_path is as it was and every file is as it was.
bool convert_v1_board();

// The version-1 board in `bytes` read into `board` (after the title), `terrain_count` being the loaded set's
// terrain symbol count. False after a message when the board cannot be converted.
bool read_v1_board(const std::vector<std::uint8_t>& bytes, int terrain_count, Board& board,
                   V1BoardSettings& settings);

// A line type's version-1 colour byte: its pen style and its colour number.
void v1_line_colour(int colour_byte, std::uint8_t& pen, std::uint8_t& colour);

}  // namespace kvrgame
