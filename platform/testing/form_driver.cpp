#include "platform/testing/form_driver.h"

#include "platform/testing/script.h"

namespace wfc::testing {

Form::Form(wfc::Form& form) : UserInput(form, report_failure) {}

}  // namespace wfc::testing
