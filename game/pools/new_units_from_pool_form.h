#pragma once
// "Place Pieces From Pool or Create From Scratch": asked before pieces are placed while the player wants
// the question.

#include <cstdint>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_new_units_from_pool_form;

// 1 when the pieces come from force pools, 0 when new ones are made.
extern std::uint8_t place_from_pool_answer;

class new_units_from_pool_form : public wfc::Form {
 public:
  new_units_from_pool_form();

 private:
  void answer(int yes);

  wfc::Label label_1;
  wfc::CheckBox checkbox;
  wfc::PushButton no_button;
  wfc::PushButton yes_button;
};

}  // namespace kvrgame
