#pragma once
// Windows bitmap (BMP) files: the strips, masks, digital maps, pictures and printouts of every program.
//
// Written: a 14-byte file header ("BM", file size, 0, pixel offset), a 40-byte information header, the
// palette of an indexed bitmap as blue, green, red, 0 entries, then the rows bottom row first, each padded
// with zero bytes to a multiple of 4. An 8-bit bitmap with a full palette thus has its pixels at 1078, a
// 1-bit mask at 62, a 24-bit strip at 54. The colours-used field holds 0 for a full palette, else the
// palette's length.
//
// Read: those files, bottom-up or top-down (negative height), short palettes (colours used), the older
// 12-byte header, longer headers whose extra fields are ignored, run-length coded 4- and 8-bit files and 16-
// or 32-bit files with colour masks. Every size and offset in the headers is checked against the bytes
// present before anything is allocated or read; a short or damaged file gives false and a reason, never a
// partial picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_stream.h"
#include "platform/gdi/bitmap.h"

namespace gdi {

struct BmpWriteOptions {
  // Resolution fields of the information header, pixels per metre.
  int x_pels_per_meter = 0;
  int y_pels_per_meter = 0;
  // The image-size field: the size of the rows when true, 0 (allowed for uncompressed files) when false.
  bool write_image_size = true;
};

// On success `out` holds the picture; on failure `out` is untouched and `error` (when given) says why.
bool read_bmp(const std::uint8_t* data, std::size_t size, Bitmap& out, std::string* error = nullptr);
bool read_bmp(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string* error = nullptr);
bool read_bmp_file(const std::string& path, Bitmap& out, std::string* error = nullptr);

// The file's bytes; empty for an empty bitmap.
std::vector<std::uint8_t> write_bmp(const Bitmap& bitmap, const BmpWriteOptions& options = {});
// What write_bmp puts before the rows: the file header, the information header and the palette. Unless the
// picture has 32 bits (whose reserved bytes write_bmp clears), its rows follow as the bitmap keeps them,
// bottom row first, so that a writer can hand them over without a copy of the picture.
std::vector<std::uint8_t> bmp_file_headers(const Bitmap& bitmap, const BmpWriteOptions& options = {});
// Writes beside the target and renames over it, so a failed save leaves the previous file as it was.
bool write_bmp_file(const std::string& path, const Bitmap& bitmap, std::string* error = nullptr,
                    const BmpWriteOptions& options = {});

// A picture too large to hold whole, written a band of rows at a time: the bands come from the bottom of
// the picture up, the order of the file's rows, each lying just above the rows given before, so one band's
// bitmap can be drawn and written over and over. The file holds the bytes write_bmp_file writes for the
// whole picture, through the same safe write: the old file stays until commit, and a picture left short is
// never put in its place.
class BmpBandWriter {
 public:
  // The headers of a picture of `height` rows with the width, depth and palette of `band`; false when the
  // temporary file cannot be made.
  bool open(const std::string& path, const Bitmap& band, int height, const BmpWriteOptions& options = {});
  // The first `rows` rows of `band` (the width and depth given to open), the picture's rows just above
  // those written so far.
  void write_band(const Bitmap& band, int rows);
  // True when every row of the picture was written and the file is in place; else false with the old file
  // as it was and `error` (when given) saying why.
  bool commit(std::string* error = nullptr);

 private:
  wfc::SafeFileWriter out_;
  int width_ = 0;
  int bits_ = 0;
  int rows_left_ = 0;
  bool failed_ = false;
};

}  // namespace gdi
