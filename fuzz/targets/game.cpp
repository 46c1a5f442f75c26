// The saved game (".OPS") with its replay, read as the program opens it: a game read keeps its tables'
// counts within their limits with their end records, its replay actions inside the stream, and written back
// it reads as the same game, byte for byte.
#include "fuzz/support/fuzz_support.h"
#include "game/data/files/game_file.h"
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
  wfc::ByteReader in(kvrfuzz::bytes_of(data, size));
  if (!decode_game_file(in)) return 0;
  check_tables();
  const std::vector<std::uint8_t> first = written();
  wfc::ByteReader back(first);
  if (!decode_game_file(back)) kvrfuzz::fail("a written game does not read back");
  check_tables();
  if (written() != first) kvrfuzz::fail("a written game reads back as another game");
  return 0;
}
