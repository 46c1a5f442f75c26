#pragma once
// The program's outermost frame: the application object creates the main window at start, runs the message
// loop until it closes, and destroys it at the end.

#include "platform/wfc/application.h"

namespace kvrbase {

class ApplicationClass : public wfc::Application {
 public:
  ApplicationClass();
};

// Creates the main window; false when it could not be made.
bool create_main_window();
void delete_main_window();

// The program entry's work: hands an application object to the run routine, returns the exit code.
int kvrbase_main(int argc, char** argv);

}  // namespace kvrbase
