/*
 * Turns a class's or piece's stored values into text. value_slot_text reads one four-byte slot by
 * its type code, and the two templates apply it to one slot or to every slot of a record, found by
 * index through piece_at or class_at.
 */
#include "game/pieces/tables/value_texts.h"

#include "game/data/model/game_model.h"

namespace kvrgame {

namespace {

enum : int { numeric_type = 1, alpha_type = 2, yes_no_type = 3 };

template <typename Record>
std::string values_text(const Record* r) {
  if (!r) return "";
  std::string text = value_slot_text(r->value_types[0], r->values[0]);
  for (int n = 1; n < value_count; ++n) {
    const std::string v = value_slot_text(r->value_types[n], r->values[n]);
    // An empty later slot adds no separator, so unused slots between used ones leave no gap: 5,
    // unused, Yes reads 5-Yes.
    if (!v.empty()) text += "-" + v;
  }
  return text;
}

template <typename Record>
std::string value_text(const Record* r, int n) {
  // An index outside 0 to value_count-1 gives empty text instead of reading past the record's
  // arrays.
  if (!r || n < 0 || n >= value_count) return "";
  return value_slot_text(r->value_types[n], r->values[n]);
}

}  // namespace

std::string value_slot_text(int type, const std::uint8_t bytes[4]) {
  switch (type) {
    case numeric_type: {
      std::uint32_t u = 0;
      // Bytes are read most significant first: 00 00 01 2C gives 300, and FF FF FF FF gives -1
      // after the signed cast.
      for (int i = 0; i < 4; ++i) u = (u << 8) | bytes[i];
      return std::to_string(static_cast<std::int32_t>(u));
    }
    case alpha_type: {
      std::string s;
      // The bound of four stops a four-letter Alpha value, which has no zero byte after it.
      for (int i = 0; i < 4 && bytes[i] != 0; ++i) s += static_cast<char>(bytes[i]);
      return s;
    }
    case yes_no_type:
      return bytes[0] != 0 ? "Yes" : "No";
    default:
      return "";
  }
}

std::string unit_value_text(int piece, int n) {
  return value_text(piece_at(piece), n);
}
std::string class_value_text(int cls, int n) {
  return value_text(class_at(cls), n);
}
std::string unit_values_text(int piece) {
  return values_text(piece_at(piece));
}
std::string class_values_text(int cls) {
  return values_text(class_at(cls));
}

}  // namespace kvrgame
