// A scan's stretched copy, made and written a band of rows at a time, against the plain copy made pixel by
// pixel and written whole.
#include "basemaps/scaled_bitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "tests/support/temp_folder.h"

namespace kvrbase {
namespace {

// The nearest source pixel to each destination pixel's centre, set one by one.
gdi::Bitmap plain_stretched(const gdi::Bitmap& source, int width, int height) {
  gdi::Bitmap out;
  EXPECT_TRUE(out.create(width, height, source.bits(), source.palette()));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((x * 2LL + 1) * source.width() / (2LL * width));
      const int sy = static_cast<int>((y * 2LL + 1) * source.height() / (2LL * height));
      out.set_value(x, y, source.value(sx, sy));
    }
  return out;
}

// Every depth, shrunk and enlarged, at widths whose rows need padding and heights of one band, of several
// bands and of a short last band.
TEST(StretchedCopy, FileHoldsThePlainCopyWrittenWhole) {
  kvr_test::TempFolder dir;
  struct Case {
    int bits, source_width, source_height, width, height;
  };
  const Case cases[] = {
      {24, 301, 203, 97, 61},  {24, 97, 61, 301, 250},  {24, 2000, 7, 857, 3},
      {32, 123, 77, 45, 300},  {8, 301, 203, 1001, 199}, {4, 51, 33, 17, 11},
      {1, 75, 40, 203, 91},    {16, 64, 64, 33, 1},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.bits) + " bits, " + std::to_string(c.source_width) + " x " +
                             std::to_string(c.source_height) + " to " + std::to_string(c.width) + " x " +
                             std::to_string(c.height);
    gdi::Bitmap source;
    ASSERT_TRUE(source.create(c.source_width, c.source_height, c.bits)) << what;
    std::uint32_t seed = 12345;
    for (int y = 0; y < c.source_height; ++y)
      for (int x = 0; x < c.source_width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        source.set_value(x, y, seed >> 8);
      }
    const std::string path = dir.file("copy.BMP");
    ASSERT_EQ(save_stretched_checked(path, source, c.width, c.height), StretchedSave::saved) << what;
    wfc::ByteReader saved;
    ASSERT_TRUE(saved.open(path)) << what;
    EXPECT_TRUE(saved.bytes() == gdi::write_bmp(plain_stretched(source, c.width, c.height))) << what;
  }
}

}  // namespace
}  // namespace kvrbase
