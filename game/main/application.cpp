#include "game/main/application.h"

#include "game/main/main_form.h"
#include "game/main/program_state.h"

namespace kvrgame {

ApplicationClass the_application;

namespace {
wfc::ResultBlock& result_of(wfc::Event& e) { return *static_cast<wfc::ResultBlock*>(e.data); }
}  // namespace

ApplicationClass::ApplicationClass() {
  // For each event the working handler is bound first and a second one after it, so the second runs first.
  bind(wfc::ev::start, [this](wfc::Event& e) { return application_start(*this, e, result_of(e)); });
  bind(wfc::ev::start, [](wfc::Event& e) {
    result_of(e) = wfc::ResultBlock{};
    return false;
  });
  bind(wfc::ev::run, [this](wfc::Event& e) { return application_run(*this, e, result_of(e)); });
  bind(wfc::ev::run, [](wfc::Event&) { return false; });
  bind(wfc::ev::end, [this](wfc::Event& e) { return application_end(*this, e, result_of(e)); });
  bind(wfc::ev::end, [](wfc::Event&) { return false; });
}

bool application_start(ApplicationClass&, wfc::Event&, wfc::ResultBlock& result) {
  wfc::run_module_starts();
  create_main_form();
  if (!main_form_ptr) {
    result.exit_code = -1;
    result.abort = 1;
  }
  return true;
}

bool application_run(ApplicationClass&, wfc::Event&, wfc::ResultBlock&) {
  wfc::run_message_loop();
  return true;
}

bool application_end(ApplicationClass&, wfc::Event&, wfc::ResultBlock&) {
  delete_main_form();
  main_form_ptr = nullptr;
  wfc::run_module_ends();
  return true;
}

int kvrgame_main(int argc, char** argv) {
  // The program starts from the state its tests start from.
  reset_program_state();
  return wfc::run_application(the_application, argc, argv);
}

}  // namespace kvrgame
