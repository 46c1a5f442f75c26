#include "platform/gdi/bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/file_stream.h"
#include "platform/gdi/pixel_format.h"

namespace gdi {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3;

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Little-endian fields; callers check the offsets against the size first.
std::uint32_t u16(const std::uint8_t* p, std::size_t at) {
  return static_cast<std::uint32_t>(p[at]) | (static_cast<std::uint32_t>(p[at + 1]) << 8);
}
std::uint32_t u32(const std::uint8_t* p, std::size_t at) {
  return u16(p, at) | (u16(p, at + 2) << 16);
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// What the headers say, before any pixel is touched.
struct Layout {
  bool core = false;  // the 12-byte header: 16-bit sizes, 3-byte palette entries
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top row first
  std::uint32_t planes = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = bi_rgb;
  std::uint32_t colors_used = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t palette_at = 0;
  std::size_t palette_entries = 0;
  std::size_t pixels_at = 0;
};

// `n` bytes of the file are at `p`; the file holds `file_size` bytes in all (n when the whole file is there),
// which only the checks of the pixels' place use.
bool read_headers(const std::uint8_t* p, std::size_t n, Layout& l, std::string* error,
                  std::size_t file_size) {
  if (n < file_header_size + 4) return fail(error, "The file is too short to be a bitmap.");
  if (p[0] != 'B' || p[1] != 'M') return fail(error, "The file is not a Windows bitmap.");
  const std::uint32_t off_bits = u32(p, 10);
  const std::uint32_t header = u32(p, 14);
  if (header != 12 && header < 40) return fail(error, "The bitmap header is damaged.");
  if (header > n - file_header_size) return fail(error, "The bitmap file is cut short in its header.");
  if (header == 12) {
    l.core = true;
    l.width = u16(p, 18);
    l.height = u16(p, 20);
    l.planes = u16(p, 22);
    l.bits = u16(p, 24);
  } else {
    l.width = static_cast<std::int32_t>(u32(p, 18));
    l.height = static_cast<std::int32_t>(u32(p, 22));
    l.planes = u16(p, 26);
    l.bits = u16(p, 28);
    l.compression = u32(p, 30);
    l.colors_used = u32(p, 46);
  }
  if (l.planes != 1) return fail(error, "The bitmap header is damaged.");
  if (l.width < 1 || l.height == 0) return fail(error, "The bitmap has no pixels.");
  const std::int64_t rows = l.height < 0 ? -l.height : l.height;
  if (l.width > Bitmap::max_side || rows > Bitmap::max_side) return fail(error, "The bitmap is too large.");
  if (!Bitmap::valid_depth(static_cast<int>(l.bits)))
    return fail(error, "The bitmap's colour depth is not supported.");
  switch (l.compression) {
    case bi_rgb:
      break;
    case bi_rle8:
      if (l.bits != 8 || l.height < 0) return fail(error, "The bitmap header is damaged.");
      break;
    case bi_rle4:
      if (l.bits != 4 || l.height < 0) return fail(error, "The bitmap header is damaged.");
      break;
    case bi_bitfields:
      if (l.bits != 16 && l.bits != 32) return fail(error, "The bitmap header is damaged.");
      break;
    default:
      return fail(error, "The bitmap's compression is not supported.");
  }

  std::size_t after_header = file_header_size + header;
  if (l.compression == bi_bitfields) {
    // Masks follow a 40-byte header; longer headers hold them in their own fields at the same place.
    const std::size_t at = file_header_size + 40;
    if (at + 12 > n) return fail(error, "The bitmap file is cut short in its colour masks.");
    for (int i = 0; i < 3; ++i) l.masks[i] = u32(p, at + 4 * static_cast<std::size_t>(i));
    if (header == 40) after_header += 12;
    if (l.bits == 16 && ((l.masks[0] | l.masks[1] | l.masks[2]) >> 16) != 0)
      return fail(error, "The bitmap's colour masks are damaged.");
  }

  l.palette_at = after_header;
  if (l.bits <= 8) {
    const std::size_t full = std::size_t{1} << l.bits;
    l.palette_entries = (l.colors_used == 0 || l.colors_used > full) ? full : l.colors_used;
  }
  const std::size_t entry = l.core ? 3 : 4;
  if (l.palette_entries > (n - l.palette_at) / entry)
    return fail(error, "The bitmap file is cut short in its palette.");
  const std::size_t palette_end = l.palette_at + l.palette_entries * entry;

  // Some writers leave the pixel offset 0; the pixels then follow the palette.
  l.pixels_at = off_bits == 0 ? palette_end : off_bits;
  if (l.pixels_at < palette_end) return fail(error, "The bitmap header is damaged.");
  if (l.pixels_at > file_size) return fail(error, "The bitmap file is cut short before its pixels.");

  const std::size_t available = file_size - l.pixels_at;
  if (l.compression == bi_rgb || l.compression == bi_bitfields) {
    const std::uint64_t stride =
        static_cast<std::uint64_t>(Bitmap::stride_for(static_cast<int>(l.width), static_cast<int>(l.bits)));
    const std::uint64_t last_row = (static_cast<std::uint64_t>(l.width) * l.bits + 7) / 8;
    // The last row may come without its padding.
    if (stride * static_cast<std::uint64_t>(rows - 1) + last_row > available)
      return fail(error, "The bitmap file is cut short in its pixels.");
  } else if (available < 2) {
    return fail(error, "The bitmap file is cut short in its pixels.");
  }
  return true;
}

Palette read_palette(const std::uint8_t* p, const Layout& l) {
  Palette pal(l.palette_entries);
  const std::size_t entry = l.core ? 3 : 4;
  for (std::size_t i = 0; i < l.palette_entries; ++i) {
    const std::uint8_t* e = p + l.palette_at + i * entry;
    pal[i] = rgb(e[2], e[1], e[0]);
  }
  return pal;
}

// Bits past the last pixel and the padding of each row are kept 0, so equal pictures are equal bytes.
void clear_padding(Bitmap& b) {
  const std::size_t used_bits = static_cast<std::size_t>(b.width()) * static_cast<std::size_t>(b.bits());
  const std::size_t full = used_bits / 8;
  const int rest = static_cast<int>(used_bits % 8);
  for (int y = 0; y < b.height(); ++y) {
    std::uint8_t* r = b.row(y);
    std::size_t from = full;
    if (rest) r[from++] &= static_cast<std::uint8_t>(0xFF << (8 - rest));
    if (from < static_cast<std::size_t>(b.stride())) std::memset(r + from, 0, b.stride() - from);
  }
}

int mask_shift(std::uint32_t m) {
  int s = 0;
  while (m && !(m & 1u)) {
    m >>= 1;
    ++s;
  }
  return s;
}

int channel(std::uint32_t v, std::uint32_t mask) {
  if (!mask) return 0;
  const int shift = mask_shift(mask);
  const std::uint64_t top = mask >> shift;
  return static_cast<int>(((static_cast<std::uint64_t>((v & mask) >> shift)) * 255 + top / 2) / top);
}

// `row_at(i, have)` gives file row i (0 the first stored) and how many of its bytes there are.
template <typename RowAt>
bool read_uncompressed(const Layout& l, Bitmap& b, RowAt row_at) {
  const int rows = b.height();
  const bool masked32 = l.compression == bi_bitfields && b.bits() == 32;
  for (int i = 0; i < rows; ++i) {
    std::size_t have = 0;
    const std::uint8_t* src = row_at(i, have);
    if (!src) return false;
    const int y = l.height < 0 ? i : rows - 1 - i;
    if (!masked32) {
      // The picture was made without clearing: a row cut short gets zeros after its bytes.
      const std::size_t stride = static_cast<std::size_t>(b.stride()), got = std::min(have, stride);
      std::memcpy(b.row(y), src, got);
      std::memset(b.row(y) + got, 0, stride - got);
      continue;
    }
    // Colour masks other than 5-5-5: each pixel through its masks into a 32-bit pixel.
    for (int x = 0; x < b.width(); ++x) {
      const std::uint32_t v = l.bits == 16 ? u16(src, 2 * static_cast<std::size_t>(x))
                                           : u32(src, 4 * static_cast<std::size_t>(x));
      b.set_pixel(x, y, rgb(channel(v, l.masks[0]), channel(v, l.masks[1]), channel(v, l.masks[2])));
    }
  }
  if (b.bits() == 32 && !masked32) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < b.width(); ++x) b.row(y)[4 * static_cast<std::size_t>(x) + 3] = 0xFF;
  }
  if (b.bits() == 16) {
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < b.width(); ++x) b.row(y)[2 * static_cast<std::size_t>(x) + 1] &= 0x7F;
  }
  clear_padding(b);
  return true;
}

// Run-length coded rows: pairs (count, value) and escapes 0,0 end of row, 0,1 end of picture, 0,2 move,
// 0,n n literal pixels padded to an even byte count. Runs past a row's end are dropped.
bool read_run_length(const std::uint8_t* p, std::size_t n, const Layout& l, Bitmap& b, std::string* error) {
  const bool four = l.bits == 4;
  const int w = b.width(), h = b.height();
  std::size_t pos = l.pixels_at;
  int x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](std::uint32_t v) {
    if (x < w && y < h) detail::write_value(b.row(h - 1 - y), x, static_cast<int>(l.bits), v);
    ++x;
  };
  for (;;) {
    if (y >= h) break;
    if (pos + 2 > n) return fail(error, "The bitmap file is cut short in its pixels.");
    const std::uint32_t a = p[pos], c = p[pos + 1];
    pos += 2;
    if (a > 0) {
      for (std::uint32_t k = 0; k < a && x < w; ++k) put(four ? ((k & 1) ? (c & 0x0F) : (c >> 4)) : c);
      continue;
    }
    if (c == 0) {
      x = 0;
      ++y;
    } else if (c == 1) {
      break;
    } else if (c == 2) {
      if (pos + 2 > n) return fail(error, "The bitmap file is cut short in its pixels.");
      x += p[pos];
      y += p[pos + 1];
      pos += 2;
    } else {
      const std::size_t bytes = four ? (c + 1) / 2 : c;
      const std::size_t padded = bytes + (bytes & 1);
      if (pos + bytes > n) return fail(error, "The bitmap file is cut short in its pixels.");
      for (std::uint32_t k = 0; k < c && x < w; ++k) {
        const std::uint8_t byte = p[pos + (four ? k / 2 : k)];
        put(four ? ((k & 1) ? (byte & 0x0F) : (byte >> 4)) : byte);
      }
      pos += padded > n - pos ? n - pos : padded;
    }
  }
  clear_padding(b);
  return true;
}

}  // namespace

namespace {

std::size_t file_stride(const Layout& l) {
  return static_cast<std::size_t>(Bitmap::stride_for(static_cast<int>(l.width), static_cast<int>(l.bits)));
}

// The picture the headers describe, made empty, and the layout its pixels are read by.
bool make_picture(const std::uint8_t* data, const Layout& l, Bitmap& b, Layout& use, std::string* error) {
  int bits = static_cast<int>(l.bits);
  if (l.compression == bi_bitfields &&
      !(bits == 16 && l.masks[0] == 0x7C00 && l.masks[1] == 0x03E0 && l.masks[2] == 0x001F))
    bits = 32;
  use = l;
  if (l.compression == bi_bitfields && bits == 16) use.compression = bi_rgb;
  // A short palette stays short: colours used is part of the picture.
  const int rows = static_cast<int>(l.height < 0 ? -l.height : l.height);
  Palette palette = l.bits <= 8 ? read_palette(data, l) : Palette{};
  // Uncompressed rows set every byte of the picture; run-length coded ones may skip pixels, which stay 0.
  const bool every_byte_read = use.compression == bi_rgb || use.compression == bi_bitfields;
  if (!(every_byte_read ? b.create_for_overwrite(static_cast<int>(l.width), rows, bits, std::move(palette))
                        : b.create(static_cast<int>(l.width), rows, bits, std::move(palette))))
    return fail(error, "There is not enough memory for the bitmap.");
  return true;
}

}  // namespace

bool read_bmp(const std::uint8_t* data, std::size_t size, Bitmap& out, std::string* error) {
  if (!data) return fail(error, "The file is too short to be a bitmap.");
  Layout l;
  if (!read_headers(data, size, l, error, size)) return false;
  Bitmap b;
  Layout use;
  if (!make_picture(data, l, b, use, error)) return false;
  const std::size_t stride = file_stride(use);
  bool ok = (use.compression == bi_rle8 || use.compression == bi_rle4)
                ? read_run_length(data, size, use, b, error)
                : read_uncompressed(use, b, [&](int i, std::size_t& have) {
                    const std::size_t at = use.pixels_at + static_cast<std::size_t>(i) * stride;
                    have = std::min(stride, size - at);
                    return data + at;
                  });
  if (!ok) return false;
  out = std::move(b);
  return true;
}

bool read_bmp(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string* error) {
  return read_bmp(bytes.data(), bytes.size(), out, error);
}

bool read_bmp_file(const std::string& path, Bitmap& out, std::string* error) {
  // An uncompressed picture is read row by row into the bitmap, so loading a large scan never holds the
  // file's bytes beside it; anything else (and every damaged file) is read whole.
  // Rows are a few kilobytes: the file is read ahead in large blocks, not a system call per row. The
  // buffer outlives the stream, which is closed on every way out below.
  std::vector<char> read_ahead(64 * 1024);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(error, "The bitmap file could not be opened.");
  std::setvbuf(f, read_ahead.data(), _IOFBF, read_ahead.size());
  std::size_t file_size = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);
    if (end > 0) file_size = static_cast<std::size_t>(end);
  }
  constexpr std::size_t header_part = 64 * 1024;
  Layout l;
  std::vector<std::uint8_t> head(std::min(file_size, header_part));
  bool streamed = file_size > header_part && std::fseek(f, 0, SEEK_SET) == 0 &&
                  std::fread(head.data(), 1, head.size(), f) == head.size() &&
                  read_headers(head.data(), head.size(), l, nullptr, file_size) &&
                  (l.compression == bi_rgb || l.compression == bi_bitfields);
  if (streamed) {
    Bitmap b;
    Layout use;
    const std::size_t stride = file_stride(l);
    std::vector<std::uint8_t> row(stride);
    streamed = make_picture(head.data(), l, b, use, nullptr) &&
               std::fseek(f, static_cast<long>(l.pixels_at), SEEK_SET) == 0 &&
               read_uncompressed(use, b, [&](int i, std::size_t& have) -> const std::uint8_t* {
                 const std::size_t at = l.pixels_at + static_cast<std::size_t>(i) * stride;
                 have = std::min(stride, file_size - at);
                 return std::fread(row.data(), 1, have, f) == have ? row.data() : nullptr;
               });
    if (streamed) {
      std::fclose(f);
      wfc::note_file_read(path);
      out = std::move(b);
      return true;
    }
  }
  std::fclose(f);
  wfc::ByteReader file;
  if (!file.open(path)) return fail(error, "The bitmap file could not be opened.");
  return read_bmp(file.bytes().data(), file.bytes().size(), out, error);
}

namespace {

// The file header, the information header and the palette: everything before the rows of a picture of
// `height` rows with the width, depth and palette of `b`.
std::vector<std::uint8_t> bmp_headers(const Bitmap& b, int height, const BmpWriteOptions& options) {
  std::vector<std::uint8_t> out;
  const std::size_t full = b.indexed() ? (std::size_t{1} << b.bits()) : 0;
  const std::size_t entries = b.indexed() ? (b.palette().empty() ? full : b.palette().size()) : 0;
  const std::uint32_t colors_used = (entries == full) ? 0 : static_cast<std::uint32_t>(entries);
  const std::size_t pixels_at = file_header_size + 40 + entries * 4;
  const std::size_t image = static_cast<std::size_t>(b.stride()) * static_cast<std::size_t>(height);
  out.reserve(pixels_at);

  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<std::uint32_t>(pixels_at + image));
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(pixels_at));

  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(b.width()));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(b.bits()));
  put32(out, bi_rgb);
  put32(out, options.write_image_size ? static_cast<std::uint32_t>(image) : 0);
  put32(out, static_cast<std::uint32_t>(options.x_pels_per_meter));
  put32(out, static_cast<std::uint32_t>(options.y_pels_per_meter));
  put32(out, colors_used);
  put32(out, 0);

  for (std::size_t i = 0; i < entries; ++i) {
    const Color c = i < b.palette().size() ? b.palette()[i] : black;
    out.push_back(static_cast<std::uint8_t>(blue(c)));
    out.push_back(static_cast<std::uint8_t>(green(c)));
    out.push_back(static_cast<std::uint8_t>(red(c)));
    out.push_back(0);
  }
  return out;
}

// The first `rows` rows bottom row first, each handed to `put` as it is stored.
template <typename Put>
void put_rows(const Bitmap& b, int rows, Put put) {
  std::vector<std::uint8_t> row32;
  for (int y = rows - 1; y >= 0; --y) {
    const std::uint8_t* r = b.row(y);
    if (b.bits() != 32) {
      put(r, static_cast<std::size_t>(b.stride()));
      continue;
    }
    // The fourth byte of a 32-bit pixel is reserved and written 0.
    row32.assign(r, r + b.stride());
    for (int x = 0; x < b.width(); ++x) row32[4 * static_cast<std::size_t>(x) + 3] = 0;
    put(row32.data(), row32.size());
  }
}

}  // namespace

std::vector<std::uint8_t> write_bmp(const Bitmap& b, const BmpWriteOptions& options) {
  std::vector<std::uint8_t> out;
  if (b.empty()) return out;
  out = bmp_headers(b, b.height(), options);
  out.reserve(out.size() + b.size_bytes());
  put_rows(b, b.height(), [&out](const std::uint8_t* p, std::size_t n) { out.insert(out.end(), p, p + n); });
  return out;
}

std::vector<std::uint8_t> bmp_file_headers(const Bitmap& bitmap, const BmpWriteOptions& options) {
  if (bitmap.empty()) return {};
  return bmp_headers(bitmap, bitmap.height(), options);
}

bool write_bmp_file(const std::string& path, const Bitmap& bitmap, std::string* error,
                    const BmpWriteOptions& options) {
  if (bitmap.empty()) return fail(error, "There is no picture to save.");
  // Row by row, so that saving a large picture never holds a second copy of it.
  wfc::SafeFileWriter out;
  if (!out.open(path))
    return fail(error, "The bitmap file could not be written." + wfc::write_failure_note());
  const std::vector<std::uint8_t> headers = bmp_headers(bitmap, bitmap.height(), options);
  out.write(headers.data(), headers.size());
  put_rows(bitmap, bitmap.height(), [&out](const std::uint8_t* p, std::size_t n) { out.write(p, n); });
  if (out.failed() || !out.commit())
    return fail(error, "The bitmap file could not be written." + wfc::write_failure_note());
  return true;
}

bool BmpBandWriter::open(const std::string& path, const Bitmap& band, int height,
                         const BmpWriteOptions& options) {
  width_ = band.width();
  bits_ = band.bits();
  rows_left_ = height;
  failed_ = band.empty() || height < 1;
  if (failed_ || !out_.open(path)) return false;
  const std::vector<std::uint8_t> headers = bmp_headers(band, height, options);
  out_.write(headers.data(), headers.size());
  return true;
}

void BmpBandWriter::write_band(const Bitmap& band, int rows) {
  // A band of another shape, or more rows than the picture has left, would give a damaged file.
  if (band.width() != width_ || band.bits() != bits_ || rows < 0 || rows > band.height() ||
      rows > rows_left_) {
    failed_ = true;
    return;
  }
  put_rows(band, rows, [this](const std::uint8_t* p, std::size_t n) { out_.write(p, n); });
  rows_left_ -= rows;
}

bool BmpBandWriter::commit(std::string* error) {
  if (failed_ || rows_left_ != 0 || out_.failed() || !out_.commit()) {
    out_.abandon();
    return fail(error, "The bitmap file could not be written.");
  }
  return true;
}

}  // namespace gdi
