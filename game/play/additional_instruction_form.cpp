/*
 * Shows a one-time hint for a play mode in a modal dialog, and keeps a flag per hint saying
 * whether it may appear again. show_instructions sets instruction_set before creating the form.
 * The form's create handler reads instruction_set to pick the text, and its close handler writes
 * the checkbox back into that hint's flag through flag_of. A flag of 0 makes later calls return at
 * once.
 */
#include "game/play/additional_instruction_form.h"

#include "game/data/model/preferences.h"

namespace kvrgame {

// The form's handlers read this, so it must hold the set before the form is created; 0 selects no
// hint.
int instruction_set = 0;
// 1 shows the hint; 0 suppresses it until reset_instruction_flags.
int show_combat_instructions = 1;
int show_cycle_instructions = 1;
int show_move_instructions = 1;

namespace {

enum : int {
  id_checkbox_1 = 101,
  id_cb_1,
  id_label,
  id_frame_1,
  id_label_1,
  id_label_3,
  id_label_4,
};

// This is also the template's initial label text, so the combat hint shows before create sets the
// label.
const char* const combat_text =
    "When finished selecting ALL of the pieces for this combat (both attacking and defending), click the OK "
    "button at the upper right of the map screen.\n\r\n\rThis will save the combat to the replay and bring "
    "up "
    "the summary.";

// Maps sets 1 to 3 to their flags. Any other set gets nullptr, which show_instructions and both
// handlers treat as no hint.
int* flag_of(int set) {
  switch (set) {
    case 1:
      return &show_combat_instructions;
    case 2:
      return &show_cycle_instructions;
    case 3:
      return &show_move_instructions;
    default:
      return nullptr;
  }
}

}  // namespace

// OK is both the default and the cancel button, so Enter and Escape both close through it. The
// three labels two units thick run along the frame's edges.
const wfc::DialogTemplate ID_additional_instruction_form{
    "ID_additional_instruction_form",
    "Additional Instructions",
    {0, 0, 232, 118},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_checkbox_1,
      "checkbox_1",
      wfc::check_box,
      {14, 96, 150, 10},
      "Do not show this set of instructions again.",
      {}},
     {id_cb_1, "cb_1", wfc::push_button, {176, 94, 44, 16}, "OK", wfc::default_button | wfc::cancel_button},
     {id_label, "label", wfc::label, {14, 12, 204, 74}, combat_text, wfc::word_wrap},
     {id_frame_1, "frame_1", wfc::etched_frame, {8, 6, 216, 84}, "", {}},
     {id_label_1, "label_1", wfc::label, {8, 4, 216, 2}, "", {}},
     {id_label_3, "label_3", wfc::label, {8, 90, 216, 2}, "", {}},
     {id_label_4, "label_4", wfc::label, {4, 6, 2, 84}, "", {}}}};

const char* instruction_text(int set) {
  switch (set) {
    case 1:
      return combat_text;
    case 2:
      return "Use the cycle buttons at the top of the map screen to move forward (Next) or backwards (Last) "
             "in "
             "the piece list, or STOP to quit cycling.";
    case 3:
      return "To move the selected piece(s), either left click on each location in the movement path or "
             "right "
             "click directly on the destination.  To finish the move, click the green 'OK' button at the top "
             "of "
             "the screen, or click the right mouse button.\n\r\n\rLocations do not need to be adjacent - "
             "pieces "
             "can 'jump' from one location to another.";
    default:
      return "";
  }
}

additional_instruction_form::additional_instruction_form()
    : wfc::Form(ID_additional_instruction_form, wfc::FormKind::modal),
      checkbox_1(*this, id_checkbox_1),
      cb_1(*this, id_cb_1),
      label(*this, id_label) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    checkbox_1.set_font("8.MS Sans Serif.Bold");
    label.set_font("10.MS Sans Serif");
    // The box starts checked, so simply clicking OK turns the hint off; the player must uncheck it
    // to see the hint again.
    checkbox_1.set_checked(true);
    if (int* flag = flag_of(instruction_set)) {
      if (*flag == 0) {
        // A flag that is already off closes the dialog at once, and the close handler then stores
        // 0 again because the box is checked.
        close(id_cb_1);
        return false;
      }
      // A set with no flag keeps the template's combat text.
      label.set_text(wfc::WString(instruction_text(instruction_set)));
    }
    return false;
  });
  // Every way out keeps the box's choice, the close box included.
  bind(wfc::ev::close, [this](wfc::Event&) {
    // Checked stores 0 and unchecked stores 1, so the box's state alone decides, whatever the flag
    // was before.
    if (int* flag = flag_of(instruction_set)) *flag = checkbox_1.checked() ? 0 : 1;
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cb_1);
    return true;
  });
}

void show_instructions(int set, wfc::Form* parent) {
  const int* flag = flag_of(set);
  // The flag is tested here too, so a suppressed hint never creates the dialog at all.
  if (flag == nullptr || *flag == 0) return;
  instruction_set = set;
  additional_instruction_form dialog;
  dialog.create(parent);
}

void reset_instruction_flags() {
  instruction_set = 0;
  // instruction_set goes back to 0 and all three flags to 1, so each hint shows again on its next
  // call.
  show_combat_instructions = show_cycle_instructions = show_move_instructions = 1;
}

}  // namespace kvrgame
