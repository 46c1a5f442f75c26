#pragma once
// The eight value slots of a class or a piece: how a stored value is shown, how typed text becomes a value,
// and which questions a save asks. The class editor and the piece editor share these rules; the forms only
// hold the boxes and ask the questions.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/pieces/tables/value_texts.h"

namespace kvrgame {

enum value_type : int { not_used_type = 0, numeric_type = 1, alpha_type = 2, yes_no_type = 3 };

// True when the text is not empty and every character is a digit.
bool text_is_numeric(const std::string& text);
// True when one of the first four characters is not a digit (the only ones a save examines); a leading
// minus sign before a digit keeps a negative value.
bool has_numeric_fault(const std::string& text);
// The text with each fault among its first four characters made the digit 0.
std::string numeric_faults_zeroed(const std::string& text);
// Read as a decimal integer: leading blanks skipped, an optional sign, digits up to the first other
// character; empty text reads as 0.
std::int32_t numeric_text_value(const std::string& text);
// The four bytes of a Numeric value, most significant first.
void numeric_to_bytes(std::int32_t v, std::uint8_t bytes[4]);
// The first four characters, zero bytes past the end of the text.
void alpha_to_bytes(const std::string& text, std::uint8_t bytes[4]);
// A first letter y or Y gives "Yes", n or N gives "No"; any other text comes back as it is.
std::string yes_no_by_first_letter(const std::string& text);
// 1 for "yes", 0 for "no" (letter case ignored), -1 for any other text.
int yes_no_answer(const std::string& text);
// What the value box shows when its slot's "Numeric" button is clicked.
std::string numeric_button_text(const std::string& text);

// Two used slots (by the types held before the save) whose names are equal, empty names included.
bool value_names_collide(const std::array<std::string, 8>& names, const std::array<int, 8>& old_types,
                         bool empty_names_collide = true);

// One slot as a save sees it: the type the slot held, the type its buttons now give, its box.
struct value_slot_entry {
  int old_type = 0;
  int new_type = 0;
  std::string box;
};

enum class value_question { not_used, numeric, yes_no };
// Asks a question about slot n (1 to 8); true for OK, false for Cancel.
using value_question_asker = std::function<bool(value_question, int slot)>;

// The type-change step of a save: writes each slot's new type into `types` as it goes, questioning the
// slots whose used type changes. A box the answers corrected holds the corrected text. False when a
// question was cancelled: the types written before it stay.
bool check_value_type_changes(std::array<value_slot_entry, 8>& slots, std::uint8_t types[8],
                              const value_question_asker& ask);
// The values step of a save: writes each slot's bytes into `values` as it goes. False when a question was
// cancelled: the slots before it stay stored.
bool store_slot_values(std::array<value_slot_entry, 8>& slots, std::uint8_t values[8][4],
                       const value_question_asker& ask);

}  // namespace kvrgame
