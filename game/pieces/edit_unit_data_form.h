#pragma once
// The piece editor: edits the piece whose index is in dialog_param, in place.
//
// Waiting for its form: until the editor is built, edit_unit_data_form_stand_in plays the person's part
// (tests set it); without it the editor closes with nothing changed.

#include <functional>

namespace kvrgame {

class edit_unit_data_form {};

// Runs the editor modally; true when it could be created.
bool edit_unit_data_form_create(edit_unit_data_form& self);

extern std::function<void()> edit_unit_data_form_stand_in;

}  // namespace kvrgame
