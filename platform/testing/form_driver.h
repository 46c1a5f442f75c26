#pragma once
// The driver's view of an open form: sets its controls by name and presses its buttons the way a user
// does (wfc::UserInput), so the form's handlers run as they would for a person. Acting on a control that
// is missing, disabled or hidden is reported as a test failure (a user could not do it).

#include "platform/wfc/user_input.h"

namespace wfc::testing {

class Form : public UserInput {
 public:
  explicit Form(wfc::Form& form);
  // The user's keys on the form, as the window system sends them, kept on the scripts' keyboard: a key
  // pressed and let go (one held down is let go first), pressed and held down (its repeats then reach each
  // box and form that shows), or let go.
  Form& tap(int virtual_key);
  Form& hold(int virtual_key);
  Form& let_go(int virtual_key);
};

}  // namespace wfc::testing
