#pragma once
// The application object and the run routine: Start, then Run unless Start aborted, then End in every case.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wfc/event.h"

namespace wfc {

// Handed to the three application events as Event::data.
struct ResultBlock {
  std::uint8_t abort = 0;
  std::int32_t exit_code = 0;
};

class Application : public EventTarget {
 public:
  virtual ~Application() = default;
};

// Start and end calls that the layer's modules register; the application's handlers run them.
void register_module_start(std::function<void()> call);
void register_module_end(std::function<void()> call);
void run_module_starts();
void run_module_ends();

// Raises Start, Run (unless aborted) and End on the application and returns the exit code.
int run_application(Application& app, int argc, char** argv);

// The command-line tail: the arguments after the program name, joined by spaces.
const std::string& command_line();
void set_command_line(std::string tail);

// The message loop: runs until post_quit; returns the quit code.
int run_message_loop();
void post_quit(int code = 0);

// Creates the Qt application object when none exists yet (tests create their own).
void ensure_gui_application(int argc = 0, char** argv = nullptr);

}  // namespace wfc
