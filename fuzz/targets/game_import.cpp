// The saved game read without its replay, as "Import Class/Unit Data (other Game)" reads its source (the
// first six sections): the tables read keep their end records and their limits.
#include "fuzz/support/fuzz_support.h"
#include "game/data/files/game_file.h"

using namespace kvrgame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  wfc::ByteReader in(kvrfuzz::bytes_of(data, size));
  ImportSource source;
  read_import_sections(in, source);
  // Whatever was read before a damaged section stays, so even a failed read leaves whole tables.
  if (source.classes.size() > 0) {
    KVR_FUZZ_CHECK(source.classes.size() <= static_cast<std::size_t>(max_classes) + 1);
    KVR_FUZZ_CHECK(source.classes[source.classes.size() - 1].symbol == class_end_symbol);
  }
  if (source.pieces.size() > 0) {
    KVR_FUZZ_CHECK(source.pieces.size() <= static_cast<std::size_t>(max_units) + 1);
    KVR_FUZZ_CHECK(source.pieces[source.pieces.size() - 1].location == unit_end_location);
  }
  return 0;
}
