/*
 * Reads the eight value slots of the class or piece editor and carries out the save steps over
 * them. Each value_slot_boxes binds one slot's controls by consecutive ids. slot_view takes a
 * snapshot of a row, so an editor can compare what it showed on opening with what the row holds at
 * save. The save steps read names, buttons and box texts from the same row. record_value_changes
 * compares the stored values with a 32-byte backup, four bytes per slot.
 */
#include "game/pieces/value_slot_boxes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/pieces/value_slot_questions.h"
#include "game/replay/record/replay_actions.h"

namespace kvrgame {

// With first_id 200 the group gets id 200 and the label gets 207.
value_slot_boxes::value_slot_boxes(wfc::Form& f, int first_id)
    : group(f, first_id),
      name(f, first_id + 1),
      text(f, first_id + 2),
      numeric(f, first_id + 3),
      alpha(f, first_id + 4),
      yes_no(f, first_id + 5),
      not_used(f, first_id + 6),
      label(f, first_id + 7) {}

int value_slot_boxes::checked_type() const {
  // The buttons are tested in the order Numeric, Alpha, Yes/No, so Not Used and no checked button
  // both give 0.
  return numeric.checked() ? 1 : alpha.checked() ? 2 : yes_no.checked() ? 3 : 0;
}

value_slot_view slot_view(const value_slot_row& slots) {
  value_slot_view v;
  for (std::size_t n = 0; n < 8; ++n) {
    v.names[n] = slots[n].name.text().bytes();
    v.texts[n] = slots[n].text.text().bytes();
    // Types come from the buttons, not from stored data, so two views differ as soon as a button
    // is clicked.
    v.types[n] = slots[n].checked_type();
  }
  return v;
}

bool show_value_type(value_slot_boxes& slot, int type, const std::uint8_t stored[4]) {
  switch (type) {
    case numeric_type:
      // Numeric passes the box's current text through numeric_button_text, so what was typed, not
      // the stored value, is the starting point.
      slot.text.set_text(wfc::WString(numeric_button_text(slot.text.text().bytes())));
      return false;
    case alpha_type:
      // Alpha leaves the box's text as it stands.
      return false;
    case yes_no_type:
      // Yes/No shows the stored value instead of the typed text. It is the only case that returns
      // true.
      slot.text.set_text(wfc::WString(stored[0] != 0 ? "Yes" : "No"));
      return true;
    default:
      // Not Used, or any other type code, clears the box.
      slot.text.set_text(wfc::WString(""));
      return false;
  }
}

bool store_value_names(const value_slot_row& slots, const std::uint8_t types[8],
                       char (&names)[value_count][value_name_size], bool empty_names_collide) {
  std::array<std::string, 8> typed;
  std::array<int, 8> old_types{};
  for (std::size_t n = 0; n < 8; ++n) {
    typed[n] = slots[n].name.text().bytes();
    // The collision check receives the types from before the save, not the buttons' current ones.
    old_types[n] = types[n];
  }
  // A refusal returns before names is touched, so the stored names stay as they were.
  if (!accept_value_names(typed, old_types, empty_names_collide)) return false;
  for (std::size_t n = 0; n < 8; ++n) {
    std::memset(names[n], 0, value_name_size);
    // Each name is zero-filled and then copied up to value_name_size bytes, so a longer typed name
    // is cut to that size.
    std::memcpy(names[n], typed[n].data(), std::min<std::size_t>(value_name_size, typed[n].size()));
  }
  return true;
}

std::string value_names_change(const char* kind, const value_slot_view& shown, const value_slot_view& now) {
  std::string change;
  for (std::size_t n = 0; n < 8; ++n) {
    // Both sides are cut to value_name_size first, so typing past the stored length is not
    // reported as a change.
    const std::string was = shown.names[n].substr(0, value_name_size),
                      is = now.names[n].substr(0, value_name_size);
    if (was == is) continue;
    // Changes are joined by ", " and number the slots from 1: changes to slots 0 and 2 give Class
    // Value 1 named ..., Class Value 3 named ....
    change += std::string(change.empty() ? "" : ", ") + kind + " Value " + std::to_string(n + 1) +
              " named \"" + is + "\"";
  }
  return change;
}

bool check_slot_type_changes(value_slot_row& slots, const int old_types[8], int new_types[8],
                             std::uint8_t types[8]) {
  std::array<value_slot_entry, 8> entries;
  for (std::size_t n = 0; n < 8; ++n) {
    // new_types is filled for the caller before any question, so it holds the buttons' types even
    // when a question is cancelled.
    new_types[n] = slots[n].checked_type();
    entries[n] = {old_types[n], new_types[n], slots[n].text.text().bytes()};
  }
  // Each ask_value_question call shows a message box, and entries[n].box may come back holding
  // corrected text.
  const bool ok = check_value_type_changes(entries, types, ask_value_question);
  for (std::size_t n = 0; n < 8; ++n)
    if (slots[n].text.text().bytes() != entries[n].box) slots[n].text.set_text(wfc::WString(entries[n].box));
  return ok;
}

std::array<value_slot_entry, 8> slot_entries(const value_slot_row& slots, const int old_types[8],
                                             const int new_types[8]) {
  std::array<value_slot_entry, 8> entries;
  for (std::size_t n = 0; n < 8; ++n) entries[n] = {old_types[n], new_types[n], slots[n].text.text().bytes()};
  return entries;
}

void record_value_changes(char letter, int& index, const std::uint8_t values[8][4],
                          const std::uint8_t types[8], const std::uint8_t backup[32],
                          const int old_types[8]) {
  // The values may lie in the piece's record, which the first record may move.
  std::uint8_t now[8][4];
  std::uint8_t now_types[8];
  std::memcpy(now, values, sizeof now);
  std::memcpy(now_types, types, sizeof now_types);
  for (int n = 0; n < 8; ++n)
    if (std::memcmp(now[n], backup + 4 * n, 4) != 0 || now_types[n] != old_types[n])
      index =
          replay_record_value_change(letter, n, backup + 4 * n, old_types[n], now[n], now_types[n], index);
}

}  // namespace kvrgame
