/*
 * Deletes the main window, then resets the rest of the program's state.
 */
#include "basemaps/program_state.h"

#include "basemaps/application.h"
#include "basemaps/base_state.h"

namespace kvrbase {

void reset_program_state() {
  delete_main_window();
  reset_kvrbase_state();
}

}  // namespace kvrbase
