/*
 * Builds the jump-size dialog from two tables. scroll_jump_option_ids gives the radio ids of each
 * zoom level, and scroll_jump_values gives the jump for each position k. The button at position k
 * of any level therefore means scroll_jump_values[k], whatever its id. The constructor attaches
 * options_ to those ids. The create handler checks the option matching scroll_jump_size for each
 * level. OK reads the checked options back into scroll_jump_size and calls write_preferences.
 */
#include "game/main/set_scroll_jump_size_form.h"

#include <string>

#include "game/data/files/program_lists.h"
#include "game/data/model/game_settings.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Row 3 lists 118 before 117. Lookups go through this table by position, so the swapped ids still
// map "10" and "20" to the right values.
const int scroll_jump_option_ids[3][6] = {
    {101, 102, 103, 104, 105, 106}, {107, 108, 109, 110, 111, 112}, {113, 114, 115, 116, 118, 117}};
const int scroll_jump_values[6] = {2, 4, 6, 8, 10, 20};

namespace {

constexpr int default_jump = 10;

wfc::ControlTemplate option_template(int zoom, int k) {
  const int id = scroll_jump_option_ids[zoom][k];
  // optb_1 .. optb_18 in screen order; in Zoom 3 "10" is optb_17 and "20" optb_18 whatever their ids.
  const std::string name = "optb_" + std::to_string(zoom * 6 + k + 1);
  // Worked case for zoom 1, k 2 (value 6): x = 14 + 2·36 = 86 and y = 88 + 30 = 118. Every row
  // lies 10 units below the top of its group box (78, 108, 138).
  const wfc::Rect place{14 + k * 36, 88 + zoom * 30, 32, 12};
  // Only the first button of each row carries the group style, which starts a new radio group.
  // This makes each zoom level an independent choice of one value.
  return {id, name, wfc::radio_button, place, std::to_string(scroll_jump_values[k]),
          k == 0 ? wfc::group : wfc::Style{}};
}

wfc::DialogTemplate make_template() {
  wfc::DialogTemplate t{
      "ID_set_scroll_jump_size_form",
      "Set Scroll Jump Size ",
      {0, 0, 236, 206},
      wfc::modal_frame,
      "8.MS Sans Serif.Bold",
      {{122, "label_1", wfc::label, {8, 6, 220, 66},
        "The scroll jump size is a measure of how many hexes (or squares) the map screen will move when "
        "clicking inside the scroll bar (not the scroll arrows).\n\nNormally, the jump size will be greatest "
        "for Zoom 1 - since more hexes/squares fit on the map screen, and a higher jump value allows for "
        "faster scrolling..",
        wfc::word_wrap},
       {125, "frame_1", wfc::etched_frame, {4, 3, 228, 72}, "", {}},
       {121, "groupb_1", wfc::group_box, {4, 78, 228, 28}, " Zoom 1 ", {}},
       {123, "groupb_2", wfc::group_box, {4, 108, 228, 28}, " Zoom 2 ", {}},
       {124, "groupb_3", wfc::group_box, {4, 138, 228, 28}, " Zoom 3 ", {}}}};
  for (int zoom = 0; zoom < 3; ++zoom)
    for (int k = 0; k < 6; ++k) t.controls.push_back(option_template(zoom, k));
  t.controls.push_back({119, "ok", wfc::push_button, {40, 178, 64, 20}, "OK", wfc::default_button});
  t.controls.push_back({120, "cancel", wfc::push_button, {132, 178, 64, 20}, "Cancel", wfc::cancel_button});
  return t;
}

// True only for the six listed values. Any other stored byte, including 0, fails the check.
bool is_jump_value(int v) {
  for (int j : scroll_jump_values)
    if (j == v) return true;
  return false;
}

}  // namespace

const wfc::DialogTemplate ID_set_scroll_jump_size_form = make_template();

// zoom must be 0 to 2 and k 0 to 5; nothing here checks the bounds. For zoom 2, k 5 the index is
// 17, the last of the 18 buttons.
wfc::RadioButton& set_scroll_jump_size_form::option(int zoom, int k) {
  return options_[zoom * 6 + k];
}

set_scroll_jump_size_form::set_scroll_jump_size_form()
    : wfc::Form(ID_set_scroll_jump_size_form, wfc::FormKind::modal) {
  // Each of the 18 buttons is bound to its id through the table, which keeps option(zoom, k) in
  // step with scroll_jump_values[k].
  for (int zoom = 0; zoom < 3; ++zoom)
    for (int k = 0; k < 6; ++k) option(zoom, k).attach(*this, scroll_jump_option_ids[zoom][k]);
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_tab_order_by_id();
    for (wfc::GroupBox* g : {&groupb_1, &groupb_2, &groupb_3}) {
      g->set_font("10.MS Sans Serif.Bold");
      g->set_back_color(wfc::system_color(wfc::SystemColor::info_background));
      g->set_text_color(wfc::rgb(255, 0, 0));
    }
    ok.set_font("12.MS Sans Serif.Bold");
    cancel.set_font("12.MS Sans Serif.Bold");
    for (int zoom = 0; zoom < 3; ++zoom) {
      // A value no option offers (a game saved by hand, say) becomes 10 at once, kept even after Cancel.
      if (!is_jump_value(scroll_jump_size[zoom])) scroll_jump_size[zoom] = default_jump;
      for (int k = 0; k < 6; ++k)
        if (scroll_jump_values[k] == scroll_jump_size[zoom]) option(zoom, k).set_checked(true);
    }
    return false;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    for (int zoom = 0; zoom < 3; ++zoom) {
      // If a level has no checked option, it falls back to 10 instead of keeping its old value.
      scroll_jump_size[zoom] = default_jump;
      for (int k = 0; k < 6; ++k)
        if (option(zoom, k).checked()) scroll_jump_size[zoom] = static_cast<std::uint8_t>(scroll_jump_values[k]);
    }
    close(wfc::id_ok);
    // Preferences are written only on OK. Cancel writes nothing, although the create handler may
    // already have replaced an unknown value in memory.
    write_preferences();
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

}  // namespace kvrgame
