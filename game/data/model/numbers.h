#pragma once
// Number encodings of the play program's own files (saved game, board, symbol set and companions).
//   pair:  v / 250, v % 250                      (0..63999)
//   quad:  base 250, four digits, most significant first
//   long:  the four bytes of a 32-bit value, most significant first, joined back as signed
// Sinks are anything with put(int byte): wfc::SafeFileWriter, ByteBuffer.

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

template <class Sink>
void put_pair(Sink& out, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  out.put(static_cast<int>((u / 250) & 0xFF));
  out.put(static_cast<int>(u % 250));
}

template <class Sink>
void put_quad(Sink& out, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  out.put(static_cast<int>((u / 15625000) & 0xFF));
  out.put(static_cast<int>((u % 15625000) / 62500));
  out.put(static_cast<int>((u % 62500) / 250));
  out.put(static_cast<int>(u % 250));
}

template <class Sink>
void put_long_bytes(Sink& out, std::int32_t v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<int>((u >> shift) & 0xFF));
}

}  // namespace kvrgame
