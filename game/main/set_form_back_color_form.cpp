/*
 * Runs the background-colour dialog for dialogs opened later. On create the dialog paints itself
 * in the current dialog_back_color and copies that colour into picked_back_color. The colour
 * chooser changes only picked_back_color. OK writes the pick into dialog_back_color, "Return to
 * Default" writes default_dialog_back_color, and both then close the dialog. Cancel closes without
 * writing, so the global colour changes only through those two buttons.
 */
#include "game/main/set_form_back_color_form.h"

#include "game/data/model/preferences.h"
#include "platform/wfc/common_dialogs.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

colour_rgb picked_back_color = default_dialog_back_color;

const wfc::DialogTemplate ID_set_form_back_color_form{
    "ID_set_form_back_color_form",
    "Set Form Background Color",
    {0, 0, 200, 132},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{101, "ok", wfc::push_button, {8, 104, 86, 20}, "OK", wfc::default_button},
     {102, "cb_2", wfc::push_button, {8, 66, 184, 16}, "Pick A New Color", {}},
     {103, "set_default", wfc::push_button, {8, 84, 184, 16}, "Return to Default", {}},
     {104, "cancel", wfc::push_button, {106, 104, 86, 20}, "Cancel", wfc::cancel_button},
     {105, "label_1", wfc::label, {8, 8, 184, 54},
      "You can set the background color for most KVR 2 pop-up forms.  The color change will not take "
      "effect immediately, but will be applied to new forms as they are created on the screen.",
      wfc::word_wrap}}};

set_form_back_color_form::set_form_back_color_form()
    : wfc::Form(ID_set_form_back_color_form, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_tab_order_by_id();
    for (wfc::PushButton* b : {&ok, &cb_2, &set_default, &cancel}) b->set_font("12.MS Sans Serif.Bold");
    // Starting from the current colour means a pick left over from an earlier, cancelled run is
    // neither offered in the chooser nor saved by OK.
    picked_back_color = dialog_back_color;
    return false;
  });
  // The pick is held until OK; the dialog keeps its own background meanwhile.
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    wfc::ColorChoice choice;
    choice.color = wfc::rgb(picked_back_color.red, picked_back_color.green, picked_back_color.blue);
    choice.full_open = true;
    choice.solid_only = true;
    choice.title = "Select Form Background Color";
    // If the chooser is dismissed, choose_color returns false and the previous pick stays, so OK
    // then keeps the colour the dialog opened with.
    if (wfc::choose_color(choice, this)) picked_back_color = {choice.color.r, choice.color.g, choice.color.b};
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    dialog_back_color = picked_back_color;
    close(wfc::id_ok);
    return true;
  });
  // This writes the default at once and closes, so any pick made with "Pick A New Color" is
  // dropped, not merged.
  set_default.bind(wfc::ev::click, [this](wfc::Event&) {
    dialog_back_color = default_dialog_back_color;
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

}  // namespace kvrgame
