// The board file (".MAP") as the play program opens it (read, settled for play, its lists sorted as the
// program sorts them): a board read keeps the limits every board keeps, and written back it reads as the
// same board.
#include "fuzz/support/board_checks.h"
#include "fuzz/support/fuzz_support.h"
#include "game/data/files/board_file.h"
#include "game/data/files/map_file.h"
#include "platform/base/system_path.h"

using namespace kvrgame;

namespace {

// The loaded set's terrain symbols, which settle the grid symbol and the attribute records.
constexpr int terrain_count = 20;

// As the program opens a board: false when it refuses it.
bool open_board(const std::vector<std::uint8_t>& bytes, std::string& set_name) {
  wfc::ByteReader in(bytes);
  Board b;
  BoardReadReport report;
  if (!read_board(in, b, report)) {
    KVR_FUZZ_CHECK(report.error != BoardReadError::none);
    return false;
  }
  set_name = report.set_name;
  settle_board_for_play(b, terrain_count);
  current_board = std::move(b);
  if (!report.resynced.empty()) sort_lists_after_recovery();
  if (first_unsorted_hexside(current_board) >= 0) sort_hexsides();
  if (first_unsorted_hexline(current_board) >= 0) sort_hexlines();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  std::string set_name;
  if (!open_board(kvrfuzz::bytes_of(data, size), set_name)) return 0;
  kvrfuzz::check_board(current_board);
  const Board first = current_board;
  const std::vector<std::uint8_t> written = encode_board(first, set_name);
  std::string back_name;
  if (!open_board(written, back_name)) kvrfuzz::fail("a written board does not read back");
  kvrfuzz::check_board(current_board);
  // The set's name comes back as the same path to the system. A name read as the system's text (a file that
  // stored it so) with letters outside the code page is written with those letters as "?", as every path the
  // programs store: the user is asked before a save that would do so.
  KVR_FUZZ_CHECK(wfc::qt_path(back_name) == wfc::qt_path(set_name) || !wfc::path_fits_code_page(set_name));
  kvrfuzz::check_same_board(kvrfuzz::without_padding(first), kvrfuzz::without_padding(current_board));
  KVR_FUZZ_CHECK(encode_board(current_board, back_name) == written);
  return 0;
}
