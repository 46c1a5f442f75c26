#pragma once
// The class editor: edits the class whose index is in dialog_param, in place.
//
// Waiting for its form: until the editor is built, new_class_form_stand_in plays the person's part (tests set
// it); without it the editor closes with nothing changed.

#include <functional>

namespace kvrgame {

class new_class_form {};

// Runs the editor modally; true when it could be created.
bool new_class_form_create(new_class_form& self);

extern std::function<void()> new_class_form_stand_in;

}  // namespace kvrgame
