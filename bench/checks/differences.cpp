/*
 * Compares what a timed run produced with the output of a plain run. Each function returns a
 * sentence naming the first difference, or an empty string when the two match. picture_difference
 * checks the sizes first, then each row's raw bytes, and only then single pixels by their RGB
 * part. rows_difference and bytes_difference compare item by item up to the shorter length, then
 * compare the lengths. The helpers in the unnamed namespace format colours and shorten long lines
 * for these messages.
 */
#include "bench/checks/differences.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kvr_bench {

namespace {

// Formats the colour as uppercase #RRGGBB hex: red 255, green 0, blue 16 gives "#FF0010". The
// 32-byte buffer holds these 7 characters and the terminator.
std::string colour_text(gdi::Color c) {
  char text[32];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(gdi::red(c)),
                static_cast<unsigned>(gdi::green(c)), static_cast<unsigned>(gdi::blue(c)));
  return text;
}

// A line of a list shown in a message: long lines are cut, so that one difference does not fill the log.
std::string quoted(const std::string& s) {
  // A line of 121 or more characters keeps its first 117 and gains "...", so at most 120
  // characters sit between the quotes.
  return "\"" + (s.size() > 120 ? s.substr(0, 117) + "..." : s) + "\"";
}

}  // namespace

std::string picture_difference(const gdi::Bitmap& timed, const gdi::Bitmap& plain, const std::string& what) {
  if (timed.width() != plain.width() || timed.height() != plain.height())
    return what + ": the timed run gave a picture of " + std::to_string(timed.width()) + " x " +
           std::to_string(timed.height()) + " where the plain run gives " + std::to_string(plain.width()) +
           " x " + std::to_string(plain.height());
  // Both sizes are equal by now, so a picture of zero width or height counts as a difference
  // rather than a match.
  if (plain.width() <= 0 || plain.height() <= 0) return what + ": the plain run gave no picture";
  for (int y = 0; y < plain.height(); ++y) {
    // Whole rows first: most rows are alike, and a row's bytes hold its pixels whatever the depth.
    const std::size_t used =
        (static_cast<std::size_t>(plain.width()) * static_cast<std::size_t>(plain.bits()) + 7) / 8;
    // The bytes compared are the row's pixel bits rounded up to whole bytes: width 10 at 4 bits
    // gives (40+7)/8 = 5, so padding past them is ignored. When the depths differ, or the bytes
    // differ, the row is checked pixel by pixel.
    if (timed.bits() == plain.bits() && std::memcmp(timed.row(y), plain.row(y), used) == 0) continue;
    for (int x = 0; x < plain.width(); ++x) {
      const gdi::Color a = timed.pixel(x, y), b = plain.pixel(x, y);
      // Only the low 24 bits are compared, so bits above the colour are ignored. A row whose bytes
      // differ but whose colours all match lets the loop go on to the next row.
      if ((a & 0xFFFFFFu) != (b & 0xFFFFFFu))
        return what + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + colour_text(a) +
               " where the plain run gives " + colour_text(b);
    }
  }
  return {};
}

std::string rows_difference(const std::vector<std::string>& timed, const std::vector<std::string>& plain,
                            const std::string& what) {
  const std::size_t n = std::min(timed.size(), plain.size());
  for (std::size_t i = 0; i < n; ++i)
    if (timed[i] != plain[i])
      return what + ": line " + std::to_string(i + 1) + " is " + quoted(timed[i]) +
             " where the plain run gives " + quoted(plain[i]);
  if (timed.size() != plain.size())
    return what + ": " + std::to_string(timed.size()) + " lines where the plain run gives " +
           std::to_string(plain.size()) +
           (timed.size() < plain.size() ? "; the first left out is " + quoted(plain[n])
                                        : "; the first too many is " + quoted(timed[n]));
  return {};
}

std::string bytes_difference(const std::vector<std::uint8_t>& timed, const std::vector<std::uint8_t>& plain,
                             const std::string& what) {
  const std::size_t n = std::min(timed.size(), plain.size());
  // Only the common prefix is searched. Byte positions in the message count from 0 and the byte
  // values print in decimal, unlike rows_difference's line numbers, which count from 1.
  const auto at = std::mismatch(timed.begin(), timed.begin() + static_cast<std::ptrdiff_t>(n), plain.begin());
  if (at.first != timed.begin() + static_cast<std::ptrdiff_t>(n)) {
    const std::size_t i = static_cast<std::size_t>(at.first - timed.begin());
    return what + ": byte " + std::to_string(i) + " is " + std::to_string(timed[i]) +
           " where the plain run gives " + std::to_string(plain[i]);
  }
  if (timed.size() != plain.size())
    return what + ": " + std::to_string(timed.size()) + " bytes where the plain run gives " +
           std::to_string(plain.size());
  return {};
}

}  // namespace kvr_bench
