/*
 * Creates and destroys the single main window held in main_window, and binds the application's
 * start, run and end events to window creation, the message loop and teardown.
 */
#include "basemaps/application.h"

#include "basemaps/form1.h"
#include "basemaps/pictures.h"
#include "basemaps/program_state.h"

namespace kvrbase {

namespace {
wfc::ResultBlock& result_of(wfc::Event& e) {
  return *static_cast<wfc::ResultBlock*>(e.data);
}
}  // namespace

bool create_main_window() {
  // Any window left over is deleted first, so a repeated call never holds two.
  delete_main_window();
  register_kvrbase_pictures();
  main_window = new Form1;
  if (main_window->create() < 0 || !main_window->created()) {
    // A failed window is deleted and the global cleared, so callers see no window.
    delete_main_window();
    return false;
  }
  return true;
}

void delete_main_window() {
  Form1* f = main_window;
  // The global is cleared before the delete, so main_window is already null while the window is
  // destroyed.
  main_window = nullptr;
  delete f;
}

ApplicationClass::ApplicationClass() {
  bind(wfc::ev::start, [](wfc::Event& e) {
    wfc::ResultBlock& result = result_of(e);
    wfc::run_module_starts();
    if (!create_main_window()) {
      result.exit_code = -1;
      result.abort = 1;
    }
    return true;
  });
  bind(wfc::ev::start, [](wfc::Event& e) {
    result_of(e) = wfc::ResultBlock{};
    return false;
  });
  bind(wfc::ev::run, [](wfc::Event&) {
    wfc::run_message_loop();
    return true;
  });
  bind(wfc::ev::end, [](wfc::Event&) {
    delete_main_window();
    wfc::run_module_ends();
    return true;
  });
}

int kvrbase_main(int argc, char** argv) {
  reset_program_state();
  ApplicationClass app;
  return wfc::run_application(app, argc, argv);
}

}  // namespace kvrbase
