// The strip builder's reading of "symvals.lst", the list the background board utility hands it: a list it
// takes names a set and gives the sizes it draws, and the list written by the utility for the same values
// reads back as them.
#include "basemaps/hand_over.h"
#include "fuzz/support/fuzz_support.h"
#include "strip/strip_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  kvrstrip::SymVals vals;
  std::string error;
  if (!kvrstrip::parse_symvals(kvrfuzz::bytes_of(data, size), vals, error)) {
    KVR_FUZZ_CHECK(!error.empty());
    return 0;
  }
  KVR_FUZZ_CHECK(vals.set_path.find('\0') == std::string::npos);
  kvrstrip::SymVals back;
  if (!kvrstrip::parse_symvals(
          kvrbase::encode_symvals(vals.set_path, vals.hex_sizes, vals.hex_grid, vals.grid_type), back, error))
    kvrfuzz::fail("a written list does not read back", error);
  KVR_FUZZ_CHECK(back.set_path == vals.set_path && back.hex_grid == vals.hex_grid &&
                 back.grid_type == vals.grid_type);
  for (int z = 0; z < 3; ++z) KVR_FUZZ_CHECK(back.hex_sizes[z] == vals.hex_sizes[z]);
  return 0;
}
