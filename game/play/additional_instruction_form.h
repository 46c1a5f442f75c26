#pragma once
// "Additional Instructions": a short hint the first times a player enters a mode (1 selecting a combat,
// 2 cycling through pieces, 3 moving pieces). Its box, on when it opens, switches that hint off for the
// rest of the run.

#include <cstdint>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_additional_instruction_form;

// The hint to show: 1 combat selection, 2 cycling, 3 moving.
extern int instruction_set;
extern int show_combat_instructions;
extern int show_cycle_instructions;
extern int show_move_instructions;

class additional_instruction_form : public wfc::Form {
 public:
  additional_instruction_form();

 private:
  wfc::CheckBox checkbox_1;
  wfc::PushButton cb_1;
  wfc::Label label;
};

// The text of a hint set, empty for any other value.
const char* instruction_text(int set);
// Shows hint `set` when its flag is on (the openers' test), over `parent`.
void show_instructions(int set, wfc::Form* parent);
// Every hint shown again, as the program starts.
void reset_instruction_flags();

}  // namespace kvrgame
