// The base-map list (".SML") beside a board: a list read ends with its empty end entry, every name within
// its field, and written back it reads as the same list.
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "game/data/files/base_map_list.h"

using namespace kvrgame;

namespace {

bool same_entries(const std::vector<base_maps_struct>& a, const std::vector<base_maps_struct>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::strncmp(a[i].name, b[i].name, sizeof a[i].name) != 0) return false;
    // Compared as stored: a NaN position is the same bytes, not an equal number.
    if (std::memcmp(a[i].x, b[i].x, sizeof a[i].x) != 0 || std::memcmp(a[i].y, b[i].y, sizeof a[i].y) != 0)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  wfc::ByteReader in(kvrfuzz::bytes_of(data, size));
  std::vector<base_maps_struct> list;
  BaseMapListError error = BaseMapListError::none;
  if (!read_base_map_list(in, list, error)) {
    KVR_FUZZ_CHECK(list.empty() && error != BaseMapListError::none);
    return 0;
  }
  KVR_FUZZ_CHECK(list.size() >= 2);
  for (const base_maps_struct& m : list) KVR_FUZZ_CHECK(std::memchr(m.name, 0, sizeof m.name) != nullptr);
  KVR_FUZZ_CHECK(list.back().name[0] == 0);
  for (std::size_t i = 0; i + 1 < list.size(); ++i) KVR_FUZZ_CHECK(list[i].name[0] != 0);

  wfc::ByteReader back_in(encode_base_map_list(list));
  std::vector<base_maps_struct> back;
  if (!read_base_map_list(back_in, back, error)) kvrfuzz::fail("a written base-map list does not read back");
  KVR_FUZZ_CHECK(same_entries(list, back));
  return 0;
}
