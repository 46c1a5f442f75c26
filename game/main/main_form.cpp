#include "game/main/main_form.h"

#include "game/data/random.h"
#include "platform/wfc/application.h"

namespace kvrgame {

main_form* main_form_ptr = nullptr;
bool main_form_fail_next_create = false;

main_form::main_form() {
  bind(wfc::ev::create, [](wfc::Event&) {
    seed_random_at_startup();
    return false;
  });
  // The loop ends when the main window has closed.
  bind(wfc::ev::destroy, [](wfc::Event&) {
    wfc::post_quit(0);
    return false;
  });
}

main_form* create_main_form() {
  auto* form = new main_form();
  bool ok = !main_form_fail_next_create && form->create("KVR Game", 800, 600);
  main_form_fail_next_create = false;
  if (!ok) {
    delete form;
    main_form_ptr = nullptr;
    return nullptr;
  }
  main_form_ptr = form;
  form->show();
  return form;
}

void delete_main_form() {
  if (main_form_ptr) {
    delete main_form_ptr;
    main_form_ptr = nullptr;
  }
}

}  // namespace kvrgame
