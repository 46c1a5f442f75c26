#include "game/pieces/new_class_form.h"

namespace kvrgame {

std::function<void()> new_class_form_stand_in;

bool new_class_form_create(new_class_form&) {
  if (new_class_form_stand_in) new_class_form_stand_in();
  return true;
}

}  // namespace kvrgame
