/*
 * Gathers an import file, a format (delimited with a one-character separator, or fixed field
 * lengths) and whether to append to or replace the class list, then passes them to the class
 * import routines. OK stays disabled until a file is picked. ok_click checks that the file
 * resolves; for a replace, it checks that the player may change every live class. For the
 * delimited format, it validates the separator and may warn about it. The form is closed before
 * each import runs.
 */
#include "game/pieces/import_form.h"

#include <cctype>

#include "game/data/model/game_model.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/pieces/class_import.h"
#include "game/pieces/rules/keepers.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// OK starts disabled, and the separator box holds at most one character, a comma by default.
wfc::DialogTemplate make_template() {
  return {
      "ID_import_form",
      "Import Class Definitions From File",
      {0, 0, 270, 196},
      wfc::modal_frame,
      "8.MS Sans Serif.Bold",
      {{101, "groupb_1", wfc::group_box, {6, 4, 258, 48}, " File To Import ", {}},
       {102, "textb_1", wfc::edit, {14, 16, 242, 12}, "No File Selected", wfc::read_only},
       {103, "new_file", wfc::push_button, {14, 32, 80, 14}, "Select/Change File", {}},
       {104, "groupb_2", wfc::group_box, {6, 56, 258, 44}, " File Format Type ", {}},
       {105,
        "delimited",
        wfc::radio_button,
        {14, 68, 150, 12},
        "Delimited:  separating character = ",
        wfc::group},
       {106, "textb_2", wfc::edit, {166, 67, 16, 12}, ",", wfc::centered | wfc::limit(1)},
       {107, "fixed", wfc::radio_button, {14, 84, 150, 12}, "Fixed Field Lengths", {}},
       {108, "groupb_3", wfc::group_box, {6, 104, 258, 44}, " Operation ", {}},
       {109, "append", wfc::radio_button, {14, 116, 200, 12}, "Append to end of existing list.", wfc::group},
       {110, "replace", wfc::radio_button, {14, 132, 200, 12}, "Replace existing class list definitions", {}},
       {111, "pictb_1", wfc::picture_box, {6, 156, 30, 30}, "", {}},
       {112, "frame_2", wfc::etched_frame, {40, 154, 224, 1}, "", {}},
       {1, "ok", wfc::push_button, {110, 164, 70, 24}, "OK", wfc::disabled},
       {2, "cancel", wfc::push_button, {190, 164, 70, 24}, "Cancel", wfc::cancel_button}}};
}

bool class_table_empty() {
  // The table counts as empty with no array, a size of 0, or the end record as its first entry.
  return !class_array || class_array.size() == 0 || class_array[0].symbol == class_end_symbol;
}

bool unusual_delimiter(unsigned char c) {
  // Bytes 1 to 32 (space included), letters and digits raise the warning; ';' passes silently,
  // while 'x' or ' ' asks first. Byte 0 is not flagged.
  return (c >= 1 && c <= 32) || std::isalnum(c);
}

}  // namespace

const wfc::DialogTemplate ID_import_form = make_template();

import_form::import_form()
    : wfc::Form(ID_import_form, wfc::FormKind::modal),
      new_file(*this, 103),
      ok(*this, 1),
      cancel(*this, 2),
      textb_1(*this, 102),
      delimited(*this, 105),
      fixed(*this, 107),
      append(*this, 109),
      replace(*this, 110),
      textb_2(*this, 106),
      groupb_3(*this, 108) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    import_form_init();
    return false;
  });
  new_file.bind(wfc::ev::click, [this](wfc::Event&) {
    new_file_click();
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    ok_click();
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

void import_form::import_form_init() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  // Each opening starts with no file, which is why OK is disabled below.
  path_.clear();
  delimited.set_checked(true);
  append.set_checked(true);
  new_file.set_tool_tip(wfc::WString("Select or change the file to import."));
  ok.set_tool_tip(wfc::WString("Begin Import/Conversion"));
  ok.set_font("12.MS Sans Serif.Bold");
  cancel.set_font("12.MS Sans Serif.Bold");
  ok.enable(false);
  // Replacing requires the replace button to be enabled as well as checked, so with an empty table
  // the import never counts as a replace.
  if (class_table_empty()) {
    append.enable(false);
    replace.enable(false);
    groupb_3.enable(false);
  }
}

void import_form::new_file_click() {
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(this);
  d.set_title(wfc::WString("Select ASCII (Text) File To Import"));
  d.set_filters({{"All Files (*.*)", "*.*"}, {"Text Files (*.TXT)", "*.TXT"}});
  // The first time, the picker opens in the program folder; after that, it opens on the last file
  // chosen.
  if (path_.empty()) {
    d.set_initial_folder(wfc::program_folder());
  } else {
    wfc::WFilePath p(path_);
    d.set_initial_folder(p.folder());
    d.set_initial_name(p.file_name());
  }
  // Cancelling the picker leaves the path and the OK button as they were.
  if (!d.run()) return;
  path_ = d.path();
  textb_1.set_path(path_);
  ok.enable(true);
}

void import_form::ok_click() {
  // A path that no longer resolves is refused before any class is checked or the form is closed.
  if (path_.empty() || wfc::WFilePath(path_).resolved().empty()) {
    error_box("File Not Found!",
              "The file selected for import was not found.  \n\rPlease make sure the file exists as "
              "specified.  \n\rOperation aborted.");
    return;
  }
  const bool replacing = replace.checked() && replace.enabled();
  // Replacing the list replaces every class, its pieces' owners and hidden symbols too: each class is its
  // keeper's. Append is refused later, class by class, for an owner the player may not make things for.
  if (replacing) {
    const int classes = static_cast<int>(class_end_index());
    // Free slots are skipped. At the first class the player may not change, the refusal box is
    // shown and nothing is imported.
    for (int c = 0; c < classes; ++c) {
      const std::int32_t symbol = class_array[static_cast<std::size_t>(c)].symbol;
      if (symbol == class_free_symbol || may_change(Thing::class_of(c))) continue;
      may_change_or_refuse(Thing::class_of(c), "Import Refused");
      return;
    }
  }
  // The fixed format ignores the separator box.
  if (fixed.checked()) {
    close(wfc::id_ok);
    import_classes_fixed(path_, replacing);
    return;
  }
  const std::string typed = textb_2.text().bytes();
  if (typed.empty()) {
    error_box("Delimiter Error!",
              "A valid delimiting character is required for this conversion.   \n\rOperation aborted.");
    return;
  }
  // Only the first character of the box is used.
  const char delimiter = typed[0];
  if (unusual_delimiter(static_cast<unsigned char>(delimiter)) &&
      wfc::message_box(
          "Delimiter Warning!",
          "The character you selected as a delimiter is not recommended,  \n\rand may cause errors "
          "during conversion.  The most common delimiting characters  \n\rare the comma, colon, "
          "semi-colon and other punctuation marks.  \n\r  Other characters are acceptable, although "
          "the use of a space, number (0-9) or letter (A-Z, a-z) should be avoided.  \n\rSelect OK "
          "to proceed with the conversion, or cancel to edit the delimiting character.",
          wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok)
    return;
  close(wfc::id_ok);
  // A Unicode file is refused before the quote marks are looked at, so that it is never rewritten.
  std::string text;
  // If the text cannot be read, the function returns with the form already closed and no import
  // done.
  if (!read_import_text(path_, text)) return;
  remove_quote_marks(path_);
  import_classes_delimited(path_, delimiter, replacing);
}

bool import_form_create(import_form& form, wfc::Form* parent) {
  // Returns whether create gave a non-negative result.
  return form.create(parent) >= 0;
}

void import_classes_command(wfc::Form* main_window) {
  import_form form;
  import_form_create(form, main_window);
}

}  // namespace kvrgame
