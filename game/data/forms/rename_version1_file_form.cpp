/*
 * Holds the form's two name globals and its dialog template, and wires the form's behaviour. On
 * create the form takes its colour, caption, position and starting text from the shared globals.
 * OK copies the typed name, cut to 50 bytes, into v1_entered_name, marks the form accepted and
 * closes it. run_rename_version1_file_form builds a fresh form on each call and reports
 * accepted(); reset_rename_version1_file_form clears both globals.
 */
#include "game/data/forms/rename_version1_file_form.h"

#include <memory>

#include "game/data/model/file_names.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

std::string name_buffer;
std::string v1_entered_name;

// Control ids 101 to 104 must match the ids the member controls bind to in the class; the edit box
// itself limits typing to 40 characters.
const wfc::DialogTemplate ID_RenameVersion1FileForm{
    "ID_RenameVersion1FileForm",
    "Convert Version 1 File",
    {0, 0, 220, 118},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{101,
      "label_1",
      wfc::label,
      {8, 6, 204, 24},
      "KVR version 1 files should be renamed from 'xx' to an appropriate game name for easy identification.",
      wfc::word_wrap},
     {102, "name_to_edit", wfc::edit, {8, 34, 204, 14}, "", wfc::limit(40) | wfc::horizontal_scroll},
     {103, "ok_button", wfc::push_button, {85, 54, 50, 16}, "OK", wfc::default_button},
     {104,
      "label_2",
      wfc::label,
      {8, 76, 204, 36},
      "The name can contain letters, numbers, dashes, brackets and underscores.  It can NOT include "
      "periods, commas, or other characters invalid in a standard DOS/Windows file name.",
      wfc::word_wrap}}};

const char* rename_version1_caption(int param) {
  switch (param) {
    case 1:
      return "Version 1 Game Conversion";
    case 2:
      return "Version 1 Map/Board Conversion";
    case 3:
      return "Version 1 Symbol Conversion";
    default:
      return "Convert Version 1 File";
  }
}

// Only characters that is_bad_file_name_char reports are replaced, one for one, so the length
// never changes.
std::string rename_version1_shown_name(const std::string& proposed) {
  std::string shown = proposed;
  for (char& c : shown)
    if (is_bad_file_name_char(c)) c = '-';
  return shown;
}

RenameVersion1FileForm::RenameVersion1FileForm()
    : wfc::Form(ID_RenameVersion1FileForm, wfc::FormKind::modal) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    set_caption(rename_version1_caption(dialog_param));
    ok_button.set_font("12.MS Sans Serif.Bold");
    // A coordinate of 0 keeps the form's own position on that axis, so x=120 with y=0 moves the
    // form only sideways.
    if (dialog_pos_x != 0 || dialog_pos_y != 0) {
      wfc::Rect r = rect();
      move(dialog_pos_x ? dialog_pos_x : r.x, dialog_pos_y ? dialog_pos_y : r.y);
    }
    // An entered name wins over the proposal, so a refused name comes back to be mended instead of
    // being replaced by the proposal again.
    name_to_edit.set_text(v1_entered_name.empty() ? rename_version1_shown_name(name_buffer)
                                                  : v1_entered_name);
    name_to_edit.focus();
    return false;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    std::string typed = name_to_edit.text().bytes();
    // The cut counts bytes of the text, whatever the edit box allowed.
    if (typed.size() > v1_entered_name_size) typed.resize(v1_entered_name_size);
    v1_entered_name = typed;
    // Set only here, so closing the form any other way leaves it false and leaves v1_entered_name
    // as it was.
    accepted_ = true;
    close(wfc::id_ok);
    return true;
  });
}

bool run_rename_version1_file_form() {
  // A new form on each call, so accepted_ always starts false.
  auto form = std::make_unique<RenameVersion1FileForm>();
  form->create(services().main_window());
  return form->accepted();
}

void reset_rename_version1_file_form() {
  name_buffer.clear();
  v1_entered_name.clear();
}

}  // namespace kvrgame
