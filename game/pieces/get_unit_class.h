#pragma once
// "Select an Existing Class": reads dialog_param (a class to preselect) and dialog_param2 (1 choose a class
// to edit, 2 choose a new class for a piece); leaves the chosen class in dialog_param and selected_class, or
// -1 in dialog_param when cancelled.
//
// Waiting for its form: until the dialog is built, get_unit_class_stand_in plays the person's part (tests set
// it); without it the dialog counts as cancelled.

#include <functional>

namespace kvrgame {

class get_unit_class {};

// Runs the dialog modally; true when it could be created.
bool get_unit_class_create(get_unit_class& self);

extern std::function<void()> get_unit_class_stand_in;

}  // namespace kvrgame
