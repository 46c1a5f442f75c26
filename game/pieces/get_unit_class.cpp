#include "game/pieces/get_unit_class.h"

#include "game/data/model/hand_over.h"

namespace kvrgame {

std::function<void()> get_unit_class_stand_in;

bool get_unit_class_create(get_unit_class&) {
  if (get_unit_class_stand_in)
    get_unit_class_stand_in();
  else
    dialog_param = -1;
  return true;
}

}  // namespace kvrgame
