#include "game/pieces/edit_unit_data_form.h"

namespace kvrgame {

std::function<void()> edit_unit_data_form_stand_in;

bool edit_unit_data_form_create(edit_unit_data_form&) {
  if (edit_unit_data_form_stand_in) edit_unit_data_form_stand_in();
  return true;
}

}  // namespace kvrgame
