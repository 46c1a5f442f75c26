// A game of the first generation, read and its replay converted as the conversion does on the board it
// names: the converted game keeps its tables' counts within their limits with their end records, its
// replay actions inside the stream, and written as a current game it reads back as the same game, byte for
// byte. The first two bytes give the loaded board's columns and rows; the rest is the file.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/game_checks.h"
#include "game/data/convert/v1_game.h"
#include "game/data/files/game_file.h"
#include "game/data/model/board.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  if (size < 2) return 0;
  reset_game_model();
  reset_v1_game_work();
  current_board = Board{};
  map_cols = 1 + data[0] % 64;
  map_rows = 1 + data[1] % 64;
  hex_count = map_cols * map_rows;
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
  if (!read_v1_game(kvrfuzz::bytes_of(data + 2, size - 2))) return 0;
  kvrfuzz::check_game_tables();
  const std::vector<std::uint8_t> first = kvrfuzz::written_game();
  wfc::ByteReader back(first);
  if (!decode_game_file(back)) kvrfuzz::fail("a converted game does not read back");
  kvrfuzz::check_game_tables();
  if (kvrfuzz::written_game() != first) kvrfuzz::fail("a converted game reads back as another game");
  return 0;
}

