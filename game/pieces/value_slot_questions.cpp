/*
 * Puts the editors' value-slot questions to the player as OK/Cancel message boxes and turns the
 * answer into a bool. ask_value_question words the warning for a slot whose value would be lost
 * under its new type. accept_value_names asks only when value_names_collide finds duplicate names.
 */
#include "game/pieces/value_slot_questions.h"

#include "platform/wfc/message_box.h"

namespace kvrgame {

bool ask_value_question(value_question q, int slot) {
  // slot is printed unchanged, so the caller's 1-based number is what the player reads, as in
  // Value #3.
  const std::string n = std::to_string(slot);
  std::string text;
  switch (q) {
    case value_question::not_used:
      text =
          "Value #" + n +
          " is now set to NOT USED.  However, it also\n\rhas a value.  If you continue the value will\n\r be "
          "reset, otherwise click Cancel to return to editing.";
      break;
    case value_question::numeric:
      text =
          "Value #" + n +
          " is now set to NUMERIC.  However, the value contains\n\ra non-numeric character.  If you continue "
          "the value will\n\r be adjusted, otherwise click Cancel to return to editing.";
      break;
    case value_question::yes_no:
      text = "Value #" + n +
             " is now set to YES/NO.  However, the value contains\n\rother characters.  If you continue the "
             "value "
             "will be adjusted\n\r to NO, otherwise click Cancel to return to editing.";
      break;
  }
  // Only OK counts as going on; any other answer returns false.
  return wfc::message_box("Existing Value will be Lost!", text, wfc::Icon::exclamation,
                          wfc::Buttons::ok_cancel) == wfc::id_ok;
}

bool accept_value_names(const std::array<std::string, 8>& names, const std::array<int, 8>& old_types,
                        bool empty_names_collide) {
  // Without a collision, the short-circuit returns true and no box opens.
  return !value_names_collide(names, old_types, empty_names_collide) ||
         wfc::message_box("Duplicate Value Name Found!",
                          "Two or more of the new value names are the same.\n\rSelect Cancel to return to "
                          "editing, Ok to keep.",
                          wfc::Icon::exclamation, wfc::Buttons::ok_cancel) == wfc::id_ok;
}

}  // namespace kvrgame
