// The board editor's reading of a board file, with its own rules of what it accepts: a board it takes keeps
// the limits every board keeps, and the board it saves reads back as the same board.
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "fuzz/support/board_checks.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  kvrmap::ResetBoardModel();
  wfc::ByteReader in(kvrfuzz::bytes_of(data, size));
  if (!kvrmap::DecodeBoard(in)) return 0;
  kvrfuzz::check_board(kvrmap::board, true);
  kvrgame::Board first = kvrmap::board;
  // Without "save the position" the editor saves the view at the top left, zoomed out.
  if (first.map_saves_view == 0) {
    first.view_top_left_hex = 0;
    first.zoom_level = 0;
  }
  const std::vector<std::uint8_t> written = kvrmap::EncodeBoard();
  kvrmap::ResetBoardModel();
  wfc::ByteReader back(written);
  if (!kvrmap::DecodeBoard(back)) kvrfuzz::fail("a saved board does not read back");
  kvrfuzz::check_board(kvrmap::board, true);
  kvrfuzz::check_same_board(first, kvrmap::board);
  KVR_FUZZ_CHECK(kvrmap::EncodeBoard() == written);
  return 0;
}
