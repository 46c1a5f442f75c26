#include "game/main/find_location_form.h"

#include <charconv>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/preferences.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int find_location_result = end_location;

namespace {
enum : int {
  id_cancel = 105,
  id_go = 106,
  id_hex_text = 110,
  id_label_4 = 118,
};
}  // namespace

const wfc::DialogTemplate ID_find_map_loc_form{
    "ID_find_map_loc_form",
    "Find/Goto Board Location",
    {0, 0, 200, 60},
    wfc::modal_frame,
    "10.MS Sans Serif.Bold",
    {{id_label_4, "label_4", wfc::label, {8, 10, 60, 10}, "Location #:", {}},
     {id_hex_text, "hex_text", wfc::edit, {70, 8, 120, 12}, "", {}},
     {id_go, "go", wfc::push_button, {40, 36, 50, 16}, "GO!", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {110, 36, 50, 16}, "Cancel", wfc::cancel_button}}};

find_map_loc_form::find_map_loc_form()
    : wfc::Form(ID_find_map_loc_form, wfc::FormKind::modal),
      label_4(*this, id_label_4),
      hex_text(*this, id_hex_text),
      go(*this, id_go),
      cancel(*this, id_cancel) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    hex_text.set_limit(10);
    return false;
  });
  go.bind(wfc::ev::click, [this](wfc::Event&) { return on_go(); });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    find_location_result = end_location;
    close(id_cancel);
    return true;
  });
}

bool find_map_loc_form::on_go() {
  const std::string text = hex_text.text().bytes();
  int n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n >= hex_count) {
    // The form stays open for another try.
    wfc::message_box("Location Not Found", "There is no location \"" + text + "\" on this board.",
                     wfc::Icon::exclamation);
    return true;
  }
  find_location_result = n;
  close(id_go);
  return true;
}

}  // namespace kvrgame
