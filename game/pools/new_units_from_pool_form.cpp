/*
 * Asks whether pieces about to be placed come from force pools, recording the answer in
 * place_from_pool_answer and whether to ask again in ask_place_from_pools.
 */
#include "game/pools/new_units_from_pool_form.h"

#include "game/data/model/preferences.h"
#include "platform/wfc/event_ids.h"

namespace kvrgame {

// Reset to 0 each time the dialog opens, so closing it without a button reads as No.
std::uint8_t place_from_pool_answer = 0;

namespace {
enum : int { id_label_1 = 101, id_checkbox, id_no_button, id_yes_button };
}

const wfc::DialogTemplate ID_new_units_from_pool_form{
    "ID_new_units_from_pool_form",
    "Place Pieces From Pool or Create From Scratch",
    {0, 0, 240, 96},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_label_1,
      "label_1",
      wfc::label,
      {10, 8, 220, 30},
      "Do you want the units to be placed on the board from a force pool?",
      wfc::word_wrap},
     {id_checkbox, "checkbox", wfc::check_box, {10, 44, 220, 12}, "Don't show this box again.", {}},
     {id_no_button, "no_button", wfc::push_button, {40, 66, 60, 20}, "No", wfc::default_button},
     {id_yes_button, "yes_button", wfc::push_button, {140, 66, 60, 20}, "Yes", {}}}};

new_units_from_pool_form::new_units_from_pool_form()
    : wfc::Form(ID_new_units_from_pool_form, wfc::FormKind::modal),
      label_1(*this, id_label_1),
      checkbox(*this, id_checkbox),
      no_button(*this, id_no_button),
      yes_button(*this, id_yes_button) {
  // Applies the preference colour and resizability, and enlarges the text of the question and both
  // buttons.
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_sizing_frame(resizable_forms != 0);
    label_1.set_font("12.MS Sans Serif.Bold");
    no_button.set_font("12.MS Sans Serif.Bold");
    yes_button.set_font("12.MS Sans Serif.Bold");
    place_from_pool_answer = 0;
    return false;
  });
  no_button.bind(wfc::ev::click, [this](wfc::Event&) {
    answer(0);
    return true;
  });
  yes_button.bind(wfc::ev::click, [this](wfc::Event&) {
    answer(1);
    return true;
  });
}

// Both buttons pass through here: a ticked checkbox sets ask_place_from_pools to 0, otherwise 1,
// and the dialog closes with the pressed button's id as its result.
void new_units_from_pool_form::answer(int yes) {
  ask_place_from_pools = checkbox.checked() ? 0 : 1;
  place_from_pool_answer = static_cast<std::uint8_t>(yes);
  close(yes ? id_yes_button : id_no_button);
}

}  // namespace kvrgame
