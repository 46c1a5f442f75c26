#pragma once
// Base-map lists (".SML") byte by byte, as a damaged or foreign file may hold them: the count, then each
// entry's name bytes, its NUL and six positions as four base-250 digits.
#include <cstdint>
#include <string>
#include <vector>

namespace kvr_test {

struct SmlEntry {
  std::string name;
  std::vector<std::uint8_t> position_digits = std::vector<std::uint8_t>(24, 0);
};

inline std::vector<std::uint8_t> sml_bytes(int count, const std::vector<SmlEntry>& entries) {
  std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(count / 250), static_cast<std::uint8_t>(count % 250)};
  for (const SmlEntry& e : entries) {
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.push_back(0);
    out.insert(out.end(), e.position_digits.begin(), e.position_digits.end());
  }
  return out;
}

// Positions of one zoom level's x set to the digits given, the rest 0.
inline std::vector<std::uint8_t> sml_x_digits(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  std::vector<std::uint8_t> digits(24, 0);
  digits[0] = a;
  digits[1] = b;
  digits[2] = c;
  digits[3] = d;
  return digits;
}

}  // namespace kvr_test
