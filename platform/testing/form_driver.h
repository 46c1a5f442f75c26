#pragma once
// The driver's view of an open form: sets its controls by name and presses its buttons the way a user
// does (wfc::UserInput), so the form's handlers run as they would for a person. Acting on a control that
// is missing, disabled or hidden is reported as a test failure (a user could not do it).

#include "platform/wfc/user_input.h"

namespace wfc::testing {

class Form : public UserInput {
 public:
  explicit Form(wfc::Form& form);
};

}  // namespace wfc::testing
