#include "game/pools/remove_unit_to_form.h"

#include "game/pools/tables/pool_table.h"

namespace kvrgame {

std::function<void()> remove_unit_to_form_stand_in;

bool remove_unit_to_form_create(remove_unit_to_form&) {
  if (remove_unit_to_form_stand_in)
    remove_unit_to_form_stand_in();
  else
    remove_choice = 3;
  return true;
}

}  // namespace kvrgame
