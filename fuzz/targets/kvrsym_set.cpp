// The symbol editor's opening of a set (its own reading of the first byte, its table limits, its
// display-order file): a set it opens has its counts within the tables and a display order that names each
// symbol once, and the set it writes back opens as the same set. The input is the set file, followed, after
// the bytes "#SDX" when present, by its display-order file.
#include <algorithm>
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"

using namespace kvrsym;

namespace {

// The editor keeps each order in a table of MaxSymbols entries; its first `count` name the symbols.
void check_order(const std::vector<int>& order, int count) {
  KVR_FUZZ_CHECK(order.size() == static_cast<std::size_t>(MaxSymbols));
  std::vector<int> sorted(order.begin(), order.begin() + count);
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < count; ++i) KVR_FUZZ_CHECK(sorted[static_cast<std::size_t>(i)] == i + 1);
}

void check_tables() {
  for (int count : {TerrainCount, UnitCount, MaskCount}) KVR_FUZZ_CHECK(count >= 0 && count <= MaxSymbols);
  check_order(TerrainOrder, TerrainCount);
  check_order(UnitOrder, UnitCount);
}

bool open(const std::string& path) {
  FreeSetData();
  SetPath = path;
  return ReadSet();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  const std::vector<std::uint8_t> bytes = kvrfuzz::bytes_of(data, size);
  static const char marker[] = "#SDX";
  auto split = std::search(bytes.begin(), bytes.end(), marker, marker + 4);
  const std::string path = kvrfuzz::put_file("fuzz.set", std::vector<std::uint8_t>(bytes.begin(), split));
  const std::string sdx = kvrfuzz::work_folder() + "/fuzz.sdx";
  if (split != bytes.end())
    kvrfuzz::put_file("fuzz.sdx", std::vector<std::uint8_t>(split + 4, bytes.end()));
  else
    std::remove(sdx.c_str());
  if (!open(path)) return 0;
  check_tables();

  const SetTables first = SetData;
  if (!WriteSet()) kvrfuzz::fail("an opened set could not be written");
  if (!open(path)) kvrfuzz::fail("a written set does not open");
  check_tables();
  KVR_FUZZ_CHECK(TerrainCount == first.TerrainCount && UnitCount == first.UnitCount &&
                 MaskCount == first.MaskCount);
  KVR_FUZZ_CHECK(TerrainSyms == first.TerrainSyms && UnitSyms == first.UnitSyms && MaskSyms == first.MaskSyms);
  KVR_FUZZ_CHECK(TerrainOrder == first.TerrainOrder && UnitOrder == first.UnitOrder);
  KVR_FUZZ_CHECK(HexSet == first.HexSet && ConvertedSet == first.ConvertedSet);
  return 0;
}
