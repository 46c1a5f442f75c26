#pragma once
// "Remove From Board Options": where a piece taken off the board goes. Reads current_piece (and, when the
// caller preset it, remove_choice 1); leaves remove_choice 0 (out of the game), 1 (into the pool it leaves
// in remove_pool) or 3 (cancel).
//
// Waiting for its form: until the dialog is built, remove_unit_to_form_stand_in plays the person's part
// (tests set it); without it the question counts as cancelled, which changes nothing.

#include <functional>

namespace kvrgame {

class remove_unit_to_form {};

// Runs the dialog modally; true when it could be created.
bool remove_unit_to_form_create(remove_unit_to_form& self);

extern std::function<void()> remove_unit_to_form_stand_in;

}  // namespace kvrgame
