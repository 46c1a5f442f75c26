/*
 * Describes the auto-save period dialog and sets it up. When the dialog is created, the up-down
 * arrows get their range, step and buddy box and start from the current setting. OK copies their
 * position into autosave_on and closes the dialog; Cancel closes it without touching the setting.
 */
#include "game/main/set_autosave_timer_form.h"

#include <algorithm>

#include "game/data/files/program_lists.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

const wfc::DialogTemplate ID_set_autosave_timer_form{
    "ID_set_autosave_timer_form",
    "Auto-Save Game File",
    {0, 0, 170, 72},
    wfc::modal_frame,
    "10.MS Sans Serif.Bold",
    {{101, "label_1", wfc::label, {10, 10, 150, 12}, "Set Auto-Save Period (in minutes):", {}},
     {102, "textb_1", wfc::edit, {58, 26, 36, 14}, "", wfc::read_only | wfc::centered},
     {103, "updown_1", wfc::up_down, {94, 26, 11, 14}, "", wfc::wrap_around | wfc::vertical},
     {104, "ok", wfc::push_button, {22, 48, 56, 16}, "OK", wfc::default_button},
     {105, "cancel", wfc::push_button, {92, 48, 56, 16}, "Cancel", wfc::cancel_button},
     {106, "frame_1", wfc::group_box, {4, 2, 162, 66}, "", {}}}};

int autosave_dialog_start(int minutes) {
  // Integer division rounds down to a multiple of 5 before the clamp, so 37 gives 35, 3 gives 0
  // and then 5, and 90 gives 60.
  return std::clamp(minutes / 5 * 5, 5, 60);
}

set_autosave_timer_form::set_autosave_timer_form()
    : wfc::Form(ID_set_autosave_timer_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_icon(100);
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_tab_order_by_id();
    // Together with the step of 5 and wrap-around, the arrows give only 5, 10, …, 60, and going
    // past 60 comes back to 5.
    updown_1.set_range(5, 60);
    updown_1.set_step(5);
    updown_1.set_wrap(true);
    // Box 102 is the read-only edit, so the arrows are the only way to change the number shown.
    updown_1.set_buddy(102);
    // The start is fitted to the arrows' range and step first, so a stored 0 or 37 still opens on
    // a value the arrows can reach.
    updown_1.set_position(autosave_dialog_start(autosave_on));
    return false;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    // The arrows keep the position within 5 to 60, so the value fits the byte.
    autosave_on = static_cast<std::uint8_t>(updown_1.position());
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

}  // namespace kvrgame
