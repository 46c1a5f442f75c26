// The board editor's reading of "temp_sim.fil", the file the background board utility hands it: a file it
// takes gives a board within a board's limit, a set path within its field, and a sheet list closed by its
// empty entry.
#include <cstring>

#include "boardeditor/board/hand_over.h"
#include "game/data/model/board.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  kvrmap::HandOver out;
  if (kvrmap::ReadHandOver(kvrfuzz::bytes_of(data, size), out) != kvrmap::HandOverResult::ok) return 0;
  KVR_FUZZ_CHECK(out.cols > 0 && out.rows > 0 && out.cols <= kvrgame::max_board_locations / out.rows);
  KVR_FUZZ_CHECK(out.set_path.size() < static_cast<std::size_t>(kvrmap::hand_over_set_path_limit));
  KVR_FUZZ_CHECK(out.set_path.find('\0') == std::string::npos);
  if (!out.base_maps.empty()) {
    KVR_FUZZ_CHECK(out.base_maps.back().name[0] == 0);
    for (const auto& m : out.base_maps) KVR_FUZZ_CHECK(std::memchr(m.name, 0, sizeof m.name) != nullptr);
  }
  return 0;
}
