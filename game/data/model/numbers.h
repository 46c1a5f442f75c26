#pragma once
// Number encodings of the play program's own files (saved game, board, symbol set and companions).
//   pair:  v / 250, v % 250                      (0..63999; read up to 64005, see put_pair)
//   quad:  base 250, four digits, most significant first (unsigned; see put_quad)
//   long:  the four bytes of a 32-bit value, most significant first, joined back as signed
// Sinks are anything with put(int byte): wfc::SafeFileWriter, ByteBuffer.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/file_stream.h"

namespace kvrgame {

// The four digits of a four-byte value pass through these slots.
extern std::int32_t base250_digits[4];

// Fills base250_digits with the bytes of v's 32-bit two's complement, most significant first, so that a
// negative value survives a save and a load.
void split_long_to_bytes(std::int32_t v);
std::int32_t join_bytes_to_long();

// Reads a base-250 quad; a missing byte reads as -1, as the readers that test the end flag expect.
std::int32_t read_long_250(wfc::ByteReader& in);

inline int read_pair(wfc::ByteReader& in) {
  int a = in.get();
  int b = in.get();
  return a * 250 + b;
}

// The four bytes of a 32-bit value, joined back as signed.
inline std::int32_t read_long_bytes(wfc::ByteReader& in) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(in.get());
  return static_cast<std::int32_t>(v);
}

// A growable byte buffer with the same put() as the file writer.
struct ByteBuffer {
  std::vector<std::uint8_t> bytes;
  void put(int b) { bytes.push_back(static_cast<std::uint8_t>(b)); }
};

// The largest value read_pair gives: the bytes 255, 255.
constexpr std::int32_t max_pair_read = 255 * 250 + 255;

template <class Sink>
void put_pair(Sink& out, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  // A value read from bytes whose high byte is 255 and low byte 250 or more has no base-250 form: it is
  // written as it was read, so that a file rewritten keeps it.
  if (u >= 256 * 250 && u <= static_cast<std::uint32_t>(max_pair_read)) {
    out.put(255);
    out.put(static_cast<int>(u - 255 * 250));
    return;
  }
  out.put(static_cast<int>((u / 250) & 0xFF));
  out.put(static_cast<int>(u % 250));
}

// The largest value four base-250 digits give when read (every byte 255).
constexpr std::uint32_t max_quad_read = 255u * 15625000u + 255u * 62500u + 255u * 250u + 255u;

// `v` is taken as the unsigned value of its bits, as read_long_250 gives it. Every value up to
// max_quad_read is written so that it reads back the same (beyond 3,999,999,999 with digits of 250 and
// more, as such a file holds them); larger ones are written as max_quad_read.
template <class Sink>
void put_quad(Sink& out, std::int32_t v) {
  std::uint32_t u = std::min(static_cast<std::uint32_t>(v), max_quad_read);
  const std::uint32_t a = std::min(u / 15625000u, 255u);
  u -= a * 15625000u;
  const std::uint32_t b = std::min(u / 62500u, 255u);
  u -= b * 62500u;
  const std::uint32_t c = std::min(u / 250u, 255u);
  u -= c * 250u;
  out.put(static_cast<int>(a));
  out.put(static_cast<int>(b));
  out.put(static_cast<int>(c));
  out.put(static_cast<int>(u));
}

template <class Sink>
void put_long_bytes(Sink& out, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<int>((u >> shift) & 0xFF));
}

}  // namespace kvrgame
