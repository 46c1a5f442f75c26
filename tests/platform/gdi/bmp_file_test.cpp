// BMP files against hand-built bytes: the layouts other programs read and write, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/bmp_file.h"
#include "tests/support/temp_folder.h"

namespace gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields, written out one by one so each fixture reads as its header table.
struct Builder {
  Bytes b;
  Builder& u8(int v) {
    b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Builder& u16(std::uint32_t v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Builder& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Builder& bytes(std::initializer_list<int> vs) {
    for (int v : vs) u8(v);
    return *this;
  }
  Builder& zeros(std::size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
};

void file_header(Builder& f, std::uint32_t file_size, std::uint32_t pixels_at) {
  f.u8('B').u8('M').u32(file_size).u32(0).u32(pixels_at);
}
void info_header(Builder& f, int w, int h, int bits, std::uint32_t image_size, std::uint32_t used = 0,
                 std::uint32_t compression = 0) {
  f.u32(40).u32(static_cast<std::uint32_t>(w)).u32(static_cast<std::uint32_t>(h)).u16(1).u16(bits);
  f.u32(compression).u32(image_size).u32(0).u32(0).u32(used).u32(0);
}

// 8 bits, 3 x 2, grey palette: rows of 4 bytes, the bottom row first, pixels at 1078.
Bytes eight_bit_fixture() {
  Builder f;
  file_header(f, 1078 + 8, 1078);
  info_header(f, 3, 2, 8, 8);
  for (int i = 0; i < 256; ++i) f.bytes({i, i, i, 0});
  f.bytes({7, 8, 9, 0});   // bottom row (y = 1)
  f.bytes({1, 2, 3, 0});   // top row (y = 0)
  return f.b;
}

// 1 bit, 10 x 3, black and white: 2 bytes of bits padded to 4, pixels at 62.
Bytes mask_fixture() {
  Builder f;
  file_header(f, 62 + 12, 62);
  info_header(f, 10, 3, 1, 12);
  f.bytes({0, 0, 0, 0, 255, 255, 255, 0});
  f.bytes({0xFF, 0xC0, 0, 0});  // y = 2: all ten set
  f.bytes({0x80, 0x40, 0, 0});  // y = 1: first and last set
  f.bytes({0x55, 0x00, 0, 0});  // y = 0: every second from the second
  return f.b;
}

// 24 bits, 3 x 2: blue, green, red bytes, 9 bytes padded to 12, pixels at 54.
Bytes strip_fixture() {
  Builder f;
  file_header(f, 54 + 24, 54);
  info_header(f, 3, 2, 24, 24);
  f.bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0});         // y = 1: red, green, blue
  f.bytes({1, 2, 3, 255, 255, 255, 0, 0, 0, 0, 0, 0});         // y = 0: (3,2,1), white, black
  return f.b;
}

// 4 bits, 3 x 2, standard sixteen colours: 2 bytes of nibbles padded to 4, pixels at 118.
Bytes four_bit_fixture() {
  Builder f;
  file_header(f, 118 + 8, 118);
  info_header(f, 3, 2, 4, 8);
  const Palette p = default_palette(4);
  for (Color c : p) f.bytes({blue(c), green(c), red(c), 0});
  f.bytes({0xF0, 0x90, 0, 0});  // y = 1: 15, 0, 9
  f.bytes({0x12, 0x30, 0, 0});  // y = 0: 1, 2, 3
  return f.b;
}

// 32 bits, 2 x 2: blue, green, red, 0, pixels at 54.
Bytes thirty_two_fixture() {
  Builder f;
  file_header(f, 54 + 16, 54);
  info_header(f, 2, 2, 32, 16);
  f.bytes({10, 20, 30, 0, 40, 50, 60, 0});  // y = 1
  f.bytes({0, 0, 0, 0, 255, 255, 255, 0});  // y = 0
  return f.b;
}

// 16 bits (5-5-5), 3 x 1: 6 bytes padded to 8.
Bytes sixteen_fixture() {
  Builder f;
  file_header(f, 54 + 8, 54);
  info_header(f, 3, 1, 16, 8);
  f.u16(0x7C00).u16(0x03E0).u16(0x001F).u16(0);  // red, green, blue
  return f.b;
}

struct Fixture {
  const char* name;
  Bytes (*make)();
  int bits, width, height;
};
const Fixture fixtures[] = {
    {"8-bit", eight_bit_fixture, 8, 3, 2},     {"1-bit mask", mask_fixture, 1, 10, 3},
    {"24-bit", strip_fixture, 24, 3, 2},       {"4-bit", four_bit_fixture, 4, 3, 2},
    {"32-bit", thirty_two_fixture, 32, 2, 2},  {"16-bit", sixteen_fixture, 16, 3, 1},
};

TEST(BmpFile, ReadsEachDepthAndWritesTheSameBytesBack) {
  for (const Fixture& fx : fixtures) {
    SCOPED_TRACE(fx.name);
    const Bytes bytes = fx.make();
    Bitmap b;
    std::string error;
    ASSERT_TRUE(read_bmp(bytes, b, &error)) << error;
    EXPECT_EQ(b.bits(), fx.bits);
    EXPECT_EQ(b.width(), fx.width);
    EXPECT_EQ(b.height(), fx.height);
    EXPECT_EQ(write_bmp(b), bytes);
  }
}

TEST(BmpFile, PixelsComeTopRowFirst) {
  Bitmap b;
  ASSERT_TRUE(read_bmp(eight_bit_fixture(), b));
  EXPECT_EQ(b.value(0, 0), 1u);
  EXPECT_EQ(b.value(2, 0), 3u);
  EXPECT_EQ(b.value(0, 1), 7u);
  EXPECT_EQ(b.pixel(2, 1), rgb(9, 9, 9));

  ASSERT_TRUE(read_bmp(mask_fixture(), b));
  std::string rows;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 10; ++x) rows += b.value(x, y) ? '#' : '.';
    rows += '|';
  }
  EXPECT_EQ(rows, ".#.#.#.#..|#........#|##########|");
  EXPECT_EQ(b.pixel(1, 0), white);
  EXPECT_EQ(b.pixel(0, 0), black);

  ASSERT_TRUE(read_bmp(strip_fixture(), b));
  EXPECT_EQ(b.pixel(0, 1), rgb(255, 0, 0));
  EXPECT_EQ(b.pixel(1, 1), rgb(0, 255, 0));
  EXPECT_EQ(b.pixel(2, 1), rgb(0, 0, 255));
  EXPECT_EQ(b.pixel(0, 0), rgb(3, 2, 1));

  ASSERT_TRUE(read_bmp(four_bit_fixture(), b));
  EXPECT_EQ(b.value(0, 1), 15u);
  EXPECT_EQ(b.value(2, 1), 9u);
  EXPECT_EQ(b.pixel(2, 1), rgb(255, 0, 0));
  EXPECT_EQ(b.value(1, 0), 2u);

  ASSERT_TRUE(read_bmp(thirty_two_fixture(), b));
  EXPECT_EQ(b.pixel(0, 1), rgb(30, 20, 10));
  EXPECT_EQ(b.pixel(1, 0), white);

  ASSERT_TRUE(read_bmp(sixteen_fixture(), b));
  EXPECT_EQ(b.pixel(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(b.pixel(1, 0), rgb(0, 255, 0));
  EXPECT_EQ(b.pixel(2, 0), rgb(0, 0, 255));
}

// The strip layout other programs write: 8 bits, image size 0, resolution 640 x 480, full palette.
TEST(BmpFile, WritesTheStripLayoutWithItsOptions) {
  Palette pal(256);
  for (int i = 0; i < 256; ++i) pal[static_cast<std::size_t>(i)] = rgb(i, 255 - i, i / 2);
  Bitmap b;
  ASSERT_TRUE(b.create(212, 30, 8, pal));
  b.set_value(0, 29, 200);  // bottom-left: the first pixel of the file
  b.set_value(211, 0, 17);  // top-right: the last pixel of the file
  BmpWriteOptions o;
  o.x_pels_per_meter = 640;
  o.y_pels_per_meter = 480;
  o.write_image_size = false;
  const Bytes f = write_bmp(b, o);
  ASSERT_EQ(f.size(), 212u * 30u + 1078u);
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(f[at]) | (static_cast<std::uint32_t>(f[at + 1]) << 8) |
           (static_cast<std::uint32_t>(f[at + 2]) << 16) | (static_cast<std::uint32_t>(f[at + 3]) << 24);
  };
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(u32(2), 7438u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 1078u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 212u);
  EXPECT_EQ(u32(22), 30u);
  EXPECT_EQ(f[26], 1);
  EXPECT_EQ(f[28], 8);
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), 0u);
  EXPECT_EQ(u32(38), 640u);
  EXPECT_EQ(u32(42), 480u);
  EXPECT_EQ(u32(46), 0u);
  EXPECT_EQ(u32(50), 0u);
  // Palette entry 3: blue, green, red, 0.
  EXPECT_EQ(f[54 + 12], 1);
  EXPECT_EQ(f[54 + 13], 252);
  EXPECT_EQ(f[54 + 14], 3);
  EXPECT_EQ(f[54 + 15], 0);
  EXPECT_EQ(f[1078], 200);
  EXPECT_EQ(f.back(), 17);
}

TEST(BmpFile, PaddingAndUnusedBitsAreWrittenZero) {
  // Pixels set by drawing never leak into the row padding, whatever the bitmap held before.
  Bitmap b;
  ASSERT_TRUE(b.create(5, 2, 1));
  b.fill(white);
  const Bytes f = write_bmp(b);
  ASSERT_EQ(f.size(), 62u + 8u);
  EXPECT_EQ(f[62], 0xF8);
  EXPECT_EQ(f[63], 0);
  EXPECT_EQ(f[64], 0);
  EXPECT_EQ(f[65], 0);

  ASSERT_TRUE(b.create(3, 1, 32));
  b.fill(rgb(1, 2, 3));
  const Bytes g = write_bmp(b);
  EXPECT_EQ(Bytes(g.begin() + 54, g.end()), (Bytes{3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}));
}

TEST(BmpFile, ReadsTopDownShortPalettesAndTheOldHeader) {
  {  // Negative height: the top row first.
    Builder f;
    file_header(f, 54 + 8 + 8, 62);
    f.u32(40).u32(3).u32(static_cast<std::uint32_t>(-2)).u16(1).u16(8).u32(0).u32(8).u32(0).u32(0).u32(2).u32(0);
    f.bytes({0, 0, 0, 0, 255, 255, 255, 0});
    f.bytes({1, 0, 1, 0});
    f.bytes({0, 1, 0, 0});
    Bitmap b;
    std::string error;
    ASSERT_TRUE(read_bmp(f.b, b, &error)) << error;
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.palette().size(), 2u);
    EXPECT_EQ(b.pixel(0, 0), white);
    EXPECT_EQ(b.pixel(1, 0), black);
    EXPECT_EQ(b.pixel(1, 1), white);
    // A short palette is kept short: colours used is written back.
    const Bytes w = write_bmp(b);
    EXPECT_EQ(w.size(), 54u + 8u + 8u);
    EXPECT_EQ(w[46], 2);
  }
  {  // The 12-byte header with 3-byte palette entries.
    Builder f;
    file_header(f, 26 + 6 + 4, 32);
    f.u32(12).u16(2).u16(1).u16(1).u16(1);
    f.bytes({0, 0, 255, 0, 255, 0});  // red, green
    f.bytes({0x40, 0, 0, 0});
    Bitmap b;
    std::string error;
    ASSERT_TRUE(read_bmp(f.b, b, &error)) << error;
    EXPECT_EQ(b.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(b.pixel(1, 0), rgb(0, 255, 0));
  }
}

TEST(BmpFile, ReadsRunLengthCodedFiles) {
  {  // 8 bits, 4 x 3: a run, literal pixels, a move, end of picture.
    Builder f;
    const Bytes data{3, 5, 0, 0,  // y = 2 (file row 0): 5 5 5
                     0, 3, 1, 2, 9, 0, 0, 0,  // y = 1: literal 1 2 9 (padded to even), end of row
                     0, 2, 2, 0,  // move right 2
                     2, 7, 0, 1};  // y = 0: x 2..3 = 7, end
    file_header(f, static_cast<std::uint32_t>(1078 + data.size()), 1078);
    info_header(f, 4, 3, 8, static_cast<std::uint32_t>(data.size()), 0, 1);
    for (int i = 0; i < 256; ++i) f.bytes({i, i, i, 0});
    f.b.insert(f.b.end(), data.begin(), data.end());
    Bitmap b;
    std::string error;
    ASSERT_TRUE(read_bmp(f.b, b, &error)) << error;
    auto row = [&](int y) {
      std::vector<std::uint32_t> r;
      for (int x = 0; x < 4; ++x) r.push_back(b.value(x, y));
      return r;
    };
    EXPECT_EQ(row(2), (std::vector<std::uint32_t>{5, 5, 5, 0}));
    EXPECT_EQ(row(1), (std::vector<std::uint32_t>{1, 2, 9, 0}));
    EXPECT_EQ(row(0), (std::vector<std::uint32_t>{0, 0, 7, 7}));

    // Cut anywhere before its end-of-picture mark, the file is refused.
    for (std::size_t n = 1078; n + 2 <= f.b.size(); ++n) {
      Bitmap c;
      EXPECT_FALSE(read_bmp(f.b.data(), n, c)) << "cut at " << n;
    }
  }
  {  // 4 bits, 7 x 1: a run of alternating nibbles, then a literal of 3 pixels.
    Builder f;
    const Bytes data{4, 0x12, 0, 3, 0xAB, 0xC0, 0, 1};
    file_header(f, static_cast<std::uint32_t>(118 + data.size()), 118);
    info_header(f, 7, 1, 4, static_cast<std::uint32_t>(data.size()), 0, 2);
    for (Color c : default_palette(4)) f.bytes({blue(c), green(c), red(c), 0});
    f.b.insert(f.b.end(), data.begin(), data.end());
    Bitmap b;
    std::string error;
    ASSERT_TRUE(read_bmp(f.b, b, &error)) << error;
    std::vector<std::uint32_t> r;
    for (int x = 0; x < 7; ++x) r.push_back(b.value(x, 0));
    EXPECT_EQ(r, (std::vector<std::uint32_t>{1, 2, 1, 2, 0xA, 0xB, 0xC}));
  }
}

// Every fixture cut short anywhere is refused and leaves the target as it was; only a last row that lacks
// its padding bytes still reads, since every pixel is there.
TEST(BmpFile, RefusesEveryTruncation) {
  Bitmap big;
  ASSERT_TRUE(big.create(37, 9, 8));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 37; ++x) big.set_value(x, y, static_cast<std::uint32_t>(x * 7 + y));
  std::vector<std::pair<std::string, Bytes>> files;
  for (const Fixture& fx : fixtures) files.emplace_back(fx.name, fx.make());
  files.emplace_back("37 x 9 8-bit", write_bmp(big));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    Bitmap probe;
    ASSERT_TRUE(read_bmp(bytes, probe));
    const std::size_t stride = static_cast<std::size_t>(probe.stride());
    const std::size_t used = (static_cast<std::size_t>(probe.width()) * probe.bits() + 7) / 8;
    const std::size_t complete = bytes.size() - (stride - used);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      // A heap copy of exactly n bytes, so the sanitizers see any read past the cut.
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      Bitmap out;
      ASSERT_TRUE(out.create(1, 1, 24));
      out.set_pixel(0, 0, rgb(1, 2, 3));
      std::string error;
      const bool ok = read_bmp(cut.data(), cut.size(), out, &error);
      if (n >= complete) {
        EXPECT_TRUE(ok) << "only padding missing at " << n << ": " << error;
        if (ok) {
          EXPECT_TRUE(out.same_pixels(probe));
        }
      } else {
        EXPECT_FALSE(ok) << "cut at " << n;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.width(), 1);
        EXPECT_EQ(out.pixel(0, 0), rgb(1, 2, 3));
      }
    }
  }
}

TEST(BmpFile, RefusesDamagedHeaders) {
  struct Case {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> put;  // little-endian bytes written at `at`
  };
  auto le32 = [](std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                     static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  };
  const Case cases[] = {
      {"not BM", 0, {'B', 'A'}},
      {"header size 0", 14, le32(0)},
      {"header size 39", 14, le32(39)},
      {"header size past the end", 14, le32(5000)},
      {"header size huge", 14, le32(0xFFFFFFF0)},
      {"width 0", 18, le32(0)},
      {"width negative", 18, le32(-3)},
      {"width huge", 18, le32(0x7FFFFFFF)},
      {"width beyond the pixels", 18, le32(300)},
      {"height 0", 22, le32(0)},
      {"height huge", 22, le32(1000000)},
      {"height most negative", 22, le32(INT32_MIN)},
      {"planes 2", 26, {2, 0}},
      {"depth 7", 28, {7, 0}},
      {"depth 0", 28, {0, 0}},
      {"depth 16 beyond the pixels", 28, {16, 0}},
      {"compression 9", 30, le32(9)},
      {"4-bit run-length coding of 8 bits", 30, le32(2)},
      {"colour masks for 8 bits", 30, le32(3)},
      {"pixels past the end", 10, le32(5000)},
      {"pixels inside the palette", 10, le32(100)},
      {"pixels at the most", 10, le32(0xFFFFFFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes f = eight_bit_fixture();
    for (std::size_t i = 0; i < c.put.size(); ++i) f[c.at + i] = c.put[i];
    Bitmap out;
    std::string error;
    EXPECT_FALSE(read_bmp(f, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.empty());
  }
  // Colours used beyond 256 is taken as a full palette, not read past it.
  Bytes f = eight_bit_fixture();
  f[46] = 0xFF;
  f[47] = 0xFF;
  Bitmap out;
  EXPECT_TRUE(read_bmp(f, out));
  EXPECT_EQ(out.palette().size(), 256u);
}

// Every header byte of every fixture set to a spread of values: whatever is read stays inside the file (the
// sanitizer build checks that), and what reads is a well-formed bitmap.
TEST(BmpFile, SurvivesEveryHeaderByteDamaged) {
  const std::uint8_t values[] = {0, 1, 2, 3, 4, 8, 12, 16, 24, 32, 40, 0x7F, 0x80, 0xFE, 0xFF};
  for (const Fixture& fx : fixtures) {
    const Bytes good = fx.make();
    for (std::size_t at = 0; at < 54; ++at) {
      for (std::uint8_t v : values) {
        std::vector<std::uint8_t> f = good;
        f[at] = v;
        Bitmap out;
        if (read_bmp(f.data(), f.size(), out)) {
          ASSERT_FALSE(out.empty());
          ASSERT_TRUE(Bitmap::valid_depth(out.bits()));
          ASSERT_LE(out.size_bytes(), std::size_t{64} << 20) << fx.name << " byte " << at;
        }
      }
    }
  }
}

TEST(BmpFile, FilesOnDisk) {
  kvr_test::TempFolder folder;
  const std::filesystem::path dir(folder.path());
  const std::string path = (dir / "strip.bmp").string();
  Bitmap b;
  ASSERT_TRUE(read_bmp(strip_fixture(), b));
  std::string error;
  ASSERT_TRUE(write_bmp_file(path, b, &error)) << error;
  Bitmap back;
  ASSERT_TRUE(read_bmp_file(path, back, &error)) << error;
  EXPECT_TRUE(back.same_pixels(b));

  EXPECT_FALSE(read_bmp_file((dir / "missing.bmp").string(), back, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(back.same_pixels(b));
  // A failed save (no such folder) reports it; an empty picture is not saved.
  EXPECT_FALSE(write_bmp_file((dir / "no" / "such" / "x.bmp").string(), b, &error));
  EXPECT_FALSE(write_bmp_file(path, Bitmap{}, &error));
  ASSERT_TRUE(read_bmp_file(path, back, &error));
  EXPECT_TRUE(back.same_pixels(b));
}

TEST(BmpFile, FileOnDiskHoldsTheBytesOfTheWriterAtEveryDepth) {
  // The file is written row by row; its bytes are those of write_bmp, the 32-bit reserved bytes included.
  kvr_test::TempFolder folder;
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    Bitmap b;
    ASSERT_TRUE(b.create(13, 7, bits));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) b.set_pixel(x, y, static_cast<Color>(((x * 37 + y * 91) & 0xFF) * 0x010101u));
    BmpWriteOptions options;
    options.x_pels_per_meter = 2835;
    const std::string path = folder.file("d" + std::to_string(bits) + ".bmp");
    ASSERT_TRUE(write_bmp_file(path, b, nullptr, options));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, write_bmp(b, options)) << bits << " bits";
  }
}

// A picture written band by band, bottom band first, gives the bytes of the whole picture written at once,
// whatever the depth and band height (a band of one row, a short last band, one band for everything); a
// picture left short or given a wrong band is refused with the old file kept.
TEST(BmpFile, PictureWrittenInBandsHoldsTheBytesOfTheWholePicture) {
  kvr_test::TempFolder folder;
  auto file_bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Each band is cut from the whole picture into one band bitmap, drawn over each time.
  auto write_in_bands = [](const std::string& path, const Bitmap& whole, int band_height,
                           const BmpWriteOptions& options) {
    Bitmap band;
    if (!band.create(whole.width(), band_height, whole.bits(), whole.palette())) return false;
    BmpBandWriter out;
    if (!out.open(path, band, whole.height(), options)) return false;
    for (int top = (whole.height() - 1) / band_height * band_height; top >= 0; top -= band_height) {
      const int rows = std::min(band_height, whole.height() - top);
      for (int y = 0; y < rows; ++y)
        std::memcpy(band.row(y), whole.row(top + y), static_cast<std::size_t>(whole.stride()));
      out.write_band(band, rows);
    }
    return out.commit();
  };
  BmpWriteOptions options;
  options.y_pels_per_meter = 3780;
  for (int bits : {1, 8, 24, 32}) {
    Bitmap whole;
    ASSERT_TRUE(whole.create(13, 10, bits));
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        whole.set_pixel(x, y, static_cast<Color>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFF);
    for (int band_height : {1, 3, 10}) {
      const std::string path = folder.file("b" + std::to_string(bits) + "-" + std::to_string(band_height));
      ASSERT_TRUE(write_in_bands(path, whole, band_height, options)) << bits << " bits, bands of " << band_height;
      EXPECT_EQ(file_bytes(path), write_bmp(whole, options)) << bits << " bits, bands of " << band_height;
    }
  }

  const std::string kept = folder.file("kept.bmp");
  { std::ofstream(kept, std::ios::binary) << "kept"; }
  Bitmap band, narrow;
  ASSERT_TRUE(band.create(7, 4, 24));
  ASSERT_TRUE(narrow.create(6, 4, 24));
  struct Case {
    const char* what;
    std::vector<std::pair<const Bitmap*, int>> bands;
  };
  const Case cases[] = {
      {"rows left unwritten", {{&band, 4}, {&band, 4}}},
      {"more rows than the picture", {{&band, 4}, {&band, 4}, {&band, 4}}},
      {"a band of another width", {{&band, 4}, {&narrow, 4}, {&band, 2}}},
      {"more rows than the band", {{&band, 4}, {&band, 5}, {&band, 1}}},
  };
  for (const Case& c : cases) {
    BmpBandWriter out;
    ASSERT_TRUE(out.open(kept, band, 10)) << c.what;
    for (const auto& [b, rows] : c.bands) out.write_band(*b, rows);
    std::string error;
    EXPECT_FALSE(out.commit(&error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(file_bytes(kept), (Bytes{'k', 'e', 'p', 't'})) << c.what;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 13) << "no temporary left";
}

TEST(BmpFile, LargeFilesReadRowByRowGiveTheSamePictureAsTheWholeFile) {
  // Files past 64 KiB are read row by row when uncompressed; damaged ones still give the whole-file answer.
  kvr_test::TempFolder folder;
  auto check = [&](const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Bitmap whole, streamed;
    std::string whole_error, streamed_error;
    const bool whole_ok = read_bmp(bytes, whole, &whole_error);
    EXPECT_EQ(read_bmp_file(path, streamed, &streamed_error), whole_ok) << name;
    EXPECT_EQ(streamed_error, whole_error) << name;
    if (whole_ok) {
      EXPECT_TRUE(streamed.same_pixels(whole)) << name;
    }
  };
  for (int bits : {1, 8, 16, 24, 32}) {
    Bitmap b;
    ASSERT_TRUE(b.create(1001, 601, bits));
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        b.set_pixel(x, y, static_cast<Color>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFF);
    std::vector<std::uint8_t> bytes = write_bmp(b);
    ASSERT_GT(bytes.size(), 64u * 1024u);
    check(bytes, "plain" + std::to_string(bits) + ".bmp");
    // Top row first: a negative height.
    std::vector<std::uint8_t> top_down = bytes;
    const std::int32_t h = -b.height();
    std::memcpy(top_down.data() + 22, &h, 4);
    check(top_down, "topdown" + std::to_string(bits) + ".bmp");
    // The last row without its padding, then cut short in its pixels.
    std::vector<std::uint8_t> cut = bytes;
    cut.resize(cut.size() - 1);
    check(cut, "nopad" + std::to_string(bits) + ".bmp");
    cut.resize(cut.size() - static_cast<std::size_t>(b.stride()));
    check(cut, "cut" + std::to_string(bits) + ".bmp");
  }
}

}  // namespace
}  // namespace gdi
