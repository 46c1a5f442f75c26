// The BMP reader of every program (strips, masks, digital maps, pictures): a file it accepts holds a
// picture whose sizes fit its rows, and the picture written back reads as the same picture.
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"

namespace {

// The bytes of a row that hold pixels; the bits of a last, partly used byte beyond the width are padding.
bool same_rows(const gdi::Bitmap& a, const gdi::Bitmap& b) {
  const long long bits = static_cast<long long>(a.width()) * a.bits();
  const std::size_t whole = static_cast<std::size_t>(bits / 8);
  const int rest = static_cast<int>(bits % 8);
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row(y), b.row(y), whole) != 0) return false;
    if (rest != 0) {
      const std::uint8_t mask = static_cast<std::uint8_t>(0xFF00 >> rest);
      if ((a.row(y)[whole] & mask) != (b.row(y)[whole] & mask)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvrfuzz::start();
  gdi::Bitmap picture;
  std::string error;
  if (!gdi::read_bmp(data, size, picture, &error)) {
    KVR_FUZZ_CHECK(picture.empty());
    KVR_FUZZ_CHECK(!error.empty());
    return 0;
  }
  KVR_FUZZ_CHECK(!picture.empty());
  KVR_FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
  const int bits = picture.bits();
  KVR_FUZZ_CHECK(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
  KVR_FUZZ_CHECK(static_cast<long long>(picture.stride()) * 8 >= static_cast<long long>(picture.width()) * bits);
  KVR_FUZZ_CHECK(picture.size_bytes() == static_cast<std::size_t>(picture.stride()) * picture.height());
  if (picture.indexed()) KVR_FUZZ_CHECK(picture.palette().size() <= (std::size_t{1} << bits));

  const std::vector<std::uint8_t> written = gdi::write_bmp(picture);
  gdi::Bitmap again;
  if (!gdi::read_bmp(written, again, &error)) kvrfuzz::fail("a written picture does not read back", error);
  KVR_FUZZ_CHECK(again.width() == picture.width() && again.height() == picture.height());
  KVR_FUZZ_CHECK(again.bits() == picture.bits());
  KVR_FUZZ_CHECK(again.palette() == picture.palette());
  KVR_FUZZ_CHECK(same_rows(picture, again));
  KVR_FUZZ_CHECK(gdi::write_bmp(again) == written);
  return 0;
}
