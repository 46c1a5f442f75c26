/*
 * Sends a user's key presses to a driven form and keeps the scripts' shared record of held keys in
 * step with them.
 */
#include "platform/testing/form_driver.h"

#include <algorithm>
#include <vector>

#include "platform/testing/script.h"

namespace wfc::testing {

Form::Form(wfc::Form& form) : UserInput(form, report_failure) {}

Form& Form::tap(int virtual_key) {
  const std::vector<int>& held = held_keys();
  if (std::find(held.begin(), held.end(), virtual_key) != held.end()) let_go(virtual_key);
  // Checked again before the release, because the press may have closed the form.
  if (is_open()) key_event(virtual_key, true);
  if (is_open()) key_event(virtual_key, false);
  return *this;
}

Form& Form::hold(int virtual_key) {
  if (is_open()) key_event(virtual_key, true);
  // Recorded as held even when the form is closed, so forms opened later get the key's repeats.
  set_key_held(virtual_key, true);
  return *this;
}

Form& Form::let_go(int virtual_key) {
  if (is_open()) key_event(virtual_key, false);
  set_key_held(virtual_key, false);
  return *this;
}

}  // namespace wfc::testing
