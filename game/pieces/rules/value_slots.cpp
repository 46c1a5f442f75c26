/*
 * Turns a class's or piece's eight value boxes into stored types and four-byte values, and decides
 * which questions a save asks about them. A save calls check_value_type_changes to write types,
 * then store_slot_values to write bytes. Both walk slots 1 to 8 in order, ask through the caller's
 * asker, and stop at the first Cancel, leaving earlier slots already written.
 */
#include "game/pieces/rules/value_slots.h"

#include <cctype>
#include <cstring>

namespace kvrgame {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A minus sign in front of a digit is a negative value, not a fault: values stored negative by other means
// are shown with their sign and must come back unchanged from a save.
bool numeric_char_ok(const std::string& text, std::size_t i) {
  if (is_digit(text[i])) return true;
  return i == 0 && text[0] == '-' && text.size() > 1 && is_digit(text[1]);
}

}  // namespace

bool text_is_numeric(const std::string& text) {
  // The text ends at its first embedded NUL, so "12\0x" counts as numeric while "" does not.
  std::size_t end = text.find('\0');
  if (end == std::string::npos) end = text.size();
  if (end == 0) return false;
  for (std::size_t i = 0; i < end; ++i)
    if (!is_digit(text[i])) return false;
  return true;
}

bool has_numeric_fault(const std::string& text) {
  // Only the first four characters are judged: "12ab" has a fault, but "1234x" does not.
  for (std::size_t i = 0; i < text.size() && i < 4; ++i)
    if (!numeric_char_ok(text, i)) return true;
  return false;
}

std::string numeric_faults_zeroed(const std::string& text) {
  std::string s = text;
  for (std::size_t i = 0; i < s.size() && i < 4; ++i)
    if (!numeric_char_ok(text, i)) s[i] = '0';
  return s;
}

std::int32_t numeric_text_value(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t v = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    v = v * 10 + (text[i] - '0');
    // Capping at 2^31 inside the loop keeps v from overflowing on long input and still lets
    // "-2147483648" read exactly.
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  // Positive results above the int32 range are clamped, so "99999999999" reads as 2147483647.
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<std::int32_t>(v);
}

void numeric_to_bytes(std::int32_t v, std::uint8_t bytes[4]) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  // Stores the most significant byte first: 258 gives 00 00 01 02, and -1 gives FF FF FF FF.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
}

void alpha_to_bytes(const std::string& text, std::uint8_t bytes[4]) {
  for (int i = 0; i < 4; ++i)
    bytes[i] = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0;
  // A zero typed inside the text ends it, as it would in the stored bytes.
  for (int i = 0; i < 4; ++i)
    if (bytes[i] == 0) std::memset(bytes + i, 0, 4 - i);
}

std::string yes_no_by_first_letter(const std::string& text) {
  if (text.empty()) return text;
  if (text[0] == 'y' || text[0] == 'Y') return "Yes";
  if (text[0] == 'n' || text[0] == 'N') return "No";
  return text;
}

int yes_no_answer(const std::string& text) {
  std::string lower;
  // Case is folded byte by byte, so "YES" matches but "y" does not; callers first pass the text
  // through yes_no_by_first_letter.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "yes") return 1;
  if (lower == "no") return 0;
  return -1;
}

std::string numeric_button_text(const std::string& text) {
  // Empty text, or text with a fault in its first four characters, shows "0"; anything else stays,
  // "-7" included.
  return text.empty() || has_numeric_fault(text) ? "0" : text;
}

bool value_names_collide(const std::array<std::string, 8>& names, const std::array<int, 8>& old_types,
                         bool empty_names_collide) {
  for (int j = 0; j < 8; ++j)
    for (int k = j + 1; k < 8; ++k)
      if (old_types[j] != 0 && old_types[k] != 0 && names[j] == names[k] &&
          (empty_names_collide || !names[j].empty()))
        return true;
  return false;
}

bool check_value_type_changes(std::array<value_slot_entry, 8>& slots, std::uint8_t types[8],
                              const value_question_asker& ask) {
  bool any_change = false;
  // When no used slot changes type, the types are copied with no questions and the boxes are left
  // alone; a slot going from unused to a type is never counted as a change.
  for (const auto& s : slots)
    if (s.old_type != 0 && s.old_type != s.new_type) any_change = true;
  if (!any_change) {
    for (int n = 0; n < 8; ++n) types[n] = static_cast<std::uint8_t>(slots[n].new_type);
    return true;
  }
  // Once the user lets one numeric fault be corrected, the rest of this save is corrected without asking.
  bool numeric_allowed = false;
  for (int n = 0; n < 8; ++n) {
    value_slot_entry& s = slots[n];
    if (s.old_type != 0 && s.old_type != s.new_type) {
      switch (s.new_type) {
        case not_used_type:
          if (!s.box.empty()) {
            if (!ask(value_question::not_used, n + 1)) return false;
            s.box.clear();
          }
          break;
        case numeric_type:
          if (has_numeric_fault(s.box)) {
            if (!numeric_allowed) {
              if (!ask(value_question::numeric, n + 1)) return false;
              numeric_allowed = true;
            }
            s.box = numeric_faults_zeroed(s.box);
          }
          break;
        case yes_no_type: {
          std::string t = yes_no_by_first_letter(s.box);
          if (yes_no_answer(t) < 0) {
            if (!ask(value_question::yes_no, n + 1)) return false;
            // After OK an unreadable box becomes "No"; a readable one such as "yup" stays as
            // typed, because the "Yes" made from it only serves the check.
            s.box = "No";
          }
          break;
        }
        default:
          break;
      }
    }
    types[n] = static_cast<std::uint8_t>(s.new_type);
  }
  return true;
}

bool store_slot_values(std::array<value_slot_entry, 8>& slots, std::uint8_t values[8][4],
                       const value_question_asker& ask) {
  // This flag is separate from the one in check_value_type_changes, so one save can ask the
  // numeric question once in each step.
  bool numeric_allowed = false;
  for (int n = 0; n < 8; ++n) {
    value_slot_entry& s = slots[n];
    switch (s.new_type) {
      case not_used_type:
        if (!s.box.empty()) {
          if (!ask(value_question::not_used, n + 1)) return false;
          s.box.clear();
        }
        std::memset(values[n], 0, 4);
        break;
      case numeric_type: {
        std::string t = s.box;
        if (has_numeric_fault(t)) {
          if (!numeric_allowed) {
            if (!ask(value_question::numeric, n + 1)) return false;
            numeric_allowed = true;
          }
          t = numeric_faults_zeroed(t);
        }
        // Faulty text is read after zeroing, so "1x3" stores 103; digits past the fourth still
        // count, so "12345" stores 12345.
        numeric_to_bytes(numeric_text_value(t), values[n]);
        break;
      }
      case alpha_type:
        alpha_to_bytes(s.box, values[n]);
        break;
      case yes_no_type: {
        int answer = yes_no_answer(yes_no_by_first_letter(s.box));
        if (answer < 0) {
          if (!ask(value_question::yes_no, n + 1)) return false;
          answer = 0;
        }
        // After OK an unreadable answer stores 0, as "No" does; only the first of the slot's four
        // bytes is written here.
        values[n][0] = static_cast<std::uint8_t>(answer);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

}  // namespace kvrgame
