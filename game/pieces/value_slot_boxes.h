#pragma once
// The eight value slots as the class editor and the piece editor show them: each slot's boxes and type
// buttons, and the steps of a save that read them. Each editor keeps its own layout, its own value-box click
// and what it saves the values into.

#include <array>
#include <cstdint>
#include <string>

#include "game/data/model/game_model.h"
#include "game/pieces/rules/value_slots.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

struct value_slot_boxes {
  // The slot's controls take the eight ids from `first_id` on, in member order.
  value_slot_boxes(wfc::Form& f, int first_id);
  // The type its buttons give: 1 Numeric, 2 Text, 3 Yes/No, else 0.
  int checked_type() const;

  wfc::GroupBox group;
  wfc::Edit name;
  wfc::Edit text;
  wfc::RadioButton numeric;
  wfc::RadioButton alpha;
  wfc::RadioButton yes_no;
  wfc::RadioButton not_used;
  wfc::Label label;
};

using value_slot_row = std::array<value_slot_boxes, 8>;

// What the slots show: the value names, the value texts and the types their buttons give. An editor keeps
// what it showed when it opened, so that a save tells what the player changed from what he merely looked at.
struct value_slot_view {
  std::array<std::string, 8> names;
  std::array<std::string, 8> texts;
  std::array<int, 8> types{};
  bool operator==(const value_slot_view&) const = default;
  // The values or their types differ (the names aside).
  bool values_differ(const value_slot_view& other) const {
    return texts != other.texts || types != other.types;
  }
};
value_slot_view slot_view(const value_slot_row& slots);

// What a click on one of the slot's type buttons shows in its value box; `stored` is the slot's stored value,
// whose first byte gives Yes/No. True when the box becomes read-only: a Yes/No box changes by clicks.
bool show_value_type(value_slot_boxes& slot, int type, const std::uint8_t stored[4]);

// The typed value names, kept in `names` when they may be; `types` are the slots' types before the save.
// Without `empty_names_collide`, two used slots left unnamed are not taken for the same name.
bool store_value_names(const value_slot_row& slots, const std::uint8_t types[8],
                       char (&names)[value_count][value_name_size], bool empty_names_collide = true);

// What the typed value names change, as the record and the others' agreement name it: "Class Value 1 named
// \"Strength\", Class Value 2 named \"Attack\"" (`kind` "Class" or "Piece"); empty when none changes.
std::string value_names_change(const char* kind, const value_slot_view& shown, const value_slot_view& now);

// The type-change step of a save over the boxes: `new_types` from the buttons, then each used type's change
// questioned and written into `types`; a box the answers corrected shows the corrected text. False when a
// question was cancelled.
bool check_slot_type_changes(value_slot_row& slots, const int old_types[8], int new_types[8],
                             std::uint8_t types[8]);

// The slots as the values step of a save sees them: the types before and after, the boxes' texts.
std::array<value_slot_entry, 8> slot_entries(const value_slot_row& slots, const int old_types[8],
                                             const int new_types[8]);

// Records a value change for each slot whose value or type differs from what the editor opened with:
// `letter` 'C' for class `index`, 'U' for piece `index`, which then names the piece where it stands once
// recorded (it may have joined the records every replay holds).
void record_value_changes(char letter, int& index, const std::uint8_t values[8][4],
                          const std::uint8_t types[8], const std::uint8_t backup[32], const int old_types[8]);

}  // namespace kvrgame
