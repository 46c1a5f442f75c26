// A board of the first generation, as its conversion reads it: the board it makes keeps the limits every
// board keeps, and written as a current board it reads back as the same board.
#include "fuzz/support/board_checks.h"
#include "fuzz/support/fuzz_support.h"
#include "game/data/convert/v1_board.h"
#include "game/data/files/board_file.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  if (size < 1) return 0;
  // The loaded set's terrain count comes from the first byte; the rest is the file.
  const int terrain_count = data[0];
  Board board;
  V1BoardSettings settings;
  if (!read_v1_board(kvrfuzz::bytes_of(data + 1, size - 1), terrain_count, board, settings)) return 0;
  // As the conversion takes the board: sorted, its counts set.
  current_board = std::move(board);
  sort_hexlines();
  sort_hexsides();
  hexside_count = static_cast<int>(hexside_array.size());
  hexline_count = static_cast<int>(hexline_array.size());
  kvrfuzz::check_board(current_board);
  const std::vector<std::uint8_t> written = encode_board(current_board, "V1");
  wfc::ByteReader in(written);
  Board back;
  BoardReadReport report;
  if (!read_board(in, back, report)) kvrfuzz::fail("a converted board does not read back");
  kvrfuzz::check_same_board(kvrfuzz::without_padding(current_board), kvrfuzz::without_padding(back));
  return 0;
}
