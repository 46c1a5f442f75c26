// The saved game (".OPS") with its replay, read as the program opens it: a game read keeps its tables'
// counts within their limits with their end records, its replay actions inside the stream, and written back
// it reads as the same game, byte for byte.
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/game_checks.h"
#include "game/data/files/game_file.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  wfc::ByteReader in(kvrfuzz::bytes_of(data, size));
  if (!decode_game_file(in)) return 0;
  kvrfuzz::check_game_tables();
  const std::vector<std::uint8_t> first = kvrfuzz::written_game();
  wfc::ByteReader back(first);
  if (!decode_game_file(back)) kvrfuzz::fail("a written game does not read back");
  kvrfuzz::check_game_tables();
  if (kvrfuzz::written_game() != first) kvrfuzz::fail("a written game reads back as another game");
  return 0;
}
