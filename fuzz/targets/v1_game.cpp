// A game of the first generation, read and its replay converted as the conversion does on the board it
// names: the converted game keeps its tables' counts within their limits with their end records, its
// replay actions inside the stream, and written as a current game it reads back as the same game, byte for
// byte. The first two bytes give the loaded board's columns and rows; the rest is the file.
#include "fuzz/support/fuzz_support.h"
#include "game/data/convert/v1_game.h"
#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/random.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"

using namespace kvrgame;

namespace {

void check_tables() {
  const std::size_t classes = class_end_index();
  KVR_FUZZ_CHECK(classes < class_array.size());
  KVR_FUZZ_CHECK(classes <= static_cast<std::size_t>(max_classes));
  KVR_FUZZ_CHECK(unit_count >= 0 && unit_count <= max_units);
  KVR_FUZZ_CHECK(static_cast<std::size_t>(unit_count) < unit_info.size());
  KVR_FUZZ_CHECK(player_array.size() >= 1);

  const int length = replay_stream_length();
  KVR_FUZZ_CHECK(length >= 0);
  if (length > 0) {
    KVR_FUZZ_CHECK(static_cast<std::size_t>(length) < replay_array.size());
    KVR_FUZZ_CHECK(replay_array[static_cast<std::size_t>(length)] == replay_end_byte);
  }
  int last = -1;
  for (int opener : replay_action_openers()) {
    KVR_FUZZ_CHECK(opener > last && opener < length);
    last = opener;
  }
}

std::vector<std::uint8_t> written() {
  // The password fillers are drawn from the generator: the same seed gives the same bytes.
  seed_random(1);
  return encode_game_file();
}

}  // namespace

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
  check_tables();
  const std::vector<std::uint8_t> first = written();
  wfc::ByteReader back(first);
  if (!decode_game_file(back)) kvrfuzz::fail("a converted game does not read back");
  check_tables();
  if (written() != first) kvrfuzz::fail("a converted game reads back as another game");
  return 0;
}

