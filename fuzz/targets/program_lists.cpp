// The programs' recent lists (the last games, the recent boards): every path kept was ended by its 0 byte in
// the file, at most as many as asked for.
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "game/data/files/program_lists.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  if (size < 1) return 0;
  const int most = data[0] % 8;
  wfc::ByteReader in(kvrfuzz::bytes_of(data + 1, size - 1));
  const std::vector<std::string> paths = read_existing_paths(in, most);
  KVR_FUZZ_CHECK(paths.size() <= static_cast<std::size_t>(most));
  for (const std::string& p : paths) {
    KVR_FUZZ_CHECK(!p.empty());
    KVR_FUZZ_CHECK(p.find('\0') == std::string::npos);
  }
  return 0;
}
