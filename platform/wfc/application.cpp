/*
 * Keeps the module start and end call lists and the command-line tail in function-local statics,
 * creates the Qt application on demand, and drives the Start, Run, End sequence.
 */
#include "platform/wfc/application.h"

#include <QApplication>
#include <vector>

namespace wfc {
namespace {

std::vector<std::function<void()>>& module_starts() {
  static std::vector<std::function<void()>> calls;
  return calls;
}
std::vector<std::function<void()>>& module_ends() {
  static std::vector<std::function<void()>> calls;
  return calls;
}
std::string& tail() {
  static std::string t;
  return t;
}

}  // namespace

void register_module_start(std::function<void()> call) { module_starts().push_back(std::move(call)); }
void register_module_end(std::function<void()> call) { module_ends().push_back(std::move(call)); }
void run_module_starts() {
  for (auto& c : module_starts()) c();
}
void run_module_ends() {
  // End calls run newest first, the reverse of their registration.
  for (auto it = module_ends().rbegin(); it != module_ends().rend(); ++it) (*it)();
}

const std::string& command_line() { return tail(); }
void set_command_line(std::string t) { tail() = std::move(t); }

void ensure_gui_application(int argc, char** argv) {
  // A QApplication made elsewhere, for example by tests, is kept, and the arguments are then not
  // used.
  if (QApplication::instance()) return;
  // Qt keeps a reference to argc for the life of the application.
  static int qt_argc = 0;
  static char* qt_argv[2] = {nullptr, nullptr};
  static char name[] = "kvr";
  qt_argc = 1;
  // Only the program name, or "kvr" when there is none, goes to Qt; run_application joins the
  // other arguments into the command-line tail.
  qt_argv[0] = (argc > 0 && argv) ? argv[0] : name;
  new QApplication(qt_argc, qt_argv);
}

int run_application(Application& app, int argc, char** argv) {
  ensure_gui_application(argc, argv);
  std::string t;
  // The arguments "a" and "b c" become "a b c", so a space inside one argument can't be told from
  // a space between two.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) t += ' ';
    t += argv[i];
  }
  set_command_line(t);
  ResultBlock result;
  // One ResultBlock passes through all three events, so End sees an abort or exit code set
  // earlier, and End runs even when Start aborted.
  app.raise(ev::start, 0, 0, &result);
  if (!result.abort) app.raise(ev::run, 0, 0, &result);
  app.raise(ev::end, 0, 0, &result);
  return result.exit_code;
}

int run_message_loop() { return QApplication::exec(); }

void post_quit(int code) { QCoreApplication::exit(code); }

}  // namespace wfc
