/*
 * Implements the parts of the number encodings that are not inline: splitting a 32-bit value into
 * the four base250_digits slots and joining them back, and reading a base-250 quad.
 */
#include "game/data/model/numbers.h"

namespace kvrgame {

std::int32_t base250_digits[4];

void split_long_to_bytes(std::int32_t v) {
  // Going through uint32_t makes -1 split into 255, 255, 255, 255, which join_bytes_to_long turns
  // back into -1.
  std::uint32_t u = static_cast<std::uint32_t>(v);
  base250_digits[0] = static_cast<std::int32_t>((u >> 24) & 0xFF);
  base250_digits[1] = static_cast<std::int32_t>((u >> 16) & 0xFF);
  base250_digits[2] = static_cast<std::int32_t>((u >> 8) & 0xFF);
  base250_digits[3] = static_cast<std::int32_t>(u & 0xFF);
}

std::int32_t join_bytes_to_long() {
  std::uint32_t u = 0;
  // Masking keeps only the low byte of a slot holding a value outside 0..255.
  for (int i = 0; i < 4; ++i) u = (u << 8) | (static_cast<std::uint32_t>(base250_digits[i]) & 0xFF);
  return static_cast<std::int32_t>(u);
}

std::int32_t read_long_250(wfc::ByteReader& in) {
  std::int32_t a = in.get();
  std::int32_t b = in.get();
  std::int32_t c = in.get();
  // The digit weights are 250^3, 250^2, 250 and 1. For example, the bytes 0, 1, 2, 3 read as 62500
  // + 500 + 3 = 63003.
  std::int32_t d = in.get();
  // Unsigned arithmetic: the digits of a damaged file may overflow a signed product.
  std::uint32_t v = static_cast<std::uint32_t>(a) * 15625000u + static_cast<std::uint32_t>(b) * 62500u +
                    static_cast<std::uint32_t>(c) * 250u + static_cast<std::uint32_t>(d);
  return static_cast<std::int32_t>(v);
}

}  // namespace kvrgame
