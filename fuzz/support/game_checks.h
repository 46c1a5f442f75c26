// What every target that ends in a loaded game checks: the tables keep their limits and end records, the
// replay's actions lie inside its stream, and the game written is the same bytes each time.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/random.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_stream.h"

namespace kvrfuzz {

using namespace kvrgame;

inline void check_game_tables() {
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

inline std::vector<std::uint8_t> written_game() {
  // The password fillers are drawn from the generator: the same seed gives the same bytes.
  seed_random(1);
  return encode_game_file();
}


}  // namespace kvrfuzz
