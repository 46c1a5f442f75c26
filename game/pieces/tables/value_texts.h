#pragma once
// Class and piece values as text: the information boxes, the printouts, the editors and lists, the combat
// summary and the pool and card forms all show values the same way.

#include <cstdint>
#include <string>

namespace kvrgame {

// The text of one value by its type: empty for Not Used and codes that are no value type (the card mark
// 10 among them), the signed decimal number for Numeric, the bytes up to the first zero for Alpha, "Yes"
// or "No" for Yes/No.
std::string value_slot_text(int type, const std::uint8_t bytes[4]);

// Value n (0 to 7) of the piece or the class as text; empty for a piece or class that does not exist.
std::string unit_value_text(int piece, int n);
std::string class_value_text(int cls, int n);
// The eight values: the first always, each later one only when not empty, joined by "-" (5-3-Yes; a first
// value not used and a second of 7 read -7).
std::string unit_values_text(int piece);
std::string class_values_text(int cls);

}  // namespace kvrgame
