/*
 * Reads a whole file into memory and walks its top-level RIFF chunks to judge WAV and AVI files
 * before they are played. Both checks share read_all, le32 and tag_at. Every chunk's declared size
 * is checked against the bytes left, so a cut file is refused rather than read past its end.
 */
#include "platform/media/media_files.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/wfilepath.h"

namespace media {

namespace {

// A path that cannot be resolved, or a file that cannot be read, gives an empty vector, which the
// callers' size checks reject.
std::vector<std::uint8_t> read_all(const std::string& path) {
  const std::string file = path.empty() ? std::string() : wfc::resolve_existing(wfc::normalize_separators(path));
  if (file.empty()) return {};
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The caller must ensure four bytes exist at `at`.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool tag_at(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

int wav_duration_ms(const std::string& path) {
  const std::vector<std::uint8_t> b = read_all(path);
  if (b.size() < 12 || !tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) return -1;
  std::uint32_t byte_rate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b, at + 4);
    // Written as a subtraction so a huge size cannot overflow; the loop condition keeps the
    // subtraction from going below zero.
    if (size > b.size() - at - 8) return -1;
    if (tag_at(b, at, "fmt ")) {
      if (size < 16) return -1;
      // The byte rate sits 8 bytes into the fmt body. A data chunk met before any fmt chunk fails,
      // since byte_rate is still 0.
      byte_rate = le32(b, at + 16);
    } else if (tag_at(b, at, "data")) {
      if (byte_rate == 0 || size == 0) return -1;
      // 64 bits keep size × 1000 from overflowing. For example, 88200 bytes at 44100 bytes per
      // second gives 2000 ms.
      return static_cast<int>(static_cast<std::uint64_t>(size) * 1000 / byte_rate);
    }
    // Chunks of odd size are followed by one pad byte.
    at += 8 + size + (size & 1);
  }
  return -1;
}

bool avi_clip_readable(const std::string& path) {
  const std::vector<std::uint8_t> b = read_all(path);
  if (b.size() < 12 || !tag_at(b, 0, "RIFF") || !tag_at(b, 8, "AVI ")) return false;
  bool main_header = false, frames = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b, at + 4);
    if (size > b.size() - at - 8) return false;
    if (tag_at(b, at, "LIST") && size >= 4) {
      if (tag_at(b, at + 8, "hdrl")) {
        // The main header opens the header list and names the picture's size.
        if (size < 4 + 8 + 40 || !tag_at(b, at + 12, "avih")) return false;
        const std::uint32_t avih = le32(b, at + 16);
        // The avih chunk must fit in the list after its type and chunk header.
        if (avih < 40 || avih > size - 12) return false;
        // The words at offsets 32 and 36 of the main header are the picture's width and height;
        // both must be non-zero.
        main_header = le32(b, at + 20 + 32) > 0 && le32(b, at + 20 + 36) > 0;
      } else if (tag_at(b, at + 8, "movi")) {
        frames = true;
      }
    }
    at += 8 + size + (size & 1);
  }
  // A later hdrl list overrides an earlier one's verdict.
  return main_header && frames;
}

}  // namespace media
