#include "game/main/find_location_form.h"

#include <charconv>
#include <cstring>
#include <string>

#include "game/data/model/board.h"
#include "game/data/model/preferences.h"
#include "game/view/location_names.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

int find_location_result = end_location;

namespace {
enum : int {
  id_cancel = 105,
  id_go = 106,
  id_mapsheet_cb = 109,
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
     {id_mapsheet_cb, "mapsheet_cb", wfc::combo_box, {8, 22, 60, 60}, "", wfc::drop_down_list},
     {id_hex_text, "hex_text", wfc::edit, {70, 8, 120, 12}, "", {}},
     {id_go, "go", wfc::push_button, {40, 36, 50, 16}, "GO!", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {110, 36, 50, 16}, "Cancel", wfc::cancel_button}}};

find_map_loc_form::find_map_loc_form()
    : wfc::Form(ID_find_map_loc_form, wfc::FormKind::modal),
      label_4(*this, id_label_4),
      mapsheet_cb(*this, id_mapsheet_cb),
      hex_text(*this, id_hex_text),
      go(*this, id_go),
      cancel(*this, id_cancel) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    hex_text.set_limit(10);
    for (const mapsheet_struct& m : mapsheet_array) {
      if (m.style == 0) break;
      mapsheet_cb.add(wfc::WString(std::string(m.sheet_name, strnlen(m.sheet_name, sizeof m.sheet_name))));
    }
    if (mapsheet_cb.count() > 0) mapsheet_cb.set_selected(0);
    mapsheet_cb.enable(map_uses_mapsheets != 0 && mapsheet_cb.count() > 0);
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
  if (map_uses_mapsheets) {
    n = sheet_location_to_hex(mapsheet_cb.selected(), text);
    if (n == end_location) n = -1;
  } else {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) n = -1;
  }
  if (n < 0 || n >= hex_count) {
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
