// The symbol-set file (".SET") as each program reads it (the play program's, the symbol editor's and the
// board editor's reading of the first byte): a set read has its counts within the tables and every size
// a bitmap can have, and written back (as the program that read it would write it) reads as the same set.
#include "fuzz/support/fuzz_support.h"
#include "game/data/files/symbol_set_file.h"

using namespace kvrgame;

namespace {

void check_kind(const std::vector<symbol_struct>& table, const strip_sizes& sizes) {
  KVR_FUZZ_CHECK(sizes.count >= 0 && sizes.count <= max_symbols_per_kind);
  KVR_FUZZ_CHECK(table.size() == static_cast<std::size_t>(sizes.count));
  for (int z = 0; z < 3; ++z) {
    KVR_FUZZ_CHECK(sizes.width[z] >= 0 && sizes.width[z] <= max_strip_side);
    KVR_FUZZ_CHECK(sizes.height[z] >= 0 && sizes.height[z] <= max_strip_side);
  }
  for (const symbol_struct& s : table)
    for (int z = 0; z < 3; ++z)
      for (std::int32_t edge : {s.top[z], s.bottom[z], s.left[z], s.right[z]})
        KVR_FUZZ_CHECK(edge >= -max_strip_side && edge <= max_strip_side);
}

void read_as(const std::vector<std::uint8_t>& bytes, SetVersions versions) {
  wfc::ByteReader in(bytes);
  SymbolSet set;
  SetReadError error = SetReadError::none;
  if (!read_set(in, set, error, versions)) {
    KVR_FUZZ_CHECK(error != SetReadError::none);
    return;
  }
  check_kind(set.hex_sym_dat, set.sym_set_sizes.terrain);
  check_kind(set.unit_sym_dat, set.sym_set_sizes.units);
  check_kind(set.mask_sym_dat, set.sym_set_sizes.masks);

  // The play program writes 253 (or 252 where one byte would cut a value), the symbol editor 252.
  for (bool editor : {false, true}) {
    const std::vector<std::uint8_t> written =
        editor ? encode_set_252(set, set.sym_set_grid_byte) : encode_set(set, set.sym_set_grid_byte);
    wfc::ByteReader back_in(written);
    SymbolSet back;
    if (!read_set(back_in, back, error, versions)) kvrfuzz::fail("a written set does not read back");
    // An empty kind is written without its strip sizes by the play program.
    if (editor) KVR_FUZZ_CHECK(back.same_records(set));
    KVR_FUZZ_CHECK(back.hex_sym_dat == set.hex_sym_dat && back.unit_sym_dat == set.unit_sym_dat &&
                   back.mask_sym_dat == set.mask_sym_dat);
    KVR_FUZZ_CHECK(back.sym_set_flag1 == set.sym_set_flag1 && back.sym_set_flag2 == set.sym_set_flag2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  const std::vector<std::uint8_t> bytes = kvrfuzz::bytes_of(data, size);
  for (SetVersions v : {SetVersions::play_program, SetVersions::symbol_editor, SetVersions::board_editor})
    read_as(bytes, v);
  return 0;
}
