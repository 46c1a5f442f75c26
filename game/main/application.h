#pragma once
// The program's outermost frame: the one application object and the globals that live for the whole run.

#include "platform/wfc/application.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

class ApplicationClass : public wfc::Application {
 public:
  ApplicationClass();
};

bool application_start(ApplicationClass& app, wfc::Event& e, wfc::ResultBlock& result);
bool application_run(ApplicationClass& app, wfc::Event& e, wfc::ResultBlock& result);
bool application_end(ApplicationClass& app, wfc::Event& e, wfc::ResultBlock& result);

extern ApplicationClass the_application;

// The program entry's work: hands the application object to the run routine, returns the exit code.
int kvrgame_main(int argc, char** argv);

}  // namespace kvrgame
