#pragma once
// The main window of the play program.

#include "platform/wfc/window.h"

namespace kvrgame {

class main_form : public wfc::TopWindow {
 public:
  main_form();
};

extern main_form* main_form_ptr;

// Makes and creates the main window; null (and main_form_ptr null) when that failed.
main_form* create_main_form();
void delete_main_form();

// Tests make the next creation fail, as a window that cannot be created would.
extern bool main_form_fail_next_create;

}  // namespace kvrgame
