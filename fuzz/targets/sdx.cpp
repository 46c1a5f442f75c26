// The symbol set's display-order file (".SDX"): the piece order taken from it names every piece of the set
// once, and the order written back reads as the same order.
#include <algorithm>

#include "fuzz/support/fuzz_support.h"
#include "game/data/files/symbol_set_file.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  if (size < 2) return 0;
  // The set's counts come from the first two bytes; the rest is the file.
  const int terrain = data[0] % 40;
  const int pieces = data[1] % 40;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  for (const std::string& line : sdx_lines(text)) KVR_FUZZ_CHECK(line.size() <= 19);
  std::vector<int> order;
  if (!parse_sdx_piece_order(text, terrain, pieces, order)) return 0;
  KVR_FUZZ_CHECK(order.size() == static_cast<std::size_t>(pieces));
  for (int k : order) KVR_FUZZ_CHECK(k >= 0 && k < pieces);

  std::vector<int> terrain_order(static_cast<std::size_t>(terrain));
  for (int i = 0; i < terrain; ++i) terrain_order[static_cast<std::size_t>(i)] = i + 1;
  std::vector<int> unit_order;
  for (int k : order) unit_order.push_back(k + 1);
  std::vector<int> back;
  if (!parse_sdx_piece_order(encode_sdx(terrain_order, unit_order), terrain, pieces, back))
    kvrfuzz::fail("a written display order does not read back");
  KVR_FUZZ_CHECK(back == order);
  return 0;
}
