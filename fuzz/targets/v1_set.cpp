// A symbol set of the first generation (its ".SET", ".TER" and ".SYM" files), converted step by step as the
// conversion does once the new name is given: every symbol's rectangle lies inside its strip, the strips
// written hold the sizes the tables give, and the new set reads back as the same tables. The input is the
// ".SET" file, then after the bytes "#TER#" the terrain file, then after "#SYM#" the piece file.
#include <algorithm>
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "game/data/convert/v1_files.h"
#include "game/data/convert/v1_set.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/gdi/bmp_file.h"

using namespace kvrgame;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes from `from` up to `marker` (or the end); `from` moves behind the marker.
Bytes cut(const Bytes& all, Bytes::const_iterator& from, const char* marker) {
  const auto at = std::search(from, all.end(), marker, marker + std::strlen(marker));
  Bytes part(from, at);
  from = at == all.end() ? at : at + static_cast<std::ptrdiff_t>(std::strlen(marker));
  return part;
}

void check_kind(const std::vector<symbol_struct>& records, const strip_sizes& sizes) {
  KVR_FUZZ_CHECK(sizes.count == static_cast<std::int32_t>(records.size()));
  for (const symbol_struct& s : records)
    for (int z = 0; z < 3; ++z) {
      KVR_FUZZ_CHECK(s.left[z] >= 0 && s.top[z] >= 0 && s.left[z] <= s.right[z] && s.top[z] <= s.bottom[z]);
      KVR_FUZZ_CHECK(s.right[z] < sizes.width[z] && s.bottom[z] < sizes.height[z]);
    }
}

void check_strip(char kind, int zoom, const strip_sizes& sizes) {
  // A kind without symbols has no pixels to keep.
  if (sizes.count == 0) return;
  const std::string path = kvrfuzz::work_folder() + "/NEW-" + kind + static_cast<char>('1' + zoom) + ".BMP";
  wfc::ByteReader in;
  if (!in.open(path)) kvrfuzz::fail("a strip was not written", path);
  gdi::Bitmap strip;
  std::string error;
  if (!gdi::read_bmp(in.bytes(), strip, &error)) kvrfuzz::fail("a written strip does not read back", error);
  KVR_FUZZ_CHECK(strip.width() == sizes.width[zoom] && strip.height() == sizes.height[zoom]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  const Bytes all = kvrfuzz::bytes_of(data, size);
  auto from = all.begin();
  const Bytes set = cut(all, from, "#TER#");
  const Bytes ter = cut(all, from, "#SYM#");
  const Bytes sym(from, all.end());
  reset_v1_set_work();
  v1_files_report.clear();
  V1SetWork& w = v1_set_work;
  w.set_path = kvrfuzz::put_file("OLD.SET", set);
  w.ter_path = kvrfuzz::put_file("OLD.TER", ter);
  w.sym_path = kvrfuzz::put_file("OLD.SYM", sym);
  w.new_set_path = kvrfuzz::work_folder() + "/NEW.SET";
  if (!measure_v1_terrain() || !measure_v1_units() || !convert_v1_terrain() || !convert_v1_units()) return 0;

  const sym_set_sizes_struct& sizes = w.set.sym_set_sizes;
  check_kind(w.set.hex_sym_dat, sizes.terrain);
  check_kind(w.set.mask_sym_dat, sizes.masks);
  check_kind(w.set.unit_sym_dat, sizes.units);
  for (int z = 0; z < 3; ++z) {
    check_strip('T', z, sizes.terrain);
    check_strip('M', z, sizes.masks);
    check_strip('U', z, sizes.units);
  }
  // As the conversion writes it.
  w.set.sym_set_flag1 = 0;
  w.set.sym_set_flag2 = 1;
  w.set.sym_set_version = 253;
  wfc::ByteReader in(encode_set(w.set, 1));
  SymbolSet back;
  SetReadError error = SetReadError::none;
  if (!read_set(in, back, error)) kvrfuzz::fail("a converted set does not read back", std::to_string(int(error)));
  // The cell sizes are the reader's own reckoning from the first terrain symbol, not part of the file.
  back.sym_set_sizes.hex_width_by_zoom[0] = sizes.hex_width_by_zoom[0];
  back.sym_set_sizes.hex_width_by_zoom[1] = sizes.hex_width_by_zoom[1];
  back.sym_set_sizes.hex_width_by_zoom[2] = sizes.hex_width_by_zoom[2];
  // A kind without symbols is written with no strip sizes, as every set is.
  SymbolSet converted = w.set;
  for (strip_sizes* kind : {&converted.sym_set_sizes.terrain, &converted.sym_set_sizes.units,
                            &converted.sym_set_sizes.masks})
    if (kind->count == 0) *kind = strip_sizes{};
  KVR_FUZZ_CHECK(back.same_records(converted));
  return 0;
}
