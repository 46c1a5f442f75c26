/*
 * Builds and shows the combat summary. For each of the attacker and defender lists, side_text
 * walks the piece indices and counts the pieces the player sees and those hidden. It adds up the
 * masked numeric class and piece values of the seen pieces only. combat_summary_text joins the two
 * sides' text, and combat_summary_form shows it in a message box.
 */
#include "game/play/combat_summary.h"

#include <cstring>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/players/rules/visibility.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// A numeric value: its four bytes, most significant first, as a signed number.
long long numeric_value(const std::uint8_t bytes[4]) {
  // For the bytes 00 00 01 00 the value is 256; for FF FF FF FE the cast to a signed 32-bit number
  // makes it -2.
  const std::uint32_t v = static_cast<std::uint32_t>(bytes[0]) << 24 |
                          static_cast<std::uint32_t>(bytes[1]) << 16 |
                          static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  return static_cast<std::int32_t>(v);
}

// A value's name is cut at its first NUL or at value_name_size; an empty name falls back to its
// one-based number, so index 0 reads "Value 1".
std::string value_name(const char (&name)[value_name_size], int i) {
  std::string s(name, strnlen(name, value_name_size));
  return s.empty() ? "Value " + std::to_string(i + 1) : s;
}

std::string side_text(const char* title, const int* list) {
  long long class_sums[value_count] = {}, piece_sums[value_count] = {};
  int seen = 0, unknown = 0;
  // The list ends at a -1 entry or after max_combat_list entries. An index outside the piece table
  // is skipped and counted neither known nor unknown.
  for (int k = 0; k < max_combat_list && list[k] != -1; ++k) {
    const int p = list[k];
    if (p < 0 || p >= unit_count || static_cast<std::size_t>(p) >= unit_info.size()) continue;
    // Any visibility other than 3 counts the piece as unknown and adds none of its values.
    if (unit_visibility(p) != 3) {
      ++unknown;
      continue;
    }
    ++seen;
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const class_struct* c = class_at(u.class_index);
    for (int i = 0; i < value_count; ++i) {
      // Only numeric values (type 1) under a set mask bit are added, and a piece whose class is
      // missing adds only its own values.
      if (c && (combat_class_value_mask >> i & 1) && c->value_types[i] == 1)
        class_sums[i] += numeric_value(c->values[i]);
      if ((combat_piece_value_mask >> i & 1) && u.value_types[i] == 1)
        piece_sums[i] += numeric_value(u.values[i]);
    }
  }
  std::string text = std::string(title) + ": " + std::to_string(seen) + " known";
  if (unknown > 0) text += ", " + std::to_string(unknown) + " unknown";
  text += "\n";
  // Every value the mask selects gets a line, even one with a sum of 0: mask 5 (bits 0 and 2)
  // gives two lines per kind.
  for (int i = 0; i < value_count; ++i)
    if (combat_class_value_mask >> i & 1)
      text += "  " + value_name(class_value_names[i], i) + ": " + std::to_string(class_sums[i]) + "\n";
  for (int i = 0; i < value_count; ++i)
    if (combat_piece_value_mask >> i & 1)
      text += "  " + value_name(piece_value_names[i], i) + ": " + std::to_string(piece_sums[i]) + "\n";
  return text;
}

}  // namespace

std::string combat_summary_text() {
  return side_text("Attackers", attacker_list) + side_text("Defenders", defender_list);
}

void combat_summary_form() {
  wfc::message_box("Combat Summary", combat_summary_text(), wfc::Icon::information);
}

void show_combat_summary() {
  if (combat_class_value_mask != 0 || combat_piece_value_mask != 0) combat_summary_form();
}

}  // namespace kvrgame
